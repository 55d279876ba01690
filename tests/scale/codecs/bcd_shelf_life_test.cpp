/*
 * Checks how times and shelf lives become scale bytes or numbers and come back. Tables of fixed
 * cases drive the writers, which take a goods record, and the parsers, which take a reply or a
 * number; the round trips chain the two so that both sides must agree. A shelf life is a date or a
 * count of days, and zero in both means none. LP16 carries it in three BCD bytes and the CL
 * generations in one integer, with opposite rules for a record that holds both parts.
 */
#include "scale/codecs/field_range.h"
#include "scale/codecs/shelf_life.h"
#include "scale/records/goods_record.h"
#include "scale/wire/bcd_date_time.h"

#include <gtest/gtest.h>

namespace {

namespace s = vendrok::scale;
namespace p = vendrok::platform;
using s::Bytes;
using s::ProtocolGeneration;

p::DateTime date(int y, int m, int d)
{
    return p::encodeDate(y, m, d);
}

TEST(BcdDateTime, Parse)
{
    // With position 0 the value is read from reply[1] on, so the 0xAA in front does not enter the
    // result. The order is second, minute, hour, day, month, year: 30, 15, 08, 01, 06, 24 is
    // 08:15:30 on 1 June 2024.
    const Bytes reply{0xAA, 0x30, 0x15, 0x08, 0x01, 0x06, 0x24};
    EXPECT_DOUBLE_EQ(s::ParseBcdDateTime(reply, 0), p::encodeDateTime({2024, 6, 1, 8, 15, 30, 0}));

    struct Case {
        const char* name;
        Bytes reply;
    };
    // A reply that gives no valid time yields 0 and not a partial value. 0x3A fails because its
    // low half is 10, which is no decimal digit; 31 February and hour 24 are good BCD but no real
    // time.
    const Case zero[] = {
        {"not BCD", {0xAA, 0x3A, 0x15, 0x08, 0x01, 0x06, 0x24}},
        {"31 February", {0xAA, 0x00, 0x00, 0x00, 0x31, 0x02, 0x24}},
        {"hour 24", {0xAA, 0x00, 0x00, 0x24, 0x01, 0x01, 0x24}},
        {"month 0", {0xAA, 0x00, 0x00, 0x00, 0x01, 0x00, 0x24}},
        {"one byte short", {0xAA, 0x30, 0x15, 0x08, 0x01, 0x06}},
        {"empty", {}},
    };
    for (const auto& c : zero)
        EXPECT_EQ(s::ParseBcdDateTime(c.reply, 0), 0) << c.name;
}

TEST(BcdDateTime, RoundTrip)
{
    // Only two digits of the year travel, so 2099 goes out as 0x99 and the parser has to put it
    // back into the 2000s.
    const auto t = p::encodeDateTime({2099, 12, 31, 23, 59, 59, 0});
    Bytes reply{0xAA};
    s::appendBytes(reply, s::BcdDateTimeBytes(t));
    EXPECT_EQ(reply, (Bytes{0xAA, 0x59, 0x59, 0x23, 0x31, 0x12, 0x99}));
    EXPECT_DOUBLE_EQ(s::ParseBcdDateTime(reply, 0), t);
}

TEST(ShelfLife, Lp16Bytes)
{
    struct Case {
        const char* name;
        p::DateTime lifeDate;
        int days;
        std::array<std::uint8_t, 3> bytes;
        // LifeDays in the record after the call: the writer stores a capped count back, so 1500
        // becomes 999.
        int daysAfter;
    };
    // A zero first byte marks days: the second byte holds the hundreds and the third the last two
    // digits in BCD, so 125 is 00 01 25. Otherwise the bytes are day, month and year. A date wins
    // over days, and the days beside it stay as they were.
    const Case cases[] = {
        {"no shelf life", 0, 0, {0x00, 0, 0x00}, 0},
        {"125 days", 0, 125, {0x00, 1, 0x25}, 125},
        {"999 days", 0, 999, {0x00, 9, 0x99}, 999},
        {"1500 days capped in the record", 0, 1500, {0x00, 9, 0x99}, 999},
        {"5 March 2024", date(2024, 3, 5), 0, {0x05, 0x03, 0x24}, 0},
        {"date with days beside it", date(2024, 12, 31), 7, {0x31, 0x12, 0x24}, 7},
    };
    for (const auto& c : cases) {
        s::GoodsRecord r;
        r.LifeDate = c.lifeDate;
        r.LifeDays = c.days;
        EXPECT_EQ(s::ShelfLifeBytes(r), c.bytes) << c.name;
        EXPECT_EQ(r.LifeDays, c.daysAfter) << c.name;
    }
}

TEST(ShelfLife, Lp16Parse)
{
    struct Case {
        const char* name;
        Bytes reply;
        s::ShelfLife expected;
    };
    // An impossible date does not fall back to days. In the days form a byte that is not BCD
    // counts as 0 while the hundreds stay, so 02 5F gives 200.
    const Case cases[] = {
        {"125 days", {0xAA, 0x00, 0x01, 0x25}, {0, 125}},
        {"31 December 2024", {0xAA, 0x31, 0x12, 0x24}, {date(2024, 12, 31), 0}},
        {"31 February 2024 is no date", {0xAA, 0x31, 0x02, 0x24}, {0, 0}},
        {"days byte not BCD", {0xAA, 0x00, 0x02, 0x5F}, {0, 200}},
        {"short", {0xAA, 0x31, 0x12}, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(s::ParseShelfLife(c.reply, 0), c.expected) << c.name;
}

TEST(ShelfLife, Lp16RoundTrip)
{
    // The edges of both forms: no shelf life, the shortest and longest count of days, and the
    // first and last date that two year digits can carry.
    for (s::ShelfLife life : {s::ShelfLife{0, 0}, s::ShelfLife{0, 1}, s::ShelfLife{0, 999},
                              s::ShelfLife{date(2000, 1, 1), 0}, s::ShelfLife{date(2099, 12, 31), 0}}) {
        s::GoodsRecord r;
        r.LifeDate = life.date;
        r.LifeDays = life.days;
        Bytes reply{0xAA};
        s::appendBytes(reply, s::ShelfLifeBytes(r));
        EXPECT_EQ(s::ParseShelfLife(reply, 0), life);
    }
}

TEST(ShelfLife, ClValue)
{
    struct Case {
        const char* name;
        p::DateTime lifeDate;
        int days;
        ProtocolGeneration generation;
        std::int64_t value;
    };
    // CL5000 sends days plus one, yet no shelf life stays 0 and does not become 1. A date is the
    // number yymmdd, so 1 March 2005 is 5 * 10000 + 3 * 100 + 1 = 50301. Days win over a date
    // here, unlike in the LP16 bytes.
    const Case cases[] = {
        {"none", 0, 0, ProtocolGeneration::CL5000, 0},
        {"CL5000 days + 1", 0, 10, ProtocolGeneration::CL5000, 11},
        {"CL5000J days as they are", 0, 10, ProtocolGeneration::CL5000J, 10},
        {"31.12.2024", date(2024, 12, 31), 0, ProtocolGeneration::CL5000, 241231},
        {"1.3.2005", date(2005, 3, 1), 0, ProtocolGeneration::CL5000J, 50301},
        {"days replace a date", date(2005, 3, 1), 4, ProtocolGeneration::CL5000, 5},
    };
    for (const auto& c : cases) {
        s::GoodsRecord r;
        r.LifeDate = c.lifeDate;
        r.LifeDays = c.days;
        EXPECT_EQ(s::ClShelfLifeValue(r, c.generation), c.value) << c.name;
    }
}

TEST(ShelfLife, ClParse)
{
    struct Case {
        std::int64_t value;
        ProtocolGeneration generation;
        s::ShelfLife expected;
    };
    // On CL5000 both 0 and 1 mean no days, since the added one is taken off. A large number that
    // is no date, such as 241331 with its month 13, gives nothing on CL5000 but is taken as days
    // on CL5000J.
    const Case cases[] = {
        {31, ProtocolGeneration::CL5000, {0, 30}},
        {1, ProtocolGeneration::CL5000, {0, 0}},
        {0, ProtocolGeneration::CL5000, {0, 0}},
        {9999, ProtocolGeneration::CL5000, {0, 9998}},
        {241231, ProtocolGeneration::CL5000, {date(2024, 12, 31), 0}},
        {50301, ProtocolGeneration::CL5000, {date(2005, 3, 1), 0}},
        {241331, ProtocolGeneration::CL5000, {0, 0}},
        {1000101, ProtocolGeneration::CL5000, {0, 0}},
        {31, ProtocolGeneration::CL5000J, {0, 31}},
        {9999, ProtocolGeneration::CL5000J, {0, 9999}},
        // A date the write sent comes back as that date.
        {241231, ProtocolGeneration::CL5000J, {date(2024, 12, 31), 0}},
        {241331, ProtocolGeneration::CL5000J, {0, 241331}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(s::ParseClShelfLife(c.value, c.generation), c.expected) << c.value;
}

TEST(ShelfLife, ClRoundTrip)
{
    for (auto generation : {ProtocolGeneration::CL5000, ProtocolGeneration::CL5000J}) {
        // The largest count of days depends on the generation, so it comes from the field's own
        // range and not from a constant here.
        const auto daysField = vendrok::scale::shelfLifeDaysField(generation);
        for (s::ShelfLife life : {s::ShelfLife{0, 0}, s::ShelfLife{0, 1}, s::ShelfLife{0, int(daysField.max)},
                                  s::ShelfLife{date(2001, 1, 1), 0}, s::ShelfLife{date(2099, 12, 31), 0}}) {
            s::GoodsRecord r;
            r.LifeDate = life.date;
            r.LifeDays = life.days;
            EXPECT_EQ(s::ParseClShelfLife(s::ClShelfLifeValue(r, generation), generation), life)
                << life.days << " " << life.date;
        }
    }
}

TEST(ShelfLife, DateRange)
{
    // Years outside 2000 to 2099 are refused because two digits would bring them back in the wrong
    // century. CL begins a year later: 31 December 2000 would be 1231, a count of days, while 1
    // January 2001 is 10101.
    const auto lp = ProtocolGeneration::LP16;
    const auto cl = ProtocolGeneration::CL5000J;
    EXPECT_TRUE(s::fitsShelfLifeDate(date(2000, 1, 1), lp));
    EXPECT_TRUE(s::fitsShelfLifeDate(date(2099, 12, 31), lp));
    EXPECT_FALSE(s::fitsShelfLifeDate(date(1999, 12, 31), lp));
    EXPECT_FALSE(s::fitsShelfLifeDate(date(2100, 1, 1), lp));
    // 1 January 2000 would go to a CL scale as 101, which reads back as days.
    EXPECT_FALSE(s::fitsShelfLifeDate(date(2000, 12, 31), cl));
    EXPECT_TRUE(s::fitsShelfLifeDate(date(2001, 1, 1), cl));
    EXPECT_FALSE(s::fitsShelfLifeDate(date(2100, 1, 1), cl));
}

} // namespace
