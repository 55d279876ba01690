#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vendrok::scale {

struct ScaleContext;

// Texts more than one goods command writes.
namespace goods_text {
// The LP 1.5 one-PLU read and the range read log this name.
inline constexpr std::string_view kReadPluData = "Считать PLU данные";
// After a command name: the PLU, and on the CL models the department.
inline constexpr std::string_view kNumber = " № ";
inline constexpr std::string_view kDepartment = " Отдел № ";
// The range commands refuse numbers outside 1..90000.
inline constexpr std::string_view kBadRange = "Указан неверный диапазон PLU.";
inline constexpr std::int32_t kLastRangePlu = 90000;
} // namespace goods_text

// A text with its first "%s" replaced, as the status texts take their numbers.
std::string withNumber(std::string_view pattern, std::int64_t number);

// Characters that the scale's code page has no code for went as '?': worth a
// line, since the scale then shows other text than the program holds.
void logReplacedCharacters(ScaleContext& ctx, std::size_t replaced);

} // namespace vendrok::scale
