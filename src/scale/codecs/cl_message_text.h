#pragma once

#include "scale/records/message_record.h"
#include "scale/wire/wire_bytes.h"

#include <cstddef>

namespace vendrok::scale {

// How a message text that a CL scale sends is cut into lines (Windows-1251).
enum class MessageSplit : std::uint8_t {
    // A line runs up to and including the first carriage return in the rest,
    // else the first line feed, else 54 characters; it is stored with its
    // terminator, cut to 54 characters.
    Terminated,
    // The same, but a line that is blank after trimming leaves its line empty
    // (the CL5000J and the CL3000).
    TerminatedSkipBlank,
    // A line runs up to the next line feed, which is dropped; without one it
    // takes 54 characters. A blank line stays empty, and a zero byte ends the
    // text (the CL5000JR).
    LineFeed,
};

inline constexpr std::size_t kMessageLineChars = 54;

// Cuts the text into at most maxLines lines of the message, from its first
// line; the other lines are left as they are. A stored line ends before a zero
// byte, which only pads a text.
void splitMessageText(ByteView text, MessageSplit split, std::size_t maxLines, MessageRecord& message);

} // namespace vendrok::scale
