/*
 * Adds a strict range check to the date field for when clamping is off. A date outside the bounds
 * then raises a RangeError before the base class touches the text, also when it arrives through
 * CheckDateText.
 */
#include "controls/dates/date_edit.h"

#include "controls/dates/date_util.h"
#include "platform/ui/control_error.h"

namespace vendrok::controls {

TDateEdit::TDateEdit(QWidget* parent) : TCustomDateEdit(parent)
{
    // The base constructor builds the format but sets no mask, so it is done here.
    RebuildFormatAndMask();
}

void TDateEdit::SetDateValue(platform::DateTime date)
{
    // With clamping on, the base class moves the date into range; the empty date passes in either
    // mode.
    if (!DateAutoBetween() && date != EmptyDate) {
        const auto q = [this](platform::DateTime d) { return "\"" + formatDate(d).toStdString() + "\""; };
        const bool hasMin = MinDate() != EmptyDate;
        const bool hasMax = MaxDate() != EmptyDate;
        if (hasMin && hasMax && (date < MinDate() || date > MaxDate()))
            throw ui::RangeError(q(date) + " - неверная дата. Значение должно быть между " + q(MinDate()) +
                                 " и " + q(MaxDate()));
        if (hasMin && !hasMax && date < MinDate())
            throw ui::RangeError(q(date) + " - неверная дата. Значение должно быть не меньше " +
                                 q(MinDate()));
        if (hasMax && !hasMin && date > MaxDate())
            throw ui::RangeError(q(date) + " - неверная дата. Значение должно быть не больше " +
                                 q(MaxDate()));
    }
    TCustomDateEdit::SetDateValue(date);
}

} // namespace vendrok::controls
