#pragma once

#include "platform/dataset/field_value.h"

#include <cstdint>
#include <vector>

namespace vendrok::controls {

// One stored record of the in-memory table: its ID, unique among the records
// the table has held since it was last emptied, and one value per field slot.
struct TMemoryRecord {
    std::int64_t id = 0;
    std::vector<platform::FieldValue> values;
};

} // namespace vendrok::controls
