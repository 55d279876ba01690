#pragma once

#include "platform/dataset/field.h"

#include <string>

namespace vendrok::app {

// The sort marker of a column title: none, up (ascending), down (descending).
enum class SortMarker : std::uint8_t { None = 0, Up = 1, Down = 2 };

// One column of a table window as plain data: what the grid shows and what
// DBG_<name>.dat keeps. The window holds them in grid order; the grid applies
// them and hands back what the operator changed (order, widths, visibility,
// sort markers).
struct TableColumn {
    // The fixed column of the STYLE field.
    static constexpr int kStyleWidth = 25;
    static constexpr int kMinWidth = 5;

    std::string fieldName;
    std::string title;
    int width = 0; // 0: the grid fits it
    int minWidth = kMinWidth;
    int maxWidth = 0; // 0: no limit
    bool visible = true;
    platform::Alignment alignment = platform::Alignment::Left;
    bool titleButton = true; // a click on the title sorts
    SortMarker sortMarker = SortMarker::None;
    // A cell or title cut off by its column shows its whole text in a
    // tooltip; every column of the windows has both on.
    bool toolTips = true;
    bool titleToolTips = true;
    // Key list of the STYLE column ("0"), which the grid uses to draw its images.
    std::string keyList;

    bool isStyle() const { return fieldName == "STYLE"; }
    // The STYLE column's fixed size and key list.
    void SetStyleColumn()
    {
        width = minWidth = maxWidth = kStyleWidth;
        keyList.assign(1, '0');
    }
};

} // namespace vendrok::app
