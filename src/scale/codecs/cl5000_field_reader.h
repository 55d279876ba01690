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

// A CL5000 reply body is a row of items. The "F=" items carry the length of
// their value in two hex digits and the "D=" item (a message text) in three;
// between them stand bytes that carry no length: separators, and short items
// of the scale's own such as "X=00.N=0001." or a status reply's "W=...".
// A value may hold any text the operator gave, "F=06.4C," included, so an
// item is looked for only outside the values, walking the reply from its
// start and stepping over each value by its length. The walk stops at an
// "F=" or "D=" item whose head or value does not hold together: nothing
// beyond it is found.

// Finds and decodes one item of a CL5000 reply body: the item of a slot of the
// field table, or for slot 0 the item that `key` names ("W", the weight of a
// status reply). Every byte read lies inside the reply; an item whose value is
// not all there is not found.
T_FieldCL5000 ClGetField(ByteView reply, int slot, std::string_view key = {});

// Whether the walk over the reply's items reaches its end.
bool ClReplyWalks(ByteView reply);

// Whether the reply says the number holds no goods: ".N=0000." outside the
// items' values.
bool ClReplySaysNoData(ByteView reply);

} // namespace vendrok::scale
