#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vendrok::grid::stream {

struct StoredItem;

// One line "Name = value" of a stored item, or a nested collection
// "Name = <" ... "end>" with its items.
struct StoredProperty {
    int line = 0;
    std::string name;
    std::string value; // the text after " = " when not a collection
    bool collection = false;
    std::vector<StoredItem> items;
};

struct StoredItem {
    int line = 0;
    std::vector<StoredProperty> properties;
};

struct StoredCollection {
    std::vector<StoredItem> items;
    std::string error; // the reason, with the line, when the text is no such collection
};

// Reads "<head> = <" item ... "end>" (or "<head> = <>"), one property a line,
// blank lines and the blanks around a line left out. Only the shape is
// checked here; what the names and values mean is the reader's.
StoredCollection parseCollection(std::string_view text, std::string_view head);

std::string lineError(int line, const std::string& what);

} // namespace vendrok::grid::stream
