#pragma once

#include "scale/wire/wire_bytes.h"

#include <cstdint>
#include <string_view>

namespace vendrok::scale {

// One field item decoded from a CL5000 reply.
struct T_FieldCL5000 {
    std::int32_t Value = 0;
    Bytes Text; // Windows-1251 bytes as the scale sent them
    std::uint8_t Found = 0;
};

// Finds and decodes one item of a CL5000 reply body: the item of a slot of the
// field table, or for slot 0 the item that `key` names ("W", the weight of a
// status reply). Every byte read lies inside the reply; an item whose value is
// not all there is not found.
T_FieldCL5000 ClGetField(ByteView reply, int slot, std::string_view key = {});

} // namespace vendrok::scale
