#pragma once

#include "scale/records/cmd_result.h"
#include "scale/records/first_match_index.h"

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

    // Every read sees the array closed up over the removals a bulk
    // operation left marked (see putByNumber).
    std::size_t size() const { return records_.size() - goneCount_; }
    bool empty() const { return size() == 0; }
    const Record& operator[](std::size_t i) const { return settled()[i]; }
    std::span<const Record> records() const { return settled(); }
    auto begin() const { return settled().begin(); }
    auto end() const { return settled().end(); }
    void reserve(std::size_t n) { records_.reserve(n); }

    void append(Record record)
    {
        records_.push_back(std::move(record));
        if (goneCount_ > 0)
            gone_.push_back(0);
        forEachIndex([&](auto& index) { index.appended(records_.back(), records_.size() - 1); });
    }

    void replace(std::size_t i, Record record)
    {
        settled();
        replaceInPlace(i, std::move(record));
    }

    enum class Change { None, Appended, Replaced, Removed };

    // Puts the record in place of the first one with its number, or appends
    // it; with remove, takes that first record out instead (Change::None when
    // the number is not held). A bulk operation passes closeUpLater: a removal
    // is then only marked, and the array closes up once, at the next read,
    // rather than moving every later record for each removal.
    Change putByNumber(const Record& record, bool remove, bool closeUpLater)
    {
        if (!closeUpLater)
            settled();
        auto& numbers = std::get<0>(indexes_);
        if (!numbers.valid())
            settled(); // the index's rebuild must not see marked records
        const long found = numbers.find(records_, NumberOf(record));
        if (found < 0) {
            if (remove)
                return Change::None;
            append(record);
            return Change::Appended;
        }
        const auto at = static_cast<std::size_t>(found);
        if (!remove) {
            // Assigned over the record held, whose texts keep their room: a
            // bulk transfer puts every record back this way.
            forEachIndex([&](auto& index) { index.replaced(records_[at], record, at); });
            records_[at] = record;
            return Change::Replaced;
        }
        if (!closeUpLater) {
            removeAt(at);
            return Change::Removed;
        }
        if (goneCount_ == 0)
            gone_.assign(records_.size(), 0);
        gone_[at] = 1;
        ++goneCount_;
        forEachIndex([&](auto& index) { index.markedGone(records_[at], at); });
        return Change::Removed;
    }

    // Changes the record at i in place; the indexes follow a changed key.
    template <class F> void update(std::size_t i, F&& f)
    {
        Record changed = settled()[i];
        std::forward<F>(f)(changed);
        replace(i, std::move(changed));
    }

    // Removes the record at i; the later records move up by one.
    void removeAt(std::size_t i)
    {
        settled();
        forEachIndex([&](auto& index) { index.removed(records_[i], i, records_.size()); });
        records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(i));
    }

    // Removes every record; the counts stay until the next recount.
    void clear()
    {
        records_.clear();
        gone_.clear();
        goneCount_ = 0;
        forEachIndex([](auto& index) { index.cleared(); });
    }

    // Puts the records in a new order: position k receives the record that
    // was at order[k]. order must be a permutation of the positions.
    void reorder(std::span<const std::uint32_t> order)
    {
        settled();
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
        if (empty())
            return;
        for (const auto& record : settled()) {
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
        return std::get<K>(indexes_).find(settled(), key);
    }
    // How many records hold key K.
    template <std::size_t K> std::size_t countBy(std::int32_t key) const
    {
        return std::get<K>(indexes_).count(settled(), key);
    }

private:
    void replaceInPlace(std::size_t i, Record record)
    {
        forEachIndex([&](auto& index) { index.replaced(records_[i], record, i); });
        records_[i] = std::move(record);
    }

    // The records, with the marked removals closed up first (one pass; the
    // indexes rebuild on their next lookup, as after any move of records).
    const std::vector<Record>& settled() const
    {
        if (goneCount_ > 0) {
            std::size_t kept = 0;
            for (std::size_t i = 0; i < records_.size(); ++i) {
                if (gone_[i])
                    continue;
                if (kept != i)
                    records_[kept] = std::move(records_[i]);
                ++kept;
            }
            records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(kept), records_.end());
            gone_.clear();
            goneCount_ = 0;
            std::apply([](auto&... index) { (index.invalidate(), ...); }, indexes_);
        }
        return records_;
    }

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

    // Mutable: a read closes up the removals that wait, which changes no value
    // the set shows.
    mutable std::vector<Record> records_;
    mutable std::vector<std::uint8_t> gone_; // marked removals; empty when none wait
    mutable std::size_t goneCount_ = 0;
    mutable std::tuple<FirstMatchIndex<Record, NumberOf>, FirstMatchIndex<Record, OtherKeys>...> indexes_;
};

} // namespace vendrok::scale
