/*
 * Puts an editor's delayed work off while a scale command runs or a modal window shows over it;
 * otherwise the timer is left stopped and the caller does the work once.
 */
#include "app/goods_editor/editor_debounce.h"

#include "app/goods_editor/editor_limits.h"
#include "app/program/program.h"
#include "app/services/window_services.h"

#include "platform/ui/timer.h"
#include "scale/context/scale_context.h"

namespace vendrok::app {

bool debounceWaits(Program& program, const QWidget& editor, ui::Timer& debounce)
{
    debounce.stop();
    if (program.context().BusyDepth == 0 && !program.services().modalWindowShowingOver(&editor))
        return false;
    debounce.start(kEditorDebounceMs);
    return true;
}

} // namespace vendrok::app
