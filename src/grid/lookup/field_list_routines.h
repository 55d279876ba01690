#pragma once

#include "grid/lookup/key_value.h"

#include <string_view>
#include <vector>

namespace vendrok::platform {
class DataSet;
class Field;
} // namespace vendrok::platform

namespace vendrok::grid {

// The fields of a ";"-separated name list, in its order, appended to `list`
// when one is given. A name that is no field of the data set raises the
// database error "Field '%s' not found" on behalf of the control: with the
// control's name and ": " in front when it has a name.
void GetFieldsList(std::vector<platform::Field*>* list, const platform::DataSet& dataSet,
                   std::string_view controlName, std::string_view names);
std::vector<platform::Field*> GetFieldsArray(const platform::DataSet& dataSet, std::string_view controlName,
                                             std::string_view names);

// Writes a key into the fields of the name list: a single value, or one array
// element per field; a Null (or unassigned) key clears each field.
void SetFieldsValues(platform::DataSet& dataSet, std::string_view names, const KeyValue& value);

// The current record's values of the fields as one key.
KeyValue FieldsKeyValue(const std::vector<platform::Field*>& fields);

} // namespace vendrok::grid
