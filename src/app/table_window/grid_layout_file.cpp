/*
 * Converts grid columns to and from a flat byte image with fixed offsets. Both directions share
 * the offsets below and the slot helpers, so a changed offset must keep the slots from overlapping
 * and makes existing files read wrongly. Decoding is all or nothing: one bad record rejects the
 * whole input.
 */
#include "app/table_window/grid_layout_file.h"

#include "app/table_window/short_string_slot.h"

namespace vendrok::app {

namespace {

constexpr std::size_t kHeaderSize = 4;
constexpr auto kRecordSize = static_cast<std::size_t>(kGridColumnRecordSize);
constexpr std::size_t kWidth = 4;
// Each text slot is a length byte plus its capacity: 8 + 1 + 32 = 41 starts the title, and 41 + 1
// + 60 = 102 starts the visible flag.
constexpr std::size_t kFieldName = 8;
constexpr std::size_t kTitle = 41;
constexpr std::size_t kVisible = 102;
constexpr std::int32_t kMaxWidth = 32767;

} // namespace

std::string encodeGridLayout(std::span<const GridColumnRecord> columns)
{
    std::string bytes(kHeaderSize + columns.size() * kRecordSize, '\0');
    putInt32(bytes, 0, kGridColumnRecordSize);
    std::size_t at = kHeaderSize;
    for (const GridColumnRecord& column : columns) {
        std::string record(kRecordSize, '\0');
        putInt32(record, kWidth, column.width);
        putShortString(record, kFieldName, GridColumnRecord::kFieldNameCapacity, column.fieldName);
        putShortString(record, kTitle, GridColumnRecord::kTitleCapacity, column.title);
        record[kVisible] = column.visible ? 1 : 0;
        bytes.replace(at, kRecordSize, record);
        at += kRecordSize;
    }
    return bytes;
}

std::optional<std::vector<GridColumnRecord>> decodeGridLayout(std::string_view bytes)
{
    // The size test comes first so that the header can be read. A header alone passes and gives an
    // empty list, which differs from nullopt.
    if (bytes.size() < kHeaderSize || getInt32(bytes, 0) != kGridColumnRecordSize ||
        (bytes.size() - kHeaderSize) % kRecordSize != 0)
        return std::nullopt;
    std::vector<GridColumnRecord> columns;
    for (std::size_t at = kHeaderSize; at < bytes.size(); at += kRecordSize) {
        const std::string_view record = bytes.substr(at, kRecordSize);
        GridColumnRecord column;
        column.width = getInt32(record, kWidth);
        auto fieldName = getShortString(record, kFieldName, GridColumnRecord::kFieldNameCapacity);
        auto title = getShortString(record, kTitle, GridColumnRecord::kTitleCapacity);
        const auto visible = static_cast<std::uint8_t>(record[kVisible]);
        // The texts must be tested before they are dereferenced below.
        if (!fieldName || !title || visible > 1 || column.width < 0 || column.width > kMaxWidth)
            return std::nullopt;
        column.fieldName = std::move(*fieldName);
        column.title = std::move(*title);
        column.visible = visible == 1;
        columns.push_back(std::move(column));
    }
    return columns;
}

} // namespace vendrok::app
