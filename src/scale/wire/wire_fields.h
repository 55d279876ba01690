#pragma once

#include "platform/code_page.h"
#include "scale/wire/wire_bytes.h"
#include "scale/wire/wire_text.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vendrok::scale {

// A text that did not fit its field: its 1-based number among the texts of
// the frame, and the characters the field kept.
struct FieldCut {
    int line = 0;
    std::size_t kept = 0;

    friend bool operator==(const FieldCut&, const FieldCut&) = default;
};

// Texts laid into the fixed-width fields of a frame, with what the operator
// must hear of: texts longer than their field, and characters without a code
// in the scale's page.
struct EncodedFields {
    Bytes bytes;
    std::size_t replaced = 0; // characters sent as '?'
    std::vector<FieldCut> cuts;
};

// Lays texts one after another into fields. A text is converted first and cut
// after, so the cut falls between characters of the scale's single-byte page,
// never inside one.
class FieldWriter {
public:
    explicit FieldWriter(platform::CodePage page) : encode_(page)
    {
        // Frames are a few hundred bytes; reserving also keeps GCC's overflow
        // checker from misreading the first insert into an empty vector.
        out_.bytes.reserve(256);
    }

    // Text number `line` in a field of `width` bytes, padded with `pad`.
    void put(std::string_view utf8, std::size_t width, std::uint8_t pad, int line)
    {
        put(utf8, width, width, pad, line);
    }
    // The same when the field keeps at most `chars` characters of the text.
    void put(std::string_view utf8, std::size_t chars, std::size_t width, std::uint8_t pad, int line);
    // A field of pad bytes only.
    void putEmpty(std::size_t width, std::uint8_t pad) { out_.bytes.insert(out_.bytes.end(), width, pad); }
    // Bytes that are not a text field.
    void putRaw(ByteView bytes) { appendBytes(out_.bytes, bytes); }

    EncodedFields take();

private:
    WireTextEncoder encode_;
    EncodedFields out_;
};

} // namespace vendrok::scale
