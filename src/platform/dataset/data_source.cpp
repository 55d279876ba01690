/*
 * Passes data set notices on to the attached links and keeps both ends consistent when either goes
 * away. The passes over the links walk a copy of the list, because a link's reaction may attach or
 * detach links and so change the list under the loop.
 */
#include "platform/dataset/data_source.h"

#include "platform/dataset/data_link.h"

#include <algorithm>

namespace vendrok::platform {

DataSource::~DataSource()
{
    if (dataSet_) {
        dataSet_->detachSource(this);
        dataSet_ = nullptr;
    }
    for (DataLink* link : std::vector<DataLink*>(links_)) {
        link->source_ = nullptr;
        link->updateState();
    }
}

void DataSource::setDataSet(DataSet* dataSet)
{
    if (dataSet == dataSet_) {
        return;
    }
    if (dataSet_) {
        dataSet_->detachSource(this);
    }
    dataSet_ = dataSet;
    if (dataSet_) {
        dataSet_->attachSource(this);
    }
    updateLinkStates();
}

void DataSource::setEnabled(bool enabled)
{
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    updateLinkStates();
}

void DataSource::attachLink(DataLink* link)
{
    // The data set sizes its row window by the largest link's buffer count, so it must recount
    // once the link is listed.
    links_.push_back(link);
    if (dataSet_) {
        dataSet_->linkBufferCountsChanged();
    }
}

void DataSource::detachLink(DataLink* link)
{
    // Erased before the recount, so the window can shrink: with links of 5 and 12 rows, dropping
    // the 12 leaves 5.
    std::erase(links_, link);
    if (dataSet_) {
        dataSet_->linkBufferCountsChanged();
    }
}

bool DataSource::dataEvent(DataEvent event, int info, Field* field)
{
    for (DataLink* link : std::vector<DataLink*>(links_)) {
        // A link detached by an earlier link's handler hears no more.
        if (std::find(links_.begin(), links_.end(), link) != links_.end() &&
            link->dataEvent(event, info, field)) {
            return true;
        }
    }
    return false;
}

void DataSource::dataSetDestroyed()
{
    dataSet_ = nullptr;
    updateLinkStates();
}

void DataSource::updateLinkStates()
{
    for (DataLink* link : std::vector<DataLink*>(links_)) {
        link->updateState();
    }
}

} // namespace vendrok::platform
