/*
 * Tests the limits of the numbers that goods records and commands may carry for the protocol
 * generations. A table row changes one field of an otherwise valid record, encodes it for one
 * model, and expects either success or the common range error with no bytes. The setters are
 * stored in the rows and run later, each on a fresh record. The last test asks the field
 * descriptions directly, without an encoder.
 */
#include "scale/codecs/cl5000_goods_codec.h"
#include "scale/codecs/cl5000j_goods_codec.h"
#include "scale/codecs/field_range.h"
#include "scale/codecs/lp15_goods_codec.h"
#include "scale/codecs/lp16_goods_codec.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace {

namespace s = vendrok::scale;
namespace p = vendrok::platform;
using s::ProtocolGeneration;
using s::ScaleModel;

// Takes the record by value, because an encoder may write corrections into what it is given and
// the caller's copy should stay as it is. A model without a case of its own lands in default, the
// CL5000J-family encoder, which gets no message here.
s::EncodedBytes encodeFor(ScaleModel model, s::GoodsRecord record)
{
    switch (model) {
    case ScaleModel::LP15:
        return s::encodeLp15Goods(record);
    case ScaleModel::LP16:
        return s::encodeLp16Goods(record);
    case ScaleModel::CL5000:
        return s::encodeCl5000Goods(record);
    default:
        return s::encodeCl5000jGoods(record, model, nullptr).data;
    }
}

// The PLU has to be set, since 0 is refused; a row that tests another field would otherwise fail
// for the wrong reason. The zeros left in the other numbers are accepted.
s::GoodsRecord valid()
{
    s::GoodsRecord r;
    r.PLU = 1;
    r.NameLine1 = "Товар";
    return r;
}

using Setter = std::function<void(s::GoodsRecord&)>;

struct RangeCase {
    ScaleModel model;
    const char* field;
    Setter set;
    bool fits;
};

// The argument is narrowed to 32 bits, so a row has to use a value that fits there, or a different
// number is tested.
Setter plu(std::int64_t v)
{
    return [v](s::GoodsRecord& r) { r.PLU = static_cast<std::int32_t>(v); };
}
// The member to set is a template argument, so field<&R::Code> is an ordinary function and
// code(-1) yields a setter for that member.
template <auto Member> Setter field(std::int64_t v)
{
    return [v](s::GoodsRecord& r) { r.*Member = static_cast<std::int32_t>(v); };
}
// LifeDays stays 0, so the date is what a CL scale is sent and what gets checked. With the day
// held at 31 December, the year alone decides.
Setter lifeDate(int year)
{
    return [year](s::GoodsRecord& r) { r.LifeDate = p::encodeDate(year, 12, 31); };
}

constexpr std::int64_t kMaxInt = std::numeric_limits<std::int32_t>::max();

