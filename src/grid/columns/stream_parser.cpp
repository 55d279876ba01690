/*
 * Turns the text of a stored collection into nested items and properties and leaves the meaning of
 * names and values to others. parseCollection checks the head line, then a parser walks the text
 * one trimmed line at a time, with items() and item() calling each other for nested collections.
 * The first failure stops the parse, since each level returns false at once. The error then
 * carries the line number, and the items read so far are dropped.
 */
#include "grid/columns/stream_parser.h"

#include "platform/text_utils.h"

namespace vendrok::grid::stream {

namespace {

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    // The next line that is not blank; false at the end of the text.
    bool next(std::string_view& line)
    {
        // The test lets from_ equal the size once more, so text ending in a newline counts a last
        // blank line: for "a\n" from_ goes 0, 2, 3 and number_ ends at 2.
        while (from_ <= text_.size()) {
            std::size_t to = text_.find('\n', from_);
            if (to == std::string_view::npos)
                to = text_.size();
            line = platform::trimView(text_.substr(from_, to - from_));
            from_ = to + 1;
            ++number_;
            if (!line.empty())
                return true;
        }
        return false;
    }

    int number() const { return number_; }

    // The items after a line "Name = <", up to the ">" or "end>" closing them.
    bool items(std::vector<StoredItem>& out)
    {
        std::string_view line;
        for (;;) {
            if (!next(line))
                return unfinished();
            if (line == ">")
                return true;
            if (line != "item")
                return fail(number_, "ожидалось \"item\"");
            // The item is filled in place. Nested collections grow their own vectors, so the
            // reference stays valid while item() runs.
            out.push_back({number_, {}});
            bool closed = false;
            if (!item(out.back(), closed))
                return false;
            // "end>" ends both the last item and the collection, so no separate ">" line follows.
            if (closed)
                return true;
        }
    }

    bool fail(int line, const std::string& what)
    {
        error = lineError(line, what);
        return false;
    }

    std::string error;

private:
    bool unfinished() { return fail(number_, "поток столбцов не закончен"); }

    // The properties after "item", up to "end" (closed: "end>").
    bool item(StoredItem& out, bool& closed)
    {
        std::string_view line;
        for (;;) {
            if (!next(line))
                return unfinished();
            if (line == "end" || line == "end>") {
                closed = line == "end>";
                return true;
            }
            StoredProperty property;
            property.line = number_;
            // The first " = " splits the line, so Caption = 'a = b' keeps 'a = b' as its value.
            // Without one the whole line is the name and the value is empty.
            const std::size_t eq = line.find(" = ");
            property.name = std::string(eq == std::string_view::npos ? line : line.substr(0, eq));
            const std::string_view value =
                eq == std::string_view::npos ? std::string_view() : line.substr(eq + 3);
            if (value == "<" || value == "<>") {
                property.collection = true;
                if (value == "<" && !items(property.items))
                    return false;
            } else {
                property.value = std::string(value);
            }
            out.properties.push_back(std::move(property));
        }
    }

    std::string_view text_;
    std::size_t from_ = 0;
    int number_ = 0;
};

} // namespace

std::string lineError(int line, const std::string& what)
{
    return "Строка " + std::to_string(line) + ": " + what;
}

StoredCollection parseCollection(std::string_view text, std::string_view head)
{
    StoredCollection out;
    Parser parser(text);
    const std::string open = std::string(head) + " = <";
    std::string_view line;
    if (!parser.next(line) || (line != open && line != open + ">")) {
        parser.fail(parser.number(), "ожидалось \"" + open + "\"");
    } else if (line == open && parser.items(out.items)) {
        if (parser.next(line))
            parser.fail(parser.number(), "лишний текст после столбцов");
    } else if (line == open + ">" && parser.next(line)) {
        parser.fail(parser.number(), "лишний текст после столбцов");
    }
    out.error = parser.error;
    if (!out.error.empty())
        out.items.clear();
    return out;
}

} // namespace vendrok::grid::stream
