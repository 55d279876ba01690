/*
 * Encodes each text, cuts and pads it to its field, and collects the cuts and replacements for the
 * caller to take at the end.
 */
#include "scale/wire/wire_fields.h"

#include <algorithm>

namespace vendrok::scale {

void FieldWriter::put(std::string_view utf8, std::size_t chars, std::size_t width, std::uint8_t pad, int line)
{
    const Bytes text = encode_(utf8);
    const std::size_t kept = std::min({text.size(), chars, width});
    if (kept < text.size())
        out_.cuts.push_back({line, kept});
    out_.bytes.insert(out_.bytes.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(kept));
    out_.bytes.insert(out_.bytes.end(), width - kept, pad);
}

EncodedFields FieldWriter::take()
{
    // The encoder counts across all puts, so its total is fetched last.
    out_.replaced = encode_.replaced();
    return std::move(out_);
}

} // namespace vendrok::scale
