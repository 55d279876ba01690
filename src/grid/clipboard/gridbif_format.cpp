/*
 * Encodes and decodes the GRIDBIF stream byte by byte, so the layout does not depend on the
 * machine's byte order. The writer appends to the caller's buffer and leaves the order to the
 * caller: header, one descriptor per column, values, end tag. The reader runs one value ahead:
 * readPrefix() already leaves the first value in value(), and each readValue() replaces it, so a
 * caller uses value() before moving on and knows from atEnd() whether another record begins.
 */
#include "grid/clipboard/gridbif_format.h"

#include "grid/clipboard/clipboard_format_error.h"

#include <bit>
#include <cstring>

namespace vendrok::grid {

const char* const gridbif::kFormatErrorText = "TDBGridExImportAsGRIDBIF.ReadPrefix: Неверный формат GRIDBIF";

void GridbifWriter::header(std::int32_t columnCount)
{
    // Seven signature bytes without a closing zero, one version byte and four count bytes make up
    // kHeaderSize.
    out_.insert(out_.end(), gridbif::kSignature.begin(), gridbif::kSignature.end());
    out_.push_back(gridbif::kVersion);
    int32(columnCount);
}

void GridbifWriter::descriptor(bool visible)
{
    out_.push_back(visible ? 1 : 0);
    out_.push_back(0); // the name, always empty
}

void GridbifWriter::integer(std::int32_t value)
{
    out_.push_back(gridbif::Integer);
    int32(value);
}

void GridbifWriter::floating(double value)
{
    out_.push_back(gridbif::Float);
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i)
        out_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void GridbifWriter::bytes(std::uint8_t tag, std::string_view payload)
{
    out_.push_back(tag);
    // The length counts UTF-8 bytes, not characters.
    int32(static_cast<std::int32_t>(payload.size()));
    out_.insert(out_.end(), payload.begin(), payload.end());
}

void GridbifWriter::int32(std::int32_t value)
{
    // Low byte first: 258 goes out as 02 01 00 00, and -1 as four FF bytes.
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

void GridbifReader::fail()
{
    throw ClipboardFormatError(gridbif::kFormatErrorText);
}

std::uint8_t GridbifReader::byte()
{
    if (pos_ >= data_.size())
        fail();
    return data_[pos_++];
}

std::int32_t GridbifReader::int32()
{
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(byte()) << (8 * i);
    return static_cast<std::int32_t>(u);
}

void GridbifReader::readPrefix()
{
    // The size is tested first because memcmp would read a shorter buffer past its end.
    if (data_.size() < gridbif::kHeaderSize)
        fail();
    if (std::memcmp(data_.data(), gridbif::kSignature.data(), gridbif::kSignature.size()) != 0)
        fail();
    pos_ = 8; // the version byte is not checked
    columnCount_ = int32();
    // A negative count would make every record read nothing, so a paste
    // that appends rows would never come to the end of the data.
    if (columnCount_ < 0)
        fail();
    for (int i = 0; i < columnCount_; ++i) {
        byte(); // flag
        // A name without its zero byte cannot loop for ever: byte() throws at the end of the data.
        while (byte() != 0) {
        }
    }
    readValue();
    // Without columns no record would take a value, so values that follow
    // could never be read past.
    if (columnCount_ == 0 && !atEnd_)
        fail();
}

void GridbifReader::readValue()
{
    if (atEnd_)
        return;
    const std::uint8_t tag = byte();
    // Cleared first, so a tag without a payload does not leave the previous value standing.
    value_ = GridbifUnassigned{};
    switch (tag) {
    case gridbif::End:
        atEnd_ = true;
        break;
    case gridbif::NoValue:
        break;
    case gridbif::Null:
        value_ = GridbifNull{};
        break;
    case gridbif::Integer:
        value_ = int32();
        break;
    case gridbif::Float: {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits |= static_cast<std::uint64_t>(byte()) << (8 * i);
        value_ = std::bit_cast<double>(bits);
        break;
    }
    case gridbif::Text:
    case gridbif::Data: {
        const std::int32_t length = int32();
        // The sign is tested before the cast, which would turn a negative length into a huge one.
        // Comparing with the bytes left, instead of adding to pos_, cannot overflow: with 10 left,
        // a length of 11 fails.
        if (length < 0 || static_cast<std::size_t>(length) > data_.size() - pos_)
            fail();
        value_ =
            std::string(reinterpret_cast<const char*>(data_.data() + pos_), static_cast<std::size_t>(length));
        pos_ += static_cast<std::size_t>(length);
        break;
    }
    default: // an unknown tag carries nothing we could skip
        break;
    }
}

} // namespace vendrok::grid
