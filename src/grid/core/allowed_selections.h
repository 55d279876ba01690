#pragma once

#include "grid/selection/selection_type.h"

#include <initializer_list>

namespace vendrok::grid {

// The selection kinds a grid lets the user make. "None" is always allowed.
class TDBGridExAllowedSelections {
public:
    TDBGridExAllowedSelections(std::initializer_list<TDBGridExSelectionType> kinds)
    {
        for (TDBGridExSelectionType k : kinds)
            bits_ |= 1u << k;
    }
    bool contains(TDBGridExSelectionType kind) const { return kind == gstNon || (bits_ & (1u << kind)); }
    friend bool operator==(const TDBGridExAllowedSelections&, const TDBGridExAllowedSelections&) = default;

private:
    unsigned bits_ = 0;
};

} // namespace vendrok::grid
