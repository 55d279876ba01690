/*
 * Supplies the record access that the data set base class asks for, backed by a plain vector of
 * integers. The base moves the cursor with the internal methods and then fetches rows through
 * getRecord, which skips records the filter rejects. The cursor pos_ is a zero-based index that
 * may also rest just before the first record or just after the last. A fetched row carries a
 * bookmark with key pos_ + 1 and the vector index as a hint, and later calls find the record again
 * from these.
 */
#pragma once

#include "platform/dataset/data_set.h"

#include <stdexcept>
#include <vector>

namespace vendrok::test {

// The smallest concrete data set: one Integer field "N" holding 1..count,
// record keys equal to N. It browses, filters, edits and posts; it cannot
// insert or delete (the in-memory table covers those).
class ListDataSet : public platform::DataSet {
public:
    explicit ListDataSet(int count)
    {
        addField("N", platform::FieldType::Integer);
        values_.reserve(static_cast<std::size_t>(count));
        for (std::int64_t i = 1; i <= count; ++i) {
            // The type is named outright so that the value is held as a 64-bit integer, the form
            // the field reads.
            values_.emplace_back(std::in_place_type<std::int64_t>, i);
        }
    }
    // Closing has to start here: once the base destructor runs, virtual calls no longer reach this
    // class and values_ is gone.
    ~ListDataSet() override { closeOnDestroy(); }

    // Counts all records, including those a filter hides.
    int recordCount() const override { return static_cast<int>(values_.size()); }
    bool bookmarkValid(const platform::Bookmark& b) const override
    {
        return active() && b.key() >= 1 && b.key() <= recordCount();
    }

protected:
    // Current checks the record under the cursor without moving it; the other modes step at least
    // once and go on until a record passes. With three records and pos_ at 2, Next moves to 3 and
    // reports Eof.
    GetResult getRecord(platform::RecordBuffer& buffer, GetMode mode) override
    {
        const int count = recordCount();
        if (mode == GetMode::Current) {
            if (pos_ < 0 || pos_ >= count || !accepts(pos_)) {
                return GetResult::Error;
            }
        } else {
            const int step = mode == GetMode::Next ? 1 : -1;
            do {
                pos_ += step;
            } while (pos_ >= 0 && pos_ < count && !accepts(pos_));
            if (pos_ < 0 || pos_ >= count) {
                // Parks the cursor exactly one place outside the list, however often the caller
                // runs past the end, so that one step back reaches the last record again.
                pos_ = step > 0 ? count : -1;
                return step > 0 ? GetResult::Eof : GetResult::Bof;
            }
        }
        // Starts from an empty buffer so that nothing of the row it held before remains.
        buffer = platform::RecordBuffer{};
        buffer.bookmark = platform::Bookmark(1, pos_ + 1);
        buffer.hint = static_cast<std::size_t>(pos_);
        return GetResult::Ok;
    }
    void internalOpen() override { pos_ = -1; }
    void internalClose() override {}
    // Stands before the first record, so that the next forward step lands on it; internalLast does
    // the same at the other end.
    void internalFirst() override { pos_ = -1; }
    void internalLast() override { pos_ = recordCount(); }
    // A record that is out of range or filtered out gives false and leaves the cursor where it
    // was.
    bool internalGotoBookmark(const platform::Bookmark& b) override
    {
        const int p = static_cast<int>(b.key()) - 1;
        if (p < 0 || p >= recordCount() || !accepts(p)) {
            return false;
        }
        pos_ = p;
        return true;
    }
    bool internalSetToRecord(const platform::RecordBuffer& buffer) override
    {
        pos_ = static_cast<int>(buffer.bookmark.key()) - 1;
        return true;
    }
    // The field index is not used: the hint alone picks the value.
    const platform::FieldValue& storedValue(const platform::RecordBuffer& buffer, std::size_t) const override
    {
        return values_[buffer.hint];
    }
    void internalPost(platform::RecordBuffer& row, bool inserting) override
    {
        if (inserting) {
            throw std::logic_error("ListDataSet cannot insert");
        }
        // Writes at the cursor, not at the row's bookmark, so the cursor must stand on the edited
        // record.
        values_[static_cast<std::size_t>(pos_)] = row.values[0];
    }
    void internalDelete() override { throw std::logic_error("ListDataSet cannot delete"); }
    int internalRecNo() const override { return pos_ + 1; }
    // Record numbers start at 1. The number is taken without a range check.
    bool internalSetRecNo(int recNo) override
    {
        pos_ = recNo - 1;
        return true;
    }

private:
    // Asks the filter about a record that is not loaded yet, using the same key and hint getRecord
    // would give it.
    bool accepts(int p) { return acceptRecord(platform::Bookmark(1, p + 1), static_cast<std::size_t>(p)); }

    std::vector<platform::FieldValue> values_;
    int pos_ = -1;
};

} // namespace vendrok::test
