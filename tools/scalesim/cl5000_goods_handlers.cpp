/*
 * Answers the CL5000 commands that read, write and delete goods, working directly on the goods map
 * of the scale memory. A read looks up one record by PLU and spells it out as a chain of tagged
 * items; a write cuts such a chain into a map by field number and builds a fresh record from it.
 * Both directions use the same field numbers and code page, so a change to one side needs the same
 * change on the other. Each handler checks its request before it touches the memory and returns
 * the complete reply.
 */
#include "scalesim/goods_handlers.h"
#include "scalesim/handler_tables.h"
#include "scalesim/reply_builders.h"
#include "scalesim/sim_wire.h"

#include <optional>

namespace vendrok::scalesim {

namespace {

constexpr auto kCp1251 = platform::CodePage::Windows1251;

// Field numbers of the goods items.
enum Field : std::uint32_t {
    Department = 0x01,
    Plu = 0x02,
    GoodsType = 0x04,
    Group = 0x09,
    Name1 = 0x0A,
    Code = 0x0B,
    Price = 0x06,
    Tare = 0x0D,
    ShelfLife = 0x10,
    MessageNumber = 0x19,
    Name2 = 0x1E,
    Label = 0x1F,
};

// A number item of a read reply: "F=", field, ".", type code, ",", the value
// length in two hex digits, ":", the value little-endian; then the dot that
// parts the items.
std::string numberItem(std::uint32_t field, char type, std::size_t length, std::uint32_t value)
{
    // Department 1 as a two-byte 'W' gives "F=01.57,02:", the bytes 01 00 and the closing dot.
    std::string item = "F=" + hex(field, 2) + "." + hex(static_cast<std::uint8_t>(type), 2) + "," +
                       hex(static_cast<std::uint32_t>(length), 2) + ":";
    // Little-endian puts the low bytes first, so cutting to the length keeps the low part: a value
    // above 65535 loses its upper bits in a two-byte item.
    item += le32(value).substr(0, length);
    return item + ".";
}

std::string textItem(std::uint32_t field, std::string_view utf8)
{
    // The length is counted after encoding, because a Cyrillic letter takes two bytes in UTF-8 but
    // one in Windows-1251.
    const std::string bytes = platform::encode(kCp1251, utf8).bytes;
    return "F=" + hex(field, 2) + ".53," + hex(static_cast<std::uint32_t>(bytes.size()), 2) + ":" + bytes +
           ".";
}

std::string goodsBody(const SimGoods& g)
{
    std::string body = "X=00.N=0001.";
    body += numberItem(Department, 'W', 2, static_cast<std::uint32_t>(g.department));
    body += numberItem(Plu, 'L', 4, static_cast<std::uint32_t>(g.plu));
    body += numberItem(GoodsType, 'M', 1, static_cast<std::uint32_t>(g.goodsType));
    body += textItem(Name1, g.nameLine1);
    body += textItem(Name2, g.nameLine2);
    body += textItem(Label, g.labelImage);
    body += numberItem(Group, 'W', 2, static_cast<std::uint32_t>(g.groupCode));
    body += numberItem(Code, 'L', 4, static_cast<std::uint32_t>(g.code));
    body += numberItem(Price, 'L', 4, static_cast<std::uint32_t>(g.price));
    body += numberItem(Tare, 'L', 4, static_cast<std::uint32_t>(g.tare));
    body += numberItem(MessageNumber, 'W', 2, static_cast<std::uint32_t>(g.messageNumber));
    body += numberItem(ShelfLife, 'L', 4, clShelfLifeValue(g, 1));
    return body;
}

// "R13F" + department (2 hex) + PLU (6 hex) + ",00": the goods, or a reply
// that says the number holds none in that department.
std::string readGoods(const ClRequest& request, ScaleMemory& memory)
{
    // "R13F01000064,00" is cut to the 12 characters "R13F01000064": department 1 and PLU hex 64,
    // which is 100. The cut head also opens the reply.
    const std::string head = request.head.substr(0, request.head.find(','));
    std::uint32_t department = 0;
    std::uint32_t plu = 0;
    if (head.size() != 12 || !parseHex(head.substr(4, 2), department) || !parseHex(head.substr(6, 6), plu))
        return clErrorReply("R13", "01");
    const auto found = memory.goods.find(static_cast<std::int32_t>(plu));
    // Goods are keyed by PLU alone, so a record of another department is answered just like an
    // absent one.
    if (found == memory.goods.end() || found->second.department != static_cast<int>(department))
        return clDataReply(head, "X=00.N=0000.");
    return clDataReply(head, goodsBody(found->second));
}

// The items of a write body, by field number; nothing when one does not hold
// together.
std::optional<std::map<std::uint32_t, std::string>> parseItems(std::string_view body)
{
    std::map<std::uint32_t, std::string> items;
    std::size_t pos = 0;
    while (pos < body.size()) {
        std::uint32_t field = 0;
        std::uint32_t length = 0;
        const std::size_t colon = body.find(':', pos);
        if (body.substr(pos, 2) != "F=" || colon == std::string_view::npos || colon < pos + 8 ||
            !parseHex(body.substr(pos + 2, 2), field))
            return std::nullopt;
        // The length digits start after the eight characters of "F=", field, dot, type code and
        // comma. With "04" the colon stands at pos + 10 and the next item begins at pos + 15, as
        // no dot parts the items here. Without digits the length stays 0 and the value is empty.
        const std::string_view digits = body.substr(pos + 8, colon - pos - 8);
        if (!digits.empty() && !parseHex(digits, length))
            return std::nullopt;
        // Tested before the value is cut out, since substr would quietly return a shorter one.
        if (body.size() - colon - 1 < length)
            return std::nullopt;
        // A field that comes twice keeps its last value.
        items[field] = std::string(body.substr(colon + 1, length));
        pos = colon + 1 + length;
    }
    return items;
}

std::string writeGoods(const ClRequest& request, ScaleMemory& memory)
{
    const auto items = parseItems(request.body);
    // An empty body parses to an empty map and is refused here for want of a PLU.
    if (!items || !items->contains(Plu))
        return clErrorReply("W02", "01");
    const auto number = [&](Field field) {
        // Four zero bytes are appended so that a shorter value can be read as 32 bits: 2C 01
        // becomes 2C 01 00 00, which is 300. A missing field counts as 0.
        const auto it = items->find(field);
        return it == items->end() ? 0u : readLe(it->second + std::string(4, '\0'), 0, 4);
    };
    const auto text = [&](Field field) {
        const auto it = items->find(field);
        return it == items->end() ? std::string() : platform::decode(kCp1251, it->second);
    };
    const auto plu = static_cast<std::int32_t>(number(Plu));
    if (!memory.hasRoomFor(plu))
        return clErrorReply("W02", "99");
    // Starts from a blank record, so a field the body leaves out is not carried over from the
    // goods stored before.
    SimGoods g;
    g.plu = plu;
    g.department = static_cast<int>(number(Department));
    g.code = static_cast<std::int32_t>(number(Code));
    g.goodsType = static_cast<int>(number(GoodsType));
    g.nameLine1 = text(Name1);
    g.nameLine2 = text(Name2);
    g.labelImage = text(Label);
    // A label that is empty or all spaces counts as no image.
    g.image = g.labelImage.find_first_not_of(' ') == std::string::npos ? 0 : 1;
    g.groupCode = static_cast<std::int32_t>(number(Group));
    g.price = static_cast<std::int32_t>(number(Price));
    g.tare = static_cast<std::int32_t>(number(Tare));
    g.messageNumber = static_cast<std::int32_t>(number(MessageNumber));
    storeClShelfLife(number(ShelfLife), 1, g);
    // Replaces whatever the PLU held, even under another department.
    memory.goods[plu] = g;
    memory.noteArrival(SimArrival::Kind::Goods, plu);
    return clTextReply("W02:O01");
}

// "C43F13," + department (2 hex) + PLU (6 hex) deletes one PLU; "C43A02"
// deletes every one.
std::string deleteGoods(const ClRequest& request, ScaleMemory& memory)
{
    if (request.head == "C43A02") {
        memory.goods.clear();
        return clTextReply("C003:O02");
    }
    std::uint32_t department = 0;
    std::uint32_t plu = 0;
    const std::string& head = request.head;
    // "C43F13,01000064" has 15 characters: seven of prefix, department 01 and PLU 000064, which is
    // 100.
    if (head.size() != 15 || head.compare(0, 7, "C43F13,") != 0 || !parseHex(head.substr(7, 2), department) ||
        !parseHex(head.substr(9, 6), plu) || !memory.hasRoomFor(plu))
        return clErrorReply("C43", "01");
    const auto found = memory.goods.find(static_cast<std::int32_t>(plu));
    // Goods that are absent or belong to another department are left alone, and the reply is still
    // the one for a deletion.
    if (found != memory.goods.end() && found->second.department == static_cast<int>(department))
        memory.goods.erase(found);
    return clTextReply("C003:O13");
}

} // namespace

void addCl5000GoodsHandlers(HandlerTables& tables)
{
    // The engine looks handlers up by the first three characters of the head, so "C43" receives
    // both forms of the deletion.
    tables.cl5000["R13"] = readGoods;
    tables.cl5000["W02"] = writeGoods;
    tables.cl5000["C43"] = deleteGoods;
}

} // namespace vendrok::scalesim
