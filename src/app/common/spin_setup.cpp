/*
 * Makes an integer spin edit with both bounds checked and a width that follows the digits of its
 * maximum.
 */
#include "app/common/spin_setup.h"

#include "controls/edits/ex_spin_edit.h"

#include <QString>

namespace vendrok::app {

controls::TExSpinEdit* makeSpinEdit(QWidget* parent, const char* name, scale::SpinBounds bounds,
                                    std::int32_t value, int maxLength, std::int32_t increment)
{
    auto* edit = new controls::TExSpinEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setValueType(controls::TExSpinEdit::vtInteger);
    edit->setMinValue(bounds.min);
    edit->setMaxValue(bounds.max);
    edit->setCheckMinValue(true);
    edit->setCheckMaxValue(true);
    edit->setIncrement(increment);
    // With maxLength 0 a maximum of 9999 lets four characters be typed; the minimum is not
    // considered.
    edit->setMaxTextLength(maxLength > 0 ? maxLength : static_cast<int>(QString::number(bounds.max).size()));
    edit->SetIntValue(value);
    const int digits = static_cast<int>(QString::number(bounds.max).size());
    // Measured in the edit's own font, with one nine more than the maximum has digits.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(digits + 1, QLatin1Char('9'))) + 32);
    return edit;
}

} // namespace vendrok::app
