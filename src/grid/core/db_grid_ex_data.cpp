// What the grid does when its data set opens, closes, changes or scrolls.
#include "grid/core/db_grid_ex.h"
#include "grid/input/grid_key_input.h"
#include "grid/selection/grid_selection.h"
#include "platform/dataset/data_set.h"

namespace vendrok::grid {

void TCustomDBGridEx::LinkActiveChanged(bool active)
{
    if (!active)
        hideEditor();
    sumList_->SetDataSet(DataSet());
    if (selection_)
        selection_->LinkActive(active);
    LayoutHasChanged();
    if (active && (options_ & dgAlwaysShowEditor))
        showEditor();
    updateVertScrollBar();
}

void TCustomDBGridEx::dataSetChanged()
{
    if (inDataSetChanged_)
        return;
    inDataSetChanged_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{inDataSetChanged_};
    // In design state the sum list hooks nothing, so it follows here.
    if (InDesign() && sumList_->Active())
        sumList_->RecalcAllSums();
    const bool wasShown = vertBarShown();
    UpdateRowCount();
    updateVertScrollBar();
    if (wasShown != vertBarShown() && autoFitColWidths_ && !InDesign())
        PostLayout(); // the client width changed
    UpdateActiveRow();
    InvalidateEditor();
    invalidateGrid();
}

void TCustomDBGridEx::DataScrolled(int distance)
{
    const bool wasShown = vertBarShown();
    const int oldRow = row();
    if (dataLink_->activeRecord() >= VisibleDataRowCount())
        UpdateRowCount();
    updateVertScrollBar();
    if (wasShown != vertBarShown() && autoFitColWidths_ && !InDesign())
        PostLayout();
    UpdateActiveRow();
    if (distance != 0) {
        hideEditor();
        // Scrolling the pixels would drag the footer rows along.
        if (std::abs(distance) > VisibleDataRowCount() || footerRowCount_ > 0) {
            invalidateGrid();
        } else {
            const int pitch = defaultRowHeight() + ((options_ & dgRowLines) ? gridLineWidth() : 0);
            const int top = rowAxis().fixedBoundary();
            const QRect area(0, top, viewport()->width(), viewport()->height() - top);
            viewport()->scroll(0, -distance * pitch, area);
            invalidateCol(0);
            // The old current row's highlight moved with the pixels.
            invalidateRow(oldRow - distance);
            invalidateRow(row());
        }
        if (options_ & dgAlwaysShowEditor)
            showEditor();
    }
    InvalidateFooter(); // a footer may show the current record's value
    if (updateLock_ == 0)
        viewport()->update();
}

void TCustomDBGridEx::UpdateActiveRow()
{
    if (!dataLink_->active())
        return;
    // The record moved under a search that did not move it: the search is over.
    if (keyInput_ && keyInput_->IncSearchActive() && !keyInput_->IncSearchMoving())
        keyInput_->IncSearchStop();
    const int wanted = dataLink_->activeRecord() + titleOffset_;
    if (wanted != row() && wanted < rowCount()) {
        if (!(options_ & dgAlwaysShowEditor))
            hideEditor();
        movingFromLink_ = true;
        setCurrentCell(col(), wanted);
        movingFromLink_ = false;
        InvalidateEditor();
    }
}

void TCustomDBGridEx::recordChanged(platform::Field* field)
{
    if (!field) {
        invalidateGrid();
    } else {
        for (int i = 0; i < columns_->Count(); ++i)
            if ((*columns_)[i].CachedField() == field)
                invalidateCell(DataToRawColumn(i), row());
    }
    // The editor reads its text again only when the cell's text changed, so
    // the edit mode a first typed key starts leaves that key's selection
    // and caret alone.
    if (field && field != SelectedField())
        return;
    if (editorVisible() && !editorHolds(getEditText(col(), row())))
        InvalidateEditor();
}

void TCustomDBGridEx::layoutChangedByDataSet()
{
    layoutFromDataset_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{layoutFromDataset_};
    LayoutHasChanged();
}

void TCustomDBGridEx::fieldRemoved(platform::Field& field)
{
    BeginLayout();
    for (int i = 0; i < columns_->Count(); ++i)
        if ((*columns_)[i].CachedField() == &field)
            (*columns_)[i].SetField(nullptr);
    // The field still exists while this notice runs: a rebuild now would
    // bind it again, so the rebuild waits for the event loop.
    DeferLayout();
}

} // namespace vendrok::grid
