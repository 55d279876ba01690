// A column's lookup cells: the special row they show in place of a key,
// and stepping a cell through the records of its lookup data set.
#include "grid/columns/column_ex.h"

#include "grid/lookup/field_list_routines.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"

namespace vendrok::grid {

int TColumnEx::LookupResultCell()
{
    platform::Field* f = Field();
    if (!f || !f->isLookup())
        return 0;
    const platform::LookupDefinition& def = f->lookup();
    const std::string shown = LookupDisplayFields();
    if (shown.empty() || def.lookupDataSet == nullptr)
        return 0;
    const auto fields = def.lookupDataSet->fieldsByNames(shown);
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i]->name() == def.lookupResultField)
            return static_cast<int>(i);
    return 0;
}

std::string TColumnEx::SpecRowText()
{
    return dropDownSpecRow_.CellText(LookupResultCell());
}

bool TColumnEx::SpecRowStandsFor(const KeyValue& key, const std::function<bool()>& keyNotFound)
{
    const TSpecRowEx& row = dropDownSpecRow_;
    return row.Visible() && (VarEquals(key, row.Value()) || (row.ShowIfNotInKeyList() && keyNotFound()));
}

void TColumnEx::stepLookupValue(bool forward)
{
    platform::Field* f = Field();
    const platform::LookupDefinition& def = f->lookup();
    platform::DataSet* list = def.lookupDataSet;
    if (list == nullptr || !list->active() || def.lookupKeyFields.empty())
        return;
    const std::vector<platform::FieldValue> key =
        FieldsKeyValue(f->dataSet().fieldsByNames(def.keyFields)).values();
    // An empty cell, or a key the list does not hold, starts from the list's
    // first record (where a step back goes round to the last).
    if (f->isNull() || key.empty() || !list->Locate(def.lookupKeyFields, key, {}))
        list->first();
    if (forward) {
        if (!list->eof())
            list->next();
        if (list->eof())
            list->first();
    } else {
        if (!list->bof())
            list->prior();
        if (list->bof())
            list->last();
    }
    const KeyValue next = FieldsKeyValue(list->fieldsByNames(def.lookupKeyFields));
    const std::vector<platform::FieldValue> values = next.values();
    // One key field goes through the column's update handler; a key of
    // several fields is written field by field.
    if (values.size() == 1)
        UpdateDataValues({}, values.front(), false);
    else
        SetFieldsValues(f->dataSet(), def.keyFields, next);
    // The cell shows the record it now names.
    f->setValue(list->fieldByName(def.lookupResultField).value());
}

} // namespace vendrok::grid
