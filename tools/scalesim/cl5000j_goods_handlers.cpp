#include "scalesim/goods_handlers.h"
#include "scalesim/handler_tables.h"
#include "scalesim/reply_builders.h"
#include "scalesim/sim_wire.h"

#include <algorithm>

namespace vendrok::scalesim {

namespace {

constexpr auto kCp1251 = platform::CodePage::Windows1251;
constexpr std::size_t kRecordBytes = 147;
constexpr std::size_t kLineBytes = 40;
constexpr std::size_t kLabelBytes = 5;
// The read's first frame carries this much message text; a CL3000 keeps more
// and sends the rest in its answer to "Rl".
constexpr std::size_t kFirstFrameText = 450;
// Goods are keyed by department in the millions and PLU.
constexpr std::uint32_t kKeyBase = 1000000;
// The deletion's data: department (2) and PLU (4).
constexpr std::size_t kDeleteBytes = 6;

void put(std::string& record, std::size_t at, const std::string& bytes)
{
    record.replace(at, bytes.size(), bytes);
}

std::string textAt(const std::string& utf8, std::size_t width)
{
    std::string bytes = platform::encode(kCp1251, utf8).bytes;
    bytes.resize(std::min(bytes.size(), width));
    return bytes;
}

// The 147-byte goods record: numbers little-endian, texts not padded.
std::string record(const SimGoods& g)
{
    std::string r(kRecordBytes, '\0');
    put(r, 0, le16(static_cast<std::uint32_t>(g.department)));
    put(r, 2, le32(static_cast<std::uint32_t>(g.plu)));
    r[6] = static_cast<char>(g.goodsType);
    put(r, 7, textAt(g.nameLine1, kLineBytes));
    put(r, 47, textAt(g.nameLine2, kLineBytes));
    if (g.logoNumber > 0)
        put(r, 94, le16(static_cast<std::uint32_t>(g.logoNumber)));
    else
        put(r, 87, textAt(g.labelImage, kLabelBytes));
    put(r, 92, le16(static_cast<std::uint32_t>(g.groupCode)));
    put(r, 105, le32(static_cast<std::uint32_t>(g.code)));
    put(r, 113, le32(static_cast<std::uint32_t>(g.price)));
    put(r, 121, le32(static_cast<std::uint32_t>(g.tare)));
    put(r, 135, le32(clShelfLifeValue(g, 0)));
    put(r, 140, le16(static_cast<std::uint32_t>(g.messageNumber)));
    return r;
}

SimGoods fromRecord(std::string_view r)
{
    SimGoods g;
    g.department = static_cast<int>(readLe(r, 0, 2));
    g.plu = static_cast<std::int32_t>(readLe(r, 2, 4));
    g.goodsType = static_cast<std::uint8_t>(r[6]);
    const auto text = [&](std::size_t at, std::size_t width) {
        const std::string_view bytes = r.substr(at, width);
        return textFrom(kCp1251, bytes.substr(0, bytes.find('\0')));
    };
    g.nameLine1 = text(7, kLineBytes);
    g.nameLine2 = text(47, kLineBytes);
    g.labelImage = text(87, kLabelBytes);
    g.logoNumber = static_cast<int>(readLe(r, 94, 2));
    g.image = g.logoNumber > 0 || g.labelImage.find_first_not_of(' ') != std::string::npos ? 1 : 0;
    g.groupCode = static_cast<std::int32_t>(readLe(r, 92, 2));
    g.code = static_cast<std::int32_t>(readLe(r, 105, 4));
    g.price = static_cast<std::int32_t>(readLe(r, 113, 4));
    g.tare = static_cast<std::int32_t>(readLe(r, 121, 4));
    storeClShelfLife(readLe(r, 135, 4), 0, g);
    g.messageNumber = static_cast<std::int32_t>(readLe(r, 140, 2));
    return g;
}

std::string withoutTrailingZeros(std::string_view bytes)
{
    while (!bytes.empty() && bytes.back() == '\0')
        bytes.remove_suffix(1);
    return std::string(bytes);
}

SimGoods* findByKey(ScaleMemory& memory, std::uint32_t key)
{
    const auto found = memory.goods.find(static_cast<std::int32_t>(key % kKeyBase));
    if (found == memory.goods.end() || found->second.department != static_cast<int>(key / kKeyBase))
        return nullptr;
    return &found->second;
}

// "RL": the key, then the record and the message text with its terminating
// zero; the length field counts the record and the text. "Rl": the rest of a
// text longer than the first frame carries.
std::string readGoods(const CljRequest& request, ScaleMemory& memory)
{
    const auto key = readLe(request.data, 0, 4);
    const SimGoods* g = request.data.size() == 4 ? findByKey(memory, key) : nullptr;
    if (!g)
        return cljNegative(request.letters);
    const std::string text = platform::encode(kCp1251, g->message).bytes + '\0';
    const std::string reply = std::string("G") + request.letters[1];
    if (request.letters == "Rl") {
        if (text.size() <= kFirstFrameText)
            return cljNegative(request.letters);
        return cljFrame(reply, 0, le32(key) + text.substr(kFirstFrameText));
    }
    const auto length = static_cast<std::uint16_t>(kRecordBytes + text.size());
    return cljFrameWithLength(reply, 0, length, le32(key) + record(*g) + text.substr(0, kFirstFrameText));
}

// "WL" with a goods record (and its message text) stores it; with six bytes
// it deletes the PLU. "Wl" carries the rest of a CL3000 message.
std::string writeGoods(const CljRequest& request, ScaleMemory& memory)
{
    const std::string_view data = request.data;
    const std::string taken = std::string("G") + request.letters[1];
    if (request.letters == "Wl") {
        SimGoods* g = findByKey(memory, readLe(data, 0, 4));
        if (!g || data.size() < 4)
            return cljNegative(request.letters);
        g->message += textFrom(kCp1251, withoutTrailingZeros(data.substr(4)));
        return cljFrame(taken, 0, {});
    }
    if (data.size() == kDeleteBytes) {
        const auto department = readLe(data, 0, 2);
        const auto plu = readLe(data, 2, 4);
        if (!memory.hasRoomFor(plu))
            return cljNegative(request.letters);
        if (const SimGoods* g = findByKey(memory, department * kKeyBase + plu); g)
            memory.goods.erase(g->plu);
        return cljFrame(taken, 0, {});
    }
    if (data.size() < kRecordBytes)
        return cljNegative(request.letters);
    SimGoods g = fromRecord(data);
    if (!memory.hasRoomFor(g.plu))
        return cljNegative(request.letters);
    g.message = textFrom(kCp1251, withoutTrailingZeros(data.substr(kRecordBytes)));
    memory.goods[g.plu] = g;
    memory.noteArrival(SimArrival::Kind::Goods, g.plu);
    return cljFrame(taken, 0, {});
}

} // namespace

void addCl5000jGoodsHandlers(HandlerTables& tables)
{
    tables.cl5000j["RL"] = readGoods;
    tables.cl5000j["Rl"] = readGoods;
    tables.cl5000j["WL"] = writeGoods;
    tables.cl5000j["Wl"] = writeGoods;
}

} // namespace vendrok::scalesim
