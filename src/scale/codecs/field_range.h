#pragma once

#include "scale/models/scale_model.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace vendrok::scale {

// A value that does not fit its wire field is refused with this text before any
// byte of the frame is built: a PLU 70000 sent in two bytes would silently
// overwrite PLU 4464.
inline constexpr std::string_view kOutOfRangeText = "Ошибка, передаваемое число вне диапазона!";

// The number that the delete commands read as "all"; only the CL5000 has a
// frame for it.
inline constexpr std::int32_t kAllNumbers = -999;

// Inclusive bounds of the values a wire field can carry.
struct FieldRange {
    std::int64_t min = 0;
    std::int64_t max = 0;

    constexpr bool holds(std::int64_t v) const { return v >= min && v <= max; }
};

inline constexpr FieldRange kByteField{0, 255};
inline constexpr FieldRange kU16Field{0, 65535};
inline constexpr FieldRange kDigits6Field{0, 999999};
// Four wire bytes carry the record's non-negative 32-bit values.
inline constexpr FieldRange kU32Field{0, 2147483647};
// Message numbers travel in two bytes in every generation (the goods record's
// message field).
inline constexpr FieldRange kMessageNumberField{1, 65535};
// Shelf-life dates travel with two-digit years that are read back as
// 2000..2099. The CL scales carry a date as the number YYMMDD, which in the
// year 2000 has fewer than five digits and would read back as days.
constexpr int firstShelfLifeYear(ProtocolGeneration generation)
{
    return generation == ProtocolGeneration::CL5000 || generation == ProtocolGeneration::CL5000J ? 2001
                                                                                                 : 2000;
}
inline constexpr int kLastShelfLifeYear = 2099;

// PLU numbers: two bytes on LP 1.5; the other generations take six digits.
constexpr FieldRange pluField(ProtocolGeneration generation)
{
    return generation == ProtocolGeneration::LP15 ? FieldRange{1, 65535} : FieldRange{1, 999999};
}

// Shelf life in days. The CL scales read a value of five or more digits as a
// date, so days must stay below that (the CL5000 sends days + 1).
constexpr FieldRange shelfLifeDaysField(ProtocolGeneration generation)
{
    switch (generation) {
    case ProtocolGeneration::LP15:
        return kU16Field;
    case ProtocolGeneration::LP16:
        return kU32Field; // capped at 999 when sent
    case ProtocolGeneration::CL5000:
        return {0, 9998};
    case ProtocolGeneration::CL5000J:
        return {0, 9999};
    }
    return kU16Field;
}

// A PLU or message number given to a delete command: -999 ("all") is accepted
// where the generation has a frame for it.
constexpr bool fitsDeleteNumber(ProtocolGeneration generation, std::int64_t number, FieldRange field)
{
    return field.holds(number) || (number == kAllNumbers && generation == ProtocolGeneration::CL5000);
}

// A value and the field it is to travel in.
struct FieldValue {
    std::int64_t value;
    FieldRange field;
};

// True when every value fits its field; the encoders ask this before they
// build any byte of a frame.
constexpr bool allFit(std::initializer_list<FieldValue> values)
{
    for (const auto& v : values)
        if (!v.field.holds(v.value))
            return false;
    return true;
}

} // namespace vendrok::scale
