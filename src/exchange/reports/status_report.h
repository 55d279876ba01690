#pragma once

#include "scale/models/scale_model.h"

#include <string>

namespace vendrok::scale {
struct T_CAS_State;
}

namespace vendrok::exchange {

// The report of what the scale shows at this moment: the readings the
// model's status reply carries (a CL5000 gives the weight alone, only LP
// 1.6(II) names the PLU) and, for LP 1.6(II), the state flags. A failed
// status command gives the error heading.
std::string FormatStatusReport(const scale::T_CAS_State& state, scale::ScaleModel model);

} // namespace vendrok::exchange
