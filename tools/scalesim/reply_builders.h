#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vendrok::scalesim {

// Building the replies of each generation, for the command handlers.

inline constexpr char kLp16Ack = static_cast<char>(0xAA);
inline constexpr char kLp16Refusal = static_cast<char>(0xEE);

// LP 1.6(II): the acknowledgement followed by the data.
std::string lp16Reply(std::string_view data);

// CL5000: XOR of the bytes.
std::uint8_t clXor(std::string_view bytes);
// A data reply: head (6 to 15 characters, so that the "L" stands at position 7
// to 16), "L", the body length as four upper-case hexadecimal digits, ":", the
// body and its XOR byte.
std::string clDataReply(std::string_view head, std::string_view body);
// A text reply: the text and two line feeds.
std::string clTextReply(std::string_view text);
// The 8-byte error reply: the three-character command key, ":E", two
// characters of code and a line feed.
std::string clErrorReply(std::string_view key, std::string_view code);
// The answer to a data frame whose XOR byte was wrong.
std::string clChecksumErrorReply(std::string_view key);

// CL5000J family: the frame (letters, identifier, ",", 16-bit length, ":", data,
// ":", additive checksum of everything after the letters, carriage return).
std::uint8_t cljSum(std::string_view bytes);
std::string cljFrame(std::string_view letters, std::uint32_t id, std::string_view data);
std::string cljFrameWithLength(std::string_view letters, std::uint32_t id, std::uint16_t lengthField,
                               std::string_view data);
// The negative answer: "N" and the request's second letter, no data.
std::string cljNegative(std::string_view requestLetters);

// Little-endian bytes, for the handlers.
std::string le16(std::uint32_t v);
std::string le32(std::uint32_t v);

} // namespace vendrok::scalesim
