/*
 * Turns ";"-separated field names into the fields of a data set and moves a whole key into or out
 * of such fields. Names are cut and trimmed in one place and looked up one at a time, while
 * writing a key leaves the name lookup to the data set itself. Key values and fields are paired by
 * position, so the order of the names decides which value goes where.
 */
#include "grid/lookup/field_list_routines.h"

#include "platform/dataset/data_set.h"
#include "platform/dataset/data_set_error.h"
#include "platform/dataset/field.h"

#include <string>

namespace vendrok::grid {

namespace {

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

template <typename Visit> void eachName(std::string_view names, Visit visit)
{
    std::size_t pos = 0;
    // The test is <= so that an empty rest still gets a pass; the last piece sets pos to size + 1,
    // which ends the loop. "A; ;B" visits A and B, since the blank middle piece trims to nothing.
    while (pos <= names.size()) {
        std::size_t end = names.find(';', pos);
        if (end == std::string_view::npos) {
            end = names.size();
        }
        const std::string_view one = trimmed(names.substr(pos, end - pos));
        if (!one.empty()) {
            visit(one);
        }
        pos = end + 1;
    }
}

} // namespace

void GetFieldsList(std::vector<platform::Field*>* list, const platform::DataSet& dataSet,
                   std::string_view controlName, std::string_view names)
{
    eachName(names, [&](std::string_view name) {
        platform::Field* field = dataSet.findField(name);
        if (field == nullptr) {
            // Fields found before the bad name have already been appended, so a caller that
            // catches this must drop them itself.
            throw platform::DataSetError(
                controlName, platform::formatDataSetText(platform::data_set_text::kFieldNotFound, {name}));
        }
        if (list != nullptr) {
            list->push_back(field);
        }
    });
}

std::vector<platform::Field*> GetFieldsArray(const platform::DataSet& dataSet, std::string_view controlName,
                                             std::string_view names)
{
    std::vector<platform::Field*> fields;
    GetFieldsList(&fields, dataSet, controlName, names);
    return fields;
}

void SetFieldsValues(platform::DataSet& dataSet, std::string_view names, const KeyValue& value)
{
    const std::vector<platform::Field*> fields = dataSet.fieldsByNames(names);
    if (value.isNull() || value.isUnassigned()) {
        for (platform::Field* field : fields) {
            field->clear();
        }
        return;
    }
    const std::vector<platform::FieldValue> values = value.values();
    // The count is checked before the first write, so a key of the wrong length changes no field.
    if (values.size() != fields.size()) {
        throw platform::DataSetError(dataSet.name(), std::string(platform::data_set_text::kKeyCount));
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        fields[i]->setValue(values[i]);
    }
}

KeyValue FieldsKeyValue(const std::vector<platform::Field*>& fields)
{
    std::vector<platform::FieldValue> values;
    values.reserve(fields.size());
    for (const platform::Field* field : fields) {
        values.push_back(field->value());
    }
    // No fields give Null and not an empty array, which VarEquals would hold unequal even to
    // itself.
    if (values.empty()) {
        return KeyValue::null();
    }
    return KeyValue::fromValues(std::move(values));
}

} // namespace vendrok::grid
