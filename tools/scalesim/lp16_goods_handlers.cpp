/*
 * Serves reading, writing and deleting goods and clearing their totals for LP 1.6, translating
 * between the fixed binary record and SimGoods. Each handler takes the PLU from the first four
 * payload bytes and answers with data, an acknowledgement or a refusal. The read builds its record
 * from the same field layout that the write takes apart, so the two have to change together. The
 * handlers index the payload without checking its size and depend on the lengths registered at the
 * end.
 */
#include "scalesim/goods_handlers.h"
#include "scalesim/handler_tables.h"
#include "scalesim/reply_builders.h"
#include "scalesim/sim_wire.h"

#include <algorithm>

namespace vendrok::scalesim {

namespace {

constexpr auto kOem = platform::CodePage::Oem866;
constexpr std::size_t kLineBytes = 28;
constexpr std::size_t kLogoAt = 24;
constexpr std::size_t kRecordBytes = 83;

const std::string kRefused(1, kLp16Refusal);
const std::string kAccepted(1, kLp16Ack);

// The two 28-byte name lines; beside a logo the last four bytes of each carry
// it: a zero, the logo kind, and the label text's characters 2 and 4 (line 1)
// or 1 and 3 (line 2).
std::string nameLines(const SimGoods& g)
{
    // With a logo the text gets 24 bytes instead of 28, so each line stays 28 bytes long and the
    // fields after it keep their offsets.
    const std::size_t width = g.image > 0 ? kLogoAt : kLineBytes;
    std::string line1 = textField(kOem, g.nameLine1, width, '\0');
    std::string line2 = textField(kOem, g.nameLine2, width, '\0');
    if (g.image > 0) {
        const std::string label = textField(kOem, g.labelImage, 4, ' ');
        line1 += {'\0', static_cast<char>(g.image), label[1], label[3]};
        line2 += {'\0', static_cast<char>(g.image), label[0], label[2]};
    }
    return line1 + line2;
}

void storeNameLines(std::string_view lines, SimGoods& g)
{
    const std::string_view line1 = lines.substr(0, kLineBytes);
    const std::string_view line2 = lines.substr(kLineBytes, kLineBytes);
    const auto kind = static_cast<std::uint8_t>(line1[kLogoAt + 1]);
    if (kind == 1 || kind == 2) {
        g.image = kind;
        const std::string label{line2[kLogoAt + 2], line1[kLogoAt + 2], line2[kLogoAt + 3],
                                line1[kLogoAt + 3]};
        g.labelImage = textFrom(kOem, label);
        g.nameLine1 = textFrom(kOem, line1.substr(0, kLogoAt));
        g.nameLine2 = textFrom(kOem, line2.substr(0, kLogoAt));
    } else {
        g.image = 0;
        g.labelImage.clear();
        g.nameLine1 = textFrom(kOem, line1);
        g.nameLine2 = textFrom(kOem, line2);
    }
}

std::string shelfLife(const SimGoods& g)
{
    // A year other than zero selects the date form, all in BCD: 5 November 2024 becomes 0x05 0x11
    // 0x24.
    if (g.lifeYear != 0)
        return {static_cast<char>(bcd(g.lifeDay)), static_cast<char>(bcd(g.lifeMonth)),
                static_cast<char>(bcd(g.lifeYear % 100))};
    // The leading zero marks a number of days. The hundreds are plain binary and only the rest is
    // BCD, so 365 days become 0x00 0x03 0x65.
    return {'\0', static_cast<char>(g.lifeDays / 100), static_cast<char>(bcd(g.lifeDays % 100))};
}

void storeShelfLife(std::string_view bytes, SimGoods& g)
{
    const auto b0 = static_cast<std::uint8_t>(bytes[0]);
    const auto b1 = static_cast<std::uint8_t>(bytes[1]);
    const auto b2 = static_cast<std::uint8_t>(bytes[2]);
    // Both forms are cleared first, so a record that changes from a date to days leaves no old
    // year behind, which would make shelfLife send the date.
    g.lifeYear = g.lifeMonth = g.lifeDay = g.lifeDays = 0;
    if (b0 == 0) {
        // A negative result of fromBcd counts as 0 here and in the date below.
        g.lifeDays = b1 * 100 + std::max(fromBcd(b2), 0);
        return;
    }
    g.lifeDay = std::max(fromBcd(b0), 0);
    g.lifeMonth = std::max(fromBcd(b1), 0);
    g.lifeYear = 2000 + std::max(fromBcd(b2), 0);
}

// The 83-byte goods record the write sends and the read returns first.
std::string record(const SimGoods& g)
{
    std::string out = le32(static_cast<std::uint32_t>(g.plu));
    out += digits6(static_cast<std::uint32_t>(g.code));
    out += nameLines(g);
    out += le32(static_cast<std::uint32_t>(g.price));
    out += shelfLife(g);
    out += le16(static_cast<std::uint32_t>(g.tare));
    out += digits6(static_cast<std::uint32_t>(g.groupCode));
    out += le16(static_cast<std::uint32_t>(g.messageNumber));
    return out;
}

std::string readGoods(const Lp16Request& request, ScaleMemory& memory)
{
    const auto found = memory.goods.find(static_cast<std::int32_t>(readLe(request.payload, 0, 4)));
    if (found == memory.goods.end())
        return kRefused;
    const SimGoods& g = found->second;
    std::string data = record(g);
    data.append(g.totals.clearedAt.begin(), g.totals.clearedAt.end());
    data += le32(static_cast<std::uint32_t>(g.totals.summa));
    data += le32(static_cast<std::uint32_t>(g.totals.weight));
    // The count travels in its three low bytes: 70000 is sent as 0x70 0x11 0x01.
    data += le32(static_cast<std::uint32_t>(g.totals.count)).substr(0, 3);
    return lp16Reply(data);
}

std::string writeGoods(const Lp16Request& request, ScaleMemory& memory)
{
    const std::string_view r = request.payload;
    const auto plu = static_cast<std::int32_t>(readLe(r, 0, 4));
    if (!memory.hasRoomFor(plu))
        return kRefused;
    // Noted only after the room check, so a refused write leaves neither an arrival nor an empty
    // goods entry.
    memory.noteArrival(SimArrival::Kind::Goods, plu);
    // An existing entry is reused and its fields overwritten one by one, so its sales totals
    // survive a rewrite.
    SimGoods& g = memory.goods[plu];
    g.plu = plu;
    g.code = static_cast<std::int32_t>(readDigits6(r, 4));
    storeNameLines(r.substr(10, 2 * kLineBytes), g);
    g.price = static_cast<std::int32_t>(readLe(r, 66, 4));
    storeShelfLife(r.substr(70, 3), g);
    g.tare = static_cast<std::int32_t>(readLe(r, 73, 2));
    g.groupCode = static_cast<std::int32_t>(readDigits6(r, 75));
    g.messageNumber = static_cast<std::int32_t>(readLe(r, 81, 2));
    return kAccepted;
}

std::string deleteGoods(const Lp16Request& request, ScaleMemory& memory)
{
    const auto plu = static_cast<std::int32_t>(readLe(request.payload, 0, 4));
    if (!memory.hasRoomFor(plu))
        return kRefused;
    // Erasing a number that holds no goods does nothing and is still accepted; only a number
    // without room is refused.
    memory.goods.erase(plu);
    return kAccepted;
}

std::string clearTotals(const Lp16Request& request, ScaleMemory& memory)
{
    const auto found = memory.goods.find(static_cast<std::int32_t>(readLe(request.payload, 0, 4)));
    if (found == memory.goods.end())
        return kRefused;
    // The reset comes first, as it would otherwise wipe the clearing time taken from the scale's
    // clock.
    found->second.totals = {};
    found->second.totals.clearedAt = memory.clock;
    return kAccepted;
}

} // namespace

void addLp16GoodsHandlers(HandlerTables& tables)
{
    // The engine waits for exactly this many payload bytes before it calls the handler; 83 is the
    // end of the last field, the message number at 81.
    tables.lp16[0x81] = {4, readGoods};
    tables.lp16[0x82] = {kRecordBytes, writeGoods};
    tables.lp16[0x8D] = {4, deleteGoods};
    tables.lp16[0x92] = {4, clearTotals};
}

} // namespace vendrok::scalesim
