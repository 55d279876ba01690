/*
 * Builds requests for both CL framings and tests CL5000J-family replies. The CL5000 check byte is
 * a XOR over the body alone; the other framing sums from the identifier through the closing colon.
 * The reply test sums that same span, and acceptance combines it with the first letter.
 */
#include "scale/codecs/cl_frames.h"

#include "scale/codecs/cl5000j_checksum.h"
#include "scale/wire/hex_text.h"
#include "scale/wire/wire_numbers.h"

namespace vendrok::scale {

namespace {

constexpr std::uint8_t kCr = 13;
constexpr std::size_t kLengthAt = 7;

std::uint8_t xorOf(ByteView bytes)
{
    std::uint8_t x = 0;
    for (std::uint8_t b : bytes)
        x ^= b;
    return x;
}

} // namespace

Bytes Cl5000DataFrame(std::string_view head, ByteView body, int minLengthDigits)
{
    Bytes frame;
    frame.reserve(head.size() + 8 + body.size());
    appendAscii(frame, head);
    appendAscii(frame, "L");
    appendAscii(frame, HexDigits(static_cast<std::uint32_t>(body.size()), minLengthDigits));
    appendAscii(frame, ":");
    appendBytes(frame, body);
    frame.push_back(xorOf(body));
    return frame;
}

// Built in place: a bulk upload makes one frame per record.
Bytes Cl5000jFrame(std::string_view letters, ByteView data, std::uint16_t lengthField)
{
    constexpr std::uint8_t kBodyHead[] = {0, 0, 0, 0, ','};
    const auto length = U16LEBytes(lengthField);
    Bytes frame;
    frame.reserve(letters.size() + sizeof kBodyHead + length.size() + data.size() + 4);
    appendAscii(frame, letters);
    const std::size_t bodyAt = frame.size();
    appendBytes(frame, kBodyHead);
    appendBytes(frame, length);
    frame.push_back(':');
    appendBytes(frame, data);
    frame.push_back(':');
    // The sum is taken before push_back adds to the frame, so it covers neither itself nor the
    // letters.
    frame.push_back(AdditiveSum(ByteView(frame).subspan(bodyAt)));
    frame.push_back(kCr);
    return frame;
}

Bytes Cl5000jFrame(std::string_view letters, ByteView data)
{
    return Cl5000jFrame(letters, data, static_cast<std::uint16_t>(data.size()));
}

bool cl5000jReplySound(ByteView reply)
{
    const std::size_t n = reply.size();
    // The size test must come first: it keeps the fixed indexes and n - 4 in range.
    if (n < kCl5000jEmptyFrameBytes || reply[6] != ',' || reply[kLengthAt + 2] != ':' ||
        reply[n - 3] != ':' || reply[n - 1] != kCr)
        return false;
    // For 13 bytes this sums indexes 2 to 10 and compares with index 11.
    return AdditiveSum(reply.subspan(2, n - 4)) == reply[n - 2];
}

// An empty reply counts as neither refused nor accepted.
bool cl5000jRefused(ByteView reply)
{
    return !reply.empty() && reply[0] == 'N';
}

bool cl5000jAccepted(ByteView reply)
{
    return cl5000jReplySound(reply) && !cl5000jRefused(reply);
}

} // namespace vendrok::scale
