// Setting a grid up in one go: between BeginLoading and Loaded the grid only
// stores what it is given (no layout, no sums), then settles once.
#include "grid/core/db_grid_ex.h"

#include "grid/columns/columns_stream.h"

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
    RebuildSortMarkedList();
    if (!sortMarkedColumns_.empty())
        SortMarkingChanged();
    // A sum list switched on while loading hooks itself into the data set
    // only now, with one full pass.
    sumList_->SetDataSet(DataSet());
    sumList_->ActivateAfterLoad();
    LayoutHasChanged();
}

void TCustomDBGridEx::RebuildSortMarkedList()
{
    sortMarkedColumns_.clear();
    for (int i = 0; i < columns_->Count(); ++i) {
        TColumnEx& column = (*columns_)[i];
        const int index = column.Title().SortIndex();
        if (index <= 0)
            continue;
        if (sortMarkedColumns_.size() < static_cast<std::size_t>(index))
            sortMarkedColumns_.resize(static_cast<std::size_t>(index), nullptr);
        sortMarkedColumns_[static_cast<std::size_t>(index - 1)] = &column;
    }
    // A layout whose indexes skip a number leaves holes: close them, so the
    // list holds columns only and the indexes run 1, 2, ... again.
    std::erase(sortMarkedColumns_, nullptr);
    for (std::size_t i = 0; i < sortMarkedColumns_.size(); ++i)
        sortMarkedColumns_[i]->Title().sortIndex_ = static_cast<int>(i) + 1;
}

void TCustomDBGridEx::ReadColumns(std::span<const TStoredColumnEx> stored)
{
    BeginLayout();
    columns_->Clear();
    for (const TStoredColumnEx& item : stored) {
        TColumnEx& column = columns_->Add();
        column.SetFieldName(item.FieldName);
        if (item.Caption)
            column.Title().SetTitleCaption(*item.Caption);
        if (item.Width)
            column.SetWidth(*item.Width);
        column.SetVisible(item.Visible);
    }
    EndLayout();
}

TColumnsStreamText TCustomDBGridEx::WriteStreamProperties(TCustomDBGridEx* ancestor)
{
    const bool persistent = columns_->IsPersistent();
    if (!ancestor && !persistent)
        return {};
    TColumnsStreamText items = TColumnsStream::WriteItems(*columns_);
    if (!items.error.empty())
        return items;
    if (ancestor && persistent == ancestor->columns_->IsPersistent() &&
        items.text == TColumnsStream::WriteItems(*ancestor->columns_).text)
        return {};
    return {TColumnsStream::Named(items.text), {}};
}

std::string TCustomDBGridEx::ReadStreamProperties(std::string_view text, const StreamNameLookup& lookup)
{
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return {};
    const bool outermost = !loading_;
    if (outermost)
        BeginLoading();
    std::string error = TColumnsStream::Read(*columns_, text, lookup);
    if (outermost)
        Loaded();
    return error;
}

} // namespace vendrok::grid
