/*
 * Adds up one column over the records the table walks through and returns the sum as text for the
 * status bar. The field's type picks an integer or a floating sum, and the walk runs inside
 * keepingPosition, so the operator's current record is put back afterwards.
 */
#include "app/table_window/decimal_text.h"
#include "app/table_window/search_table.h"

#include "platform/number_format.h"
#include "platform/text_utils.h"

namespace vendrok::app {

namespace {

constexpr const char* kWrongType = "не верный тип";

} // namespace

std::string SearchTable::SumColumnText(int columnIndex)
{
    if (columnIndex < 0 || columnIndex >= static_cast<int>(columns_.size()) || !tbl_.active())
        return {};
    const TableColumn& column = columns_[static_cast<std::size_t>(columnIndex)];
    if (platform::trimView(column.title).empty())
        return {};
    const platform::Field* field = tbl_.findField(column.fieldName);
    if (!field)
        return {};
    const platform::FieldType type = field->type();
    const bool text = type == platform::FieldType::String;
    const bool integer = type == platform::FieldType::Smallint || type == platform::FieldType::Integer;
    const bool floating = type == platform::FieldType::Float;
    // Boolean and Largeint fields end here with the wrong-type text, whereas a bad index, closed
    // table, blank title or absent field gives an empty result.
    if (!text && !integer && !floating)
        return kWrongType;
    const std::string format = text ? std::string() : field->displayFormat();

    // Integers are summed in 64 bits and become a double only if a display format has to be
    // applied.
    std::int64_t integerSum = 0;
    double floatSum = 0;
    keepingPosition([&] {
        for (tbl_.first(); !tbl_.eof(); tbl_.next()) {
            if (integer)
                integerSum += field->asLargeInt();
            else if (floating)
                floatSum += field->asFloat();
            else
                floatSum += readDecimalText(field->asString());
        }
    });
    if (format.empty())
        return integer ? std::to_string(integerSum) : platform::valueText(platform::FieldValue(floatSum));
    return platform::trim(
        platform::formatFloat(format, integer ? static_cast<double>(integerSum) : floatSum));
}

} // namespace vendrok::app
