/*
 * Keeps a column title's look and its part in the grid's sorting. An inheritable value counts only
 * while its flag on the column is set; otherwise the getter falls back to the grid's column
 * defaults, or to a constant when there is no grid, while the caption falls back to the field.
 * Setters store the value and raise the flag, and most then report the change. Sorting state is
 * spread over the marker and index of each title and the grid's list of marked columns, so a
 * change to one has to be carried into the others, except while the grid loads.
 */
#include "grid/columns/column_ex.h"

#include "grid/core/db_grid_ex.h"
#include "platform/dataset/field.h"

#include <algorithm>

namespace vendrok::grid {

TColumnTitleEx::TColumnTitleEx(TColumnEx& column) : column_(&column), font_(fontOwner()) {}

// Gives the font three callbacks: whether the title has its own font, how to fill in the inherited
// one, and what to do once the font is changed. They capture this, so a title must stay at its
// address for as long as its font lives.
InheritedFont::Owner TColumnTitleEx::fontOwner()
{
    return {[this] { return column_->Assigned(cvTitleFont); },
            // The grid's title font, or without a grid the column's font.
            [this](ui::Font& font) {
                if (const TCustomDBGridEx* g = column_->Grid()) {
                    font.setQFont(g->TitleFont());
                    // A QFont carries no colour, so the colour is set separately.
                    font.setColor(ui::clDefault);
                } else {
                    font.Assign(column_->Font());
                }
            },
            [this] {
                column_->setAssigned(cvTitleFont);
                column_->Changed();
            }};
}

std::string TColumnTitleEx::Caption() const
{
    if (column_->Assigned(cvTitleCaption))
        return caption_;
    if (platform::Field* f = column_->Field())
        return f->displayName();
    return column_->FieldName();
}

void TColumnTitleEx::SetTitleCaption(const std::string& caption)
{
    // Here the caption lives in the field's display label. Neither caption_ nor the flag is
    // touched, so an unassigned title finds the new text through the field in Caption().
    if (column_->isDefaultColumnOfActiveGrid()) {
        column_->Field()->setDisplayLabel(caption);
        return;
    }
    // The flag has to be tested too. With caption_ empty and the flag clear, setting an empty
    // caption is a real change: the title turns blank instead of showing the field's name.
    if (column_->Assigned(cvTitleCaption) && caption == caption_)
        return;
    caption_ = caption;
    column_->setAssigned(cvTitleCaption);
    column_->Changed();
}

ui::Color TColumnTitleEx::Color() const
{
    if (column_->Assigned(cvTitleColor))
        return color_;
    if (TCustomDBGridEx* g = column_->Grid())
        return g->ColumnDefValues().Title().Color();
    return ui::clBtnFace;
}

void TColumnTitleEx::SetColor(ui::Color color)
{
    if (column_->Assigned(cvTitleColor) && color == color_)
        return;
    color_ = color;
    column_->setAssigned(cvTitleColor);
    column_->Changed();
}

ui::TAlignment TColumnTitleEx::Alignment() const
{
    if (column_->Assigned(cvTitleAlignment))
        return alignment_;
    if (TCustomDBGridEx* g = column_->Grid())
        return g->ColumnDefValues().Title().Alignment();
    return ui::taLeftJustify;
}

void TColumnTitleEx::SetAlignment(ui::TAlignment alignment)
{
    if (column_->Assigned(cvTitleAlignment) && alignment == alignment_)
        return;
    alignment_ = alignment;
    column_->setAssigned(cvTitleAlignment);
    column_->Changed();
}

bool TColumnTitleEx::EndEllipsis() const
{
    if (column_->Assigned(cvTitleEndEllipsis))
        return endEllipsis_;
    TCustomDBGridEx* g = column_->Grid();
    return g && g->ColumnDefValues().Title().EndEllipsis();
}

void TColumnTitleEx::SetEndEllipsis(bool value)
{
    if (column_->Assigned(cvTitleEndEllipsis) && value == endEllipsis_)
        return;
    endEllipsis_ = value;
    column_->setAssigned(cvTitleEndEllipsis);
    column_->Changed();
}

bool TColumnTitleEx::ToolTips() const
{
    if (column_->Assigned(cvTitleToolTips))
        return toolTips_;
    TCustomDBGridEx* g = column_->Grid();
    return g && g->ColumnDefValues().Title().ToolTips;
}

void TColumnTitleEx::SetToolTips(bool value)
{
    // This setter raises the flag but, unlike its neighbours, calls no Changed().
    toolTips_ = value;
    column_->setAssigned(cvTitleToolTips);
}

bool TColumnTitleEx::TitleButton() const
{
    if (column_->Assigned(cvTitleButton))
        return titleButton_;
    TCustomDBGridEx* g = column_->Grid();
    return g && g->ColumnDefValues().Title().TitleButton;
}

void TColumnTitleEx::SetTitleButton(bool value)
{
    if (column_->Assigned(cvTitleButton) && value == titleButton_)
        return;
    titleButton_ = value;
    column_->setAssigned(cvTitleButton);
    column_->Changed();
}

TTextOrientationEx TColumnTitleEx::Orientation() const
{
    if (column_->Assigned(cvTitleOrientation))
        return orientation_;
    TCustomDBGridEx* g = column_->Grid();
    return g ? g->ColumnDefValues().Title().Orientation() : tohHorizontal;
}

void TColumnTitleEx::SetOrientation(TTextOrientationEx value)
{
    if (column_->Assigned(cvTitleOrientation) && value == orientation_)
        return;
    orientation_ = value;
    column_->setAssigned(cvTitleOrientation);
    column_->Changed();
}

void TColumnTitleEx::SetImageIndex(int index)
{
    if (index == imageIndex_)
        return;
    // The image has no inherited value and so no flag; the grid is told that its layout, not just
    // its picture, has changed.
    imageIndex_ = index;
    if (TCustomDBGridEx* g = column_->Grid())
        g->LayoutHasChanged();
}

void TColumnTitleEx::SetSortMarker(TSortMarkerEx marker)
{
    if (marker == sortMarker_)
        return;
    TCustomDBGridEx* g = column_->Grid();
    sortMarker_ = marker;
    // A stored layout's markers are sorted out once it is loaded.
    if (!g || g->Loading())
        return;
    TColumnsExList& list = g->SortMarkedColumnList();
    if (!(g->OptionsEx() & dghMultiSortMarking)) {
        if (marker != smNoneEx) {
            // The loop runs over a copy, because each nested call erases its column from the very
            // list being walked.
            for (TColumnEx* other : TColumnsExList(list))
                if (other != column_)
                    other->Title().SetSortMarker(smNoneEx);
            sortIndex_ = 1;
            list.assign(1, column_);
        } else {
            sortIndex_ = 0;
            std::erase(list, column_);
        }
    } else if (marker != smNoneEx) {
        // A column that already has a number keeps it when its marker merely turns from up to
        // down.
        if (sortIndex_ == 0) {
            // This column's own index is still 0 and is not counted, so with two columns marked it
            // becomes number 3.
            int marked = 0;
            for (int i = 0; i < g->Columns().Count(); ++i)
                if (g->Columns()[i].Title().SortIndex() != 0)
                    ++marked;
            sortIndex_ = marked + 1;
            list.push_back(column_);
        }
    } else {
        // Closes the gap the column leaves: of 1, 2 and 3, removing 2 turns 3 into 2. The old
        // index is needed for the comparison, so it is cleared after the loop.
        for (int i = 0; i < g->Columns().Count(); ++i) {
            TColumnTitleEx& t = g->Columns()[i].Title();
            if (t.sortIndex_ > sortIndex_ && sortIndex_ != 0)
                --t.sortIndex_;
        }
        std::erase(list, column_);
        sortIndex_ = 0;
    }
    g->invalidateGrid();
}

void TColumnTitleEx::SetSortIndex(int index)
{
    index = std::max(0, index);
    if (index == sortIndex_)
        return;
    TCustomDBGridEx* g = column_->Grid();
    // While loading, the number is taken as stored, without looking at the other columns.
    if (g && g->Loading()) {
        sortIndex_ = index;
        return;
    }
    if (!g || sortMarker_ == smNoneEx)
        return;
    for (int i = 0; i < g->Columns().Count(); ++i) {
        TColumnEx& other = g->Columns()[i];
        // A number is obtained by trading with its holder, so none is doubled: with A at 1 and B
        // at 2, giving B 1 moves A to 2. Asking for 5 when nobody holds it changes nothing.
        if (&other != column_ && other.Title().sortIndex_ == index) {
            other.Title().sortIndex_ = sortIndex_;
            sortIndex_ = index;
            TColumnsExList& list = g->SortMarkedColumnList();
            // The list follows the numbering, so the two entries trade places as well.
            const auto a = std::find(list.begin(), list.end(), column_);
            const auto b = std::find(list.begin(), list.end(), &other);
            if (a != list.end() && b != list.end())
                std::iter_swap(a, b);
            g->invalidateGrid();
            return;
        }
    }
}

void TColumnTitleEx::CycleSortMarker(bool keepOthers)
{
    TCustomDBGridEx* g = column_->Grid();
    // Clearing the others first also renumbers this column under multiple marking: at number 2, it
    // moves to 1 once the first is cleared. The copy again guards the loop against the erasing.
    if (!keepOthers && g) {
        for (TColumnEx* other : TColumnsExList(g->SortMarkedColumnList()))
            if (other != column_)
                other->Title().SetSortMarker(smNoneEx);
    }
    switch (sortMarker_) {
    case smNoneEx:
        SetSortMarker(smUpEx);
        break;
    case smUpEx:
        SetSortMarker(smDownEx);
        break;
    case smDownEx:
        // Alone, a column goes back to up and stays sorted; alongside others, the third step takes
        // it out of the sorting.
        SetSortMarker(keepOthers ? smNoneEx : smUpEx);
        break;
    }
}

int TColumnTitleEx::SortMarkerWidth() const
{
    if (sortIndex_ == 0)
        return 0;
    TCustomDBGridEx* g = column_->Grid();
    const int numberWidth = g ? g->SortMarkerTextWidth(sortIndex_) : 0;
    int width = 16;
    if (g && g->SortMarkedColumnList().size() >= 2)
        width += numberWidth;
    const int room = column_->Width() - 4;
    // Narrow titles give up space in two steps. With two columns marked, a number 8 wide and a
    // column width of 20, room is 16 and 16 + 8 = 24 shrinks to 10. At a column width of 12, room
    // is 8, so 10 is still too wide and loses 8 + 2, leaving 0.
    if (width > room)
        width -= 14;
    if (width > room)
        width -= numberWidth + 2;
    return width;
}

void TColumnTitleEx::RestoreDefaults()
{
    // Clearing the flags is enough to bring the inherited values back, as the getters then ignore
    // the stored ones. Hint, image and sorting are left alone.
    for (TColumnAssignedFlag f : {cvTitleColor, cvTitleCaption, cvTitleAlignment, cvTitleFont, cvTitleButton,
                                  cvTitleEndEllipsis, cvTitleToolTips, cvTitleOrientation})
        column_->setAssigned(f, false);
    caption_.clear();
}

} // namespace vendrok::grid
