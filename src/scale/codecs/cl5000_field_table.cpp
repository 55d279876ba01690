/*
 * Maps slot numbers to CL5000 field descriptors and builds the items of a write body from them.
 * The table is a compile-time constant that the functions here share: ClFieldPrefix turns a slot
 * into the head of an item, and ClNumItem and ClStrItem add the length and the value to that head.
 */
#include "scale/codecs/cl5000_field_table.h"

#include "scale/wire/hex_text.h"
#include "scale/wire/wire_numbers.h"

namespace vendrok::scale {
namespace {

constexpr ClFieldTable makeTable()
{
    ClFieldTable t{};
    t[1] = {1, 'W', 2};   // Department
    t[2] = {2, 'L', 4};   // PLU
    t[3] = {4, 'M', 1};   // TypeGoods
    t[4] = {10, 'S', 40}; // NameLine1
    t[5] = {30, 'S', 40}; // NameLine2
    t[6] = {31, 'S', 40}; // LabelImage
    t[7] = {9, 'W', 2};   // GroupCode
    t[8] = {80, 'W', 2};
    t[11] = {11, 'L', 4}; // Code
    t[12] = {14, 'W', 3};
    t[13] = {15, 'B', 1};
    t[14] = {26, 'B', 1};
    t[15] = {6, 'L', 4};  // Price
    t[16] = {13, 'L', 4}; // Tare
    t[17] = {12, 'B', 2};
    t[18] = {85, 'W', 2};
    t[19] = {18, 'W', 3};
    t[20] = {19, 'B', 2};
    t[21] = {16, 'L', 4}; // shelf life
    t[22] = {17, 'B', 2};
    t[23] = {25, 'W', 2}; // MessageStr
    t[24] = {99, 'D', 3}; // message text
    return t;
}

constexpr ClFieldTable kTable = makeTable();

} // namespace

const ClFieldTable& BuildClFieldTable()
{
    return kTable;
}

int ClSlotOfField(std::uint8_t field)
{
    // Slots 9 and 10 hold field 0, so without the test for 0 a field number of 0 would match slot
    // 9. The loop ends before slot 24, so field 99 gives 0.
    for (int slot = 1; slot < ClSlot::MessageText; ++slot)
        if (kTable[static_cast<std::size_t>(slot)].field == field && field != 0)
            return slot;
    return 0;
}

std::string ClTypeSuffix(char type)
{
    return "." + HexDigits(static_cast<unsigned char>(type), 2);
}

std::string ClFieldPrefix(int slot)
{
    if (slot < 1)
        return {};
    if (slot >= ClSlot::MessageText)
        return "D=";
    const ClFieldSlot& s = kTable[static_cast<std::size_t>(slot)];
    return "F=" + HexDigits(s.field, 2) + ClTypeSuffix(s.type) + ",";
}

// Price (slot 15) with the value 500 gives "F=06.4C,4:" and the bytes F4 01 00 00. A one-byte slot
// keeps the low byte of the value.
Bytes ClNumItem(int slot, std::uint32_t value)
{
    if (slot < 1 || slot >= ClSlot::MessageText)
        return {};
    const std::uint8_t length = kTable[static_cast<std::size_t>(slot)].length;
    Bytes out;
    appendAscii(out, ClFieldPrefix(slot));
    switch (length) {
    case 1:
        appendAscii(out, "1:");
        out.push_back(static_cast<std::uint8_t>(value));
        break;
    case 2:
        appendAscii(out, "2:");
        appendBytes(out, U16LEBytes(value));
        break;
    case 4:
        appendAscii(out, "4:");
        appendBytes(out, U32LEBytes(value));
        break;
    // Slots 12 and 19 have length 3 and end here, as do the empty slots 9 and 10.
    default:
        return {};
    }
    return out;
}

Bytes ClStrItem(int slot, ByteView text)
{
    Bytes out;
    appendAscii(out, ClFieldPrefix(slot));
    appendAscii(out, HexText(static_cast<std::uint32_t>(text.size())));
    appendAscii(out, ":");
    appendBytes(out, text);
    return out;
}

} // namespace vendrok::scale
