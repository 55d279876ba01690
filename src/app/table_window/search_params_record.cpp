/*
 * Maps a window's saved state to and from a byte image of fixed size, using one table of offsets
 * for both directions. Encoding writes fields into a zeroed buffer and does not check their
 * ranges. Decoding reads them back, then tests texts, codes and geometry, and returns a record
 * only if all of those tests pass. An encoded record is therefore not certain to decode: a default
 * one has width and height 0, which are refused.
 */
#include "app/table_window/search_params_record.h"

#include "app/table_window/short_string_slot.h"

namespace vendrok::app {

namespace {

// Offsets of the record's fields.
constexpr std::size_t kFocus = 0;
constexpr std::size_t kPanelHeight = 4;
constexpr std::size_t kHistory = 12;
// A slot is one length byte plus 60 text bytes, 61 in all. The 31 slots end at 12 + 31 * 61 =
// 1903, and one padding byte puts the next integer at 1904.
constexpr std::size_t kHistorySlotSize = SearchParamsRecord::kHistoryCapacity + 1;
constexpr std::size_t kLeft = 1904;
constexpr std::size_t kTop = 1908;
constexpr std::size_t kHeight = 1912;
constexpr std::size_t kWidth = 1916;
constexpr std::size_t kWindowState = 1920;
constexpr std::size_t kSearchColumn = 1924;
constexpr std::size_t kHierarchy = 1928;
// The two identifiers take 21 bytes each: 1929 + 21 = 1950, then 1950 + 21 = 1971, with a padding
// byte before the style at 1972.
constexpr std::size_t kParentId = 1929;
constexpr std::size_t kId = 1950;
constexpr std::size_t kStyle = 1972;
constexpr std::size_t kShortTree = 1976;
constexpr std::size_t kSearchText = 1977;
constexpr std::size_t kInfoLine = 2178;
constexpr std::size_t kSortMarker = 2179;
constexpr std::size_t kSortField = 2180;
constexpr std::size_t kTreeAvailable = 2241;

static_assert(kHistory + SearchParamsRecord::kHistorySlots * kHistorySlotSize == 1903);

// Window sizes and positions a screen can have; anything else is garbage.
constexpr std::int32_t kMaxExtent = 32767;

// Left and top may be negative, as on a screen to the left of or above the main one. Width and
// height must be at least 1, while a panel height of 0 is accepted.
bool plausibleGeometry(const SearchParamsRecord& r)
{
    const auto within = [](std::int32_t v, std::int32_t lo, std::int32_t hi) { return v >= lo && v <= hi; };
    return within(r.width, 1, kMaxExtent) && within(r.height, 1, kMaxExtent) &&
           within(r.left, -kMaxExtent, kMaxExtent) && within(r.top, -kMaxExtent, kMaxExtent) &&
           within(r.panelHeight, 0, kMaxExtent);
}

// The cast keeps bytes above 127 positive where char is signed: 0xC8 reads as 200, not -56.
std::uint8_t byteAt(std::string_view bytes, std::size_t offset)
{
    return static_cast<std::uint8_t>(bytes[offset]);
}

} // namespace

std::string encodeSearchParams(const SearchParamsRecord& record)
{
    // The zero fill also sets the padding and leaves unused history slots empty, which is how
    // decoding finds the end of the list.
    std::string bytes(kSearchParamsSize, '\0');
    bytes[kFocus] = static_cast<char>(record.focus);
    putInt32(bytes, kPanelHeight, record.panelHeight);
    // An empty entry here would end the list when read back, losing the entries after it, so
    // callers must keep empty ones out.
    for (std::size_t i = 0; i < record.history.size() && i < SearchParamsRecord::kHistorySlots; ++i)
        putShortString(bytes, kHistory + i * kHistorySlotSize, SearchParamsRecord::kHistoryCapacity,
                       record.history[i]);
    putInt32(bytes, kLeft, record.left);
    putInt32(bytes, kTop, record.top);
    putInt32(bytes, kHeight, record.height);
    putInt32(bytes, kWidth, record.width);
    bytes[kWindowState] = static_cast<char>(record.windowState);
    putInt32(bytes, kSearchColumn, record.searchColumnIndex);
    bytes[kHierarchy] = static_cast<char>(record.hierarchyMode);
    putShortString(bytes, kParentId, SearchParamsRecord::kIdCapacity, record.parentId);
    putShortString(bytes, kId, SearchParamsRecord::kIdCapacity, record.id);
    putInt32(bytes, kStyle, record.style);
    bytes[kShortTree] = static_cast<char>(record.shortTree);
    putShortString(bytes, kSearchText, SearchParamsRecord::kSearchTextCapacity, record.searchText);
    bytes[kInfoLine] = static_cast<char>(record.infoLine);
    bytes[kSortMarker] = static_cast<char>(record.sortMarker);
    putShortString(bytes, kSortField, SearchParamsRecord::kSortFieldCapacity, record.sortField);
    bytes[kTreeAvailable] = static_cast<char>(record.treeAvailable);
    return bytes;
}

std::optional<SearchParamsRecord> decodeSearchParams(std::string_view bytes)
{
    // The exact size is what makes the fixed offsets below valid to read without further bounds
    // tests.
    if (bytes.size() != kSearchParamsSize)
        return std::nullopt;
    SearchParamsRecord r;
    r.focus = byteAt(bytes, kFocus);
    r.panelHeight = getInt32(bytes, kPanelHeight);
    for (std::size_t i = 0; i < SearchParamsRecord::kHistorySlots; ++i) {
        auto entry =
            getShortString(bytes, kHistory + i * kHistorySlotSize, SearchParamsRecord::kHistoryCapacity);
        // A bad slot rejects the whole record, but slots after the first empty one are not looked
        // at.
        if (!entry)
            return std::nullopt;
        if (entry->empty())
            break; // an empty slot ends the list
        r.history.push_back(std::move(*entry));
    }
    r.left = getInt32(bytes, kLeft);
    r.top = getInt32(bytes, kTop);
    r.height = getInt32(bytes, kHeight);
    r.width = getInt32(bytes, kWidth);
    r.windowState = byteAt(bytes, kWindowState);
    r.searchColumnIndex = getInt32(bytes, kSearchColumn);
    r.hierarchyMode = byteAt(bytes, kHierarchy);
    auto parentId = getShortString(bytes, kParentId, SearchParamsRecord::kIdCapacity);
    auto id = getShortString(bytes, kId, SearchParamsRecord::kIdCapacity);
    r.style = getInt32(bytes, kStyle);
    r.shortTree = byteAt(bytes, kShortTree);
    auto searchText = getShortString(bytes, kSearchText, SearchParamsRecord::kSearchTextCapacity);
    r.infoLine = byteAt(bytes, kInfoLine);
    r.sortMarker = byteAt(bytes, kSortMarker);
    auto sortField = getShortString(bytes, kSortField, SearchParamsRecord::kSortFieldCapacity);
    r.treeAvailable = byteAt(bytes, kTreeAvailable);
    // Must stay ahead of the moves below, which dereference all four texts.
    if (!parentId || !id || !searchText || !sortField)
        return std::nullopt;
    r.parentId = std::move(*parentId);
    r.id = std::move(*id);
    r.searchText = std::move(*searchText);
    r.sortField = std::move(*sortField);
    // Only these codes and the geometry are range checked. The search column index, style,
    // hierarchy mode and the remaining flag bytes are returned as stored, so a caller must check
    // an index against its own columns before using it.
    if (r.focus > SearchParamsRecord::FocusTree || r.windowState > SearchParamsRecord::Maximized ||
        r.sortMarker > 2 || !plausibleGeometry(r))
        return std::nullopt;
    return r;
}

} // namespace vendrok::app
