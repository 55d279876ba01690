/*
 * Trims message lines before they enter ScaleMemory and converts LP message texts between 50-byte
 * OEM chunks and UTF-8 lines, one function for each direction. Only storeMessage touches the
 * memory.
 */
#include "scalesim/message_handlers.h"

#include "scalesim/scale_memory.h"
#include "scalesim/sim_wire.h"

#include <algorithm>

namespace vendrok::scalesim {

namespace {

constexpr auto kOem = platform::CodePage::Oem866;

std::string withoutTrailingBlanks(std::string line)
{
    // The cast keeps bytes above 0x7F from comparing as negative where char is signed, which would
    // eat the end of a Cyrillic line. Control bytes count as blanks too.
    while (!line.empty() && static_cast<unsigned char>(line.back()) <= ' ')
        line.pop_back();
    return line;
}

} // namespace

void storeMessage(ScaleMemory& memory, int number, std::vector<std::string> lines)
{
    // Noted before the blank test, so a message that only empties its number is still recorded.
    memory.noteArrival(SimArrival::Kind::Message, number);
    for (std::string& line : lines)
        line = withoutTrailingBlanks(std::move(line));
    if (std::all_of(lines.begin(), lines.end(), [](const std::string& l) { return l.empty(); })) {
        memory.messages.erase(number);
        return;
    }
    memory.messages[number] = SimMessage{number, std::move(lines)};
}

std::vector<std::string> lpMessageLines(std::string_view text)
{
    std::vector<std::string> lines;
    // A text of 120 bytes gives chunks of 50, 50 and 20.
    for (std::size_t at = 0; at < text.size(); at += kSimLpLineBytes)
        lines.push_back(textFrom(kOem, text.substr(at, kSimLpLineBytes)));
    return lines;
}

std::string lpMessageText(const std::vector<std::string>& stored, std::size_t lines)
{
    std::string out;
    for (std::size_t i = 0; i < lines; ++i) {
        if (i >= stored.size() || stored[i].empty())
            out.append(kSimLpLineBytes, '\0');
        else
            out += textField(kOem, stored[i], kSimLpLineBytes, ' ');
    }
    return out;
}

} // namespace vendrok::scalesim
