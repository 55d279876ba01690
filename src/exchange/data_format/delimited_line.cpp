/*
 * Cuts a line into views of its fields in one pass from left to right.
 */
#include "exchange/data_format/delimited_line.h"

namespace vendrok::exchange {

void DelimitedLine::assign(std::string_view line, std::string_view separator)
{
    fields_.clear();
    // An empty separator would be found at start each time without moving on, filling the list
    // with empty fields.
    if (separator.empty()) {
        fields_.push_back(line);
        return;
    }
    std::size_t start = 0;
    // After kMaxFields fields the rest of the line is dropped, not joined to the last one.
    while (fields_.size() < kMaxFields) {
        const std::size_t at = line.find(separator, start);
        if (at == std::string_view::npos) {
            fields_.push_back(line.substr(start));
            return;
        }
        fields_.push_back(line.substr(start, at - start));
        start = at + separator.size();
    }
}

} // namespace vendrok::exchange
