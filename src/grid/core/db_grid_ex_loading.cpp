// Setting a grid up in one go: between BeginLoading and Loaded the grid only
// stores what it is given (no layout, no sums), then settles once.
#include "grid/core/db_grid_ex.h"

namespace vendrok::grid {

void TCustomDBGridEx::BeginLoading()
{
    loading_ = true;
}

void TCustomDBGridEx::Loaded()
{
    if (!loading_)
        return;
    loading_ = false;
    if (autoFitColWidths_ && !InDesign()) {
        // The widths given while loading are the ones to share the room by.
        columns_->BeginUpdate();
        for (int i = 0; i < columns_->Count(); ++i)
            (*columns_)[i].SetDesignWidth((*columns_)[i].Width());
        columns_->EndUpdate();
    }
    if (!sortMarkedColumns_.empty())
        SortMarkingChanged();
    // A sum list switched on while loading hooks itself into the data set
    // only now, with one full pass.
    sumList_->SetDataSet(DataSet());
    sumList_->ActivateAfterLoad();
    LayoutHasChanged();
}

void TCustomDBGridEx::ReadColumns(std::span<const TStoredColumnEx> stored)
{
    BeginLayout();
    columns_->Clear();
    for (const TStoredColumnEx& item : stored) {
        TColumnEx& column = columns_->Add();
        column.SetFieldName(item.FieldName);
        if (item.Caption)
            column.Title().SetCaption(*item.Caption);
        if (item.Width)
            column.SetWidth(*item.Width);
        column.SetVisible(item.Visible);
    }
    EndLayout();
}

} // namespace vendrok::grid
