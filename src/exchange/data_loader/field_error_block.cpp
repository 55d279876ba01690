/*
 * Formats the report of a field that failed to convert, from the position, description and error
 * the load holds at that moment.
 */
#include "exchange/data_loader/field_error_block.h"

#include "exchange/data_format/quoted_text.h"
#include "exchange/data_loader/data_file_load.h"

namespace vendrok::exchange {

std::array<std::string, 3> fieldErrorLines(const DataFileLoad& load, const FieldErrorLabels& labels)
{
    // The order is fixed: fieldErrorReason takes the third line and strips its indent.
    return {"Ошибка загрузки файла:",
            std::string(kReportIndent) + std::string(labels.line) + std::to_string(load.lineNumber()) + "; " +
                load.quotedLine(),
            std::string(kReportIndent) + std::string(labels.field) + std::to_string(load.fieldIndex) + " " +
                inQuotes(load.fieldDescription) + "; " + "Ошибка: " + load.fieldError};
}

} // namespace vendrok::exchange
