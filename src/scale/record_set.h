#pragma once

#include "scale/cmd_result.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vendrok::scale {

// The growable record array shared by the goods set and the message set, with
// the counts the status lines show. Records are reached read-only; every change
// goes through a member so that the sets' indexes stay in step.
template <class Record> class RecordSet {
public:
    static constexpr std::int32_t kNoLowest = 2147483647;

    CmdResult Result;            // status of the last range command on the set
    std::int32_t R1 = kNoLowest; // lowest number held
    std::int32_t R2 = 0;         // highest number held
    std::int32_t Loaded = 0;     // records held
    std::int32_t Empty = 0;      // numbers between R1 and R2 without a record

    std::size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    const Record& operator[](std::size_t i) const { return records_[i]; }
    std::span<const Record> records() const { return records_; }
    auto begin() const { return records_.begin(); }
    auto end() const { return records_.end(); }
    void reserve(std::size_t n) { records_.reserve(n); }

protected:
    std::vector<Record> records_;
};

} // namespace vendrok::scale
