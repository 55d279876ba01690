#pragma once

#include "scale/models/scale_model.h"
#include "scale/wire/wire_bytes.h"

#include <cstdint>
#include <string>

namespace vendrok::scale {

// What a status reply says about the scale at this moment. A generation fills
// what its reply carries and leaves the rest 0: LP 1.5 weight, unit price and
// total; LP 1.6(II) all of it; CL5000 the weight; the CL5000J family the four
// numbers.
struct ScaleStatusValues {
    std::uint8_t Overload = 0;
    std::uint8_t TareMode = 0;
    std::uint8_t ZeroWeight = 0;
    std::uint8_t DualRange = 0;
    std::uint8_t Stable = 0;
    std::uint8_t Negative = 0;
    std::int32_t Weight = 0;    // thousandths
    std::int32_t UnitPrice = 0; // hundredths
    std::int32_t Total = 0;     // hundredths
    std::int32_t PLU = 0;       // the PLU selected on the scale

    friend bool operator==(const ScaleStatusValues&, const ScaleStatusValues&) = default;
};

struct DecodedStatus {
    ScaleStatusValues values;
    std::string error; // empty on success

    bool ok() const { return error.empty(); }
};

// The status reply of a generation as the link returns it: LP 1.5 twelve
// bytes; LP 1.6(II) the acknowledgement and fifteen data bytes; a CL5000 reply
// body with a weight item; a CL5000J-family "GN" reply. A reply too short for
// its fields, or a CL5000 reply without a weight, is an error.
DecodedStatus decodeScaleStatus(ProtocolGeneration generation, ByteView reply);

} // namespace vendrok::scale
