// The wheel and the vertical scroll bar's arrows: both move the data set,
// the wheel by one record per notch, an arrow by the rows shown plus one.
#include "grid/core/db_grid_ex.h"
#include "platform/data_set.h"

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

bool TCustomDBGridEx::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::Wheel)
        return ui::CustomGrid::viewportEvent(event);
    const auto* wheel = static_cast<QWheelEvent*>(event);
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
