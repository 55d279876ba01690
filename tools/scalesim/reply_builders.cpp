/*
 * Assembles complete reply frames as byte strings, which may hold zero bytes, so lengths are taken
 * from the string sizes. CL5000 data replies carry an XOR of the body alone, while the CL5000J
 * frames carry a sum over everything after their two letters. All CL5000J frames, the negative
 * answer included, are laid out in cljFrameWithLength.
 */
#include "scalesim/reply_builders.h"

#include <cstdio>

namespace vendrok::scalesim {

std::string lp16Reply(std::string_view data)
{
    std::string out(1, kLp16Ack);
    out.append(data);
    return out;
}

std::uint8_t clXor(std::string_view bytes)
{
    std::uint8_t x = 0;
    for (char c : bytes)
        x ^= static_cast<std::uint8_t>(c);
    return x;
}

std::string clDataReply(std::string_view head, std::string_view body)
{
    char length[8];
    // A body of 26 bytes is announced as 001A; neither the head nor the XOR byte is counted.
    std::snprintf(length, sizeof length, "%04X", static_cast<unsigned>(body.size()));
    std::string out(head);
    out += 'L';
    out += length;
    out += ':';
    out.append(body);
    out += static_cast<char>(clXor(body));
    return out;
}

std::string clTextReply(std::string_view text)
{
    std::string out(text);
    out += "\n\n";
    return out;
}

std::string clErrorReply(std::string_view key, std::string_view code)
{
    // Longer keys and codes are clipped, which keeps the reply at 3 + 2 + 2 + 1 bytes.
    std::string out(key.substr(0, 3));
    out += ":E";
    out.append(code.substr(0, 2));
    out += '\n';
    return out;
}

std::string clChecksumErrorReply(std::string_view key)
{
    std::string out("^=");
    out.append(key.substr(0, 3));
    out += ":EFE\n\n";
    return out;
}

std::uint8_t cljSum(std::string_view bytes)
{
    std::uint8_t sum = 0;
    // The sum wraps at 256: 0xFF and 0x02 give 0x01.
    for (char c : bytes)
        sum = static_cast<std::uint8_t>(sum + static_cast<std::uint8_t>(c));
    return sum;
}

// The length is written as given and not compared with the data, so a frame can announce another
// size than it carries.
std::string cljFrameWithLength(std::string_view letters, std::uint32_t id, std::uint16_t lengthField,
                               std::string_view data)
{
    std::string body = le32(id);
    body += ',';
    body += le16(lengthField);
    body += ':';
    body.append(data);
    body += ':';
    std::string out(letters.substr(0, 2));
    out += body;
    out += static_cast<char>(cljSum(body));
    out += '\r';
    return out;
}

std::string cljFrame(std::string_view letters, std::uint32_t id, std::string_view data)
{
    return cljFrameWithLength(letters, id, static_cast<std::uint16_t>(data.size()), data);
}

std::string cljNegative(std::string_view requestLetters)
{
    std::string letters("N");
    // A request with fewer than two letters is answered "NL".
    letters += requestLetters.size() > 1 ? requestLetters[1] : 'L';
    return cljFrame(letters, 0, {});
}

std::string le16(std::uint32_t v)
{
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

std::string le32(std::uint32_t v)
{
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
            static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
}

} // namespace vendrok::scalesim
