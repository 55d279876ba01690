#pragma once

#include <QFlags>

namespace vendrok::ui {

// What the grid base lets the user do and what it draws.
enum class GridOption {
    FixedVertLine = 1 << 0,
    FixedHorzLine = 1 << 1,
    VertLine = 1 << 2,
    HorzLine = 1 << 3,
    RangeSelect = 1 << 4,
    DrawFocusSelected = 1 << 5,
    RowSizing = 1 << 6,
    ColSizing = 1 << 7,
    RowMoving = 1 << 8,
    ColMoving = 1 << 9,
    Editing = 1 << 10,
    Tabs = 1 << 11,
    RowSelect = 1 << 12,
    AlwaysShowEditor = 1 << 13,
    ThumbTracking = 1 << 14,
};
Q_DECLARE_FLAGS(GridOptions, GridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(GridOptions)

// The mouse mode the grid is in.
enum class GridState { Normal, Selecting, RowSizing, ColSizing, RowMoving, ColMoving };

// How a cell is being drawn.
enum class GridDrawStateFlag { Selected = 1, Focused = 2, Fixed = 4 };
Q_DECLARE_FLAGS(GridDrawState, GridDrawStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(GridDrawState)

// A scroll request from a scroll bar, in the bar's own terms.
enum class GridScrollAction { LineUp, LineDown, PageUp, PageDown, Top, Bottom, ThumbTrack, ThumbPosition };

struct GridCoord {
    int col = -1;
    int row = -1;
    friend bool operator==(const GridCoord&, const GridCoord&) = default;
};

} // namespace vendrok::ui
