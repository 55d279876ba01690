#pragma once

#include "exchange/reports/print_template.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vendrok::scale {
class T_CAS_Array_Goods;
struct MessageRecord;
} // namespace vendrok::scale

namespace vendrok::exchange {

// A goods item's message as the printable list shows it.
struct PrintedMessage {
    std::int32_t number = 0; // the number read, or the goods item's own when the read failed
    std::string text;        // the message lines, or why it could not be read
};

// Gives the message of a number (never 0).
using PrintedMessageSource = std::function<PrintedMessage(std::int32_t number)>;

// What the whole list may show besides the goods: "$INFO1" to "$INFO3" and
// "$DATE".
struct PrintListInfo {
    std::string info1; // the scale
    std::string info2; // the connection
    std::string info3; // the goods status line
    std::string date;
};

// The list's lines: the template's ordinary lines before the row line, then
// for each goods record in the set's order its group line (when the group
// changes), its message line (when it has a message) and its row, then the
// ordinary lines after the row line. A record first in its group whose name
// begins with "!" names the group instead of being listed. The template must
// have a row line. lineMarker: the name line-break marker, removed from names.
std::vector<std::string> generatePrintLines(const PrintTemplate& form, const scale::T_CAS_Array_Goods& goods,
                                            const PrintedMessageSource& messages, const PrintListInfo& info,
                                            std::string_view lineMarker);

// The message text as "$MESSTEXT" shows it: every line as stored, each
// followed by "<BR>".
std::string printedMessageText(const scale::MessageRecord& message);

} // namespace vendrok::exchange
