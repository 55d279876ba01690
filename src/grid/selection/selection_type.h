#pragma once

#include <initializer_list>

namespace vendrok::grid {

// What a grid's selection holds: the clipboard and the selection model both
// speak of it.
enum TDBGridExSelectionType { gstNon, gstRecordBookmarks, gstRectangle, gstColumns, gstAll };

// The kinds of selection a grid lets the user make.
class TDBGridExAllowedSelections {
public:
    constexpr TDBGridExAllowedSelections() = default;
    constexpr TDBGridExAllowedSelections(std::initializer_list<TDBGridExSelectionType> kinds)
    {
        for (TDBGridExSelectionType kind : kinds)
            bits_ |= bitOf(kind);
    }
    constexpr bool contains(TDBGridExSelectionType kind) const { return (bits_ & bitOf(kind)) != 0; }
    friend constexpr bool operator==(TDBGridExAllowedSelections, TDBGridExAllowedSelections) = default;

private:
    static constexpr unsigned bitOf(TDBGridExSelectionType kind) { return 1u << static_cast<unsigned>(kind); }
    unsigned bits_ = 0;
};

} // namespace vendrok::grid
