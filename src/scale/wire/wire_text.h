#pragma once

#include "platform/code_page.h"
#include "scale/wire/wire_bytes.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vendrok::scale {

// Turns the program's UTF-8 texts into the bytes of a scale's code page (OEM 866
// for the LP scales, Windows-1251 for the CL scales) and counts the characters
// the page has no code for, which go as '?' and are worth a log line.
class WireTextEncoder {
public:
    explicit WireTextEncoder(platform::CodePage page) : page_(page) {}

    Bytes operator()(std::string_view utf8);
    // The same bytes without a copy of their own: valid until the next call.
    ByteView view(std::string_view utf8);
    std::size_t replaced() const { return replaced_; }

private:
    platform::CodePage page_;
    std::size_t replaced_ = 0;
    std::string scratch_;
};

// The bytes trimmed of blanks and control bytes (codes up to 32) at both ends.
ByteView trimWire(ByteView bytes);

// The bytes cut to the width and padded with `pad` up to it.
Bytes fixedWidth(ByteView bytes, std::size_t width, std::uint8_t pad);
// The same written into a field of that width.
void putFixedWidth(std::span<std::uint8_t> field, ByteView bytes, std::uint8_t pad);

// The bytes before the first zero byte (all when there is none). Fixed-width
// texts from a scale end at their first zero.
ByteView TextBeforeMarker(ByteView bytes);

// The text trimmed at both ends and cut to the width, copied to the offset; the
// bytes after it keep what the buffer held. Nothing happens when the field does
// not fit the buffer.
void PutText(std::span<std::uint8_t> buffer, ByteView text, std::size_t offset, std::size_t width);

// A text read from a scale as the records keep it: cut before its first zero
// and sanitized (the record's field then cuts it to its width).
std::string cleanScaleText(std::string_view utf8, std::string_view fieldSeparator);
// The same without a copy: the text itself, or the sanitized text kept in
// `changed` when it had characters to blank.
std::string_view cleanScaleText(std::string_view utf8, std::string_view fieldSeparator, std::string& changed);

// The same for the bytes of a text field, decoded from the scale's page.
std::string readScaleText(ByteView bytes, platform::CodePage page, std::string_view fieldSeparator);

} // namespace vendrok::scale
