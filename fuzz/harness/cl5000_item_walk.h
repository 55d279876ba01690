#pragma once

#include "platform/code_page.h"
#include "platform/text_utils.h"
#include "scale/codecs/cl5000_field_reader.h"
#include "scale/codecs/cl5000_goods_codec.h"
#include "scale/codecs/shelf_life.h"
#include "scale/records/goods_record.h"
#include "scale/wire/wire_bytes.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A judge of the CL5000 goods reply's item walk that does not rest on the
// simulated scale's habits (a dot after every value, only replies that walk):
//
// - a reply built here from a record the input gives (names holding item
//   heads, empty and longest values, every length an item may carry, items in
//   any order, with or without bytes between them) decodes to exactly that
//   record;
// - every reply, built or changed by the input afterwards (cut, a byte
//   changed, bytes put in or added), is walked here, from the item layouts
//   and never through the program's codec: one the walk cannot pass is
//   refused by the program; one it passes is read as the walk reads it (the
//   first item of each head outside the values, the message text, the empty
//   number's mark).
//
// The layouts: an "F=" item is 8 characters of head ("F=", the field number,
// ".", the type code, ","), two hex digits of the value's length n, ":" and n
// value bytes; the "D=" item (a message text) is "D=", three hex digits of
// its length n, ":" and n bytes. Every other byte between them carries no
// length and is passed one at a time. An item whose value ends the reply
// exactly is whole, as the program takes it.
//
// Input (bytes past the end read as 0):
//   byte 0: bit 0 the scale's "X=00.N=0001." before the items, bit 1 the
//           message number left out (it may be), bit 2 the lengths in lower-
//           case hex digits, bits 4-6 what is done to the built reply
//           afterwards (kChanges);
//   bytes 1-12: the order of the items (each picks one of those left);
//   then per item in that order: the bytes that stand before it (kGaps),
//   its value's length (valueLength) and its value: a number's bytes as they
//   are, a text's characters each from one byte (below 0x80 a printable ASCII
//   character, from 0x80 a piece of an item's head from kHeadPieces, cut
//   where the length ends);
//   then the bytes after the last item (kGaps);
//   then the change: a 16-bit place in the reply (modulo its length plus
//   one) and the bytes it takes (a changed byte's new value; bytes put in or
//   added: a count and that many bytes).
namespace vendrok::fuzz::cl5000_walk {

namespace s = vendrok::scale;

// ---- the independent walk ----

struct WalkedItem {
    std::string head;   // "F=02.4C," or "D="
    std::size_t length; // n
    std::string value;
};

struct Walk {
    bool passes = true;            // the walk reaches the reply's end
    std::vector<WalkedItem> items; // in reply order, up to where the walk stops
    bool noDataMark = false;       // ".N=0000." begins at a byte the walk stands on
};

// The n of `digits` hex digits at `at`; nothing when one is missing or no
// hex digit.
inline std::optional<std::size_t> lengthDigits(std::string_view reply, std::size_t at, std::size_t digits)
{
    if (at + digits > reply.size())
        return std::nullopt;
    std::size_t n = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const int d = platform::hexDigitValue(reply[at + i]);
        if (d < 0)
            return std::nullopt;
        n = n * 16 + static_cast<std::size_t>(d);
    }
    return n;
}

inline Walk walk(std::string_view reply)
{
    Walk w;
    std::size_t at = 0;
    while (at < reply.size()) {
        if (reply.compare(at, 8, ".N=0000.") == 0)
            w.noDataMark = true;
        const bool item = reply.compare(at, 2, "F=") == 0;
        const bool text = reply.compare(at, 2, "D=") == 0;
        if (!item && !text) {
            ++at;
            continue;
        }
        // "F=": the head's 8 characters, 2 digits, ":"; "D=": 2, 3 digits, ":".
        const std::size_t headLength = item ? 8 : 2;
        const std::size_t digits = item ? 2 : 3;
        const auto n = lengthDigits(reply, at + headLength, digits);
        const std::size_t colonAt = at + headLength + digits;
        if (!n || colonAt >= reply.size() || reply[colonAt] != ':' || reply.size() - (colonAt + 1) < *n) {
            w.passes = false;
            return w;
        }
        w.items.push_back(
            {std::string(reply.substr(at, headLength)), *n, std::string(reply.substr(colonAt + 1, *n))});
        at = colonAt + 1 + *n;
    }
    return w;
}

