/*
 * Composes the default display format of a money field from the program's locale and repeats it
 * behind a minus sign as the negative section.
 */
#include "controls/edits/currency_edit.h"

#include "platform/locale_settings.h"

namespace vendrok::controls {

TCurrencyEdit::TCurrencyEdit(QWidget* parent) : TCustomNumEdit(parent)
{
    // In a constructor this virtual call reaches this class's own version, even when a subclass is
    // being built.
    displayFormat_ = DefaultFormatText();
    setButtonWidth(0);
}

QString TCurrencyEdit::DefaultFormatText() const
{
    const auto& locale = platform::programLocale();
    QString format = QStringLiteral(",0.") + QString(std::max(0, locale.currencyDecimals), u'0');
    // A full stop or comma inside the currency string is no decimal point or
    // grouping mark.
    QString currency = QString::fromStdString(locale.currencyString);
    // With the string "р.", two decimals and format 3 the result is ",0.00 р'.';-,0.00 р'.'".
    currency.replace(u',', QStringLiteral("','")).replace(u'.', QStringLiteral("'.'"));
    if (!currency.isEmpty()) {
        switch (locale.currencyFormat) {
        case 0:
            format = currency + format;
            break;
        case 1:
            format = format + currency;
            break;
        case 2:
            format = currency + u' ' + format;
            break;
        case 3:
            format = format + u' ' + currency;
            break;
        // Another position code leaves the currency out.
        default:
            break;
        }
    }
    return format + QStringLiteral(";-") + format;
}

} // namespace vendrok::controls
