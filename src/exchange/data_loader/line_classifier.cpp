#include "exchange/data_loader/line_classifier.h"

#include "exchange/data_format/data_file_format.h"
#include "exchange/data_format/field_conversion.h"
#include "platform/text_utils.h"
#include "platform/utf8.h"

#include <string>
#include <utility>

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

// The part every keyword holds ("РАЗДЕЛИТЕЛЬ ПОЛЕЙ", "ПОЗИЦИЯ РАЗДЕЛИТЕЛЯ
// СТРОК", ...), upper-cased.
constexpr std::string_view kKeywordPart = "РАЗДЕЛИТЕЛ";

// The two bytes of a basic Cyrillic letter (а-я) in upper case; any other
// pair as it is.
constexpr std::pair<unsigned char, unsigned char> upperCyrillic(unsigned char lead, unsigned char next)
{
    if (lead == 0xD0 && next >= 0xB0 && next <= 0xBF)
        return {0xD0, static_cast<unsigned char>(next - 0x20)};
    if (lead == 0xD1 && next >= 0x80 && next <= 0x8F)
        return {0xD0, static_cast<unsigned char>(next + 0x20)};
    return {lead, next};
}

// Whether the text holds the keyword part in any letter case. Upper-casing a
// whole comment line costs more than reading the file's data lines, and
// most comment lines hold no keyword: those skip it.
bool mayHoldKeyword(std::string_view text)
{
    const std::size_t length = kKeywordPart.size();
    for (std::size_t at = 0; at + length <= text.size(); ++at) {
        std::size_t i = 0;
        for (; i < length; i += 2) {
            const auto [lead, next] = upperCyrillic(static_cast<unsigned char>(text[at + i]),
                                                    static_cast<unsigned char>(text[at + i + 1]));
            if (lead != static_cast<unsigned char>(kKeywordPart[i]) ||
                next != static_cast<unsigned char>(kKeywordPart[i + 1]))
                break;
        }
        if (i >= length)
            return true;
    }
    return false;
}

} // namespace

LineKind classifyLine(std::string_view line)
{
    const std::string_view trimmed = platform::trimView(line);
    if (trimmed.empty())
        return LineKind::Blank;
    if (trimmed.find(kCommentMark) == std::string_view::npos)
        return LineKind::Data;
    if (!mayHoldKeyword(trimmed))
        return trimmed.starts_with(kCommentMark) ? LineKind::Comment : LineKind::Data;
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
