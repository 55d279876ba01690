#pragma once

#include "scale/wire/wire_bytes.h"

#include <cstdint>
#include <string_view>

namespace vendrok::scale {

// Request frames of the two CL framings, built the one way every command
// builds them.

// CL5000 data frame: the head, "L", the body length in upper-case hexadecimal
// (at least minLengthDigits digits; 0 gives no leading zeros), ":", the body
// and the XOR of the body's bytes.
Bytes Cl5000DataFrame(std::string_view head, ByteView body, int minLengthDigits);

// CL5000J-family frame: two letters, the body (a 4-byte record identifier of
// zeros, ",", the 16-bit little-endian length field, ":", the data, ":"), the
// body's additive check byte and a carriage return. The length field is the
// data's length unless a record split over two frames says otherwise.
Bytes Cl5000jFrame(std::string_view letters, ByteView data);
Bytes Cl5000jFrame(std::string_view letters, ByteView data, std::uint16_t lengthField);

// Where the data of a CL5000J-family reply starts, counted from its first
// letter, and what a reply without data is long.
inline constexpr std::size_t kCl5000jDataAt = 10;
inline constexpr std::size_t kCl5000jEmptyFrameBytes = 13;

// Deleting every PLU or every message takes a CL scale a while.
inline constexpr int kClDeleteAllTimeOutMs = 60000;

// A reply that holds together: letters, identifier, ",", length, ":", then
// ":", a check byte that adds up, and a carriage return. A byte garbled on the
// line shows here, since the link itself does not check these replies.
bool cl5000jReplySound(ByteView reply);

// The scale's negative answer: a reply whose first letter is "N" ("NL", "Nl").
bool cl5000jRefused(ByteView reply);

// The scale took the frame: its answer holds together and is not the negative
// one (a time-out shows in the link's CmdOK, which callers test too).
bool cl5000jAccepted(ByteView reply);

} // namespace vendrok::scale
