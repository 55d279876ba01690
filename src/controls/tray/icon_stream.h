#pragma once

#include <QByteArray>

#include <optional>
#include <vector>

// The binary form of an icon list: a 32-bit little-endian count, then per
// entry a 32-bit little-endian byte size and that many bytes of an icon file.
// A size of 0 (or less) is an empty entry, held here as an empty array.
namespace vendrok::controls {

// The entries of a stream; none when the stream is damaged (a negative count,
// or fewer bytes than its counts and sizes announce). Bytes after the last
// entry are left alone.
std::optional<std::vector<QByteArray>> readIconStream(const QByteArray& stream);

QByteArray writeIconStream(const std::vector<QByteArray>& entries);

} // namespace vendrok::controls