TEST(FieldRange, EveryFieldOfEveryGeneration)
{
    using R = s::GoodsRecord;
    const auto code = field<&R::Code>;
    const auto price = field<&R::Price>;
    const auto days = field<&R::LifeDays>;
    const auto tare = field<&R::Tare>;
    const auto group = field<&R::GroupCode>;
    const auto message = field<&R::MessageStr>;
    // On the CL5000, days go out plus one, so 9998 becomes 9999, the largest four-digit number. A
    // date of 31 December 2001 goes out as 11231, clear of that range, while the same day in 2000
    // would be 1231 and look like 1230 days.
    std::vector<RangeCase> cases = {
        // LP 1.5: two-byte PLU and small fields, big-endian.
        {ScaleModel::LP15, "PLU 0", plu(0), false},
        {ScaleModel::LP15, "PLU 65535", plu(65535), true},
        {ScaleModel::LP15, "PLU 65536", plu(65536), false},
        {ScaleModel::LP15, "PLU 70000", plu(70000), false},
        {ScaleModel::LP15, "code max", code(kMaxInt), true},
        {ScaleModel::LP15, "code -1", code(-1), false},
        {ScaleModel::LP15, "price 0", price(0), true},
        {ScaleModel::LP15, "price -1", price(-1), false},
        {ScaleModel::LP15, "days 65535", days(65535), true},
        {ScaleModel::LP15, "days 65536", days(65536), false},
        {ScaleModel::LP15, "tare 65535", tare(65535), true},
        {ScaleModel::LP15, "tare 65536", tare(65536), false},
        {ScaleModel::LP15, "group 65536", group(65536), false},
        {ScaleModel::LP15, "message 65535", message(65535), true},
        {ScaleModel::LP15, "message 65536", message(65536), false},
        {ScaleModel::LP15, "date is not sent", lifeDate(1990), true},
        // LP 1.6(II): six-digit codes.
        {ScaleModel::LP16, "PLU 999999", plu(999999), true},
        {ScaleModel::LP16, "PLU 1000000", plu(1000000), false},
        {ScaleModel::LP16, "code 999999", code(999999), true},
        {ScaleModel::LP16, "code 1000000", code(1000000), false},
        {ScaleModel::LP16, "group 999999", group(999999), true},
        {ScaleModel::LP16, "group 1000000", group(1000000), false},
        {ScaleModel::LP16, "days capped, not refused", days(5000), true},
        {ScaleModel::LP16, "days -1", days(-1), false},
        {ScaleModel::LP16, "tare 65536", tare(65536), false},
        {ScaleModel::LP16, "message -1", message(-1), false},
        {ScaleModel::LP16, "date 2000", lifeDate(2000), true},
        {ScaleModel::LP16, "date 1999", lifeDate(1999), false},
        {ScaleModel::LP16, "date 2100", lifeDate(2100), false},
        // CL5000: field items.
        {ScaleModel::CL5000, "PLU 0", plu(0), false},
        {ScaleModel::CL5000, "PLU 999999", plu(999999), true},
        {ScaleModel::CL5000, "PLU 1000000", plu(1000000), false},
        {ScaleModel::CL5000, "PLU -999", plu(-999), false},
        {ScaleModel::CL5000, "group 65535", group(65535), true},
        {ScaleModel::CL5000, "group 65536", group(65536), false},
        {ScaleModel::CL5000, "tare max", tare(kMaxInt), true},
        {ScaleModel::CL5000, "days 9998", days(9998), true},
        {ScaleModel::CL5000, "days 9999", days(9999), false},
        {ScaleModel::CL5000, "date 2001", lifeDate(2001), true},
        {ScaleModel::CL5000, "date 2000", lifeDate(2000), false},
        {ScaleModel::CL5000, "message 65536", message(65536), false},
        // CL5000J family: one record for three models.
        {ScaleModel::CL5000J, "PLU 1000000", plu(1000000), false},
        {ScaleModel::CL5000JR, "PLU 999999", plu(999999), true},
        {ScaleModel::CL3000, "group 65536", group(65536), false},
        {ScaleModel::CL5000J, "days 9999", days(9999), true},
        {ScaleModel::CL5000JR, "days 10000", days(10000), false},
        {ScaleModel::CL3000, "price -1", price(-1), false},
        {ScaleModel::CL5000J, "date 2099", lifeDate(2099), true},
        {ScaleModel::CL5000J, "date 2100", lifeDate(2100), false},
        {ScaleModel::CL3000, "message 65536", message(65536), false},
    };
    for (const auto& c : cases) {
        auto r = valid();
        c.set(r);
        const auto encoded = encodeFor(c.model, r);
        EXPECT_EQ(encoded.ok(), c.fits) << static_cast<int>(c.model) << " " << c.field;
        // A refused number must leave no partly built bytes behind, and the text is the same for
        // each field and model.
        if (!c.fits) {
            EXPECT_EQ(encoded.error, "Ошибка, передаваемое число вне диапазона!") << c.field;
            EXPECT_TRUE(encoded.bytes.empty()) << c.field;
        }
    }
}

// A date beside a number of days is not sent to a CL scale, so it is not
// checked there.
TEST(FieldRange, UnsentDateIsNotChecked)
{
    auto r = valid();
    r.LifeDate = p::encodeDate(1990, 1, 1);
    r.LifeDays = 3;
    EXPECT_TRUE(encodeFor(ScaleModel::CL5000, r).ok());
    EXPECT_TRUE(encodeFor(ScaleModel::CL3000, r).ok());
    // The LP16 encoder checks the date even with days beside it, so the same record is refused
    // there.
    EXPECT_FALSE(encodeFor(ScaleModel::LP16, r).ok());
}

TEST(FieldRange, NumbersGivenToCommands)
{
    EXPECT_TRUE(s::pluField(ProtocolGeneration::LP15).holds(65535));
    EXPECT_FALSE(s::pluField(ProtocolGeneration::LP15).holds(70000));
    EXPECT_TRUE(s::pluField(ProtocolGeneration::CL5000J).holds(999999));
    EXPECT_FALSE(s::pluField(ProtocolGeneration::LP16).holds(0));
    // -999 is no valid PLU, yet a CL5000 delete accepts it; the other generations tried here
    // refuse it, and so does a goods write to the CL5000.
    EXPECT_TRUE(
        s::fitsDeleteNumber(ProtocolGeneration::CL5000, -999, s::pluField(ProtocolGeneration::CL5000)));
    EXPECT_FALSE(s::fitsDeleteNumber(ProtocolGeneration::LP16, -999, s::pluField(ProtocolGeneration::LP16)));
    EXPECT_FALSE(
        s::fitsDeleteNumber(ProtocolGeneration::CL5000J, -999, s::pluField(ProtocolGeneration::CL5000J)));
    // With the message number field, -1 fails on the CL5000 as well, so a negative number as such
    // is not let through.
    EXPECT_FALSE(s::fitsDeleteNumber(ProtocolGeneration::CL5000, -1, s::kMessageNumberField));
    EXPECT_TRUE(s::fitsDeleteNumber(ProtocolGeneration::LP16, 65535, s::kMessageNumberField));
    EXPECT_FALSE(s::fitsDeleteNumber(ProtocolGeneration::LP16, 65536, s::kMessageNumberField));
}

} // namespace
