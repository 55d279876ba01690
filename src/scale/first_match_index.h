#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>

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
        const auto it = entries_.find(key);
        return it == entries_.end() ? -1 : static_cast<long>(it->second.first);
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
        const auto it = entries_.find(oldKey);
        if (it->second.count == 1) {
            entries_.erase(it);
        } else if (it->second.first == position) {
            // The next record with the old key is unknown without a scan.
            valid_ = false;
            return;
        } else {
            --it->second.count;
        }
        add(newKey, position);
    }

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
        const auto it = entries_.find(KeyOf(record));
        if (--it->second.count == 0)
            entries_.erase(it);
    }

private:
    struct Entry {
        std::uint32_t first;
        std::uint32_t count;
    };

    void add(std::int32_t key, std::size_t position)
    {
        const auto pos = static_cast<std::uint32_t>(position);
        auto [it, inserted] = entries_.try_emplace(key, Entry{pos, 1});
        if (!inserted) {
            ++it->second.count;
            if (pos < it->second.first)
                it->second.first = pos;
        }
    }

    void rebuild(std::span<const Record> records) const
    {
        entries_.clear();
        entries_.reserve(records.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            auto [it, inserted] =
                entries_.try_emplace(KeyOf(records[i]), Entry{static_cast<std::uint32_t>(i), 1});
            if (!inserted)
                ++it->second.count;
        }
        valid_ = true;
    }

    mutable std::unordered_map<std::int32_t, Entry> entries_;
    mutable bool valid_ = true; // an empty index over an empty set is in step
};

} // namespace vendrok::scale
