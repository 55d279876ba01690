/*
 * Holds the selection of a grid, which is of one kind at a time: records, a rectangle of cells,
 * columns, everything or nothing. The helpers for rows, rectangle and columns keep their own data
 * and share one TDBGridExSelection, whose type says whose data counts. When a helper starts a
 * selection it has the owner clear a different kind and then sets its own type. The grid creates
 * the owner on first use; cell queries go through DataCellSelected, and ClipboardState copies the
 * selection out.
 */
#include "grid/selection/grid_selection.h"

#include "grid/clipboard/db_grid_ex_clipboard.h"
#include "grid/core/active_record_guard.h"
#include "grid/core/db_grid_ex.h"
#include "grid/core/invalid_grid_operation.h"
#include "platform/dataset/data_set.h"

#include <QRegion>

#include <algorithm>

namespace vendrok::grid {

// ---------------------------------------------------------------- rows

int TBookmarkListEx::compare(const platform::Bookmark& a, const platform::Bookmark& b) const
{
    // The data set's own record order decides, and the list is kept sorted by it. Without a data
    // set all bookmarks count as equal.
    platform::DataSet* ds = grid_.DataSet();
    return ds ? ds->compareBookmarks(a, b) : 0;
}

// Throws on a closed link instead of returning an empty bookmark; the two methods for the current
// row pass that on to their callers.
platform::Bookmark TBookmarkListEx::CurrentRow() const
{
    if (!linkActive_ || !grid_.DataSet())
        throw EInvalidGridOperation(kClosedDataSetText);
    return grid_.DataSet()->bookmark();
}

// Binary search in the sorted list. On a miss, index is the place where the bookmark would have to
// be inserted: with records 10, 20 and 30, looking for 25 returns false and index 2.
bool TBookmarkListEx::Find(const platform::Bookmark& bookmark, int& index)
{
    // Repeated questions about one record, such as for the cells of a row, are answered without a
    // search. The remembered place is good only while the list stays the same, so each edit of
    // list_ here is followed by changed().
    if (cacheValid_ && bookmark == cached_ && cacheIndex_ >= 0) {
        index = cacheIndex_;
        return cacheFound_;
    }
    bool found = false;
    int low = 0;
    int high = Count() - 1;
    while (low <= high) {
        const int i = (low + high) / 2;
        const int c = compare(list_[static_cast<std::size_t>(i)], bookmark);
        if (c >= 0) {
            // On a match high falls to i - 1 and low is set to i, which ends the loop with low on
            // the match.
            high = i - 1;
            if (c == 0) {
                found = true;
                low = i;
            }
        } else {
            low = i + 1;
        }
    }
    index = low;
    cached_ = bookmark;
    cacheFound_ = found;
    cacheIndex_ = low;
    cacheValid_ = true;
    return found;
}

bool TBookmarkListEx::CurrentRowSelected()
{
    int index = 0;
    return Find(CurrentRow(), index);
}

void TBookmarkListEx::SetCurrentRowSelected(bool value)
{
    const platform::Bookmark current = CurrentRow();
    int index = 0;
    // Find serves both cases: index is the insertion place when the row is added and its position
    // when it is removed. Returning on an unchanged state also keeps duplicates out.
    if (Find(current, index) == value)
        return;
    if (value)
        list_.insert(list_.begin() + index, current);
    else
        list_.erase(list_.begin() + index);
    changed();
    grid_.InvalidateRowCells(grid_.row());
    if (selection_.SelectionType() != gstRecordBookmarks && !list_.empty()) {
        selection_.Clear(); // another kind: the rows are not touched
        selection_.SetSelectionType(gstRecordBookmarks);
    }
    // Deselecting the last row leaves an empty list, and this call then takes the type back to
    // gstNon.
    selection_.UpdateState();
}

void TBookmarkListEx::Clear()
{
    if (list_.empty())
        return;
    list_.clear();
    changed();
    selection_.UpdateState();
    grid_.invalidateGrid();
}

// Deletes the selected records from the data set, the last one first. A bookmark that can no
// longer be reached is just dropped from the list.
void TBookmarkListEx::Delete()
{
    platform::DataSet* ds = grid_.DataSet();
    if (!ds)
        return;
    ds->disableControls();
    try {
        while (!list_.empty()) {
            if (ds->gotoBookmark(list_.back()))
                ds->deleteRecord();
            list_.pop_back();
            // Called in each round, not once at the end, so that a lookup made during the next
            // deletion does not meet an outdated place.
            changed();
        }
    } catch (...) {
        // Disabling and enabling must pair up on this path too. The record whose deletion threw is
        // still in the list, as are those not yet reached, so they stay selected.
        ds->enableControls();
        selection_.UpdateState();
        throw;
    }
    ds->enableControls();
    selection_.UpdateState();
}

// Bookmarks do not outlive the link state they were taken in, so both opening and closing empty
// the list. UpdateState is called again because Clear returns early when there are no rows.
void TBookmarkListEx::SetLinkActive(bool active)
{
    Clear();
    selection_.UpdateState();
    linkActive_ = active;
}

// ---------------------------------------------------------------- rectangle

void TDBGridExSelectionRect::checkOpen(const char* what) const
{
    // Guards the corner getters and the cell test: bookmarks can be compared only on an open data
    // set. The caller's text becomes the exception message.
    platform::DataSet* ds = grid_.DataSet();
    if (!ds || !ds->active() || !grid_.DataLink().active())
        throw EInvalidGridOperation(what);
}

// The anchor may lie below the shift corner when the selection was extended upwards, so the record
// order decides which of the two is on top.
platform::Bookmark TDBGridExSelectionRect::TopRow() const
{
    checkOpen("Error in TDBGridExSelectionRect.GetTopRow");
    return grid_.DataSet()->compareBookmarks(AnchorBookmark, ShiftBookmark) <= 0 ? AnchorBookmark
                                                                                 : ShiftBookmark;
}

platform::Bookmark TDBGridExSelectionRect::BottomRow() const
{
    checkOpen("Error in TDBGridExSelectionRect.GetBottomRow");
    return grid_.DataSet()->compareBookmarks(AnchorBookmark, ShiftBookmark) <= 0 ? ShiftBookmark
                                                                                 : AnchorBookmark;
}

int TDBGridExSelectionRect::LeftCol() const
{
    checkOpen("Error in TDBGridExSelectionRect.GetLeftCol");
    return std::min(AnchorCol, ShiftCol);
}

int TDBGridExSelectionRect::RightCol() const
{
    checkOpen("Error in TDBGridExSelectionRect.GetRightCol");
    return std::max(AnchorCol, ShiftCol);
}

// Returns the area the rectangle takes up on screen, and an empty one, without throwing, if there
// is no anchor or no active data. Only records in the link's buffer are visited, so parts scrolled
// out of view add nothing.
QRect TDBGridExSelectionRect::screenRect() const
{
    platform::DataSet* ds = grid_.DataSet();
    TGridDataLinkEx& link = grid_.DataLink();
    if (AnchorCol == -1 || !ds || !link.active())
        return {};
    const int left = std::min(AnchorCol, ShiftCol);
    const int right = std::max(AnchorCol, ShiftCol);
    const bool anchorFirst = ds->compareBookmarks(AnchorBookmark, ShiftBookmark) <= 0;
    const platform::Bookmark& top = anchorFirst ? AnchorBookmark : ShiftBookmark;
    const platform::Bookmark& bottom = anchorFirst ? ShiftBookmark : AnchorBookmark;
    QRect area;
    // The loop moves the link's active record to read each row's bookmark, so the guard has to be
    // in place before the first move.
    ActiveRecordGuard guard(link);
    for (int row = 0; row < link.recordCount(); ++row) {
        link.setActiveRecord(row);
        const platform::Bookmark here = ds->bookmark();
        if (ds->compareBookmarks(top, here) > 0 || ds->compareBookmarks(here, bottom) > 0)
            continue;
        for (int col = left; col <= right; ++col)
            area |= grid_.CellRect(grid_.DataToRawColumn(col), grid_.TitleOffset() + row);
    }
    // Widened to the right and below by one grid line, so that the lines at the edge are repainted
    // too. An empty area must stay empty and is not widened.
    const int line = grid_.gridLineWidth();
    return area.isEmpty() ? area : area.adjusted(0, 0, line, line);
}

void TDBGridExSelectionRect::Select(int dataCol, const platform::Bookmark& bookmark, bool extend)
{
    // With gstNon this clears nothing in the rectangle, so an anchor set by a plain single-cell
    // call is still there for the extending call that follows.
    if (selection_.SelectionType() != gstRectangle)
        selection_.Clear();
    // What shows highlighted now: nothing unless this is a rectangle.
    const QRect before = selection_.SelectionType() == gstRectangle ? screenRect() : QRect();
    // Extending moves only the shift corner. The anchor is set anew when there is none yet or a
    // new selection starts.
    if (AnchorCol == -1 || !extend) {
        AnchorCol = dataCol;
        AnchorBookmark = bookmark;
    }
    ShiftCol = dataCol;
    ShiftBookmark = bookmark;
    // A single cell is no selection.
    const bool single = AnchorCol == ShiftCol && AnchorBookmark == ShiftBookmark;
    selection_.SetSelectionType(single ? gstNon : gstRectangle);
    // Only what changed is drawn again: the cells that joined or left.
    grid_.viewport()->update(QRegion(before).xored(QRegion(single ? QRect() : screenRect())));
}

void TDBGridExSelectionRect::Clear()
{
    // An AnchorCol of -1 is the mark for "no rectangle" that screenRect, Select and IsEmpty test.
    AnchorCol = ShiftCol = -1;
    AnchorBookmark = ShiftBookmark = {};
    grid_.invalidateGrid();
}

// Both ends count as inside, for columns and for records. Throws when the data is closed, unlike
// screenRect.
bool TDBGridExSelectionRect::DataCellSelected(int dataCol, const platform::Bookmark& bookmark) const
{
    checkOpen("Error in function TDBGridExSelectionRect.CellSelected");
    const platform::DataSet& ds = *grid_.DataSet();
    return dataCol >= LeftCol() && dataCol <= RightCol() && ds.compareBookmarks(TopRow(), bookmark) <= 0 &&
           ds.compareBookmarks(bookmark, BottomRow()) <= 0;
}

// ---------------------------------------------------------------- columns

bool TDBGridExSelectionCols::Contains(const TColumnEx* column) const
{
    return std::find(begin(), end(), column) != end();
}

void TDBGridExSelectionCols::add(TColumnEx& column)
{
    if (Contains(&column))
        return;
    // Inserting before the first column with a higher index keeps the list in grid order, whatever
    // the order of the clicks: adding column 2 to 1 and 4 puts it between them.
    const auto at = std::find_if(begin(), end(), [&](TColumnEx* c) { return c->Index() > column.Index(); });
    insert(at, &column);
    grid_.invalidateGrid();
}

void TDBGridExSelectionCols::remove(TColumnEx& column)
{
    const auto at = std::find(begin(), end(), &column);
    if (at == end())
        return;
    erase(at);
    grid_.invalidateGrid();
}

void TDBGridExSelectionCols::Clear()
{
    if (!empty())
        grid_.invalidateGrid();
    clear();
    Anchor = ShiftCol = nullptr;
    ShiftSelectedCols.clear();
}

// Without addToSelection the columns chosen so far are dropped. The anchor is set after that,
// because Clear resets it.
void TDBGridExSelectionCols::Select(TColumnEx& column, bool addToSelection)
{
    if (selection_.SelectionType() != gstColumns)
        selection_.Clear();
    if (!addToSelection)
        Clear();
    add(column);
    Anchor = ShiftCol = &column;
    selection_.SetSelectionType(gstColumns);
    ShiftSelectedCols.clear();
}

// The column becomes the anchor even when it was just deselected. A following SelectShift then
// carries that "off" state over its range.
void TDBGridExSelectionCols::InvertSelect(TColumnEx& column)
{
    if (selection_.SelectionType() != gstColumns)
        selection_.Clear();
    if (Contains(&column))
        remove(column);
    else
        add(column);
    Anchor = ShiftCol = &column;
    selection_.SetSelectionType(empty() ? gstNon : gstColumns);
    ShiftSelectedCols.clear();
}

// Moves the end of a range that starts at the anchor and gives the columns in it the anchor's
// state. With the anchor at 2 and the end going from 5 to 3, columns 4 and 5 leave the range and
// get back their earlier state.
void TDBGridExSelectionCols::SelectShift(TColumnEx& column)
{
    if (selection_.SelectionType() != gstColumns)
        selection_.Clear();
    if (!Anchor) {
        Select(column, true);
        return;
    }
    const int anchor = Anchor->Index();
    const int oldEnd = ShiftCol ? ShiftCol->Index() : anchor;
    const int newEnd = column.Index();
    const bool anchorOn = Contains(Anchor);
    // True for an index on the same side of the anchor as end and no farther away. With anchor 2
    // and end 5, index 4 is inside and index 1 is not; if end is the anchor itself, nothing else
    // is inside.
    const auto inRange = [anchor](int i, int end) {
        return (i - anchor) * (end - anchor) >= 0 && std::abs(i - anchor) <= std::abs(end - anchor);
    };
    // Only columns that the extension really changed are recorded. One that already had the
    // anchor's state is not, and so keeps it when the range shrinks.
    const auto recorded = [this](TColumnEx* c) {
        return std::find(ShiftSelectedCols.begin(), ShiftSelectedCols.end(), c) != ShiftSelectedCols.end();
    };
    // The loop has to span the old and the new range together, since a shift across the anchor
    // leaves columns on one side and enters them on the other.
    const int low = std::min({anchor, oldEnd, newEnd});
    const int high = std::max({anchor, oldEnd, newEnd});
    TDBGridColumnsEx& all = grid_.Columns();
    for (int i = low; i <= high; ++i) {
        if (i == anchor || i < 0 || i >= all.Count())
            continue;
        TColumnEx& c = all[i];
        const bool wasIn = inRange(i, oldEnd);
        const bool isIn = inRange(i, newEnd);
        if (isIn && !wasIn) {
            // Entering the range: take the anchor's state.
            if (anchorOn && c.Visible() && !Contains(&c)) {
                add(c);
                ShiftSelectedCols.push_back(&c);
            } else if (!anchorOn && Contains(&c)) {
                remove(c);
                ShiftSelectedCols.push_back(&c);
            }
        } else if (wasIn && !isIn && recorded(&c)) {
            // Leaving it: back to what it was before this extension.
            if (Contains(&c))
                remove(c);
            else
                add(c);
            ShiftSelectedCols.erase(std::find(ShiftSelectedCols.begin(), ShiftSelectedCols.end(), &c));
        }
    }
    ShiftCol = &column;
    selection_.SetSelectionType(empty() ? gstNon : gstColumns);
}

// Brings the list back in line with the grid's columns after some were deleted or moved.
void TDBGridExSelectionCols::Refresh()
{
    TDBGridColumnsEx& all = grid_.Columns();
    // Compares addresses only, because the pointer may belong to a deleted column and must not be
    // followed. For the same reason the erasing has to come before the sort, which calls Index().
    const auto gone = [&](TColumnEx* c) {
        for (int i = 0; i < all.Count(); ++i)
            if (&all[i] == c)
                return false;
        return true;
    };
    std::erase_if(*this, gone);
    // The anchor and the shift end are never left pointing at a column that
    // was deleted.
    std::erase_if(ShiftSelectedCols, gone);
    if (Anchor && gone(Anchor))
        Anchor = nullptr;
    if (ShiftCol && gone(ShiftCol))
        ShiftCol = nullptr;
    std::sort(begin(), end(), [](TColumnEx* a, TColumnEx* b) { return a->Index() < b->Index(); });
    selection_.UpdateState();
}

// ---------------------------------------------------------------- the selection

TDBGridExSelection::TDBGridExSelection(TCustomDBGridEx& grid)
    : grid_(grid), rows_(grid, *this), rect_(grid, *this), columns_(grid, *this)
{
}

// For records the column does not matter. A negative dataCol can still be selected as part of a
// record or of everything, but not of a rectangle or a column.
bool TDBGridExSelection::DataCellSelected(int dataCol, const platform::Bookmark& bookmark)
{
    switch (type_) {
    case gstRecordBookmarks: {
        int index = 0;
        return rows_.Find(bookmark, index);
    }
    case gstRectangle:
        return dataCol >= 0 && rect_.DataCellSelected(dataCol, bookmark);
    case gstColumns:
        return dataCol >= 0 && dataCol < grid_.Columns().Count() &&
               columns_.Contains(&grid_.Columns()[dataCol]);
    case gstAll:
        return true;
    case gstNon:
        break;
    }
    return false;
}

// Looks only at the data of the current kind. A kind can be set while its data is already gone,
// which is what UpdateState looks for in rows and columns.
bool TDBGridExSelection::IsEmpty() const
{
    switch (type_) {
    case gstRecordBookmarks:
        return rows_.Count() == 0;
    case gstRectangle:
        return rect_.AnchorCol == -1;
    case gstColumns:
        return columns_.empty();
    case gstAll:
        return false;
    case gstNon:
        break;
    }
    return true;
}

void TDBGridExSelection::SetSelectionType(TDBGridExSelectionType type)
{
    if (type == type_)
        return;
    // IsEmpty depends on type_, so the old answer must be taken before the type changes.
    const bool wasEmpty = IsEmpty();
    type_ = type;
    // A highlighted current row goes out with the first selected cell and
    // comes back with the last; a rectangle repaints only its own cells.
    if (wasEmpty != IsEmpty() && (grid_.OptionsEx() & dghRowHighlight))
        grid_.InvalidateRowCells(grid_.row());
    // The cell editor is hidden while anything is selected, and comes back by itself only under
    // dgAlwaysShowEditor.
    if (type == gstNon) {
        if (grid_.Options() & dgAlwaysShowEditor)
            grid_.showEditor();
    } else {
        grid_.hideEditor();
    }
}

// The helper is emptied while its type is still set. Clearing rows already resets the type through
// UpdateState; the other kinds rely on the last line.
void TDBGridExSelection::Clear()
{
    switch (type_) {
    case gstRecordBookmarks:
        rows_.Clear();
        break;
    case gstRectangle:
        rect_.Clear();
        break;
    case gstColumns:
        columns_.Clear();
        break;
    case gstAll:
        grid_.invalidateGrid();
        break;
    case gstNon:
        break;
    }
    SetSelectionType(gstNon);
}

// Selecting everything stores no data of its own, so the earlier kind is emptied first and the
// type alone carries the state.
void TDBGridExSelection::SelectAll()
{
    if (type_ == gstAll)
        return;
    Clear();
    SetSelectionType(gstAll);
    grid_.invalidateGrid();
}

// Called after rows or columns have shrunk. Rectangles are not handled here, since their Select
// sets the type itself.
void TDBGridExSelection::UpdateState()
{
    if ((type_ == gstRecordBookmarks && rows_.Count() == 0) || (type_ == gstColumns && columns_.empty())) {
        SetSelectionType(gstNon);
        grid_.invalidateGrid();
    }
}

// The rows are reset whatever the current kind is, then the active kind is cleared. Neither step
// compares bookmarks, so this also works once the data is closed.
void TDBGridExSelection::LinkActive(bool active)
{
    rows_.SetLinkActive(active);
    Clear();
}

} // namespace vendrok::grid

