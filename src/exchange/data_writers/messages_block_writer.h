#pragma once

#include <string>
#include <vector>

namespace vendrok::scale {
struct ScaleContext;
}

namespace vendrok::exchange {

// Writes the messages block of the message set: eight comment lines, then
// one line per message in number order, all nineteen lines each. With a
// target the lines are appended to it and no file is written; otherwise they
// replace the named file. Sets FieldSeparator from the options first. Does
// nothing, logging nothing, when the set is empty. False only when the file
// could not be written.
bool WriteMessagesBlock(scale::ScaleContext& ctx, const std::string& fileName,
                        std::vector<std::string>* target);

} // namespace vendrok::exchange
