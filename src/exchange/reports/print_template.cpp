/*
 * Cuts a printable-list template into its repeated and ordinary lines, and fills placeholders in
 * single lines. The template's text goes through templateLines and then splitPrintTemplate, and
 * its lines later go one by one through fillPlaceholders. Both searches step from "$" to "$" and
 * compare with matchesAt, so a name must begin with "$" to be found.
 */
#include "exchange/reports/print_template.h"

namespace vendrok::exchange {
namespace {

char asciiUpper(char c)
{
    // Independent of the locale; bytes outside a to z, UTF-8 ones included, come back unchanged.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The placeholders are ASCII, and UTF-8 never hides an ASCII byte inside a
// longer character, so comparing bytes is exact; no Cyrillic letter folds to
// an ASCII one under the Windows-1251 case rules.
bool matchesAt(std::string_view text, std::size_t at, std::string_view name)
{
    // The subtraction cannot wrap, because at comes from a successful find and lies inside the
    // text.
    if (text.size() - at < name.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (asciiUpper(text[at + i]) != asciiUpper(name[i]))
            return false;
    return true;
}

} // namespace

std::string fillPlaceholders(std::string_view line, std::span<const Placeholder> placeholders)
{
    std::string out;
    out.reserve(line.size());
    std::size_t from = 0;
    for (std::size_t at = line.find('$'); at != std::string_view::npos; at = line.find('$', at)) {
        const Placeholder* found = nullptr;
        for (const auto& p : placeholders)
            if (matchesAt(line, at, p.name) && (!found || p.name.size() > found->name.size()))
                found = &p;
        if (!found) {
            // from stays where it is, so the unmatched "$" is copied with the next piece. With
            // "$PLU" as 12, "Cost $5 $plu" first skips the "$" at 5, then matches at 8 and gives
            // "Cost $5 12".
            ++at;
            continue;
        }
        out.append(line.substr(from, at - from));
        out.append(found->value);
        // Moves past the name, so the value is not searched. An empty name would match without
        // moving at, and the loop would not end.
        at += found->name.size();
        from = at;
    }
    out.append(line.substr(from));
    return out;
}

bool holdsPlaceholder(std::string_view line, std::string_view name)
{
    for (std::size_t at = line.find('$'); at != std::string_view::npos; at = line.find('$', at + 1))
        if (matchesAt(line, at, name))
            return true;
    return false;
}

std::vector<std::string> templateLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", from);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(from));
            break;
        }
        lines.emplace_back(text.substr(from, end - from));
        // CR LF is skipped as one line end: "a", CR LF, CR LF, "b" gives "a", "" and "b".
        from = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

PrintTemplate splitPrintTemplate(std::vector<std::string> lines)
{
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t row = kNone;
    std::size_t group = kNone;
    std::size_t message = kNone;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (holdsPlaceholder(line, "$PLU") && holdsPlaceholder(line, "$NAMEGOODS") &&
            holdsPlaceholder(line, "$PRICE"))
            row = i;
        if (holdsPlaceholder(line, "$GROUPSEPARATOR"))
            group = i;
        if (holdsPlaceholder(line, "$MESSAGES"))
            message = i;
    }

    PrintTemplate result;
    if (row == kNone) {
        result.head = std::move(lines);
        return result;
    }
    // Copied and not moved, because the same line may also be the group or message line read next.
    result.rowLine = lines[row];
    if (group != kNone)
        result.groupLine = lines[group];
    if (message != kNone)
        result.messageLine = lines[message];
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == row || i == group || i == message)
            continue;
        (i < row ? result.head : result.tail).push_back(std::move(lines[i]));
    }
    return result;
}

} // namespace vendrok::exchange
