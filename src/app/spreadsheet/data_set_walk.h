#pragma once

#include "platform/dataset/bookmark.h"

namespace vendrok::platform {
class DataSet;
}

namespace vendrok::app {

// Disables the data set's controls and keeps its position while the export
// walks it; both come back however the walk ends.
class DataSetWalk {
public:
    // Null: nothing to do (the events feed the export).
    explicit DataSetWalk(platform::DataSet* dataSet);
    ~DataSetWalk();
    DataSetWalk(const DataSetWalk&) = delete;
    DataSetWalk& operator=(const DataSetWalk&) = delete;

private:
    platform::DataSet* dataSet_;
    platform::Bookmark bookmark_;
};

} // namespace vendrok::app
