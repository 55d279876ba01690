/*
 * Converts a goods record's shelf life, a date or a number of days, to and from the wire: three
 * bytes in ShelfLifeBytes and ParseShelfLife, one number in ClShelfLifeValue and ParseClShelfLife.
 * When both are set, the byte form sends the date and the number form sends the days.
 * shelfLifeFits follows the same precedence, so it has to change together with the encoders. A
 * date of 0 means no date throughout.
 */
#include "scale/codecs/shelf_life.h"

#include "scale/codecs/field_range.h"
#include "scale/records/goods_record.h"
#include "scale/wire/bcd_date_time.h"

#include <algorithm>

namespace vendrok::scale {
namespace {

platform::DateTime dateOrZero(int year, int month, int day)
{
    return platform::isValidDate(year, month, day) ? platform::encodeDate(year, month, day) : 0;
}

// A YYMMDD (or YMMDD) value as a date within 2000..2099; 0 when it is none.
platform::DateTime dateFromDigits(std::int64_t value)
{
    // 251231 splits into 25, 12 and 31; 91231 splits into 9, 12 and 31 and gives 2009-12-31.
    const std::int64_t year = value / 10000;
    // Values from 1000000 up are turned away here, before the cast to int could cut them.
    if (year > 99)
        return 0;
    return dateOrZero(2000 + static_cast<int>(year), static_cast<int>(value / 100 % 100),
                      static_cast<int>(value % 100));
}

} // namespace

std::array<std::uint8_t, 3> ShelfLifeBytes(GoodsRecord& record)
{
    if (record.LifeDate == 0) {
        record.LifeDays = std::min(record.LifeDays, kLp16MaxShelfLifeDays);
        // A negative count stays in the record and only the bytes sent use 0. 365 days go as 0x00,
        // 0x03, 0x65: the hundreds are plain binary, the rest BCD.
        const int days = std::max(record.LifeDays, 0);
        return {0x00, static_cast<std::uint8_t>(days / 100), BcdByte(days % 100)};
    }
    const auto t = platform::decodeDateTime(record.LifeDate);
    return {BcdByte(t.day), BcdByte(t.month), BcdByte(t.year % 100)};
}

ShelfLife ParseShelfLife(ByteView reply, std::size_t dataOffset)
{
    // The extra 1 steps over the acknowledgement byte ahead of the data.
    const ByteView bytes = boundedSlice(reply, dataOffset + 1, 3);
    ShelfLife out;
    if (bytes.size() < 3)
        return out;
    if (bytes[0] == 0) {
        out.days = bytes[1] * 100 + BcdValueOrZero(bytes[2]);
        return out;
    }
    out.date =
        dateOrZero(2000 + BcdValueOrZero(bytes[2]), BcdValueOrZero(bytes[1]), BcdValueOrZero(bytes[0]));
    return out;
}

std::int64_t ClShelfLifeValue(const GoodsRecord& record, ProtocolGeneration generation)
{
    std::int64_t value = 0;
    if (record.LifeDate != 0) {
        const auto t = platform::decodeDateTime(record.LifeDate);
        value = (t.year % 100) * 10000 + t.month * 100 + t.day;
    }
    // Days replace a date already in value. For the CL5000, 30 days go as 31; widening first keeps
    // the added 1 from overflowing.
    if (record.LifeDays != 0)
        value = std::int64_t{record.LifeDays} + (generation == ProtocolGeneration::CL5000 ? 1 : 0);
    return value;
}

ShelfLife ParseClShelfLife(std::int64_t value, ProtocolGeneration generation)
{
    ShelfLife out;
    if (value >= 10000) {
        out.date = dateFromDigits(value);
        if (out.date == 0 && generation != ProtocolGeneration::CL5000)
            out.days = static_cast<std::int32_t>(std::min<std::int64_t>(value, kU32Field.max));
        return out;
    }
    // 31 comes back as 30, while 0 stays 0 and does not turn into -1.
    if (generation == ProtocolGeneration::CL5000 && value > 0)
        --value;
    out.days = static_cast<std::int32_t>(std::max<std::int64_t>(value, -kU32Field.max));
    return out;
}

bool fitsShelfLifeDate(platform::DateTime date, ProtocolGeneration generation)
{
    const int year = platform::decodeDateTime(date).year;
    return year >= firstShelfLifeYear(generation) && year <= kLastShelfLifeYear;
}

} // namespace vendrok::scale

namespace vendrok::scale {

bool shelfLifeFits(const GoodsRecord& record, ProtocolGeneration generation)
{
    if (!shelfLifeDaysField(generation).holds(record.LifeDays))
        return false;
    // LP 1.5 sends days only; the CL scales send a date only when no days are
    // given.
    bool dateSent = record.LifeDate != 0;
    // LP 1.6 keeps the first answer because ShelfLifeBytes sends the date whatever the days say.
    if (generation == ProtocolGeneration::LP15)
        dateSent = false;
    else if (generation != ProtocolGeneration::LP16)
        dateSent = dateSent && record.LifeDays == 0;
    return !dateSent || fitsShelfLifeDate(record.LifeDate, generation);
}

} // namespace vendrok::scale
