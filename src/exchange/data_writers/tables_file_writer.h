#pragma once

#include <string>
#include <vector>

namespace vendrok::scale {
struct ConnectionParams;
struct ScaleContext;
} // namespace vendrok::scale

namespace vendrok::exchange {

// Writes the combined file: a note line, the connection-parameter block,
// then the goods block and the messages block of the sets that hold records.
// With both sets empty the file still holds the note and the connection
// parameters. Replaces the file atomically; false when it could not be
// written (logged).
bool WriteTablesFile(scale::ScaleContext& ctx, const scale::ConnectionParams& connection,
                     const std::string& fileName);

// The lines of that file (UTF-8, without line ends), written nowhere: what a
// load of the file reads back.
std::vector<std::string> TablesFileLines(scale::ScaleContext& ctx, const scale::ConnectionParams& connection);

} // namespace vendrok::exchange
