#pragma once

#include "platform/date_time.h"
#include "scale/models/scale_model.h"
#include "scale/wire/wire_bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace vendrok::scale {

struct GoodsRecord;

// A shelf life as the goods record holds it: a date, or (date 0) days.
struct ShelfLife {
    platform::DateTime date = 0;
    std::int32_t days = 0;

    friend bool operator==(const ShelfLife&, const ShelfLife&) = default;
};

// The longest shelf life in days an LP 1.6(II) scale takes.
inline constexpr std::int32_t kLp16MaxShelfLifeDays = 999;

// LP 1.6(II): three bytes. Days go as 0x00, days / 100, days % 100 in BCD; a
// date as day, month and two-digit year in BCD (a day is never 0, which tells
// the forms apart). Days above 999 are lowered to 999 in the record itself, so
// that what is stored afterwards is what the scale holds.
std::array<std::uint8_t, 3> ShelfLifeBytes(GoodsRecord& record);

// The three bytes at data offset d back into a date or days. A date that is not
// valid (or bytes that are missing) give neither.
ShelfLife ParseShelfLife(ByteView reply, std::size_t dataOffset);

// The shelf-life value of the CL field items and records: a date as the number
// whose digits are YYMMDD, replaced by days when days are given (days + 1 for
// the CL5000, whose read takes one off again).
std::int64_t ClShelfLifeValue(const GoodsRecord& record, ProtocolGeneration generation);

// The value a CL scale sent back. Five or six digits are a date
// (YMMDD/YYMMDD); fewer are days (the CL5000 takes its added 1 off). On the
// CL5000 a five-digit value that is no valid date sets nothing; the CL5000J
// family, whose days field never holds five digits from this program, keeps it
// as days.
ShelfLife ParseClShelfLife(std::int64_t value, ProtocolGeneration generation);

// True when a shelf-life date can travel to a scale of the generation and come
// back unchanged.
bool fitsShelfLifeDate(platform::DateTime date, ProtocolGeneration generation);

// True when the record's shelf life, in the form the generation sends it, fits
// its wire field.
bool shelfLifeFits(const GoodsRecord& record, ProtocolGeneration generation);

} // namespace vendrok::scale
