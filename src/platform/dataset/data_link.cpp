/*
 * Keeps one control's window of rows in step with the data set and turns raw data events into the
 * overridable notices. Events arrive through dataEvent, which first brings active_ and editing_ up
 * to date or moves the window, and then calls the notice, so a handler sees the new state.
 * firstRecord_ is the offset from the link's rows to the data set's buffer rows.
 */
#include "platform/dataset/data_link.h"

#include "platform/dataset/data_source.h"

#include <algorithm>

namespace vendrok::platform {

DataLink::~DataLink()
{
    // Detaches without any notice, because the derived part that would handle it is already
    // destroyed.
    if (source_) {
        source_->detachLink(this);
        source_ = nullptr;
    }
}

void DataLink::setDataSource(DataSource* source)
{
    if (source == source_) {
        return;
    }
    if (source_) {
        source_->detachLink(this);
    }
    source_ = source;
    if (source_) {
        source_->attachLink(this);
    }
    // Runs after the switch so that the flags are worked out from the new source, or become false
    // when there is none.
    updateState();
}

DataSet* DataLink::dataSet() const
{
    return source_ ? source_->dataSet() : nullptr;
}

void DataLink::setBufferCount(int count)
{
    count = std::max(1, count);
    if (count == bufferCount_) {
        return;
    }
    bufferCount_ = count;
    // The data set hears first, since the window placed afterwards depends on how many rows it
    // then buffers.
    if (DataSet* ds = dataSet()) {
        ds->linkBufferCountsChanged();
    }
    windowMoved(0);
}

int DataLink::recordCount() const
{
    const DataSet* ds = dataSet();
    if (!active_ || !ds) {
        return 0;
    }
    // With 10 buffered rows, firstRecord_ 8 and room for 5, the link has 2 rows.
    return std::clamp(ds->bufferRecordCount() - firstRecord_, 0, bufferCount_);
}

int DataLink::activeRecord() const
{
    const DataSet* ds = dataSet();
    return active_ && ds ? ds->activeRecord() - firstRecord_ : 0;
}

void DataLink::setActiveRecord(int row)
{
    DataSet* ds = dataSet();
    if (active_ && ds && row >= 0 && row < recordCount()) {
        ds->setActiveRecordForLink(firstRecord_ + row);
    }
}

bool DataLink::edit()
{
    DataSet* ds = dataSet();
    if (!readOnly_ && active_ && ds && source_->autoEdit() && ds->state() == DataSetState::Browse) {
        ds->edit();
    }
    // The flag changes when UpdateState reaches this link, so it answers whether editing has
    // really begun here.
    return editing_;
}

void DataLink::updateRecord()
{
    if (updating_) {
        return;
    }
    // While this is set, dataEvent holds back recordChanged, so the fields written by updateData
    // do not make the control reload itself halfway.
    updating_ = true;
    try {
        updateData();
    } catch (...) {
        updating_ = false;
        throw;
    }
    updating_ = false;
}

int DataLink::windowMoved(int shift)
{
    const int old = firstRecord_;
    const DataSet* ds = dataSet();
    int first = 0;
    if (active_ && ds) {
        // A record's buffer row drops by shift, so the first row follows it, but not so far that
        // rows are left empty at the end while more are buffered. With 10 rows buffered, room for
        // 4, old 3 and shift 1, first becomes 2; an active row of 7 then pushes it to 4.
        first = std::min(old - shift, std::max(0, ds->bufferRecordCount() - bufferCount_));
        const int current = ds->activeRecord();
        if (current < first) {
            first = current;
        }
        if (current >= first + bufferCount_) {
            first = current - bufferCount_ + 1;
        }
        first = std::max(first, 0);
    }
    firstRecord_ = first;
    // Measured in records, not buffer rows: the example gives 4 - 3 + 1 = 2.
    return first - old + shift;
}

void DataLink::updateState()
{
    const DataSet* ds = dataSet();
    const bool nowActive = ds && ds->active() && source_->enabled();
    if (nowActive != active_) {
        // Set before the window is placed and the notice sent, as both depend on it.
        active_ = nowActive;
        firstRecord_ = 0;
        windowMoved(0);
        activeChanged();
    }
    const bool nowEditing =
        nowActive && (ds->state() == DataSetState::Edit || ds->state() == DataSetState::Insert);
    if (nowEditing != editing_) {
        editing_ = nowEditing;
        editingChanged();
    }
}

bool DataLink::dataEvent(DataEvent event, int info, Field* field)
{
    // Handled before the test of active_, since this is the event that makes an inactive link
    // active.
    if (event == DataEvent::UpdateState) {
        updateState();
        return false;
    }
    if (!active_) {
        return false;
    }
    switch (event) {
    case DataEvent::FieldChange:
    case DataEvent::RecordChange:
        if (!updating_) {
            recordChanged(field);
        }
        break;
    case DataEvent::DataSetChange:
        windowMoved(0);
        dataSetChanged();
        break;
    case DataEvent::DataSetScroll:
        // info is how far the data set's window moved; the control is told how far its own rows
        // moved.
        dataSetScrolled(windowMoved(info));
        break;
    case DataEvent::LayoutChange:
        windowMoved(0);
        layoutChanged();
        break;
    case DataEvent::UpdateRecord:
        updateRecord();
        break;
    case DataEvent::FocusControl:
        return field != nullptr && focusControl(*field);
    case DataEvent::UpdateState:
        break;
    }
    return false;
}

} // namespace vendrok::platform
