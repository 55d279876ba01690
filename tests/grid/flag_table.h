#pragma once

#include "controls/memory_table/ex_memory_data.h"
#include "platform/dataset/field.h"

#include <initializer_list>

namespace vendrok::grid::test {

// A table with one Boolean field "FLAG" (its grid column shows check boxes),
// one record per value, standing on the first.
inline void fillFlagTable(controls::TExMemoryData& table, std::initializer_list<bool> values)
{
    table.addField("FLAG", platform::FieldType::Boolean);
    table.open();
    for (bool v : values) {
        table.append();
        table.field(0).setAsBoolean(v);
        table.post();
    }
    table.first();
}

} // namespace vendrok::grid::test
