#pragma once

#include <string>
#include <vector>

namespace vendrok::scale {
struct ConnectionParams;
}

namespace vendrok::exchange {

// The connection-parameter block of params (the connection window's values):
// two empty lines, two comment lines, then one "3; key; value;" line per
// parameter that applies (always with ";" and a blank). The department and
// the name line width are not written.
std::vector<std::string> WriteLinkParamsBlock(const scale::ConnectionParams& params);

} // namespace vendrok::exchange
