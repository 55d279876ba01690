#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vendrok::app {

// A text in a fixed slot of a binary settings record: one length byte, then
// up to `capacity` Windows-1251 bytes (the slot takes capacity + 1 bytes).
// Longer texts are cut to the capacity; the bytes past the length are zero.
void putShortString(std::string& record, std::size_t offset, std::size_t capacity, std::string_view utf8);

// The slot's text as UTF-8, or nothing when its length byte claims more than
// the slot holds (a record of another layout or garbage).
std::optional<std::string> getShortString(std::string_view record, std::size_t offset, std::size_t capacity);

// Little-endian 32-bit integers of the records.
void putInt32(std::string& record, std::size_t offset, std::int32_t value);
std::int32_t getInt32(std::string_view record, std::size_t offset);

} // namespace vendrok::app
