#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vendrok::exchange {

// A placeholder of a printable-list template and the text it stands for.
struct Placeholder {
    std::string_view name; // with its "$", in capitals: "$PLU"
    std::string_view value;
};

// The line with every listed placeholder replaced, found without regard to
// letter case, in one pass from left to right. Values are never searched
// again: a goods name holding "$PRICE" is printed as it stands. Where two
// names match at one place, the longer one wins. Names must be ASCII.
std::string fillPlaceholders(std::string_view line, std::span<const Placeholder> placeholders);

// True when the line holds the placeholder, without regard to letter case.
bool holdsPlaceholder(std::string_view line, std::string_view name);

// The template's text as lines: CR LF, CR or LF end a line; a text that ends
// with a line end has no empty last line.
std::vector<std::string> templateLines(std::string_view text);

// A template cut around the lines the list repeats. Of several lines of one
// kind the last counts; the earlier ones are ordinary lines. A line of two
// kinds is one line taken out once.
struct PrintTemplate {
    std::optional<std::string> rowLine;     // holds "$PLU", "$NAMEGOODS" and "$PRICE"
    std::optional<std::string> groupLine;   // holds "$GROUPSEPARATOR"
    std::optional<std::string> messageLine; // holds "$MESSAGES"
    // The ordinary lines that stood before the row line and after it; the
    // generated lines go between them. Without a row line all are in head.
    std::vector<std::string> head;
    std::vector<std::string> tail;
};

PrintTemplate splitPrintTemplate(std::vector<std::string> lines);

} // namespace vendrok::exchange
