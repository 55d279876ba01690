/*
 * Maps a scroll bar property onto the grid's vertical or horizontal setting, as kind_ selects;
 * only tracking_ is held here.
 */
#include "grid/core/db_grid_ex_scroll_bar.h"

#include "grid/core/db_grid_ex.h"

#include <QScrollBar>

namespace vendrok::grid {

bool TDBGridExScrollBar::Visible() const
{
    return kind_ == sbVertical ? grid_.VertScrollBarVisible() : grid_.HorzScrollBarVisible();
}

void TDBGridExScrollBar::SetVisible(bool value)
{
    if (kind_ == sbVertical)
        grid_.SetVertScrollBarVisible(value);
    else
        grid_.SetHorzScrollBarVisible(value);
}

void TDBGridExScrollBar::Assign(const TDBGridExScrollBar& other)
{
    SetVisible(other.Visible());
    tracking_ = other.tracking_;
}

bool TDBGridExScrollBar::IsShowing() const
{
    if (!Visible())
        return false;
    const QScrollBar* bar = kind_ == sbVertical ? grid_.verticalScrollBar() : grid_.horizontalScrollBar();
    // Asked relative to the grid, so a hidden grid or window does not by itself turn the answer to
    // false.
    return bar->isVisibleTo(&grid_);
}

} // namespace vendrok::grid
