#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vendrok::scalesim {

struct HandlerTables;
struct ScaleMemory;

// The message commands of the generations that keep messages of their own
// (the CL5000J family keeps them only inside goods records): write, read (not
// on LP 1.5) and delete, over the messages of ScaleMemory. A message whose
// lines are all empty is not kept. One file per generation.
void addLp15MessageHandlers(HandlerTables& tables);
void addLp16MessageHandlers(HandlerTables& tables);
void addCl5000MessageHandlers(HandlerTables& tables);

// Stores the lines under the number, or forgets the number when they are all
// blank (trailing blanks of each line are dropped).
void storeMessage(ScaleMemory& memory, int number, std::vector<std::string> lines);

// Lines of an LP message text: 50-byte chunks in the OEM page.
inline constexpr std::size_t kSimLpLineBytes = 50;
std::vector<std::string> lpMessageLines(std::string_view text);
// The first `lines` lines of a stored message as LP chunks: an empty line as
// zero bytes, any other padded with blanks.
std::string lpMessageText(const std::vector<std::string>& stored, std::size_t lines);

} // namespace vendrok::scalesim
