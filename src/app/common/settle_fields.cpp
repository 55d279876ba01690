#include "app/common/settle_fields.h"

#include "platform/ui/focus_return.h"
#include "platform/ui/mask_edit.h"

#include <QList>
#include <QWidget>

#include <exception>

namespace vendrok::app {

bool settleFields(QWidget& window)
{
    // The field being typed in first: the others were settled as they were
    // left, and a refusal is about the field the operator works in.
    QList<ui::MaskEdit*> fields;
    if (auto* focused = qobject_cast<ui::MaskEdit*>(window.focusWidget()))
        fields << focused;
    for (ui::MaskEdit* field : window.findChildren<ui::MaskEdit*>())
        if (field->window() == &window && !fields.contains(field))
            fields << field;
    for (ui::MaskEdit* field : fields) {
        if (!field->isEnabled())
            continue;
        try {
            field->settle();
        } catch (const std::exception& error) {
            ui::returnFocusAfterError(field, QString::fromUtf8(error.what()),
                                      [field] { field->selectAll(); });
            return false;
        }
    }
    return true;
}

} // namespace vendrok::app
