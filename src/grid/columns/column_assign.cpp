// Copying one column's settings (and the grid's column defaults) from another.
#include "grid/columns/column_def_values_ex.h"
#include "grid/columns/column_ex.h"
#include "grid/columns/db_grid_columns_ex.h"
#include "grid/core/db_grid_ex.h"

namespace vendrok::grid {

// Alignment, colour, caption and font are copied where the source column has them assigned; the
// others keep this title's state, which TColumnEx::Assign has reset beforehand. The settings after
// them go through the source's getters without a look at the flags.
void TColumnTitleEx::Assign(const TColumnTitleEx& source)
{
    const TColumnEx& from = *source.column_;
    if (from.Assigned(cvTitleAlignment))
        SetAlignment(source.alignment_);
    if (from.Assigned(cvTitleColor))
        SetColor(source.color_);
    if (from.Assigned(cvTitleCaption))
        SetTitleCaption(source.caption_);
    if (from.Assigned(cvTitleFont))
        SetFont(source.Font());
    SetTitleButton(source.TitleButton());
    SetSortMarker(source.SortMarker());
    SetEndEllipsis(source.EndEllipsis());
    SetToolTips(source.ToolTips());
    SetOrientation(source.Orientation());
}

void TColumnEx::Assign(const TColumnEx& source)
{
    // Needed before RestoreDefaults(), which would wipe the very settings about to be read.
    if (&source == this)
        return;
    // The getters of the source look its field up on first use (a cache);
    // nothing of the source's settings changes.
    TColumnEx& s = const_cast<TColumnEx&>(source);
    collection_->BeginUpdate();
    // Settings the source has not assigned are skipped below, so old ones of this column would
    // survive without this reset.
    RestoreDefaults();
    // The name comes before the other settings: when it changes the field of a non-persistent
    // column, SetField() calls RestoreDefaults() and would drop whatever had been copied by then.
    // The field is looked up in this column's own grid.
    SetFieldName(s.fieldName_);
    if (s.Assigned(cvColor))
        SetColor(s.color_);
    if (s.Assigned(cvWidth))
        SetWidth(s.width_);
    if (s.Assigned(cvFont))
        SetFont(s.Font());
    // In a default column of an active grid this setter and SetReadOnly() write to the bound
    // field, not to the column.
    if (s.Assigned(cvAlignment))
        SetAlignment(s.alignment_);
    if (s.Assigned(cvReadOnly))
        SetReadOnly(s.readOnly_);
    if (s.Assigned(cvImeMode))
        SetImeMode(s.imeMode_);
    if (s.Assigned(cvWordWrap))
        SetWordWrap(s.wordWrap_);
    if (s.Assigned(cvLookupDisplayFields))
        SetLookupDisplayFields(s.lookupDisplayFields_);
    if (s.Assigned(cvCheckboxes))
        SetCheckboxes(s.checkboxes_);
    title_->Assign(*s.title_);

    DropDownRows = s.DropDownRows;
    SetButtonStyle(s.buttonStyle_);
    // The lines are copied, so each column keeps a list of its own. Without a source list nothing
    // is left to clear, as RestoreDefaults() has dropped the old one.
    if (s.pickList_)
        PickList() = *s.pickList_;
    PopupMenu = s.PopupMenu;
    SetDesignWidth(s.designWidth_);
    SetAutoFitColWidth(s.autoFitColWidth_);
    // The getter gives the effective value, and the setter marks it as assigned. A true inherited
    // from the source's grid thus becomes this column's own true, even in a grid whose default is
    // false. The same holds for the drop-down, tooltip and edit button switches.
    SetEndEllipsis(s.EndEllipsis());
    DropDownWidth = s.DropDownWidth;
    SetAutoDropDown(s.AutoDropDown());
    SetAlwaysShowEditButton(s.AlwaysShowEditButton());
    // The value the source shows, kept as this column's own.
    wordWrap_ = s.WordWrap();
    setAssigned(cvWordWrap);
    footer_->Assign(*s.footer_);
    if (s.keyList_)
        SetKeyList(*s.keyList_);
    Increment = s.Increment;
    SetToolTips(s.ToolTips());
    footers_->Clear();
    for (int i = 0; i < s.footers_->Count(); ++i)
        footers_->Add().Assign((*s.footers_)[i]);
    Tag = s.Tag;
    SetVisible(s.visible_);
    SetImageList(s.ImageList());
    SetNotInKeyListIndex(s.notInKeyListIndex_);
    // Applied after the width, which each limit corrects if needed: a width of 50 under a minimum
    // of 80 is raised.
    SetMinWidth(s.minWidth_);
    SetMaxWidth(s.maxWidth_);
    SetDblClickNextVal(s.DblClickNextVal());
    SetDropDownSizing(s.DropDownSizing());
    SetDropDownShowTitles(s.DropDownShowTitles());
    OnEditButtonClick = s.OnEditButtonClick;
    OnEditButtonDown = s.OnEditButtonDown;
    SetOnGetCellParams(s.onGetCellParams_);
    OnNotInList = s.OnNotInList;
    OnUpdateData = s.OnUpdateData;
    editButtons_.Clear();
    for (int i = 0; i < s.editButtons_.Count(); ++i)
        editButtons_.Add().Assign(s.editButtons_[i]);
    collection_->EndUpdate();
}

void TColumnTitleDefValuesEx::Assign(const TColumnTitleDefValuesEx& source)
{
    // Values and flags are copied as they are; going through Color() and SetColor() would turn a
    // colour that follows the grid into an assigned one. grid_ stays, so the target keeps serving
    // its own grid.
    color_ = source.color_;
    colorAssigned_ = source.colorAssigned_;
    alignment_ = source.alignment_;
    alignmentAssigned_ = source.alignmentAssigned_;
    endEllipsis_ = source.endEllipsis_;
    orientation_ = source.orientation_;
    TitleButton = source.TitleButton;
    ToolTips = source.ToolTips;
    // Alignment and orientation shape the title row.
    if (grid_)
        grid_->LayoutHasChanged();
}

void TColumnDefValuesEx::Assign(const TColumnDefValuesEx& source)
{
    title_.Assign(source.title_);
    // These two go through setters because they repaint the grid; the plain members after them
    // notify nobody.
    SetAlwaysShowEditButton(source.alwaysShowEditButton_);
    SetEndEllipsis(source.endEllipsis_);
    AutoDropDown = source.AutoDropDown;
    DblClickNextVal = source.DblClickNextVal;
    DropDownShowTitles = source.DropDownShowTitles;
    DropDownSizing = source.DropDownSizing;
    ToolTips = source.ToolTips;
}

} // namespace vendrok::grid
