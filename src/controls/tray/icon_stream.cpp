/*
 * Joins byte arrays into one length-prefixed stream and splits it again, without looking inside
 * them. Reading moves a single position forward and gives up the whole result at the first number
 * or entry that does not fit.
 */
#include "controls/tray/icon_stream.h"

#include <cstdint>

namespace vendrok::controls {

namespace {

bool readInt32(const QByteArray& stream, qsizetype& pos, std::int32_t& value)
{
    if (stream.size() - pos < 4)
        return false;
    std::uint32_t v = 0;
    // Starts at the last byte, the highest: 05 01 00 00 gives 261. The cast keeps bytes above 127
    // from being sign-extended.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(stream[pos + i]);
    value = static_cast<std::int32_t>(v);
    pos += 4;
    return true;
}

void writeInt32(QByteArray& out, std::int32_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

} // namespace

std::optional<std::vector<QByteArray>> readIconStream(const QByteArray& stream)
{
    qsizetype pos = 0;
    std::int32_t count = 0;
    if (!readInt32(stream, pos, count) || count < 0)
        return std::nullopt;
    std::vector<QByteArray> entries;
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t size = 0;
        if (!readInt32(stream, pos, size))
            return std::nullopt;
        if (size <= 0) {
            entries.emplace_back();
            continue;
        }
        // Compares with what is left instead of adding size to pos, so a huge size cannot overflow
        // the sum.
        if (stream.size() - pos < size)
            return std::nullopt;
        entries.push_back(stream.mid(pos, size));
        pos += size;
    }
    return entries;
}

QByteArray writeIconStream(const std::vector<QByteArray>& entries)
{
    QByteArray out;
    writeInt32(out, static_cast<std::int32_t>(entries.size()));
    for (const QByteArray& entry : entries) {
        writeInt32(out, static_cast<std::int32_t>(entry.size()));
        out.append(entry);
    }
    return out;
}

} // namespace vendrok::controls
