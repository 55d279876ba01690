/*
 * Lays integer record values out as price and weight text, joins message lines, and cleans texts
 * by blanking, folding, stripping or replacing characters. The number routines put a whole number
 * over a digit pattern, and the padded price is the base of the trimmed one. MessageText joins the
 * lines first and passes the result through CollapseBlanks. The routines share no state and return
 * new strings, leaving their input as it was.
 */
#include "scale/records/record_text.h"

#include "platform/clock.h"
#include "platform/number_format.h"
#include "platform/text_utils.h"
#include "platform/utf8.h"

namespace vendrok::scale {

namespace {

// Integers in hundredths and thousandths: the point is a literal, so the
// value is laid out over the digit places as a whole number.
constexpr std::string_view kPricePattern = "### ### ##0\".\"00";
// The zeros before and after the point are forced digits, so a small value keeps its places: 5
// comes out as 0.005.
constexpr std::string_view kWeightPattern = "### ### ##0\".\"000";

constexpr char32_t kNoBreakSpace = 0xA0;

// The one character of a one-character setting (0 when the setting is empty).
char32_t singleChar(std::string_view text)
{
    std::size_t pos = 0;
    return text.empty() ? 0 : platform::nextUtf8(text, pos);
}

} // namespace

std::string PriceText(std::int32_t hundredths)
{
    return platform::trim(PaddedPriceText(hundredths));
}

std::string PaddedPriceText(std::int32_t hundredths)
{
    return platform::formatFloat(kPricePattern, hundredths);
}

std::string WeightText(std::int32_t thousandths)
{
    return platform::trim(platform::formatFloat(kWeightPattern, thousandths));
}

std::string MessageText(const MessageRecord& message, bool multiLine)
{
    // Lines past the eighth are left out, even when they hold text.
    constexpr std::size_t kShownLines = 8;
    std::string joined;
    for (std::size_t i = 0; i < kShownLines; ++i) {
        // An empty line still adds its separator. Doubled blanks are folded below, but CRs are
        // not, so an empty line between two filled ones survives in the multi-line form.
        if (i > 0)
            joined += multiLine ? '\r' : ' ';
        joined += multiLine ? platform::trimRight(message.S[i]) : message.S[i].str();
    }
    return platform::trim(CollapseBlanks(joined));
}

std::string SanitizeText(std::string_view text, std::string_view fieldSeparator)
{
    const char32_t separator = singleChar(fieldSeparator);
    std::string out;
    // A character gives at most its own length in bytes, so the result never outgrows this room.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        // nextUtf8 moves pos past the character; start to pos then spans its bytes, which are
        // copied unchanged.
        const std::size_t start = pos;
        const char32_t cp = platform::nextUtf8(text, pos);
        if (cp < 33 || cp == kNoBreakSpace || (separator != 0 && cp == separator))
            out += ' ';
        else
            out.append(text.substr(start, pos - start));
    }
    return out;
}

std::string CollapseBlanks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Folds the plain space alone; tabs and CRs pass through. The first blank of a run stays:
        // "a", three blanks, "b" becomes "a b".
        if (c == ' ' && !out.empty() && out.back() == ' ')
            continue;
        out += c;
    }
    return out;
}

std::string StripLineMarker(std::string_view text, std::string_view lineMarker)
{
    // An empty marker would be found at pos itself and could keep the loop from moving on.
    if (lineMarker.empty())
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto found = text.find(lineMarker, pos);
        if (found == std::string_view::npos) {
            out.append(text.substr(pos));
            break;
        }
        out.append(text.substr(pos, found - pos));
        pos = found + lineMarker.size();
        // With the marker "|", "ab| cd" becomes "abcd"; a second blank after the marker would
        // stay.
        if (pos < text.size() && text[pos] == ' ')
            ++pos;
    }
    return out;
}

std::string ReplaceFirstChar(std::string_view oldChar, std::string_view newChar, std::string_view text)
{
    std::string out(text);
    // An empty oldChar would match at position 0 and put newChar in front of the text.
    if (oldChar.empty())
        return out;
    if (const auto found = out.find(oldChar); found != std::string::npos)
        out.replace(found, oldChar.size(), newChar);
    return out;
}

platform::DateTime NowValue(const platform::Clock& clock)
{
    return clock.now();
}

} // namespace vendrok::scale
