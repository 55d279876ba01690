#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vendrok::scale {
struct ScaleContext;
}

namespace vendrok::exchange {

// What the goods and the messages blocks share: their second and third
// comment lines, and how a finished block leaves.

// "// " + the main window's caption + " " + its version label, and "// " +
// the selected scale's name in double quotes + " " + the connection
// description the main window shows.
std::vector<std::string> programCommentLines(const scale::ScaleContext& ctx);

// Logs "Сформированы данные: " + the status line; then appends the block to
// target, or, without one, saves it as the named file (logging savedText and
// the name). False only when the file could not be written.
bool finishDataBlock(scale::ScaleContext& ctx, std::vector<std::string>&& block, std::string_view statusLine,
                     const std::string& fileName, std::vector<std::string>* target,
                     std::string_view savedText);

} // namespace vendrok::exchange
