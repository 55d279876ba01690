/*
 * Packs and unpacks fields of a binary record at offsets the caller gives: texts behind a length
 * byte, integers as four bytes, lowest first. The put functions overwrite bytes in place and do
 * not grow the record, so it must have its full size beforehand.
 */
#include "app/table_window/short_string_slot.h"

#include "platform/code_page.h"

#include <cstdint>

namespace vendrok::app {

void putShortString(std::string& record, std::size_t offset, std::size_t capacity, std::string_view utf8)
{
    std::string bytes = platform::toCp1251(utf8);
    if (bytes.size() > capacity)
        bytes.resize(capacity); // one byte per character: never cuts one in half
    record[offset] = static_cast<char>(bytes.size());
    bytes.copy(record.data() + offset + 1, bytes.size());
}

std::optional<std::string> getShortString(std::string_view record, std::size_t offset, std::size_t capacity)
{
    // Read through uint8_t so that a length of 200 is not taken as -56 where char is signed.
    const auto length = static_cast<std::uint8_t>(record[offset]);
    if (length > capacity)
        return std::nullopt;
    return platform::fromCp1251(record.substr(offset + 1, length));
}

void putInt32(std::string& record, std::size_t offset, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    // For example, 258 is stored as the bytes 2, 1, 0, 0.
    for (std::size_t i = 0; i < 4; ++i)
        record[offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

std::int32_t getInt32(std::string_view record, std::size_t offset)
{
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(record[offset + i])) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

} // namespace vendrok::app
