/*
 * Turns a goods record into the field items of a CL5000 write body or read reply, and both kinds
 * of body back into a record. Encoding a write corrects the record, checks its ranges and then
 * appends the items in a fixed order. ParseClPLU looks a reply up slot by slot, while
 * decodeCl5000GoodsWrite walks a write body once from start to end. The two bodies write their
 * value lengths differently, so each decoder takes its own form.
 */
#include "scale/codecs/cl5000_goods_codec.h"

#include "platform/code_page.h"
#include "platform/text_utils.h"
#include "scale/codecs/cl5000_field_reader.h"
#include "scale/codecs/cl5000_field_table.h"
#include "scale/codecs/cl_goods_rules.h"
#include "scale/codecs/field_range.h"
#include "scale/codecs/shelf_life.h"
#include "scale/wire/hex_text.h"
#include "scale/wire/wire_numbers.h"
#include "scale/wire/wire_text.h"

#include <array>
#include <string>

namespace vendrok::scale {
namespace {

constexpr auto kCl5000 = ProtocolGeneration::CL5000;

// Must pass before the values are cast to unsigned and cut to their slot's width, because those
// casts drop high bits without any sign.
bool fits(const GoodsRecord& r)
{
    return shelfLifeFits(r, kCl5000) && allFit({{r.PLU, pluField(kCl5000)},
                                                {r.Code, kU32Field},
                                                {r.GroupCode, kU16Field},
                                                {r.Price, kU32Field},
                                                {r.Tare, kU32Field},
                                                {r.MessageStr, kU16Field}});
}

std::string decodeCp1251(ByteView bytes)
{
    return platform::decode(platform::CodePage::Windows1251, asChars(bytes));
}

// Reply item: prefix, the value length in two hex digits, ":", the value.
void appendReplyItem(Bytes& out, int slot, ByteView value)
{
    appendAscii(out, ClFieldPrefix(slot));
    appendAscii(out, HexDigits(static_cast<std::uint32_t>(value.size()), 2));
    appendAscii(out, ":");
    appendBytes(out, value);
}

void appendReplyNumber(Bytes& out, int slot, std::int64_t value)
{
    // The low byte comes first, so taking the first bytes keeps the low part: group 300 is 2C 01
    // 00 00, and its two-byte slot sends 2C 01. The limit of 4 keeps the slice inside the array.
    const auto bytes = U32LEBytes(static_cast<std::uint32_t>(value));
    const std::size_t length = BuildClFieldTable()[static_cast<std::size_t>(slot)].length;
    appendReplyItem(out, slot, ByteView(bytes).first(std::min<std::size_t>(length, 4)));
}

} // namespace

EncodedBytes encodeCl5000Goods(GoodsRecord& r)
{
    EncodedBytes out;
    // Changes the caller's record, and the corrections stay in it even when the range check then
    // fails. The check has to see the corrected values, since those are the ones sent.
    correctClGoods(r, kCl5000);
    if (!fits(r)) {
        out.error = kOutOfRangeText;
        return out;
    }
    // One encoder serves the three texts, so its replaced() is read once, after the last of them.
    WireTextEncoder encode(platform::CodePage::Windows1251);
    const Bytes line1 = encode(r.NameLine1);
    const Bytes line2 = encode(r.NameLine2);
    const Bytes label = encode(r.LabelImage);
    Bytes& body = out.bytes;
    appendBytes(body, ClNumItem(ClSlot::Department, static_cast<std::uint32_t>(r.Department)));
    appendBytes(body, ClNumItem(ClSlot::PLU, static_cast<std::uint32_t>(r.PLU)));
    appendBytes(body, ClNumItem(ClSlot::Code, static_cast<std::uint32_t>(r.Code)));
    appendBytes(body, ClNumItem(ClSlot::TypeGoods, r.TypeGoods));
    appendBytes(body, ClStrItem(ClSlot::NameLine1, trimWire(line1)));
    appendBytes(body, ClStrItem(ClSlot::NameLine2, trimWire(line2)));
    appendBytes(body, ClStrItem(ClSlot::LabelImage, trimWire(label)));
    appendBytes(body, ClNumItem(ClSlot::GroupCode, static_cast<std::uint32_t>(r.GroupCode)));
    appendBytes(body, ClNumItem(ClSlot::Price, static_cast<std::uint32_t>(r.Price)));
    appendBytes(body, ClNumItem(ClSlot::Tare, static_cast<std::uint32_t>(r.Tare)));
    appendBytes(body, ClNumItem(ClSlot::MessageStr, static_cast<std::uint32_t>(r.MessageStr)));
    appendBytes(body, ClNumItem(ClSlot::ShelfLife, static_cast<std::uint32_t>(ClShelfLifeValue(r, kCl5000))));
    out.replaced = encode.replaced();
    return out;
}

bool ParseClPLU(ByteView reply, GoodsRecord& r)
{
    // Items beyond a place the walk cannot pass would be lost unseen (the
    // message number may be absent): such a reply is no answer.
    if (!ClReplyWalks(reply))
        return false;
    // Leaves the target as it was when the item is not found, and reports that to the caller, who
    // decides whether the item is required.
    const auto number = [&](int slot, auto& into) {
        const T_FieldCL5000 f = ClGetField(reply, slot);
        if (f.Found)
            into = static_cast<std::remove_reference_t<decltype(into)>>(f.Value);
        return f.Found != 0;
    };
    const auto text = [&](int slot, auto& into) {
        const T_FieldCL5000 f = ClGetField(reply, slot);
        if (f.Found)
            into = decodeCp1251(f.Text);
        return f.Found != 0;
    };
    // The chain stops at the first missing item, so the fields after it keep the values they had
    // on entry.
    if (!number(ClSlot::PLU, r.PLU) || !number(ClSlot::Code, r.Code) ||
        !text(ClSlot::NameLine1, r.NameLine1) || !text(ClSlot::NameLine2, r.NameLine2) ||
        !text(ClSlot::LabelImage, r.LabelImage))
        return false;
    // Image is not sent by the scale; it follows from the label text, 0 for a blank one and 1
    // otherwise.
    r.Image = platform::trimView(r.LabelImage).empty() ? 0 : 1;
    if (!number(ClSlot::Price, r.Price) || !number(ClSlot::Tare, r.Tare) ||
        !number(ClSlot::GroupCode, r.GroupCode) || !number(ClSlot::Department, r.Department) ||
        !number(ClSlot::TypeGoods, r.TypeGoods))
        return false;
    // The message number is optional: it is zeroed first so that an absent item does not leave the
    // caller's old number, and the lookup's outcome is ignored on purpose.
    r.MessageStr = 0;
    number(ClSlot::MessageStr, r.MessageStr);
    std::int32_t shelfLife = 0;
    if (!number(ClSlot::ShelfLife, shelfLife))
        return false;
    const ShelfLife life = ParseClShelfLife(shelfLife, kCl5000);
    r.LifeDate = life.date;
    r.LifeDays = life.days;
    return true;
}

// Each turn of the loop handles one item. An empty body gives a default record without an error, a
// repeated field overwrites the earlier value, and an unknown field is stepped over by its length.
// On an error the fields read so far stay in the record.
DecodedGoods decodeCl5000GoodsWrite(ByteView body)
{
    DecodedGoods out;
    GoodsRecord& r = out.record;
    std::size_t pos = 0;
    while (pos < body.size()) {
        // "F=" field "." type "," length ":" value
        constexpr std::size_t kPrefix = 8;
        const std::string_view chars = asChars(body);
        // The search starts behind the eight-character prefix; when that lies past the end of the
        // body, find gives npos and the item is refused.
        const std::size_t colon = chars.find(':', pos + kPrefix);
        // The npos test must come before the subtraction, which has a meaning only for a colon
        // that was found. At most 6 length digits are accepted.
        if (chars.substr(pos, 2) != "F=" || colon == std::string_view::npos || colon - pos - kPrefix > 6) {
            out.error = kGarbledReplyText;
            return out;
        }
        // The length has as many hex digits as it needs: "4", "28", or none
        // for an empty text.
        const std::string_view lengthDigits = chars.substr(pos + kPrefix, colon - pos - kPrefix);
        // The leading zeros give the empty length of an empty text digits to convert: "" becomes
        // "00" and reads as 0, "28" becomes "0028" and reads as 40.
        const auto length = static_cast<std::size_t>(HexToInt("00" + std::string(lengthDigits)));
        // The colon lies inside the body, so the subtraction cannot wrap below zero.
        if (body.size() - colon - 1 < length) {
            out.error = kGarbledReplyText;
            return out;
        }
        const ByteView value = body.subspan(colon + 1, length);
        // Computed for text items too, where it goes unused.
        const auto number = static_cast<std::int32_t>(LittleEndianValue(value));
        // The two digits after "F=" are the field number: "06" is field 6, which is slot 15, the
        // price. A field outside the table gives slot 0 and falls to the default.
        switch (ClSlotOfField(static_cast<std::uint8_t>(HexToInt(chars.substr(pos + 2, 2))))) {
        case ClSlot::Department:
            r.Department = number;
            break;
        case ClSlot::PLU:
            r.PLU = number;
            break;
        case ClSlot::Code:
            r.Code = number;
            break;
        case ClSlot::TypeGoods:
            r.TypeGoods = static_cast<std::uint8_t>(number);
            break;
        case ClSlot::NameLine1:
            r.NameLine1 = decodeCp1251(value);
            break;
        case ClSlot::NameLine2:
            r.NameLine2 = decodeCp1251(value);
            break;
        case ClSlot::LabelImage:
            r.LabelImage = decodeCp1251(value);
            break;
        case ClSlot::GroupCode:
            r.GroupCode = number;
            break;
        case ClSlot::Price:
            r.Price = number;
            break;
        case ClSlot::Tare:
            r.Tare = number;
            break;
        case ClSlot::MessageStr:
            r.MessageStr = number;
            break;
        case ClSlot::ShelfLife: {
            const ShelfLife life = ParseClShelfLife(number, kCl5000);
            r.LifeDate = life.date;
            r.LifeDays = life.days;
            break;
        }
        default:
            break;
        }
        // For a price item at 0, "F=06.4C,4:" has its colon at 9, so the next item starts at 9 + 1
        // + 4 = 14.
        pos = colon + 1 + length;
    }
    // Set after the loop because the label item may stand anywhere in the body or be absent.
    r.Image = platform::trimView(r.LabelImage).empty() ? 0 : 1;
    return out;
}

// Takes the record as it stands: unlike the write, it makes no corrections and does not trim the
// texts.
Bytes encodeCl5000GoodsReply(const GoodsRecord& r)
{
    WireTextEncoder encode(platform::CodePage::Windows1251);
    Bytes out;
    appendReplyNumber(out, ClSlot::Department, r.Department);
    appendReplyNumber(out, ClSlot::PLU, r.PLU);
    appendReplyNumber(out, ClSlot::Code, r.Code);
    appendReplyNumber(out, ClSlot::TypeGoods, r.TypeGoods);
    appendReplyItem(out, ClSlot::NameLine1, encode(r.NameLine1));
    appendReplyItem(out, ClSlot::NameLine2, encode(r.NameLine2));
    appendReplyItem(out, ClSlot::LabelImage, encode(r.LabelImage));
    appendReplyNumber(out, ClSlot::GroupCode, r.GroupCode);
    appendReplyNumber(out, ClSlot::Price, r.Price);
    appendReplyNumber(out, ClSlot::Tare, r.Tare);
    appendReplyNumber(out, ClSlot::MessageStr, r.MessageStr);
    appendReplyNumber(out, ClSlot::ShelfLife, ClShelfLifeValue(r, kCl5000));
    return out;
}

} // namespace vendrok::scale
