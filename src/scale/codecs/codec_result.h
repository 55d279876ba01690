#pragma once

#include "scale/records/goods_record.h"
#include "scale/wire/wire_bytes.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vendrok::scale {

// Bytes built for a frame, or the reason none were built.
struct EncodedBytes {
    Bytes bytes;
    std::size_t replaced = 0; // characters with no code in the scale's page, sent as '?'
    std::string error;        // empty on success

    bool ok() const { return error.empty(); }
};

// A goods record taken from a reply, or why it could not be.
struct DecodedGoods {
    GoodsRecord record;
    std::string error; // empty on success

    bool ok() const { return error.empty(); }
};

// The options that shape texts read from a scale.
struct ScaleTextRules {
    std::string_view fieldSeparator = ";"; // becomes a blank in texts read
    std::string_view lineMarker = "|";     // the name line-break marker
};

// A reply whose parts do not hold together (a length that points past its
// end, an item that is not one).
inline constexpr std::string_view kGarbledReplyText = "Ошибка! Ответ весов искажён.";

// "Ошибка! Ответ весов неполный: 57 байт из 101." for a reply too short for
// its fields.
std::string shortReplyText(std::size_t got, std::size_t needed);

} // namespace vendrok::scale
