#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace vendrok::scale {

// Bytes as they travel to and from a scale. Kept apart from std::string, which
// holds UTF-8 text inside the program, so that a text cannot reach the wire
// without passing through its code page.
using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline ByteView asBytes(std::string_view raw)
{
    return {reinterpret_cast<const std::uint8_t*>(raw.data()), raw.size()};
}

inline std::string_view asChars(ByteView bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline void appendBytes(Bytes& out, ByteView more)
{
    out.insert(out.end(), more.begin(), more.end());
}

// ASCII command texts ("R13F", "F=0A.53,") go to the wire as they stand.
inline void appendAscii(Bytes& out, std::string_view ascii)
{
    appendBytes(out, asBytes(ascii));
}

// Whether a reply holds an ASCII text anywhere (the CL answers "W30:O0001").
inline bool containsAscii(ByteView bytes, std::string_view ascii)
{
    return asChars(bytes).find(ascii) != std::string_view::npos;
}

// The bytes [from, from + count) of the view, cut to what it holds.
inline ByteView boundedSlice(ByteView bytes, std::size_t from, std::size_t count)
{
    if (from >= bytes.size())
        return {};
    return bytes.subspan(from, std::min(count, bytes.size() - from));
}

} // namespace vendrok::scale