inline const WalkedItem* firstItem(const Walk& w, std::string_view head)
{
    for (const auto& i : w.items)
        if (i.head == head)
            return &i;
    return nullptr;
}

inline std::uint32_t littleEndian(std::string_view bytes, std::size_t most)
{
    std::uint32_t v = 0;
    const std::size_t n = std::min(bytes.size(), most);
    for (std::size_t i = n; i-- > 0;)
        v = (v << 8) | static_cast<unsigned char>(bytes[i]);
    return v;
}

// The goods read from a walked reply, or nothing when a required item is
// missing. Each item is the first of its head; the heads and the bytes each
// type takes (L 4, W 2, M 1, S all) are those of the read reply's items.
inline std::optional<s::GoodsRecord> goodsOf(const Walk& w)
{
    s::GoodsRecord r;
    bool missing = false;
    const auto number = [&](std::string_view head, std::size_t most) -> std::int32_t {
        const WalkedItem* i = firstItem(w, head);
        if (!i) {
            missing = true;
            return 0;
        }
        return static_cast<std::int32_t>(littleEndian(i->value, most));
    };
    const auto text = [&](std::string_view head) {
        const WalkedItem* i = firstItem(w, head);
        if (!i) {
            missing = true;
            return std::string();
        }
        return platform::decode(platform::CodePage::Windows1251, i->value);
    };
    r.PLU = number("F=02.4C,", 4);
    r.Code = number("F=0B.4C,", 4);
    r.NameLine1 = text("F=0A.53,");
    r.NameLine2 = text("F=1E.53,");
    r.LabelImage = text("F=1F.53,");
    r.Image = platform::trimView(r.LabelImage.str()).empty() ? 0 : 1;
    r.Price = number("F=06.4C,", 4);
    r.Tare = number("F=0D.4C,", 4);
    r.GroupCode = number("F=09.57,", 2);
    r.Department = number("F=01.57,", 2);
    r.TypeGoods = static_cast<std::uint8_t>(number("F=04.4D,", 1));
    if (const WalkedItem* i = firstItem(w, "F=19.57,"))
        r.MessageStr = static_cast<std::int32_t>(littleEndian(i->value, 2));
    const std::int32_t shelfLife = number("F=10.4C,", 4);
    if (missing)
        return std::nullopt;
    const s::ShelfLife life = s::ParseClShelfLife(shelfLife, s::ProtocolGeneration::CL5000);
    r.LifeDate = life.date;
    r.LifeDays = life.days;
    return r;
}

// ---- the reply built from the input ----

