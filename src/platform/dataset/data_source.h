#pragma once

#include "platform/dataset/data_set.h"

#include <vector>

namespace vendrok::platform {

class DataLink;

// Joins one data set to any number of data links (controls). The data set
// tells its sources what happened; each source passes it on to its links in
// the order they were attached. Either side may be destroyed first: the
// other lets go of it (the links then see activeChanged).
class DataSource {
public:
    DataSource() = default;
    explicit DataSource(DataSet* dataSet) { setDataSet(dataSet); }
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;
    ~DataSource();

    DataSet* dataSet() const { return dataSet_; }
    void setDataSet(DataSet* dataSet);
    DataSetState state() const { return dataSet_ ? dataSet_->state() : DataSetState::Inactive; }
    // Whether links may put the data set into edit mode (DataLink::edit).
    bool autoEdit() const { return autoEdit_; }
    void setAutoEdit(bool autoEdit) { autoEdit_ = autoEdit; }
    // A disabled source shows its links no data set: they turn inactive (and
    // hear activeChanged) until it is enabled again.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

private:
    friend class DataSet;
    friend class DataLink;

    void attachLink(DataLink* link);
    void detachLink(DataLink* link);
    // True when one of the links took the notice (the later ones did not hear it).
    bool dataEvent(DataEvent event, int info, Field* field);
    void dataSetDestroyed();
    void updateLinkStates();

    DataSet* dataSet_ = nullptr;
    std::vector<DataLink*> links_;
    bool autoEdit_ = true;
    bool enabled_ = true;
};

} // namespace vendrok::platform
