/*
 * Builds and reads the message texts of the LP and CL5000 protocols. The LP layout has fixed
 * 50-byte lines, so the place of a line gives its number and an empty one still takes its space;
 * the CL5000 text is a run of lines ended by line feeds. An LP 1.6(II) reply goes through
 * classifyLp16MessageReply first, since decodeLp16Message checks neither the link nor the
 * acknowledgement.
 */
#include "scale/codecs/message_codec.h"

#include "platform/code_page.h"
#include "platform/text_utils.h"
#include "scale/wire/hex_text.h"
#include "scale/wire/wire_text.h"

#include <algorithm>

namespace vendrok::scale {

namespace {

constexpr std::uint8_t kLf = 10;

// Nothing above a blank: what the scales take for an empty line.
bool blankText(std::string_view text)
{
    return platform::trimView(text).empty();
}

bool blankBytes(ByteView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b < 33; });
}

} // namespace

EncodedFields encodeLpMessageText(const MessageRecord& message)
{
    FieldWriter fields(platform::CodePage::Oem866);
    for (std::size_t i = 0; i < message.S.size(); ++i) {
        if (blankText(message.S[i]))
            fields.putEmpty(kLpMessageLineBytes, 0);
        else
            fields.put(message.S[i], kLpMessageLineBytes, ' ', static_cast<int>(i + 1));
    }
    return fields.take();
}

// The order of the tests decides the result. A single 0xEE is NoData, but 0xEE with more bytes
// after it is NoAnswer. A lone 0xAA is NoData, because the all-zero test holds for empty data.
Lp16MessageReply classifyLp16MessageReply(ByteView reply, bool linkOk)
{
    constexpr std::uint8_t kAck = 0xAA;
    constexpr std::uint8_t kRefusal = 0xEE;
    if (!linkOk || reply.empty())
        return Lp16MessageReply::NoAnswer;
    if (reply.size() == 1 && reply[0] == kRefusal)
        return Lp16MessageReply::NoData;
    if (reply[0] != kAck)
        return Lp16MessageReply::NoAnswer;
    const ByteView data = reply.subspan(1);
    if (std::all_of(data.begin(), data.end(), [](std::uint8_t b) { return b == 0; }))
        return Lp16MessageReply::NoData;
    return Lp16MessageReply::Message;
}

void decodeLp16Message(ByteView reply, MessageRecord& message)
{
    for (std::size_t i = 0; i < kLp16MessageReadLines; ++i) {
        const ByteView chunk = boundedSlice(reply, 1 + i * kLpMessageLineBytes, kLpMessageLineBytes);
        if (chunk.empty() || chunk[0] == 0 || blankBytes(chunk)) {
            message.S[i].clear();
            continue;
        }
        const std::string text =
            platform::decode(platform::CodePage::Oem866, asChars(TextBeforeMarker(chunk)));
        message.S[i] = platform::trimRight(text);
    }
}

EncodedFields encodeCl5000MessageText(const MessageRecord& message)
{
    WireTextEncoder encode(platform::CodePage::Windows1251);
    EncodedFields out;
    for (const MessageLine& line : message.S) {
        if (blankText(line))
            continue;
        // Only the end is trimmed, so blanks that indent a line are sent. The lines "A", "" and "B
        // " give A, line feed, B, line feed.
        appendBytes(out.bytes, encode(platform::trimRight(line)));
        out.bytes.push_back(kLf);
    }
    out.replaced = encode.replaced();
    return out;
}

Bytes cl5000MessageBody(ByteView text)
{
    Bytes body;
    appendAscii(body, "X=00.D=");
    // Counts encoded bytes, line feeds included, so the text must already be in its code page: 18
    // bytes give "X=00.D=12." before the text.
    appendAscii(body, HexText(static_cast<std::uint32_t>(text.size())));
    appendAscii(body, ".");
    appendBytes(body, text);
    return body;
}

} // namespace vendrok::scale
