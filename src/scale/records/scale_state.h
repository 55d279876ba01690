#pragma once

#include "scale/codecs/scale_status_codec.h"
#include "scale/records/cmd_result.h"

#include <cstdint>
#include <string>

namespace vendrok::scale {

// What the scale shows at this moment, as the status command reads it: the
// state flags, weight, unit price, total and selected PLU of the status reply
// (each generation fills what its reply carries), and the item code and name
// of the selected PLU.
struct T_CAS_State : ScaleStatusValues {
    CmdResult Result;
    std::int32_t Code = 0; // -1 on LP 1.5, which cannot tell
    std::string Name;

    friend bool operator==(const T_CAS_State&, const T_CAS_State&) = default;
};

} // namespace vendrok::scale
