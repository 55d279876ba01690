/*
 * Keeps the records of a data set in a vector and moves a cursor, position_, over them for the
 * base class. Rows handed out carry a bookmark (generation and record ID) and a position hint
 * instead of values; positionOf turns these back into a place in the vector. Inserts and deletions
 * only lower the mark up to which the ID index is current, and the next lookup that misses its
 * hint repairs the rest. Emptying the table restarts the IDs under a new generation.
 */
#include "controls/memory_table/ex_memory_data.h"

#include "platform/dataset/data_set_error.h"

#include <algorithm>

namespace vendrok::controls {

using platform::Bookmark;
using platform::BookmarkFlag;
using platform::FieldValue;
using platform::RecordBuffer;
namespace text = platform::data_set_text;

namespace {

// storedValue returns a reference, so the null it gives for a vanished record must outlive the
// call.
const FieldValue kNullValue{};

} // namespace

TExMemoryData::TExMemoryData() = default;

TExMemoryData::~TExMemoryData()
{
    // Called here because the overrides of this class can no longer be reached once the base
    // destructor runs.
    closeOnDestroy();
}

void TExMemoryData::SetCapacity(int capacity)
{
    // A negative capacity counts as 0, and reserve does not shrink the list.
    records_.reserve(static_cast<std::size_t>(std::max(capacity, 0)));
}

// Callers have emptied records_ first. IDs are handed out again from kFirstId, so the generation
// must change with them, or an old bookmark would match a new record with the same ID.
void TExMemoryData::startNewGeneration()
{
    lastId_ = kNoRecordId;
    positionById_.clear();
    indexValidFrom_ = 0;
    ++generation_;
}

void TExMemoryData::internalOpen()
{
    // A field of unknown type stops the opening before any state of the table is reset.
    for (int i = 0; i < fieldCount(); ++i) {
        if (field(i).type() == platform::FieldType::Unknown) {
            fail(platform::formatDataSetText(text::kUnknownFieldType, {field(i).displayName()}));
        }
    }
    sortFields_.clear();
    position_ = -1;
}

void TExMemoryData::internalClose()
{
    records_.clear();
    startNewGeneration();
    position_ = -1;
    nextAutoInc_ = 1;
    sortFields_.clear();
}

void TExMemoryData::DiscardAllRecords()
{
    if (!active()) {
        return;
    }
    checkBrowseMode();
    // Unlike internalClose, this leaves nextAutoInc_ and the sort fields alone, so numbering goes
    // on where it was.
    records_.clear();
    startNewGeneration();
    position_ = -1;
    emptyWindow();
}

int TExMemoryData::positionOf(const Bookmark& bookmark, std::size_t hint) const
{
    // Besides rejecting foreign bookmarks, the range check keeps the index access below in bounds:
    // positionById_ has one entry for each ID given out in this generation, the first ID at 0.
    if (bookmark.generation() != generation_ || bookmark.key() < kFirstId || bookmark.key() > lastId_) {
        return -1;
    }
    // The hint may be out of date, so it counts only if the record there has the wanted ID. A hit
    // spares the index repair.
    if (hint < records_.size() && records_[hint].id == bookmark.key()) {
        return static_cast<int>(hint);
    }
    // Rewrites the entries from the first stale position on. Deleted records are no longer in
    // records_, so their -1 stays. Once the mark reaches the end, further lookups cost no loop.
    for (; indexValidFrom_ < records_.size(); ++indexValidFrom_) {
        positionById_[static_cast<std::size_t>(records_[indexValidFrom_].id - kFirstId)] =
            static_cast<int>(indexValidFrom_);
    }
    return positionById_[static_cast<std::size_t>(bookmark.key() - kFirstId)];
}

int TExMemoryData::compareBookmarks(const Bookmark& a, const Bookmark& b) const
{
    if (a.isNone() || b.isNone()) {
        return DataSet::compareBookmarks(a, b);
    }
    const int pa = positionOf(a, 0);
    const int pb = positionOf(b, 0);
    if (pa < 0 || pb < 0) {
        return DataSet::compareBookmarks(a, b);
    }
    return pa < pb ? -1 : (pa > pb ? 1 : 0);
}

bool TExMemoryData::bookmarkValid(const Bookmark& bookmark) const
{
    // A deleted record's bookmark stays valid (going to it changes nothing)
    // until the table starts a new generation.
    return active() && bookmark.generation() == generation_ && bookmark.key() >= kFirstId &&
           bookmark.key() <= lastId_;
}

bool TExMemoryData::accepts(int position)
{
    const auto& record = records_[static_cast<std::size_t>(position)];
    return acceptRecord(Bookmark(generation_, record.id), static_cast<std::size_t>(position));
}

void TExMemoryData::fetchInto(RecordBuffer& buffer) const
{
    buffer.bookmark = Bookmark(generation_, records_[static_cast<std::size_t>(position_)].id);
    buffer.flag = BookmarkFlag::Current;
    buffer.hint = static_cast<std::size_t>(position_);
    // Marks the row as holding no values of its own.
    buffer.holdsValues = false;
    buffer.values.clear();
}

TExMemoryData::GetResult TExMemoryData::getRecord(RecordBuffer& buffer, GetMode mode)
{
    const int count = recordCount();
    switch (mode) {
    case GetMode::Current:
        if (position_ < 0 || position_ >= count || !accepts(position_)) {
            return GetResult::Error;
        }
        break;
    case GetMode::Next:
        // Covers the empty table too: there position_ is -1 after internalFirst and count - 1 is
        // also -1.
        if (position_ >= count - 1) {
            return GetResult::Eof;
        }
        do {
            ++position_;
            if (accepts(position_)) {
                fetchInto(buffer);
                return GetResult::Ok;
            }
        } while (position_ < count - 1);
        return GetResult::Eof;
    case GetMode::Prior:
        // After internalLast position_ equals count, so the first step lands on the last record.
        // If no earlier record is accepted, the cursor ends before the first.
        while (position_ > 0) {
            --position_;
            if (position_ < count && accepts(position_)) {
                fetchInto(buffer);
                return GetResult::Ok;
            }
        }
        position_ = -1;
        return GetResult::Bof;
    }
    fetchInto(buffer);
    return GetResult::Ok;
}

bool TExMemoryData::internalGotoBookmark(const Bookmark& bookmark)
{
    const int position = positionOf(bookmark, 0);
    // A record the filter rejects cannot be gone to, and the cursor stays put.
    // internalSetToRecord, in contrast, does not ask the filter.
    if (position < 0 || !accepts(position)) {
        return false;
    }
    position_ = position;
    return true;
}

bool TExMemoryData::internalSetToRecord(const RecordBuffer& buffer)
{
    const int position = positionOf(buffer.bookmark, buffer.hint);
    if (position < 0) {
        return false;
    }
    position_ = position;
    return true;
}

const FieldValue& TExMemoryData::storedValue(const RecordBuffer& buffer, std::size_t slot) const
{
    const int position = positionOf(buffer.bookmark, buffer.hint);
    return position < 0 ? kNullValue : records_[static_cast<std::size_t>(position)].values[slot];
}

int TExMemoryData::newRecordAt(int index)
{
    TMemoryRecord record;
    // ID and index entry grow together: the push_back below must add exactly one entry per new ID,
    // or ID - kFirstId would no longer address it.
    record.id = ++lastId_;
    record.values.assign(slotCount(), FieldValue{});
    records_.insert(records_.begin() + index, std::move(record));
    positionById_.push_back(index);
    // An insert before the end shifts the later records, so the index is stale from there: with
    // three records, inserting at 1 lowers the mark to 1. An append moves nothing, and if the
    // index was current it stays so; if it was already stale, the mark is left for positionOf.
    if (static_cast<std::size_t>(index) + 1 < records_.size()) {
        indexValidFrom_ = std::min(indexValidFrom_, static_cast<std::size_t>(index));
    } else if (indexValidFrom_ + 1 == records_.size()) {
        indexValidFrom_ = records_.size();
    }
    return index;
}

void TExMemoryData::SetMemoryRecordData(const RecordBuffer& buffer, int index)
{
    if (state() == platform::DataSetState::Filter) {
        fail(std::string(text::kNotEditing));
    }
    // Replaces the whole value list; at() throws std::out_of_range for a bad index.
    records_.at(static_cast<std::size_t>(index)).values = buffer.values;
}

void TExMemoryData::SetAutoIncFields(RecordBuffer& buffer)
{
    bool any = false;
    for (int i = 0; i < fieldCount(); ++i) {
        if (field(i).type() == platform::FieldType::AutoInc) {
            buffer.values[field(i).slot()] = nextAutoInc_;
            any = true;
        }
    }
    if (any) {
        ++nextAutoInc_;
    }
}

void TExMemoryData::internalPost(RecordBuffer& row, bool inserting)
{
    if (!inserting) {
        SetMemoryRecordData(row, position_);
        return;
    }
    SetAutoIncFields(row);
    const int count = recordCount();
    // The new record goes in front of the current one. A cursor before the first record inserts at
    // 0, one past the last appends.
    const int index = position_ < count ? std::max(position_, 0) : count;
    position_ = newRecordAt(index);
    SetMemoryRecordData(row, position_);
}

void TExMemoryData::internalDelete()
{
    const auto at = static_cast<std::size_t>(position_);
    // Must precede the erase, while the record's ID can still be read.
    positionById_[static_cast<std::size_t>(records_[at].id - kFirstId)] = -1;
    records_.erase(records_.begin() + position_);
    indexValidFrom_ = std::min(indexValidFrom_, at);
    // After the erase position_ already points at the following record; deleting the last one
    // steps back instead. With records 0 to 2, deleting 1 leaves the cursor on the former 2,
    // deleting 2 moves it to 1.
    if (position_ >= recordCount()) {
        position_ = recordCount() - 1;
    }
    // From there the search for an accepted record runs only backwards and may end at -1.
    while (position_ >= 0 && !accepts(position_)) {
        --position_;
    }
    if (records_.empty()) {
        startNewGeneration();
    }
}

int TExMemoryData::internalRecNo() const
{
    if (records_.empty()) {
        return 0;
    }
    // A cursor before the first record reports 1, as if it stood on it.
    return position_ < 0 ? 1 : position_ + 1;
}

bool TExMemoryData::internalSetRecNo(int recNo)
{
    if (recNo < 1 || recNo > recordCount()) {
        return false;
    }
    // Record numbers count all records in list order; the filter is not consulted.
    position_ = recNo - 1;
    return true;
}

} // namespace vendrok::controls
