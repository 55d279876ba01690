#pragma once

#include "scale/records/flat_key_map.h"

#include <cstdint>
#include <span>

namespace vendrok::scale {

// Maps a key to the position of the first record that holds it, so that the
// "first match" lookups of the sets stay O(1) inside loops over records.
// Appends and replacements keep it in step; a change it cannot follow cheaply
// (records moved, or the first of several equal keys replaced) marks it stale,
// and the next lookup rebuilds it in one pass.
template <class Record, std::int32_t (*KeyOf)(const Record&)> class FirstMatchIndex {
public:
    // Position of the first record with the key, -1 when there is none.
    long find(std::span<const Record> records, std::int32_t key) const
    {
        if (!valid_)
            rebuild(records);
        const Entry* entry = entries_.find(key);
        return entry ? static_cast<long>(entry->first) : -1;
    }

    // How many records hold the key.
    std::size_t count(std::span<const Record> records, std::int32_t key) const
    {
        if (!valid_)
            rebuild(records);
        const Entry* entry = entries_.find(key);
        return entry ? entry->count : 0;
    }

    void invalidate() { valid_ = false; }

    void cleared()
    {
        entries_.clear();
        valid_ = true;
    }

    void appended(const Record& record, std::size_t position)
    {
        if (valid_)
            add(KeyOf(record), position);
    }

    void replaced(const Record& before, const Record& after, std::size_t position)
    {
        const auto oldKey = KeyOf(before);
        const auto newKey = KeyOf(after);
        if (!valid_ || oldKey == newKey)
            return;
        Entry* entry = entries_.find(oldKey);
        if (entry->count == 1) {
            entries_.erase(oldKey);
        } else if (entry->first == position) {
            // The next record with the old key is unknown without a scan.
            valid_ = false;
            return;
        } else {
            --entry->count;
        }
        add(newKey, position);
    }

    // The record at position is marked gone but stays where it is until the
    // set closes up its array; no other record moves.
    void markedGone(const Record& record, std::size_t position)
    {
        if (!valid_)
            return;
        const auto key = KeyOf(record);
        Entry* entry = entries_.find(key);
        if (entry->count == 1) {
            entries_.erase(key);
        } else if (entry->first == position) {
            // The next record with the key is unknown without a scan.
            valid_ = false;
        } else {
            --entry->count;
        }
    }

    bool valid() const { return valid_; }

    // The record at position went away; later records moved up by one.
    void removed(const Record& record, std::size_t position, std::size_t sizeBefore)
    {
        if (!valid_)
            return;
        // Only the last record goes without moving others; being last, it is
        // never the first of several equal keys.
        if (position + 1 != sizeBefore) {
            valid_ = false;
            return;
        }
        const auto key = KeyOf(record);
        if (--entries_.find(key)->count == 0)
            entries_.erase(key);
    }

private:
    struct Entry {
        std::uint32_t first;
        std::uint32_t count;
    };

    void add(std::int32_t key, std::size_t position)
    {
        const auto pos = static_cast<std::uint32_t>(position);
        bool inserted = false;
        Entry& entry = entries_.findOrInsert(key, Entry{pos, 1}, inserted);
        if (!inserted) {
            ++entry.count;
            if (pos < entry.first)
                entry.first = pos;
        }
    }

    void rebuild(std::span<const Record> records) const
    {
        entries_.clear();
        entries_.reserve(records.size());
        // A large set's table outgrows the caches: each key's slot is asked
        // for some records ahead, so the waits for memory overlap.
        constexpr std::size_t kAhead = 16;
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (i + kAhead < records.size())
                entries_.prefetch(KeyOf(records[i + kAhead]));
            bool inserted = false;
            Entry& entry =
                entries_.findOrInsert(KeyOf(records[i]), Entry{static_cast<std::uint32_t>(i), 1}, inserted);
            if (!inserted)
                ++entry.count;
        }
        valid_ = true;
    }

    mutable FlatKeyMap<Entry> entries_;
    mutable bool valid_ = true; // an empty index over an empty set is in step
};

} // namespace vendrok::scale
