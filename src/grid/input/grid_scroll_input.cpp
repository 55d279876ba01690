// The wheel and the scroll bars: the wheel moves the data set by one record
// per notch, an arrow of the vertical bar by the rows shown plus one, and a
// dragged thumb moves the grid at once when its bar tracks.
#include "grid/core/db_grid_ex.h"
#include "platform/dataset/data_set.h"

#include <QScrollBar>
#include <QWheelEvent>

namespace vendrok::grid {

namespace {
constexpr int kNotch = 120; // one wheel notch in eighths of a degree
} // namespace

void TCustomDBGridEx::ScrollBarLine(bool down)
{
    platform::DataSet* ds = DataSet();
    if (!ds || !dataLink_->active())
        return;
    if (down)
        ds->moveBy(dataLink_->recordCount() - dataLink_->activeRecord());
    else
        ds->moveBy(-dataLink_->activeRecord() - 1);
}

// With tracking the records follow the dragged thumb. Only a bar that
// numbers the records can say where a thumb position is: the five places of
// an unnumbered bar are acted on where the thumb is let go.
void TCustomDBGridEx::vertThumbTrack(int position)
{
    platform::DataSet* ds = DataSet();
    if (!vertScrollBar_.Tracking() || !verticalScrollBar()->isSliderDown() || !ds ||
        !sumList_->CanNumberRecords())
        return;
    ds->moveBy(position - sumList_->RecordNumber());
    thumbTracked_ = true;
}

void TCustomDBGridEx::horzScroll(ui::GridScrollAction action, int position)
{
    if (action == ui::GridScrollAction::ThumbTrack && horzScrollBar_.Tracking())
        action = ui::GridScrollAction::ThumbPosition;
    ui::CustomGrid::horzScroll(action, position);
}

bool TCustomDBGridEx::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::Wheel)
        return ui::CustomGrid::viewportEvent(event);
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (editorListTakesWheel(*wheel))
        return true;
    platform::DataSet* ds = DataSet();
    if (!ds || !dataLink_->active())
        return true;
    // Fine-grained wheels send parts of a notch; a record moves per whole one.
    wheelRemainder_ += wheel->angleDelta().y();
    const int notches = wheelRemainder_ / kNotch;
    wheelRemainder_ -= notches * kNotch;
    if (notches != 0) {
        ds->moveBy(-notches);
        updateVertScrollBar();
    }
    return true;
}

} // namespace vendrok::grid
