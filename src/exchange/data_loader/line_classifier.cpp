#include "exchange/data_loader/line_classifier.h"

#include "exchange/data_format/data_file_format.h"
#include "exchange/data_format/field_conversion.h"
#include "platform/text_utils.h"
#include "platform/utf8.h"

#include <string>

namespace vendrok::exchange {
namespace {

constexpr std::int32_t kDefaultSplitPosition = 40;
constexpr std::int32_t kMaxSplitPosition = 250;

bool holdsEither(std::string_view text, std::string_view a, std::string_view b)
{
    return text.find(a) != std::string_view::npos || text.find(b) != std::string_view::npos;
}

// The line upper-cased, with what a written line holds as blanks (control
// characters, no-break spaces) as blanks: a data line whose name holds
// "разделитель<tab>полей" would be a keyword line once written.
std::string keywordText(std::string_view trimmed)
{
    std::string upper = platform::upperCase(trimmed);
    std::string out;
    out.reserve(upper.size());
    for (std::size_t i = 0; i < upper.size(); ++i) {
        const auto c = static_cast<unsigned char>(upper[i]);
        if (c == 0xC2 && i + 1 < upper.size() && static_cast<unsigned char>(upper[i + 1]) == 0xA0) {
            out += ' ';
            ++i;
        } else {
            out += c < 0x20 ? ' ' : upper[i];
        }
    }
    return out;
}

} // namespace

LineKind classifyLine(std::string_view line)
{
    const std::string_view trimmed = platform::trimView(line);
    if (trimmed.empty())
        return LineKind::Blank;
    if (trimmed.find(kCommentMark) == std::string_view::npos)
        return LineKind::Data;
    const std::string upper = keywordText(trimmed);
    if (holdsEither(upper, "РАЗДЕЛИТЕЛЬПОЛЕЙ", "РАЗДЕЛИТЕЛЬ ПОЛЕЙ"))
        return LineKind::FieldSeparator;
    if (holdsEither(upper, "РАЗДЕЛИТЕЛЬСТРОК", "РАЗДЕЛИТЕЛЬ СТРОК"))
        return LineKind::LineMarker;
    if (holdsEither(upper, "ПОЗИЦИЯРАЗДЕЛИТЕЛЯСТРОК", "ПОЗИЦИЯ РАЗДЕЛИТЕЛЯ СТРОК"))
        return LineKind::SplitPosition;
    if (trimmed.starts_with(kCommentMark))
        return LineKind::Comment;
    return LineKind::Data;
}

std::int32_t splitPositionOf(std::string_view line)
{
    const std::string_view head = platform::trimView(platform::utf8Left(platform::trimView(line), 3));
    const std::int32_t position = integerOrNothing(head).value_or(kDefaultSplitPosition);
    return position > kMaxSplitPosition ? kDefaultSplitPosition : position;
}

} // namespace vendrok::exchange
