#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vendrok::app {

// One grid column as DBG_<name>.dat keeps it.
struct GridColumnRecord {
    static constexpr std::size_t kFieldNameCapacity = 32;
    static constexpr std::size_t kTitleCapacity = 60;

    std::int32_t width = 0;
    std::string fieldName;
    std::string title;
    bool visible = true;

    friend bool operator==(const GridColumnRecord&, const GridColumnRecord&) = default;
};

// The record size, which the file also begins with.
inline constexpr std::int32_t kGridColumnRecordSize = 104;

// The file's bytes: the 4-byte record size, then one 104-byte record per
// column in grid order (reserved and padding bytes zero).
std::string encodeGridLayout(std::span<const GridColumnRecord> columns);

// The columns, or nothing for bytes that are not such a file: another header,
// a length that is not a whole number of records (a truncated file), a text
// longer than its slot, a visible flag other than 0 or 1, or a width no
// screen has.
std::optional<std::vector<GridColumnRecord>> decodeGridLayout(std::string_view bytes);

} // namespace vendrok::app
