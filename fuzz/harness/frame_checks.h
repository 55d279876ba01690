#pragma once

#include "scalesim/generation.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The checks the scales' answers carry, worked out here from the frame
// layouts the protocols give and never through the program's codecs or
// readers, so that a reader or a command that ignores its check is caught:
// - CL5000: a data reply's last byte is the XOR of its body;
// - CL5000J family: the byte before the closing carriage return is the sum
//   modulo 256 of the body (everything after the two letters up to it);
// - LP 1.6(II): a command's answer starts with the acknowledgement 0xAA;
// - LP 1.5: the wake-up byte 0xA5 is answered "w".
namespace vendrok::fuzz {

namespace frame_check {

inline bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Where the body of a CL5000 data reply starts and how long it is: the first
// "L" at position 7 to 16 (counted from 1), hexadecimal digits, the first ":"
// at position 12 to 20; the reply then holds the body and the XOR byte, and
// nothing more.
struct ClBody {
    std::size_t at = 0;
    std::size_t length = 0;
};
inline std::optional<ClBody> cl5000DataBody(std::string_view reply)
{
    const std::size_t l = reply.find('L');
    const std::size_t colon = reply.find(':');
    if (l == std::string_view::npos || colon == std::string_view::npos || l + 1 < 7 || l + 1 > 16 ||
        colon + 1 < 12 || colon + 1 > 20 || colon <= l + 1)
        return std::nullopt;
    std::size_t length = 0;
    for (const char c : reply.substr(l + 1, colon - l - 1)) {
        if (!isHexDigit(c))
            return std::nullopt;
        length = length * 16 + static_cast<std::size_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    if (reply.size() != colon + 1 + length + 1)
        return std::nullopt;
    return ClBody{colon + 1, length};
}

inline bool cl5000XorHolds(std::string_view reply, const ClBody& body)
{
    std::uint8_t x = 0;
    for (const char c : reply.substr(body.at, body.length))
        x ^= static_cast<std::uint8_t>(c);
    return x == static_cast<std::uint8_t>(reply[body.at + body.length]);
}

// CL5000J family: two letters, the body (a 4-byte identifier, ",", a 16-bit
// length, ":", the data, ":"), the sum byte and a carriage return.
inline constexpr std::size_t kCljShortest = 13;
inline bool cl5000jFrameSound(std::string_view frame)
{
    const std::size_t n = frame.size();
    if (n < kCljShortest || frame[6] != ',' || frame[9] != ':' || frame[n - 3] != ':' || frame[n - 1] != '\r')
        return false;
    std::uint8_t sum = 0;
    for (const char c : frame.substr(2, n - 4))
        sum = static_cast<std::uint8_t>(sum + static_cast<std::uint8_t>(c));
    return sum == static_cast<std::uint8_t>(frame[n - 2]);
}

// Whether the frame holds, before its end, a shorter frame that holds
// together: a reader that stops at the first ":", byte, carriage return may
// rightly take that one.
inline bool cl5000jSoundBeforeItsEnd(std::string_view frame)
{
    for (std::size_t end = frame.find('\r'); end != std::string_view::npos && end + 1 < frame.size();
         end = frame.find('\r', end + 1))
        if (cl5000jFrameSound(frame.substr(0, end + 1)))
            return true;
    return false;
}

} // namespace frame_check

// Whether byte `at` of the genuine answer to `request` lies under the check
// its frame carries, so that changing it makes the answer one the program
// must refuse.
inline bool underFrameCheck(scalesim::Generation generation, std::string_view request,
                            std::string_view genuine, std::size_t at)
{
    using G = scalesim::Generation;
    if (at >= genuine.size())
        return false;
    switch (generation) {
    case G::LP15:
        return request == "\xA5" && genuine == "w";
    case G::LP16:
        // The answer to an address byte (below 0x80) is not looked at.
        return !request.empty() && static_cast<std::uint8_t>(request[0]) >= 0x80 && at == 0 &&
               static_cast<std::uint8_t>(genuine[0]) == 0xAA;
    case G::CL5000: {
        const auto body = frame_check::cl5000DataBody(genuine);
        return body && frame_check::cl5000XorHolds(genuine, *body) && at >= body->at;
    }
    case G::CL5000J:
        return frame_check::cl5000jFrameSound(genuine) && at >= 2 && at + 1 < genuine.size();
    }
    return false;
}

// The answers the protocols judge by their content alone, whatever their
// check says: the LP 1.6(II) refusal 0xEE, the CL5000 reply that says a
// number holds no data, a CL5000J-family reply beginning "N", the CL5000J
// family's answer to the shop name (its 14 bytes anywhere), and a CL5000J
// frame that holds a sound one before its end, where a reader may stop.
inline bool judgedByContent(scalesim::Generation generation, std::string_view request, std::string_view given)
{
    using G = scalesim::Generation;
    switch (generation) {
    case G::LP15:
        return false;
    case G::LP16:
        return !given.empty() && static_cast<std::uint8_t>(given[0]) == 0xEE;
    case G::CL5000:
        return given.find(".N=0000.") != std::string_view::npos;
    case G::CL5000J:
        return (!given.empty() && given[0] == 'N') || request.starts_with("WS") ||
               frame_check::cl5000jSoundBeforeItsEnd(given);
    }
    return false;
}

} // namespace vendrok::fuzz
