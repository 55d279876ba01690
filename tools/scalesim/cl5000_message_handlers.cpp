#include "scalesim/handler_tables.h"
#include "scalesim/message_handlers.h"
#include "scalesim/reply_builders.h"
#include "scalesim/scale_memory.h"
#include "scalesim/sim_wire.h"

namespace vendrok::scalesim {

namespace {

constexpr auto kCp1251 = platform::CodePage::Windows1251;
constexpr std::size_t kNumberAt = 7; // after "R30F01," / "W30F01," / "C41F31,01" minus the "01"

// The message number of "R30F01,<hex>00", "W30F01,<hex>" or "C41F31,01<hex>";
// -1 when it is no number.
int numberIn(std::string_view digits)
{
    std::uint32_t value = 0;
    return parseHex(digits, value) && value <= 0x7FFFFFFF ? static_cast<int>(value) : -1;
}

// The text the write sends, cut into its lines at the line feeds.
std::vector<std::string> linesOf(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t lf = text.find('\n', from);
        if (lf == std::string_view::npos)
            lf = text.size();
        lines.push_back(platform::decode(kCp1251, text.substr(from, lf - from)));
        from = lf + 1;
    }
    return lines;
}

// The stored lines as the write sent them: each ended by a line feed.
std::string textOf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        if (line.empty())
            continue;
        text += platform::encode(kCp1251, line).bytes;
        text += '\n';
    }
    return text;
}

// "X=00.D=<hex length>.<text>": the text, or nothing when the body is not one.
bool textOfBody(std::string_view body, std::string& text)
{
    constexpr std::string_view kStart = "X=00.D=";
    if (body.substr(0, kStart.size()) != kStart)
        return false;
    const std::size_t dot = body.find('.', kStart.size());
    std::uint32_t length = 0;
    if (dot == std::string_view::npos ||
        (dot > kStart.size() && !parseHex(body.substr(kStart.size(), dot - kStart.size()), length)))
        return false;
    if (body.size() - dot - 1 != length)
        return false;
    text = body.substr(dot + 1);
    return true;
}

std::string read(const ClRequest& request, ScaleMemory& memory)
{
    const std::string_view head = request.head;
    const int number =
        head.size() > kNumberAt + 2 ? numberIn(head.substr(kNumberAt, head.size() - kNumberAt - 2)) : -1;
    if (!memory.hasRoomForMessage(number))
        return clErrorReply("R30", "99");
    const auto found = memory.messages.find(number);
    if (found == memory.messages.end())
        return clErrorReply("R30", "82");
    const std::string text = textOf(found->second.lines);
    return clDataReply("R30F01," + hex(static_cast<std::uint32_t>(number), 4),
                       "D=" + hex(static_cast<std::uint32_t>(text.size()), 3) + ":" + text);
}

std::string write(const ClRequest& request, ScaleMemory& memory)
{
    const int number = numberIn(std::string_view(request.head).substr(kNumberAt));
    std::string text;
    if (!request.dataFrame || !textOfBody(request.body, text))
        return clErrorReply("W30", "00");
    if (!memory.hasRoomForMessage(number))
        return clTextReply("W30:O0099");
    storeMessage(memory, number, linesOf(text));
    return clTextReply("W30:O0001");
}

std::string erase(const ClRequest& request, ScaleMemory& memory)
{
    const std::string_view head = request.head;
    if (head == "C41F30,01") {
        memory.messages.clear();
        return clTextReply("C001:O30");
    }
    constexpr std::string_view kOne = "C41F31,01";
    if (head.substr(0, kOne.size()) != kOne)
        return clErrorReply("C41", "00");
    memory.messages.erase(numberIn(head.substr(kOne.size())));
    return clTextReply("C001:O31");
}

} // namespace

// "R30" reads a message (E82: none under the number, E99: beyond the places),
// "W30" writes one, "C41F31" deletes one and "C41F30" all.
void addCl5000MessageHandlers(HandlerTables& tables)
{
    tables.cl5000["R30"] = &read;
    tables.cl5000["W30"] = &write;
    tables.cl5000["C41"] = &erase;
}

} // namespace vendrok::scalesim
