#pragma once

#include "grid/columns/columns_ex_list.h"
#include "grid/selection/selection_type.h"
#include "platform/dataset/bookmark.h"

#include <QRect>

#include <vector>

namespace vendrok::grid {

class TCustomDBGridEx;
class TDBGridExSelection;
struct GridClipboardSelection;

inline constexpr const char* kClosedDataSetText = "Cannot perform this operation on a closed dataset";

// The selected rows: bookmarks kept in the data set's order, so that the
// question "is this record selected" is a binary search; the last answer is
// kept, since a row is asked about once per cell while it is drawn.
class TBookmarkListEx {
public:
    TBookmarkListEx(TCustomDBGridEx& grid, TDBGridExSelection& selection) : grid_(grid), selection_(selection)
    {
    }

    int Count() const { return static_cast<int>(list_.size()); }
    const platform::Bookmark& Items(int index) const { return list_[static_cast<std::size_t>(index)]; }
    // The current record's bookmark; throws on a closed link.
    platform::Bookmark CurrentRow() const;
    bool CurrentRowSelected();
    void SetCurrentRowSelected(bool value);
    // Whether the bookmark is listed, and its index or where it belongs.
    bool Find(const platform::Bookmark& bookmark, int& index);
    void Clear();
    // Deletes the selected records, last first; stops at the first record the
    // data set refuses, keeping the entries not yet done.
    void Delete();
    void SetLinkActive(bool active);
    bool LinkActive() const { return linkActive_; }

private:
    int compare(const platform::Bookmark& a, const platform::Bookmark& b) const;
    void changed() { cacheValid_ = false; }

    TCustomDBGridEx& grid_;
    TDBGridExSelection& selection_;
    std::vector<platform::Bookmark> list_;
    bool linkActive_ = false;
    platform::Bookmark cached_;
    bool cacheFound_ = false;
    int cacheIndex_ = -1;
    bool cacheValid_ = false;
};

// A rectangle of cells between two corners (data column and record).
class TDBGridExSelectionRect {
public:
    TDBGridExSelectionRect(TCustomDBGridEx& grid, TDBGridExSelection& selection)
        : grid_(grid), selection_(selection)
    {
    }

    int AnchorCol = -1;
    platform::Bookmark AnchorBookmark;
    int ShiftCol = -1;
    platform::Bookmark ShiftBookmark;

    void Select(int dataCol, const platform::Bookmark& bookmark, bool extend);
    void Clear();
    bool DataCellSelected(int dataCol, const platform::Bookmark& bookmark) const;
    platform::Bookmark TopRow() const;
    platform::Bookmark BottomRow() const;
    int LeftCol() const;
    int RightCol() const;

private:
    void checkOpen(const char* what) const;
    // The cells shown of the rectangle, in viewport coordinates (a single
    // cell too), their lines included; empty without corners or records.
    QRect screenRect() const;

    TCustomDBGridEx& grid_;
    TDBGridExSelection& selection_;
};

// Selected columns, in column order, with the anchor and the last shift end.
class TDBGridExSelectionCols : public TColumnsExList {
public:
    TDBGridExSelectionCols(TCustomDBGridEx& grid, TDBGridExSelection& selection)
        : grid_(grid), selection_(selection)
    {
    }

    TColumnEx* Anchor = nullptr;
    TColumnEx* ShiftCol = nullptr;
    TColumnsExList ShiftSelectedCols;

    bool Contains(const TColumnEx* column) const;
    void Clear();
    void Select(TColumnEx& column, bool addToSelection);
    void InvertSelect(TColumnEx& column);
    void SelectShift(TColumnEx& column);
    // After a layout rebuild: drops columns that are gone, sorts the rest.
    void Refresh();

private:
    void add(TColumnEx& column);
    void remove(TColumnEx& column);

    TCustomDBGridEx& grid_;
    TDBGridExSelection& selection_;
};

// The grid's one selection: rows, a rectangle, columns or everything.
class TDBGridExSelection {
public:
    explicit TDBGridExSelection(TCustomDBGridEx& grid);

    TDBGridExSelectionType SelectionType() const { return type_; }
    void SetSelectionType(TDBGridExSelectionType type);
    TBookmarkListEx& Rows() { return rows_; }
    TDBGridExSelectionRect& Rect() { return rect_; }
    TDBGridExSelectionCols& Columns() { return columns_; }

    bool DataCellSelected(int dataCol, const platform::Bookmark& bookmark);
    // Whether nothing is selected: no rows, no columns, no rectangle and
    // not everything.
    bool IsEmpty() const;
    void Clear();
    void SelectAll();
    void UpdateState();
    void LinkActive(bool active);
    // What a copy, cut or delete takes: nothing without dgMultiSelect or an
    // open data set.
    GridClipboardSelection ClipboardState();

private:
    TCustomDBGridEx& grid_;
    TDBGridExSelectionType type_ = gstNon;
    TBookmarkListEx rows_;
    TDBGridExSelectionRect rect_;
    TDBGridExSelectionCols columns_;
};

} // namespace vendrok::grid
