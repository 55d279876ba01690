#pragma once

#include <string>
#include <vector>

namespace vendrok::scale {
struct ScaleContext;
}

namespace vendrok::exchange {

// The connection-parameter block from the connection window's current values:
// two empty lines, two comment lines, then one "3; key; value;" line per
// parameter that applies (always with ";" and a blank). The department and
// the name line width are not written.
std::vector<std::string> WriteLinkParamsBlock(const scale::ScaleContext& ctx);

} // namespace vendrok::exchange
