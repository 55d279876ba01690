#pragma once

#include "scale/cmd_result.h"
#include "scale/first_match_index.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

namespace vendrok::scale {

// The growable record array shared by the goods set and the message set, with
// the counts the status lines show and first-match indexes over the number
// (NumberOf) and any further keys. Records are reached read-only; every change
// goes through a member so that the indexes stay in step.
template <class Record, std::int32_t (*NumberOf)(const Record&), std::int32_t (*... OtherKeys)(const Record&)>
class RecordSet {
public:
    static constexpr std::int32_t kNoLowest = std::numeric_limits<std::int32_t>::max();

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

    void append(Record record)
    {
        records_.push_back(std::move(record));
        forEachIndex([&](auto& index) { index.appended(records_.back(), records_.size() - 1); });
    }

    void replace(std::size_t i, Record record)
    {
        forEachIndex([&](auto& index) { index.replaced(records_[i], record, i); });
        records_[i] = std::move(record);
    }

    // Changes the record at i in place; the indexes follow a changed key.
    template <class F> void update(std::size_t i, F&& f)
    {
        Record changed = records_[i];
        std::forward<F>(f)(changed);
        replace(i, std::move(changed));
    }

    // Removes the record at i; the later records move up by one.
    void removeAt(std::size_t i)
    {
        forEachIndex([&](auto& index) { index.removed(records_[i], i, records_.size()); });
        records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(i));
    }

    // Removes every record; the counts stay until the next recount.
    void clear()
    {
        records_.clear();
        forEachIndex([](auto& index) { index.cleared(); });
    }

    // Puts the records in a new order: position k receives the record that
    // was at order[k]. order must be a permutation of the positions.
    void reorder(std::span<const std::uint32_t> order)
    {
        // In place, cycle by cycle: no second array of records to allocate.
        std::vector<std::uint32_t> from(order.begin(), order.end());
        for (std::size_t start = 0; start < from.size(); ++start) {
            if (from[start] == start)
                continue; // in place already, or placed by an earlier cycle
            Record first = std::move(records_[start]);
            std::size_t k = start;
            while (from[k] != start) {
                const std::size_t source = from[k];
                // The reads jump around a large array: ask for the next
                // record of the cycle while this one moves.
                prefetch(&records_[from[source]]);
                records_[k] = std::move(records_[source]);
                from[k] = static_cast<std::uint32_t>(k);
                k = source;
            }
            records_[k] = std::move(first);
            from[k] = static_cast<std::uint32_t>(k);
        }
        forEachIndex([](auto& index) { index.invalidate(); });
    }

    // Position of the first record with the number, -1 when there is none.
    long firstByNumber(std::int32_t number) const { return firstBy<0>(number); }

    // Recomputes R1, R2, Loaded and Empty from the records.
    void recount()
    {
        R1 = kNoLowest;
        R2 = 0;
        Loaded = 0;
        Empty = 0;
        if (records_.empty())
            return;
        for (const auto& record : records_) {
            const auto number = NumberOf(record);
            R1 = std::min(R1, number);
            R2 = std::max(R2, number);
        }
        Loaded = static_cast<std::int32_t>(records_.size());
        // In 64 bits: negative or far-apart numbers must not overflow.
        const std::int64_t empty = std::int64_t{R2} - R1 - Loaded + 1;
        Empty = static_cast<std::int32_t>(std::clamp<std::int64_t>(
            empty, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    }

protected:
    // Position of the first record whose key K (0: the number) equals key,
    // -1 when there is none.
    template <std::size_t K> long firstBy(std::int32_t key) const
    {
        return std::get<K>(indexes_).find(records_, key);
    }
    // How many records hold key K.
    template <std::size_t K> std::size_t countBy(std::int32_t key) const
    {
        return std::get<K>(indexes_).count(records_, key);
    }

private:
    static void prefetch(const Record* record)
    {
        const char* bytes = reinterpret_cast<const char*>(record);
        for (std::size_t offset = 0; offset < sizeof(Record); offset += 64)
            __builtin_prefetch(bytes + offset);
    }

    template <class F> void forEachIndex(F&& f)
    {
        std::apply([&](auto&... index) { (f(index), ...); }, indexes_);
    }

    std::vector<Record> records_;
    std::tuple<FirstMatchIndex<Record, NumberOf>, FirstMatchIndex<Record, OtherKeys>...> indexes_;
};

} // namespace vendrok::scale
