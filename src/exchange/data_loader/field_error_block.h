#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vendrok::exchange {

class DataFileLoad;

// The indent of the detail lines of the load's error reports.
inline constexpr std::string_view kReportIndent = "&nbsp&nbsp&nbsp&nbsp&nbsp ";

// The labels the goods lines' error report uses; the other lines use the
// short ones.
struct FieldErrorLabels {
    std::string_view line;  // before the line number
    std::string_view field; // before the field number
};
inline constexpr FieldErrorLabels kGoodsErrorLabels{"Строка файла: ", "Поле в строке: "};
inline constexpr FieldErrorLabels kShortErrorLabels{"Строка: ", "Поле: "};

// The three lines that report a field of the current line that did not
// convert: "Ошибка загрузки файла:", the line number with the line, and the
// field number with its description and the conversion's message.
std::array<std::string, 3> fieldErrorLines(const DataFileLoad& load, const FieldErrorLabels& labels);

// The reason those lines give for refusing the line: the field line without
// its indent.
inline std::string_view fieldErrorReason(const std::array<std::string, 3>& lines)
{
    return std::string_view(lines[2]).substr(kReportIndent.size());
}

} // namespace vendrok::exchange
