/*
 * Cuts a raw message text into the lines of a record. Each pass takes one chunk from the current
 * position, moves past it and stores at most 54 bytes of it, decoded, at the same index.
 */
#include "scale/codecs/cl_message_text.h"

#include "platform/code_page.h"
#include "scale/wire/wire_text.h"

#include <algorithm>

namespace vendrok::scale {
namespace {

constexpr std::uint8_t kCr = 13;
constexpr std::uint8_t kLf = 10;

// Length of the next line of the rest, its terminator included.
std::size_t terminatedLength(ByteView rest)
{
    // A carriage return anywhere in the rest wins over an earlier line feed: "A", LF, "B", CR is
    // one line of four bytes.
    for (std::uint8_t terminator : {kCr, kLf}) {
        const auto it = std::find(rest.begin(), rest.end(), terminator);
        if (it != rest.end())
            return static_cast<std::size_t>(it - rest.begin()) + 1;
    }
    // May exceed what is left; the caller clamps it.
    return kMessageLineChars;
}

void store(MessageLine& line, ByteView bytes)
{
    line = platform::decode(platform::CodePage::Windows1251, asChars(TextBeforeMarker(bytes)));
}

} // namespace

void splitMessageText(ByteView text, MessageSplit split, std::size_t maxLines, MessageRecord& message)
{
    maxLines = std::min(maxLines, message.S.size());
    std::size_t pos = 0;
    // The index advances on skipped blanks too, so later lines keep their places.
    for (std::size_t i = 0; i < maxLines && pos < text.size(); ++i) {
        const ByteView rest = text.subspan(pos);
        if (split == MessageSplit::LineFeed) {
            const auto lf = std::find(rest.begin(), rest.end(), kLf);
            const bool hasLf = lf != rest.end();
            const std::size_t length =
                hasLf ? static_cast<std::size_t>(lf - rest.begin()) : kMessageLineChars;
            const ByteView chunk = rest.first(std::min(length, rest.size()));
            // Moves past the whole chunk, so bytes beyond 54 before a line feed are dropped, not
            // carried into the next line.
            pos += std::min(length + (hasLf ? 1 : 0), rest.size());
            if (trimWire(chunk).empty())
                continue;
            const ByteView line = chunk.first(std::min(chunk.size(), kMessageLineChars));
            store(message.S[i], line);
            // A shorter result means a zero byte was met, which ends the text.
            if (TextBeforeMarker(line).size() < line.size())
                break;
            continue;
        }
        const std::size_t length = std::min(terminatedLength(rest), rest.size());
        const ByteView chunk = rest.first(length);
        pos += length;
        if (split == MessageSplit::TerminatedSkipBlank && trimWire(chunk).empty())
            continue;
        store(message.S[i], chunk.first(std::min(chunk.size(), kMessageLineChars)));
    }
}

} // namespace vendrok::scale
