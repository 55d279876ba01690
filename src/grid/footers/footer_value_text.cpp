/*
 * Turns a footer's definition into the text its cell shows. FooterValueText picks the source by
 * value type: a total from the sum collection, the current record's field, or fixed text. Sums and
 * averages go on to FooterAmountText, which formats by field type and leaves currency fields
 * without a display format to currencyText. The functions keep no state and take separators and
 * currency settings from the program's locale.
 */
#include "grid/footers/footer_value_text.h"

#include "grid/footers/db_sum.h"
#include "platform/currency.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"
#include "platform/locale_settings.h"
#include "platform/number_format.h"

#include <cmath>

namespace vendrok::grid {

using platform::FieldType;

namespace {

// Digits a float footer shows in the general format.
constexpr int kFloatPrecision = 15;

} // namespace

std::string FooterAmountText(const platform::Field& field, double value)
{
    const std::string& format = field.displayFormat();
    switch (field.type()) {
    case FieldType::Smallint:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::AutoInc:
        // Without a format, a fractional average is rounded half to even: 2.5 shows as 2 and 3.5
        // as 4.
        if (format.empty())
            return std::to_string(static_cast<long long>(platform::roundHalfEven(value)));
        return platform::formatFloat(format, value);
    case FieldType::Float:
    case FieldType::Currency:
        if (!format.empty())
            return platform::formatFloat(format, value);
        if (field.type() == FieldType::Currency)
            return currencyText(value);
        return platform::formatGeneral(value, kFloatPrecision, platform::programLocale().decimalSeparator);
    default:
        return "0";
    }
}

std::string currencyText(double value)
{
    const auto& locale = platform::programLocale();
    std::string pattern = "#,##0";
    // Two decimals give the pattern "#,##0.00"; with none the decimal point is left out as well.
    if (locale.currencyDecimals > 0)
        pattern += "." + std::string(static_cast<std::size_t>(locale.currencyDecimals), '0');
    // Formatted without its sign, since the minus goes before the whole text, currency string
    // included. At two decimals -0.004 gives the same digits as zero and so gets no minus.
    const std::string number = platform::formatFloat(pattern, std::fabs(value), locale);
    std::string text;
    switch (locale.currencyFormat) {
    case 0:
        text = locale.currencyString + number;
        break;
    case 2:
        text = locale.currencyString + " " + number;
        break;
    case 3:
        text = number + " " + locale.currencyString;
        break;
    default:
        text = number + locale.currencyString;
        break;
    }
    // An amount that rounds to zero shows no sign.
    return value < 0 && number != platform::formatFloat(pattern, 0.0, locale) ? "-" + text : text;
}

std::string FooterValueText(const FooterDefinition& footer, const platform::DataSet* dataSet,
                            const TDBSumCollection& sums)
{
    switch (footer.valueType) {
    case fvtSum:
    case fvtAvg: {
        if (dataSet == nullptr)
            return "0";
        const std::string& name = footer.fieldName.empty() ? footer.columnFieldName : footer.fieldName;
        // findField gives null for an unknown name, so a wrong name shows "0" here, whereas the
        // field value case below uses fieldByName and lets its error through.
        const platform::Field* field = name.empty() ? nullptr : dataSet->findField(name);
        if (field == nullptr)
            return "0";
        const TDBSum* sum = sums.FindSum(footer.valueType == fvtSum ? goSum : goAvg, field->name());
        // With no matching sum, zero is still formatted as the field's amounts are.
        return FooterAmountText(*field, sum != nullptr ? sum->SumValue.toDouble() : 0.0);
    }
    case fvtCount: {
        // The footer's own field name plays no part: the count looked up is the one without a
        // field, which counts records whether or not their values are null.
        const TDBSum* sum = sums.FindSum(goCount, "");
        return platform::formatGeneral(sum != nullptr ? sum->SumValue.toDouble() : 0.0, kFloatPrecision,
                                       platform::programLocale().decimalSeparator);
    }
    case fvtFieldValue:
        if (dataSet != nullptr && dataSet->active() && !footer.fieldName.empty())
            return dataSet->fieldByName(footer.fieldName).displayText();
        return {};
    case fvtStaticText:
        return footer.value;
    case fvtNon:
        break;
    }
    return {};
}

} // namespace vendrok::grid
