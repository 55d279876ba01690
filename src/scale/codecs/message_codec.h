#pragma once

#include "scale/records/message_record.h"
#include "scale/wire/wire_bytes.h"
#include "scale/wire/wire_fields.h"

#include <cstddef>
#include <cstdint>

namespace vendrok::scale {

// The message texts of the scale protocols. Pure functions; the commands
// frame and log what these give.

// LP 1.5 and LP 1.6(II): the 19 lines in the OEM page, 50 bytes each: a line
// that holds nothing above a blank is 50 zero bytes, any other is padded with
// blanks, and cut at 50 (the scale reads 50 bytes a line, so a longer one
// would shift every line after it).
inline constexpr std::size_t kLpMessageLineBytes = 50;
EncodedFields encodeLpMessageText(const MessageRecord& message);

// The LP 1.6(II) read carries 8 lines of 50 bytes.
inline constexpr std::size_t kLp16MessageReadLines = 8;
inline constexpr std::size_t kLp16MessageReadBytes = kLp16MessageReadLines * kLpMessageLineBytes;

// What an LP 1.6(II) message read came to. A dead link must never read as an
// empty message: only the scale's refusal (0xEE) or a message whose data are
// all zero count as "no data".
enum class Lp16MessageReply { Message, NoData, NoAnswer };
Lp16MessageReply classifyLp16MessageReply(ByteView reply, bool linkOk);

// Lines S1 to S8 of an acknowledged LP 1.6(II) reply: a chunk that begins
// with a zero byte or holds nothing above a blank is an empty line; any other
// is read from the OEM page up to its first zero byte, without trailing blanks.
void decodeLp16Message(ByteView reply, MessageRecord& message);

// CL5000: the non-empty lines among the 19, each without its trailing blanks
// and ended by a line feed, in Windows-1251 (empty lines are left out, so
// later lines move up).
EncodedFields encodeCl5000MessageText(const MessageRecord& message);

// The body of the CL5000 write: "X=00.D=", the text length in hexadecimal
// without leading zeros, ".", the text.
Bytes cl5000MessageBody(ByteView text);

} // namespace vendrok::scale