namespace vendrok::grid {

TDBGridExSelection& TCustomDBGridEx::Selection()
{
    if (!selection_) {
        selection_ = std::make_unique<TDBGridExSelection>(*this);
        // The link may have opened before the selection was created, so its state is handed over
        // here; otherwise CurrentRow would throw on open data.
        selection_->Rows().SetLinkActive(dataLink_->active());
        SelectionContains = [this](int dataCol, int dataRow) {
            platform::DataSet* ds = DataSet();
            if (!ds || selection_->SelectionType() == gstNon)
                return false;
            // dataRow counts within the link's buffer. The link has to be moved to that row before
            // bookmark() names its record, and the guard is set up before the move.
            ActiveRecordGuard guard(*dataLink_);
            dataLink_->setActiveRecord(dataRow);
            return selection_->DataCellSelected(dataCol, ds->bookmark());
        };
    }
    return *selection_;
}

} // namespace vendrok::grid

namespace vendrok::grid {

// Selecting nothing is allowed under any options. Other kinds need dgMultiSelect and a place in
// allowedSelections_, and whole-row selection rules out rectangles and columns.
bool TCustomDBGridEx::SelectionKindAllowed(TDBGridExSelectionType kind) const
{
    if (kind == gstNon)
        return true;
    if (!(options_ & dgMultiSelect) || !allowedSelections_.contains(kind))
        return false;
    return !((kind == gstRectangle || kind == gstColumns) && (options_ & dgRowSelect));
}

// Returns a default state when multiple selection is off or no data is active. Otherwise the type
// is copied with the data of that kind only; everything and nothing need no more than the type.
GridClipboardSelection TDBGridExSelection::ClipboardState()
{
    GridClipboardSelection out;
    if (!(grid_.Options() & dgMultiSelect) || !grid_.DataLink().active() || !grid_.DataSet())
        return out;
    out.type = type_;
    switch (type_) {
    case gstRecordBookmarks:
        for (int i = 0; i < rows_.Count(); ++i)
            out.rows.push_back(rows_.Items(i));
        break;
    case gstRectangle:
        out.leftCol = rect_.LeftCol();
        out.rightCol = rect_.RightCol();
        out.topRow = rect_.TopRow();
        out.bottomRow = rect_.BottomRow();
        break;
    case gstColumns:
        // Must come before the loop, which calls Index() on each pointer and would otherwise touch
        // columns that were deleted.
        columns_.Refresh();
        for (TColumnEx* column : columns_)
            out.columns.push_back(column->Index());
        break;
    case gstAll:
    case gstNon:
        break;
    }
    return out;
}

} // namespace vendrok::grid
