#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vendrok::scale {

// A hash map from 32-bit keys to small values in one flat array (open
// addressing, linear probing): a lookup touches one or two cache lines, which
// keeps lookups in large sets fast.
template <class Value> class FlatKeyMap {
public:
    std::size_t size() const { return size_; }

    // Empties the map; the table keeps its room for the next fill.
    void clear()
    {
        std::fill(slots_.begin(), slots_.end(), Slot{});
        size_ = 0;
    }

    // Room for n keys without growing.
    void reserve(std::size_t n)
    {
        if (n * 2 > slots_.size())
            rehash(std::bit_ceil(std::max<std::size_t>(n * 2, 16)));
    }

    Value* find(std::int32_t key)
    {
        if (slots_.empty())
            return nullptr;
        for (std::size_t i = home(key);; i = next(i)) {
            Slot& slot = slots_[i];
            if (!slot.used)
                return nullptr;
            if (slot.key == key)
                return &slot.value;
        }
    }
    const Value* find(std::int32_t key) const { return const_cast<FlatKeyMap*>(this)->find(key); }

    // The value of the key; a new key gets `initial`. inserted tells which.
    Value& findOrInsert(std::int32_t key, const Value& initial, bool& inserted)
    {
        reserve(size_ + 1);
        std::size_t i = home(key);
        for (; slots_[i].used; i = next(i)) {
            if (slots_[i].key == key) {
                inserted = false;
                return slots_[i].value;
            }
        }
        slots_[i] = Slot{key, true, initial};
        ++size_;
        inserted = true;
        return slots_[i].value;
    }

    // Asks for the cache line where a lookup of the key starts, ahead of it.
    void prefetch(std::int32_t key) const
    {
        if (!slots_.empty())
            __builtin_prefetch(&slots_[home(key)], 1);
    }

    void erase(std::int32_t key)
    {
        if (slots_.empty())
            return;
        std::size_t i = home(key);
        for (; slots_[i].used; i = next(i)) {
            if (slots_[i].key == key)
                break;
        }
        if (!slots_[i].used)
            return;
        // Backward shift: move later members of the probe run into the hole,
        // so that no lookup stops early at it.
        for (std::size_t j = next(i);; j = next(j)) {
            if (!slots_[j].used)
                break;
            const std::size_t want = home(slots_[j].key);
            // j may move to the hole i when its home does not lie in (i, j].
            const bool between = i <= j ? (want > i && want <= j) : (want > i || want <= j);
            if (!between) {
                slots_[i] = slots_[j];
                i = j;
            }
        }
        slots_[i].used = false;
        --size_;
    }

private:
    struct Slot {
        std::int32_t key = 0;
        bool used = false;
        Value value{};
    };

    std::size_t home(std::int32_t key) const
    {
        // Fibonacci hashing: consecutive numbers spread over the table.
        const std::uint64_t h = static_cast<std::uint32_t>(key) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h >> shift_);
    }
    std::size_t next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }

    void rehash(std::size_t capacity)
    {
        std::vector<Slot> old(capacity);
        old.swap(slots_);
        shift_ = 64 - std::countr_zero(capacity);
        for (const Slot& slot : old) {
            if (slot.used) {
                std::size_t i = home(slot.key);
                while (slots_[i].used)
                    i = next(i);
                slots_[i] = slot;
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
    int shift_ = 64;
};

} // namespace vendrok::scale