class InputBytes {
public:
    InputBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t take() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint16_t take16()
    {
        const auto high = take();
        return static_cast<std::uint16_t>((high << 8) | take());
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The bytes that may stand between items: none, a separator, or a short
// item of the scale's own; "=" after a value that ends in "F" or "D" looks
// like a head to a walk that lands one byte short.
inline constexpr std::array<std::string_view, 8> kGaps = {"", ".", "=", ",", "X=00.", "N=0001.", ":", "W"};

// Pieces of item heads a text may hold.
inline constexpr std::array<std::string_view, 16> kHeadPieces = {
    "F=",          "D=",          "W",      ".",        ":",         ",",        "F=06.4C,04:", "F=02.4C,04:",
    "F=0A.53,05:", "F=1E.53,02:", "D=003:", "F=06.4C,", "F=0A.53,0", ".N=0000.", "F",           "D"};

struct Slot {
    std::string_view head;
    char type;        // L W M S
    std::size_t most; // the longest value the record's field takes
};
inline constexpr std::array<Slot, 12> kSlots = {{
    {"F=01.57,", 'W', 2},
    {"F=02.4C,", 'L', 4},
    {"F=0B.4C,", 'L', 4},
    {"F=04.4D,", 'M', 1},
    {"F=0A.53,", 'S', 40},
    {"F=1E.53,", 'S', 40},
    {"F=1F.53,", 'S', 5},
    {"F=09.57,", 'W', 2},
    {"F=06.4C,", 'L', 4},
    {"F=0D.4C,", 'L', 4},
    {"F=19.57,", 'W', 2},
    {"F=10.4C,", 'L', 4},
}};
inline constexpr std::size_t kMessageNumberSlot = 10;

enum class Change : std::uint8_t { None, Cut, ByteChanged, BytesPutIn, BytesAdded };
inline constexpr std::array<Change, 8> kChanges = {
    Change::None,       Change::Cut,  Change::ByteChanged, Change::BytesPutIn,
    Change::BytesAdded, Change::None, Change::None,        Change::None};

struct Built {
    std::string reply;
    s::GoodsRecord record; // what the reply carries
    Change change = Change::None;
    std::string changed; // the reply after the change
};

inline std::string digits2(std::size_t n, bool lower)
{
    static constexpr char kUpper[] = "0123456789ABCDEF";
    static constexpr char kLower[] = "0123456789abcdef";
    const char* d = lower ? kLower : kUpper;
    return {d[(n >> 4) & 15], d[n & 15]};
}

// A length byte below 0x80 gives one the record's field holds whole (0 to the
// most); from 0x80 one longer, up to the 255 two hex digits carry, of which
// the field keeps what it holds (a number its first bytes, a text its first
// characters).
inline std::size_t valueLength(std::uint8_t b, std::size_t most)
{
    if (b < 0x80)
        return b % (most + 1);
    return most + 1 + (b - 0x80u) * (254 - most) / 127;
}

inline Built build(const std::uint8_t* data, std::size_t size)
{
    InputBytes in(data, size);
    Built b;
    const std::uint8_t flags = in.take();
    const bool lower = flags & 4;
    std::vector<std::size_t> left;
    for (std::size_t i = 0; i < kSlots.size(); ++i)
        if (i != kMessageNumberSlot || !(flags & 2))
            left.push_back(i);
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < kSlots.size(); ++i) {
        const std::uint8_t pick = in.take();
        if (left.empty())
            continue;
        const std::size_t k = pick % left.size();
        order.push_back(left[k]);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
    }
    if (flags & 1)
        b.reply += "X=00.N=0001.";
    s::GoodsRecord& r = b.record;
    std::int32_t shelfLife = 0;
    for (const std::size_t slot : order) {
        const Slot& item = kSlots[slot];
        b.reply += kGaps[in.take() % kGaps.size()];
        const std::size_t length = valueLength(in.take(), item.most);
        std::string value;
        if (item.type == 'S') {
            while (value.size() < length) {
                const std::uint8_t c = in.take();
                if (c < 0x80)
                    value += static_cast<char>(0x20 + c % 95);
                else
                    value += kHeadPieces[c % kHeadPieces.size()];
            }
            value.resize(length);
        } else {
            for (std::size_t i = 0; i < length; ++i)
                value += static_cast<char>(in.take());
        }
        b.reply += std::string(item.head) + digits2(length, lower) + ":" + value;
        // A number is its first bytes, as many as its type takes.
        const std::size_t numberBytes = item.type == 'L' ? 4 : item.type == 'W' ? 2 : 1;
        const auto number = static_cast<std::int32_t>(littleEndian(value, numberBytes));
        switch (slot) {
        case 0:
            r.Department = number;
            break;
        case 1:
            r.PLU = number;
            break;
        case 2:
            r.Code = number;
            break;
        case 3:
            r.TypeGoods = static_cast<std::uint8_t>(number);
            break;
        case 4:
            r.NameLine1 = value;
            break;
        case 5:
            r.NameLine2 = value;
            break;
        case 6:
            r.LabelImage = value;
            break;
        case 7:
            r.GroupCode = number;
            break;
        case 8:
            r.Price = number;
            break;
        case 9:
            r.Tare = number;
            break;
        case 10:
            r.MessageStr = number;
            break;
        default:
            shelfLife = number;
            break;
        }
    }
    b.reply += kGaps[in.take() % kGaps.size()];
    r.Image = platform::trimView(r.LabelImage.str()).empty() ? 0 : 1;
    const s::ShelfLife life = s::ParseClShelfLife(shelfLife, s::ProtocolGeneration::CL5000);
    r.LifeDate = life.date;
    r.LifeDays = life.days;

    b.change = kChanges[(flags >> 4) & 7];
    b.changed = b.reply;
    const std::size_t place = in.take16() % (b.reply.size() + 1);
    switch (b.change) {
    case Change::None:
        break;
    case Change::Cut:
        b.changed.resize(place);
        break;
    case Change::ByteChanged:
        if (place < b.changed.size())
            b.changed[place] = static_cast<char>(in.take());
        break;
    case Change::BytesPutIn:
    case Change::BytesAdded: {
        std::string bytes;
        for (std::size_t n = in.take(); n > 0; --n)
            bytes += static_cast<char>(in.take());
        b.changed.insert(b.change == Change::BytesAdded ? b.changed.size() : place, bytes);
        break;
    }
    }
    return b;
}

// ---- the judgement ----

inline void fail(const char* what, std::string_view reply)
{
    static const bool keepGoing = std::getenv("VENDROK_FUZZ_KEEP_GOING") != nullptr;
    std::fprintf(stderr, "CL5000 item walk check failed: %s\nreply (%zu bytes): ", what, reply.size());
    for (const unsigned char c : reply)
        std::fprintf(stderr, c >= 0x20 && c < 0x7F ? "%c" : "\\x%02X", c);
    std::fprintf(stderr, "\n");
    if (!keepGoing)
        std::abort();
}

// The program's read of one reply beside the walk's.
inline void judgeReply(std::string_view reply)
{
    const s::ByteView bytes = s::asBytes(reply);
    const Walk w = walk(reply);
    s::GoodsRecord read;
    const bool readOk = s::ParseClPLU(bytes, read);
    if (!w.passes) {
        if (readOk)
            fail("a goods reply the walk cannot pass was read instead of refused", reply);
        if (s::ClReplyWalks(bytes))
            fail("the program walks a reply the walk cannot pass", reply);
    } else {
        if (!s::ClReplyWalks(bytes))
            fail("the program cannot walk a reply that walks", reply);
        const auto expected = goodsOf(w);
        if (readOk != expected.has_value())
            fail(readOk ? "a goods reply without a required item was read"
                        : "a goods reply that walks with every required item was refused",
                 reply);
        else if (readOk && !(read == *expected))
            fail("a goods reply was read otherwise than its items say", reply);
        // The message text: the first "D=" item, found when it holds text.
        const s::T_FieldCL5000 message = s::ClGetField(bytes, 24);
        const WalkedItem* text = firstItem(w, "D=");
        const bool textFound = text && text->length > 0;
        if ((message.Found != 0) != textFound ||
            (textFound && (static_cast<std::size_t>(message.Value) != text->length ||
                           std::string_view(reinterpret_cast<const char*>(message.Text.data()),
                                            message.Text.size()) != text->value)))
            fail("the message text was read otherwise than the walk finds it", reply);
    }
    // The empty number's mark counts only where the walk stands, up to where
    // it stops.
    if (s::ClReplySaysNoData(bytes) != w.noDataMark)
        fail("the empty number's mark was read otherwise than the walk finds it", reply);
}

inline void run(const std::uint8_t* data, std::size_t size)
{
    const Built b = build(data, size);
    const Walk w = walk(b.reply);
    // The walk here must read the built reply back before it judges the
    // program by it.
    if (!w.passes || !goodsOf(w) || !(*goodsOf(w) == b.record))
        fail("the harness's own walk does not read back the reply it built", b.reply);
    s::GoodsRecord read;
    if (!s::ParseClPLU(s::asBytes(b.reply), read))
        fail("a goods reply built from a record was refused", b.reply);
    else if (!(read == b.record))
        fail("a goods reply built from a record was read as another record", b.reply);
    judgeReply(b.reply);
    if (b.change != Change::None)
        judgeReply(b.changed);
}

} // namespace vendrok::fuzz::cl5000_walk
