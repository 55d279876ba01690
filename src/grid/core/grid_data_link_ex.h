#pragma once

#include "platform/dataset/data_link.h"

#include <string>
#include <vector>

namespace vendrok::grid {

class TCustomDBGridEx;

// The grid's link to its data set: the field map (one data-set field index
// per column, -1 for a column without a field) and the notices, which it
// hands to the grid.
class TGridDataLinkEx : public platform::DataLink {
public:
    // The map's limit; the error message names the number the grid was
    // first built for.
    static constexpr int kMaxMapSize = 0x0FFFFFFF;

    explicit TGridDataLinkEx(TCustomDBGridEx& grid) : grid_(&grid) {}

    platform::Field* MappedField(int i) const;
    // Adds the field of that name (or -1 when there is none); raises
    // EInvalidGridOperation past kMaxMapSize entries.
    bool AddMapping(const std::string& fieldName);
    void ClearMapping();
    int MapCount() const { return static_cast<int>(map_.size()); }
    bool SparseMap = false;
    // True when the data set makes its fields itself; false for a sparse map
    // as soon as one entry has no field.
    bool DefaultFields() const;
    bool Modified = false;
    bool InUpdateData = false;
    // Cancels pending changes, or re-reads the record when the editor's text
    // was modified.
    void Reset();

    // For tests of the map's limit: the count the next AddMapping starts from.
    void setMapCountForTest(int count) { testBase_ = count; }

protected:
    void activeChanged() override;
    void dataSetChanged() override;
    void dataSetScrolled(int distance) override;
    void recordChanged(platform::Field* field) override;
    void editingChanged() override;
    void layoutChanged() override;
    bool focusControl(platform::Field& field) override;
    void updateData() override;
    void fieldRemoved(platform::Field& field) override;

private:
    TCustomDBGridEx* grid_;
    std::vector<int> map_;
    int testBase_ = 0;
};

} // namespace vendrok::grid
