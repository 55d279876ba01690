#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vendrok::grid {

// The grid's own binary clipboard format: a 12-byte header ("GRIDBIF",
// version 1, the column count as signed 32 bits little-endian), one
// descriptor per column (a visibility flag and a name ended by a zero byte),
// then the values row after row, each a tag byte and its payload, and tag 0
// at the end. Texts are UTF-8.
namespace gridbif {
constexpr std::string_view kSignature = "GRIDBIF";
constexpr std::uint8_t kVersion = 1;
constexpr std::size_t kHeaderSize = 12;
enum Tag : std::uint8_t { End = 0, NoValue = 1, Null = 2, Integer = 3, Float = 4, Text = 5, Data = 6 };
extern const char* const kFormatErrorText; // "TDBGridExImportAsGRIDBIF.ReadPrefix: Неверный формат GRIDBIF"
} // namespace gridbif

// A value as the reader gives it: unassigned (nothing to store), null, a
// 32-bit integer, a double or a text.
struct GridbifUnassigned {
    friend bool operator==(GridbifUnassigned, GridbifUnassigned) = default;
};
struct GridbifNull {
    friend bool operator==(GridbifNull, GridbifNull) = default;
};
using GridbifValue = std::variant<GridbifUnassigned, GridbifNull, std::int32_t, double, std::string>;

// Appends the parts of a stream to a byte buffer.
class GridbifWriter {
public:
    explicit GridbifWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    // The 12 header bytes, then one descriptor per column (with an empty name).
    void header(std::int32_t columnCount);
    void descriptor(bool visible);
    void noValue() { out_.push_back(gridbif::NoValue); }
    void null() { out_.push_back(gridbif::Null); }
    void integer(std::int32_t value);
    void floating(double value);
    void text(std::string_view utf8) { bytes(gridbif::Text, utf8); }
    void data(std::string_view bytes) { this->bytes(gridbif::Data, bytes); }
    void end() { out_.push_back(gridbif::End); }

private:
    void bytes(std::uint8_t tag, std::string_view payload);
    void int32(std::int32_t value);

    std::vector<std::uint8_t>& out_;
};

// Reads a stream from a buffer and never past its end: every missing byte,
// a wrong signature, a negative column count or a length that runs past the
// data throws ClipboardFormatError.
class GridbifReader {
public:
    explicit GridbifReader(std::span<const std::uint8_t> data) : data_(data) {}

    // Header and descriptors, then the first value.
    void readPrefix();
    // The next value into value(); tag 0 sets atEnd(). Nothing once at the end.
    void readValue();

    int columnCount() const { return columnCount_; }
    const GridbifValue& value() const { return value_; }
    bool atEnd() const { return atEnd_; }
    std::size_t position() const { return pos_; }

private:
    [[noreturn]] static void fail();
    std::uint8_t byte();
    std::int32_t int32();

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    int columnCount_ = 0;
    GridbifValue value_;
    bool atEnd_ = false;
};

} // namespace vendrok::grid
