#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vendrok::app {

// What a table window keeps of itself between showings in Prm_<name>.dat:
// one record of exactly kSearchParamsSize bytes, little-endian, texts as
// length-prefixed Windows-1251 in fixed slots.
struct SearchParamsRecord {
    static constexpr std::size_t kHistorySlots = 31;
    static constexpr std::size_t kHistoryCapacity = 60;
    static constexpr std::size_t kIdCapacity = 20;
    static constexpr std::size_t kSearchTextCapacity = 200;
    static constexpr std::size_t kSortFieldCapacity = 60;

    enum Focus : std::uint8_t { FocusSearchBox = 0, FocusGrid = 1, FocusTree = 2 };
    enum WindowState : std::uint8_t { Normal = 0, Minimized = 1, Maximized = 2 };

    std::uint8_t focus = FocusSearchBox;
    std::int32_t panelHeight = 0;
    std::vector<std::string> history; // at most kHistorySlots, none empty
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t height = 0;
    std::int32_t width = 0;
    std::uint8_t windowState = Normal;
    std::int32_t searchColumnIndex = 0;
    std::uint8_t hierarchyMode = 0;
    std::string parentId; // of the current record; empty when none
    std::string id;
    std::int32_t style = 0;
    std::uint8_t shortTree = 0;
    std::string searchText;
    std::uint8_t infoLine = 0;
    std::uint8_t sortMarker = 0; // 0 none, 1 up, 2 down
    std::string sortField;
    std::uint8_t treeAvailable = 0;

    friend bool operator==(const SearchParamsRecord&, const SearchParamsRecord&) = default;
};

inline constexpr std::size_t kSearchParamsSize = 2244;

// The record's bytes (exactly kSearchParamsSize; padding and unused slot
// bytes zero; texts longer than their slot cut; more than kHistorySlots
// history entries dropped).
std::string encodeSearchParams(const SearchParamsRecord& record);

// The record, or nothing for bytes that cannot be one: another size, a text
// longer than its slot, a focus, state or sort code out of range, or a window
// size no screen has. Such a file counts as missing, so the window opens at
// its defaults rather than somewhere odd.
std::optional<SearchParamsRecord> decodeSearchParams(std::string_view bytes);

} // namespace vendrok::app
