#include "scale/codecs/goods_name_wrap.h"

#include "platform/text_utils.h"
#include "platform/utf8.h"
#include "scale/models/model_traits.h"
#include "scale/records/record_text.h"

#include <algorithm>

namespace vendrok::scale {
namespace {

using platform::trim;
using platform::utf8Left;
using platform::utf8Length;
using platform::utf8Mid;

bool isBreakChar(char32_t c)
{
    return c == U' ' || c == U'!' || c == U')' || c == U',' || c == U'-' || c == U'.' || c == U';' ||
           c == U'=' || c == U'?' || c == U']';
}

// Position (from 1) of the first marker in characters; 0 when there is none.
std::size_t markerPosition(std::string_view text, std::string_view marker)
{
    const std::size_t at = marker.empty() ? std::string_view::npos : text.find(marker);
    return at == std::string_view::npos ? 0 : utf8Length(text.substr(0, at)) + 1;
}

// B, where the first line ends, in characters and as a byte offset.
struct Cut {
    std::size_t chars;
    std::size_t bytes;
};

// B: the first line ends after the last break character within W + 1
// characters, or is cut hard at W; a text shorter than W keeps B = W.
Cut breakPosition(std::string_view text, std::size_t width)
{
    Cut lastBreak{0, 0};
    Cut atWidth{width, text.size()};
    std::size_t chars = 0;
    std::size_t bytePos = 0;
    while (chars <= width && bytePos < text.size()) {
        ++chars;
        if (isBreakChar(platform::nextUtf8(text, bytePos)))
            lastBreak = {chars, bytePos};
        if (chars == width)
            atWidth.bytes = bytePos;
    }
    if (chars < width || lastBreak.chars == 0 || lastBreak.chars > width)
        return atWidth;
    return lastBreak;
}

// Blanks go in front while the length is even and behind while it is odd,
// one at a time until the width: the front gets one for each even length
// passed on the way.
void centreTo(std::string& line, std::size_t width)
{
    const std::size_t length = utf8Length(line);
    if (length >= width)
        return;
    const std::size_t front = (width + 1) / 2 - (length + 1) / 2;
    const std::size_t behind = width - length - front;
    line.reserve(line.size() + width - length);
    line.insert(0, front, ' ');
    line.append(behind, ' ');
}

void fillRightTo(std::string& line, std::size_t width)
{
    const std::size_t length = utf8Length(line);
    if (length < width)
        line.append(width - length, ' ');
}

void trimInPlace(std::string& line)
{
    const std::string_view kept = platform::trimView(line);
    line.erase(static_cast<std::size_t>(kept.data() - line.data()) + kept.size());
    line.erase(0, static_cast<std::size_t>(kept.data() - line.data()));
}

std::string joinWithMarker(std::string_view line1, std::string_view marker, std::string_view line2)
{
    return trim(line1) + " " + std::string(marker) + " " + trim(line2);
}

} // namespace

std::string PadNameLine(std::string_view text, int width)
{
    std::string line = trim(text);
    centreTo(line, static_cast<std::size_t>(std::max(width, 0)));
    return line;
}

namespace {

// What forming the lines settled, besides the lines.
struct FormedLines {
    std::int32_t mode;      // MarkerTooFar when the marker stood too far
    std::size_t markerAt;   // the marker used for the lines; 0 when none
    std::int32_t markerPos; // the first marker in the description
};

// The lines are built apart and moved in at the end: the description may be
// one of them.
FormedLines formLines(std::string_view description, std::string& line1, std::string& line2, std::int32_t mode,
                      const NameWrapParams& params)
{
    FormedLines formed{mode, 0, 0};
    const std::string_view marker = params.lineMarker;
    const auto width = static_cast<std::size_t>(std::max(params.lineWidth, 0));
    // The record's lines hold 40 characters: wider scales wrap them at 40
    // rather than lose what lies beyond.
    const std::size_t lineWidth = std::min(width, static_cast<std::size_t>(kMaxNameLineChars));
    std::string_view text = description;
    std::string first;
    std::string second;

    std::size_t markerAt = markerPosition(text, marker);
    if (markerAt > 0) {
        formed.markerPos = static_cast<std::int32_t>(markerAt);
        if (mode != NameAlign::AsTyped && markerAt <= lineWidth + 2) {
            text = platform::trimView(text);
            markerAt = markerPosition(text, marker); // 0 when the marker was a blank trimmed away
        }
    }
    // Too far also when the first line would not fit the record's line (the
    // blank a saved name puts before the marker does not count).
    const std::size_t firstLineChars =
        markerAt > 0 ? utf8Length(platform::trimRight(utf8Left(text, markerAt - 1))) : 0;
    if (markerAt > lineWidth + 2 || firstLineChars > static_cast<std::size_t>(kMaxNameLineChars)) {
        const Cut cut = breakPosition(text, lineWidth);
        first = StripLineMarker(text.substr(0, cut.bytes), marker);
        second = StripLineMarker(utf8Left(text.substr(cut.bytes), lineWidth), marker);
        mode = NameAlign::MarkerTooFar;
        markerAt = 0;
    } else if (markerAt > 0) {
        const std::size_t markerByte = utf8Left(text, markerAt - 1).size();
        std::string_view rest = text.substr(markerByte + marker.size());
        if (!rest.empty() && rest.front() == ' ')
            rest.remove_prefix(1);
        first = StripLineMarker(text.substr(0, markerByte), marker);
        second = StripLineMarker(rest, marker);
        for (std::string* line : {&first, &second}) {
            if (mode == NameAlign::Centred || mode == NameAlign::MarkerTooFar)
                centreTo(*line, lineWidth);
            else
                fillRightTo(*line, lineWidth);
        }
    } else {
        // No usable marker: the first line ends at the break position, the
        // second starts after it and one blank there.
        const std::size_t cutByte = breakPosition(text, lineWidth).bytes;
        std::string_view rest = text.substr(cutByte);
        if (!rest.empty() && rest.front() == ' ')
            rest.remove_prefix(1);
        first = text.substr(0, cutByte);
        second = utf8Left(rest, lineWidth);
    }

    switch (mode) {
    case NameAlign::Left:
        trimInPlace(first);
        trimInPlace(second);
        fillRightTo(first, lineWidth);
        fillRightTo(second, lineWidth);
        break;
    case NameAlign::AsTyped:
        first = StripLineMarker(utf8Left(text, lineWidth), marker);
        second = StripLineMarker(utf8Mid(text, lineWidth, lineWidth), marker);
        fillRightTo(first, lineWidth);
        fillRightTo(second, lineWidth);
        break;
    default:
        break;
    }
    line1 = std::move(first);
    line2 = std::move(second);
    formed.mode = mode;
    formed.markerAt = markerAt;
    return formed;
}

} // namespace

void WrapGoodsNameLines(std::string_view description, std::string& line1, std::string& line2,
                        std::int32_t mode, const NameWrapParams& params)
{
    formLines(description, line1, line2, mode, params);
}

TResultAlign WrapGoodsName(std::string_view description, std::string& line1, std::string& line2,
                           std::int32_t mode, const NameWrapParams& params)
{
    const FormedLines formed = formLines(description, line1, line2, mode, params);
    const std::string_view marker = params.lineMarker;
    TResultAlign result;
    result.MarkerPos = formed.markerPos;
    switch (formed.mode) {
    case NameAlign::Centred:
        result.Line1 = PadNameLine(line1, params.lineWidth);
        result.Line2 = PadNameLine(line2, params.lineWidth);
        result.JoinedName =
            formed.markerAt > 0 ? joinWithMarker(line1, marker, line2) : trim(line1) + " " + trim(line2);
        break;
    case NameAlign::Left:
        result.Line1 = line1;
        result.Line2 = line2;
        result.JoinedName =
            formed.markerAt > 0 ? joinWithMarker(line1, marker, line2) : trim(line1 + " " + line2);
        break;
    case NameAlign::AsTyped:
        result.Line1 = line1;
        result.Line2 = line2;
        result.JoinedName = std::string(utf8Left(line1 + line2, 80));
        break;
    case NameAlign::MarkerTooFar:
        result.JoinedName = trim(CollapseBlanks(line1 + " " + line2));
        result.Line1 = PadNameLine(line1, params.lineWidth);
        result.Line2 = PadNameLine(line2, params.lineWidth);
        break;
    default:
        break;
    }
    return result;
}

} // namespace vendrok::scale
