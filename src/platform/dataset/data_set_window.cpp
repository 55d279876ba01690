// The buffer window of DataSet: the rows linked controls see, how they are
// fetched and how navigation moves them. The rules are in data_set.h.
#include "platform/dataset/data_set.h"

#include "platform/dataset/data_link.h"
#include "platform/dataset/data_set_error.h"
#include "platform/dataset/data_source.h"

#include <algorithm>

namespace vendrok::platform {

void DataSet::clearBuffers()
{
    bufferRecordCount_ = 0;
    activeRecord_ = 0;
    currentRecord_ = -1;
    bof_ = true;
    eof_ = true;
}

void DataSet::activateBuffers()
{
    bufferRecordCount_ = 1;
    activeRecord_ = 0;
    currentRecord_ = 0;
    bof_ = false;
    eof_ = false;
}

void DataSet::syncCursorTo(const RecordBuffer& buffer)
{
    switch (buffer.flag) {
    case BookmarkFlag::Bof:
        internalFirst();
        return;
    case BookmarkFlag::Eof:
        internalLast();
        return;
    case BookmarkFlag::Current:
    case BookmarkFlag::Inserted:
        // An inserted row stands where the record it names stood.
        if (!internalSetToRecord(buffer)) {
            fail(std::string(data_set_text::kRecordNotFound));
        }
        return;
    }
}

void DataSet::setCurrentRecord(int row)
{
    if (currentRecord_ != row) {
        syncCursorTo(buffers_[static_cast<std::size_t>(row)]);
        currentRecord_ = row;
    }
}

void DataSet::syncCursorToActive()
{
    currentRecord_ = -1;
    if (bufferRecordCount_ > 0) {
        setCurrentRecord(activeRecord_);
    }
}

// Fetches the record after the last row. A full window drops its first row
// (the rows move up one, the active index stays); otherwise the window grows.
bool DataSet::getNextRecord()
{
    if (bufferRecordCount_ > 0) {
        setCurrentRecord(bufferRecordCount_ - 1);
    }
    const bool full = bufferRecordCount_ == bufferCount_;
    RecordBuffer& target = full ? scratch_ : buffers_[static_cast<std::size_t>(bufferRecordCount_)];
    if (getRecord(target, GetMode::Next) != GetResult::Ok) {
        currentRecord_ = -1;
        return false;
    }
    if (bufferRecordCount_ == 0) {
        activateBuffers();
    } else if (!full) {
        ++bufferRecordCount_;
    } else {
        std::rotate(buffers_.begin(), buffers_.begin() + 1, buffers_.end());
        std::swap(buffers_.back(), scratch_);
    }
    currentRecord_ = bufferRecordCount_ - 1;
    return true;
}

// Fetches the record before the first row and puts it at row 0; the other
// rows move down one (a full window drops its last). The active index is the
// caller's to adjust.
bool DataSet::getPriorRecord()
{
    if (bufferRecordCount_ > 0) {
        setCurrentRecord(0);
    }
    if (getRecord(scratch_, GetMode::Prior) != GetResult::Ok) {
        currentRecord_ = -1;
        return false;
    }
    if (bufferRecordCount_ == 0) {
        std::swap(buffers_[0], scratch_);
        activateBuffers();
        return true;
    }
    if (bufferRecordCount_ < bufferCount_) {
        ++bufferRecordCount_;
    }
    const auto end = buffers_.begin() + bufferRecordCount_;
    std::rotate(buffers_.begin(), end - 1, end);
    std::swap(buffers_[0], scratch_);
    currentRecord_ = 0;
    return true;
}

void DataSet::getNextRecords()
{
    while (bufferRecordCount_ < bufferCount_ && getNextRecord()) {
    }
}

// Puts up to `rows` records before the first row in front of it, the
// active index following its row. Fetched into the free rows at the end and
// moved to the front at once, so a refill costs one pass over the window.
void DataSet::prependPriorRecords(int rows)
{
    rows = std::min(rows, bufferCount_ - bufferRecordCount_);
    if (bufferRecordCount_ == 0 || rows <= 0) {
        return;
    }
    setCurrentRecord(0);
    const auto start = buffers_.begin() + bufferRecordCount_;
    int added = 0;
    bool hitStart = false;
    for (; added < rows; ++added) {
        if (getRecord(start[added], GetMode::Prior) != GetResult::Ok) {
            hitStart = true;
            break;
        }
    }
    std::reverse(start, start + added);
    std::rotate(buffers_.begin(), start, start + added);
    bufferRecordCount_ += added;
    activeRecord_ += added;
    currentRecord_ = hitStart ? -1 : 0;
}

void DataSet::getPriorRecords()
{
    prependPriorRecords(bufferCount_ - bufferRecordCount_);
}

void DataSet::fillFromStart()
{
    startFilterPass();
    clearBuffers();
    internalFirst();
    getNextRecord();
    getNextRecords();
    bof_ = true;
}

void DataSet::first()
{
    checkBrowseMode();
    call(events_.beforeScroll);
    fillFromStart();
    dataEvent(DataEvent::DataSetChange);
    call(events_.afterScroll);
}

void DataSet::last()
{
    checkBrowseMode();
    call(events_.beforeScroll);
    startFilterPass();
    clearBuffers();
    internalLast();
    if (getPriorRecord()) {
        getPriorRecords();
    }
    eof_ = true;
    dataEvent(DataEvent::DataSetChange);
    call(events_.afterScroll);
}

int DataSet::moveBy(int distance)
{
    checkBrowseMode();
    if ((distance <= 0 || eof_) && (distance >= 0 || bof_)) {
        return 0;
    }
    call(events_.beforeScroll);
    bof_ = false;
    eof_ = false;
    const int oldRows = bufferRecordCount_;
    int shift = 0;
    int moved = 0;
    try {
        for (; distance > 0; --distance, ++moved) {
            if (activeRecord_ < bufferRecordCount_ - 1) {
                ++activeRecord_;
                continue;
            }
            const bool full = bufferRecordCount_ == bufferCount_;
            if (!getNextRecord()) {
                eof_ = true;
                break;
            }
            full ? ++shift : ++activeRecord_;
        }
        for (; distance < 0; ++distance, --moved) {
            if (activeRecord_ > 0) {
                --activeRecord_;
                continue;
            }
            const bool full = bufferRecordCount_ == bufferCount_;
            if (!getPriorRecord()) {
                bof_ = true;
                break;
            }
            if (full) {
                --shift;
            }
        }
    } catch (...) {
        dataEvent(DataEvent::DataSetChange);
        throw;
    }
    if (bufferRecordCount_ != oldRows) {
        dataEvent(DataEvent::DataSetChange);
    } else {
        dataEvent(DataEvent::DataSetScroll, shift);
    }
    call(events_.afterScroll);
    return moved;
}

void DataSet::resync(ResyncMode mode, bool exact)
{
    currentRecord_ = -1;
    if (exact) {
        if (getRecord(scratch_, GetMode::Current) != GetResult::Ok) {
            fail(std::string(data_set_text::kNoDataFound));
        }
    } else if (getRecord(scratch_, GetMode::Current) != GetResult::Ok &&
               getRecord(scratch_, GetMode::Next) != GetResult::Ok &&
               getRecord(scratch_, GetMode::Prior) != GetResult::Ok) {
        clearBuffers();
        dataEvent(DataEvent::DataSetChange);
        return;
    }
    int before =
        mode == ResyncMode::Center ? (bufferCount_ - 1) / 2 : std::min(activeRecord_, bufferCount_ - 1);
    std::swap(buffers_[0], scratch_);
    activateBuffers();
    prependPriorRecords(before);
    getNextRecords();
    getPriorRecords();
    dataEvent(DataEvent::DataSetChange);
}

void DataSet::emptyWindow()
{
    clearBuffers();
    dataEvent(DataEvent::DataSetChange);
}

void DataSet::resizeWindow(int count)
{
    int start = 0;
    if (bufferRecordCount_ > count) {
        // Keep the rows ending at the active one, or the first `count` rows.
        start = std::max(0, activeRecord_ - (count - 1));
        std::rotate(buffers_.begin(), buffers_.begin() + start, buffers_.begin() + bufferRecordCount_);
        bufferRecordCount_ = std::min(bufferRecordCount_ - start, count);
        activeRecord_ -= start;
        currentRecord_ = currentRecord_ - start >= 0 && currentRecord_ - start < bufferRecordCount_
                             ? currentRecord_ - start
                             : -1;
    }
    buffers_.resize(static_cast<std::size_t>(count));
    bufferCount_ = count;
    if (activeRecord_ >= bufferCount_) {
        activeRecord_ = 0;
    }
    // Rows are only fetched in browse mode: an edited or inserted row stays
    // as it is until it is posted or cancelled, which refills the window.
    const int activeBefore = activeRecord_;
    if (state_ == DataSetState::Browse && bufferRecordCount_ > 0) {
        getNextRecords();
        getPriorRecords();
    }
    const int moved = start - (activeRecord_ - activeBefore);
    for (DataLink* link : links()) {
        link->windowMoved(moved);
    }
}

void DataSet::linkBufferCountsChanged()
{
    int count = 1;
    for (const DataLink* link : links()) {
        count = std::max(count, link->bufferCount());
    }
    if (count != bufferCount_) {
        resizeWindow(count);
    }
}

void DataSet::setActiveRecordForLink(int row)
{
    if (row >= 0 && row < bufferRecordCount_) {
        activeRecord_ = row;
    }
}

int DataSet::recNo()
{
    checkActive();
    if (bufferRecordCount_ > 0 && state_ == DataSetState::Browse) {
        setCurrentRecord(activeRecord_);
    }
    return internalRecNo();
}

void DataSet::setRecNo(int recNo)
{
    checkBrowseMode();
    call(events_.beforeScroll);
    if (internalSetRecNo(recNo)) {
        resync(ResyncMode::KeepRow, false);
    } else {
        currentRecord_ = -1;
    }
    call(events_.afterScroll);
}

Bookmark DataSet::bookmark() const
{
    const RecordBuffer* row = activeBuffer();
    return row && row->flag == BookmarkFlag::Current ? row->bookmark : Bookmark{};
}

bool DataSet::gotoBookmark(const Bookmark& bookmark)
{
    checkBrowseMode();
    if (bookmark.isNone() || !bookmarkValid(bookmark)) {
        return false;
    }
    call(events_.beforeScroll);
    currentRecord_ = -1;
    const bool found = internalGotoBookmark(bookmark);
    if (found) {
        resync(ResyncMode::Center, true);
    }
    call(events_.afterScroll);
    return found;
}

} // namespace vendrok::platform
