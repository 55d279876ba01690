#pragma once

#include <cstdint>

namespace vendrok::scale {

class RecordStore;

// Which set a notice is about.
enum class RecordKind : std::uint8_t { Goods, Messages };

// What the rows of the set did since the last notice: nothing the table shows
// row by row (only the counts and the order may have moved), one record left
// (number), or records were put (number: the last one, which the table makes
// current).
enum class RowChange : std::uint8_t { None, Removed, Changed };

struct RecordChange {
    RecordKind kind = RecordKind::Goods;
    RowChange rows = RowChange::None;
    std::int32_t number = 0;
};

// The one party told when a set of the store changed. By the time it hears,
// the set is sorted and its counts are current.
class RecordStoreObserver {
public:
    virtual ~RecordStoreObserver() = default;
    virtual void recordsChanged(const RecordStore& store, const RecordChange& change) = 0;
};

} // namespace vendrok::scale
