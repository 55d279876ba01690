#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vendrok::grid {

// A binary stream property of a stored component, in the text form of the
// component's properties: its bytes in upper-case hexadecimal, 32 to a line.
//
//   BeforeGridText_Data = {
//     7B5C72746631...
//     ...7D0D0A}
struct BinaryStreamProperty {
    std::string name;
    std::string bytes;
};

std::string WriteBinaryStreamProperty(const BinaryStreamProperty& property);

// Reads the properties one after the other; a name not among `names` is
// refused. On text it cannot read it returns the reason, with the line, and
// gives no properties; else an empty text.
std::string ReadBinaryStreamProperties(std::string_view text, std::span<const std::string_view> names,
                                       std::vector<BinaryStreamProperty>& properties);

} // namespace vendrok::grid
