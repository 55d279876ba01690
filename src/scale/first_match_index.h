#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>

namespace vendrok::scale {

// Maps a key to the position of the first record that holds it, so that the
// "first match" lookups of the sets stay O(1) inside loops over records. It is
// kept in step by appends and rebuilt lazily after anything that moves records.
template <class Record, std::int32_t (*KeyOf)(const Record&)> class FirstMatchIndex {
public:
    void invalidate() { valid_ = false; }

    void appended(const Record& record, std::size_t position)
    {
        if (valid_)
            first_.try_emplace(KeyOf(record), static_cast<std::uint32_t>(position));
    }

    // Position of the first record with the key, -1 when there is none.
    long find(std::span<const Record> records, std::int32_t key) const
    {
        if (!valid_)
            rebuild(records);
        const auto it = first_.find(key);
        return it == first_.end() ? -1 : static_cast<long>(it->second);
    }

private:
    void rebuild(std::span<const Record> records) const
    {
        first_.clear();
        first_.reserve(records.size());
        for (std::size_t i = 0; i < records.size(); ++i)
            first_.try_emplace(KeyOf(records[i]), static_cast<std::uint32_t>(i));
        valid_ = true;
    }

    mutable std::unordered_map<std::int32_t, std::uint32_t> first_;
    mutable bool valid_ = false;
};

} // namespace vendrok::scale
