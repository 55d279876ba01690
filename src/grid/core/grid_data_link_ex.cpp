/*
 * Passes a data set's notifications on to the grid and keeps a map from positions to field
 * indexes. AddMapping appends to the map and MappedField resolves an entry against the current
 * data set. Modified ties the edit path together: updateData has the grid write its text and then
 * clears it, and Reset chooses by it what to undo.
 */
#include "grid/core/grid_data_link_ex.h"

#include "grid/core/db_grid_ex.h"
#include "grid/core/invalid_grid_operation.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"

namespace vendrok::grid {

platform::Field* TGridDataLinkEx::MappedField(int i) const
{
    platform::DataSet* ds = dataSet();
    if (!ds || i < 0 || i >= MapCount())
        return nullptr;
    const int index = map_[static_cast<std::size_t>(i)];
    return index >= 0 && index < ds->fieldCount() ? &ds->field(index) : nullptr;
}

bool TGridDataLinkEx::AddMapping(const std::string& fieldName)
{
    if (testBase_ + MapCount() >= kMaxMapSize)
        throw EInvalidGridOperation(kTooManyColumnsText);
    platform::DataSet* ds = dataSet();
    platform::Field* f = ds && !fieldName.empty() ? ds->findField(fieldName) : nullptr;
    // An empty or unknown name still takes a place, as -1, so later positions do not shift;
    // MappedField returns null for it.
    map_.push_back(f ? f->index() : -1);
    return true;
}

void TGridDataLinkEx::ClearMapping()
{
    map_.clear();
}

bool TGridDataLinkEx::DefaultFields() const
{
    if (SparseMap) {
        for (int index : map_)
            if (index < 0)
                return false;
    }
    platform::DataSet* ds = dataSet();
    return ds && ds->defaultFields();
}

void TGridDataLinkEx::Reset()
{
    platform::DataSet* ds = dataSet();
    if (!ds)
        return;
    // Undoes in two steps: with Modified set, only recordChanged runs, which clears the flag; a
    // second Reset then cancels the data set's edit.
    if (!Modified)
        ds->cancel();
    else
        recordChanged(nullptr);
    Modified = false;
}

void TGridDataLinkEx::activeChanged()
{
    grid_->LinkActiveChanged(active());
    Modified = false;
}

void TGridDataLinkEx::dataSetChanged()
{
    grid_->dataSetChanged();
    Modified = false;
}

void TGridDataLinkEx::dataSetScrolled(int distance)
{
    grid_->DataScrolled(distance);
}

void TGridDataLinkEx::recordChanged(platform::Field* field)
{
    grid_->recordChanged(field);
    Modified = false;
}

void TGridDataLinkEx::editingChanged()
{
    if (grid_->Options() & dgIndicator)
        grid_->invalidateCell(0, grid_->row());
}

void TGridDataLinkEx::layoutChanged()
{
    grid_->layoutChangedByDataSet();
    DataLink::layoutChanged();
}

bool TGridDataLinkEx::focusControl(platform::Field& field)
{
    grid_->SetSelectedField(&field);
    // Reads the selection back, since the editor may open only if the grid really moved to this
    // field.
    if (grid_->SelectedField() != &field || !grid_->AcquireFocus())
        return false;
    grid_->showEditor();
    return true;
}

void TGridDataLinkEx::updateData()
{
    if (InUpdateData)
        return;
    InUpdateData = true;
    // Clears the flag on an exception too, or later calls would return at once; Modified then
    // stays set.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{InUpdateData};
    grid_->WriteEditTextToField();
    Modified = false;
}

void TGridDataLinkEx::fieldRemoved(platform::Field& field)
{
    grid_->fieldRemoved(field);
}

} // namespace vendrok::grid
