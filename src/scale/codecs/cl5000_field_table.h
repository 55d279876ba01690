#pragma once

#include "scale/wire/wire_bytes.h"

#include <array>
#include <cstdint>
#include <string>

namespace vendrok::scale {

// One descriptor of the CL5000 field table: the field number, its type letter
// (S text, W word, L long, D message text, T, B, M byte) and the value length
// in bytes.
struct ClFieldSlot {
    std::uint8_t field = 0;
    char type = 0;
    std::uint8_t length = 0;
};

// Slots 1 to 24; index 0 and slots 9 and 10 stay empty.
using ClFieldTable = std::array<ClFieldSlot, 25>;

// The slots the goods and message commands use.
namespace ClSlot {
inline constexpr int Department = 1;
inline constexpr int PLU = 2;
inline constexpr int TypeGoods = 3;
inline constexpr int NameLine1 = 4;
inline constexpr int NameLine2 = 5;
inline constexpr int LabelImage = 6;
inline constexpr int GroupCode = 7;
inline constexpr int Code = 11;
inline constexpr int Price = 15;
inline constexpr int Tare = 16;
inline constexpr int ShelfLife = 21;
inline constexpr int MessageStr = 23;
inline constexpr int MessageText = 24;
} // namespace ClSlot

// The table never changes, so it is built once; the link may call this after
// every open of a CL5000 link as it likes.
const ClFieldTable& BuildClFieldTable();

// The slot (1 to 23) that holds a field number; 0 when none does.
int ClSlotOfField(std::uint8_t field);

// A dot and the type letter's code in two upper-case hex digits: ".53" for S.
std::string ClTypeSuffix(char type);

// "F=" + field number (2 hex digits) + type suffix + "," for slots 1 to 23
// ("F=0A.53," for slot 4); "D=" for slot 24 and above; empty below slot 1.
std::string ClFieldPrefix(int slot);

// A number item: the prefix, the slot's length digit, ":" and the value in 1,
// 2 or 4 bytes little-endian. A slot of any other length gives nothing.
Bytes ClNumItem(int slot, std::uint32_t value);

// A text item: the prefix, the text's length in hex without leading zeros
// (empty for an empty text), ":" and the text's bytes.
Bytes ClStrItem(int slot, ByteView text);

} // namespace vendrok::scale
