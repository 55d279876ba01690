#pragma once

#include <string>
#include <vector>

namespace vendrok::scale {
struct ConnectionParams;
struct ScaleContext;
} // namespace vendrok::scale

namespace vendrok::exchange {

// Writes the goods block of the goods set: ten comment lines, then one line
// per record in the order the status refresh sorts them. With a target the
// lines are appended to it and no file is written; otherwise they replace the
// named file. Sets FieldSeparator and LineMarker from the options first.
// With a CL5000J-family model in connection, goods type 0 becomes 1 in the set
// itself. Does nothing, logging nothing, when the set is empty. False only
// when the file could not be written.
bool WriteGoodsBlock(scale::ScaleContext& ctx, const scale::ConnectionParams& connection,
                     const std::string& fileName, std::vector<std::string>* target);

} // namespace vendrok::exchange
