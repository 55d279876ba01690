#include "app/spreadsheet/data_set_walk.h"

#include "platform/dataset/data_set.h"

namespace vendrok::app {

DataSetWalk::DataSetWalk(platform::DataSet* dataSet) : dataSet_(dataSet)
{
    if (!dataSet_)
        return;
    dataSet_->disableControls();
    bookmark_ = dataSet_->bookmark();
}

DataSetWalk::~DataSetWalk()
{
    if (!dataSet_)
        return;
    try {
        dataSet_->gotoBookmark(bookmark_);
    } catch (...) {
        // the record is gone: the data set stays where the walk ended
    }
    dataSet_->enableControls();
}

} // namespace vendrok::app
