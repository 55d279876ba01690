#pragma once

#include "controls/memory_table/memory_record.h"
#include "platform/dataset/data_set.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace vendrok::controls {

// A data set held entirely in memory (plain C++, no widgets): records in list
// order, appended at the end or inserted at the current record, each with a
// unique record ID; typed field values with null. The buffer window, the
// notices to linked controls and editing follow platform::DataSet.
//
// Record IDs: a new record takes the last ID + 1, the first one
// -2147483647. The counter starts again when the table is closed, emptied or
// its last record deleted, and each such start begins a new bookmark
// generation, so a bookmark taken before never finds a record made after.
// Bookmarks are record IDs; going to one costs O(1) through an
// ID-to-position index that is brought up to date lazily after inserts,
// deletions and sorts.
//
// Filtering: while filtered(), only the records the filter callback accepts
// are visited; recordCount() still counts every record. A callback that
// throws is reported once per pass over the records (the record keeps the
// decision as it stood).
class TExMemoryData : public platform::DataSet {
public:
    // The last ID while the table holds no record.
    static constexpr std::int64_t kNoRecordId = std::numeric_limits<std::int32_t>::min();

    TExMemoryData();
    ~TExMemoryData() override;

    // Room reserved in the record list.
    int Capacity() const { return static_cast<int>(records_.capacity()); }
    void SetCapacity(int capacity);

    // Removes every record (the fields stay; the auto-increment counter
    // too) and tells the controls that the whole data set changed. Only
    // while open; pending edits are posted or cancelled first.
    void DiscardAllRecords();

    // Sorts the records by the ";"-separated fields (case-insensitive texts
    // when asked), ties by record ID, everything reversed when descending; an
    // empty list restores the order in which the records were made. A null
    // value sorts before any value. The current record stays current. Memo
    // and Blob fields cannot be sort keys. When the sort fails, the sort field
    // list is dropped and the failure passes on (the records keep their order).
    void SortRecords(std::string_view fieldNames, bool caseInsensitive, bool descending);
    // Whether the field is one of the last sort's keys.
    bool isIndexField(const platform::Field& field) const;

    // Linear search from the first record (the current one is tried first and
    // answers at once); a String field compares its text (cut to the key's
    // length with partialKey; ignoring case when asked), other fields compare
    // values. When nothing matches, the current record stays.
    bool Locate(std::string_view keyFields, std::span<const platform::FieldValue> keyValues,
                platform::LocateOptions options) override;
    using DataSet::Locate;

    int recordCount() const override { return static_cast<int>(records_.size()); }
    bool bookmarkValid(const platform::Bookmark& bookmark) const override;
    // Order of the records as they stand now (after a sort, the sorted
    // order). A bookmark whose record is gone (or of another generation)
    // has no place any more: such pairs compare by ID.
    int compareBookmarks(const platform::Bookmark& a, const platform::Bookmark& b) const override;

    // The row that field access uses now.
    platform::RecordBuffer* GetActiveRecBuf() { return activeBuffer(); }
    // Copies a row's values into the stored record at the index.
    void SetMemoryRecordData(const platform::RecordBuffer& buffer, int index);
    // Gives every AutoInc field of the row the next number (one number for
    // the whole row).
    void SetAutoIncFields(platform::RecordBuffer& buffer);
    // Sort order of two records under the last SortRecords.
    int CompareTwoRecords(const TMemoryRecord& a, const TMemoryRecord& b) const;
    // -1, 0 or 1 for two present values of one field type.
    static int CompareFieldData(const platform::FieldValue& a, const platform::FieldValue& b,
                                platform::FieldType type, bool caseInsensitive);

protected:
    GetResult getRecord(platform::RecordBuffer& buffer, GetMode mode) override;
    void internalOpen() override;
    void internalClose() override;
    void internalFirst() override { position_ = -1; }
    void internalLast() override { position_ = recordCount(); }
    bool internalGotoBookmark(const platform::Bookmark& bookmark) override;
    bool internalSetToRecord(const platform::RecordBuffer& buffer) override;
    const platform::FieldValue& storedValue(const platform::RecordBuffer& buffer,
                                            std::size_t slot) const override;
    void internalPost(platform::RecordBuffer& row, bool inserting) override;
    void internalDelete() override;
    int internalRecNo() const override;
    bool internalSetRecNo(int recNo) override;

private:
    static constexpr std::int64_t kFirstId = kNoRecordId + 1;

    bool accepts(int position);
    void fetchInto(platform::RecordBuffer& buffer) const;
    // Position of a record by ID, or -1 (gone, or of another generation).
    int positionOf(const platform::Bookmark& bookmark, std::size_t hint) const;
    int newRecordAt(int index);
    void startNewGeneration();
    void sortKeepingPosition();
    bool keyMatches(const std::vector<platform::Field*>& fields, std::span<const platform::FieldValue> keys,
                    platform::LocateOptions options) const;

    std::vector<TMemoryRecord> records_;
    int position_ = -1; // -1 before the first record, recordCount() after the last
    std::int64_t lastId_ = kNoRecordId;
    std::int64_t nextAutoInc_ = 1;
    std::uint64_t generation_ = 1;
    std::vector<platform::Field*> sortFields_;
    bool sortCaseInsensitive_ = false;
    bool sortDescending_ = false;
    // positionById_[id - kFirstId]: the record's position, -1 once deleted;
    // entries of records at positions from indexValidFrom_ on may be stale.
    mutable std::vector<int> positionById_;
    mutable std::size_t indexValidFrom_ = 0;
};

} // namespace vendrok::controls
