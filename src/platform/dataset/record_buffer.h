#pragma once

#include "platform/dataset/bookmark.h"
#include "platform/dataset/field_value.h"

#include <cstddef>
#include <vector>

namespace vendrok::platform {

// Where a buffered row stands: on a stored record, or a new row not yet posted
// (inserted before the record its bookmark names, or appended at the end),
// or a row standing for the start of an empty data set.
enum class BookmarkFlag { Current, Bof, Eof, Inserted };

// One row of the data set's buffer window. A row on a stored record reads its
// values through the data set (holdsValues false); the row being edited or
// inserted holds its own copy until it is posted or cancelled.
struct RecordBuffer {
    Bookmark bookmark;
    BookmarkFlag flag = BookmarkFlag::Current;
    // The record's position when it was fetched: a hint the data set may use
    // to find the record without a lookup, checked before it is trusted.
    std::size_t hint = 0;
    bool holdsValues = false;
    std::vector<FieldValue> values; // by field slot, only while holdsValues
};

} // namespace vendrok::platform
