// Writing an edited list cell. A lookup cell: the key goes into the record's
// key fields; the lookup field itself follows them. A pick-list cell whose
// text is no line of its list asks the column's not-in-list handler first.
#include "grid/core/db_grid_ex.h"
#include "grid/lookup/field_list_routines.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"

#include <algorithm>

namespace vendrok::grid {

namespace {

bool isSpecialRowText(const TSpecRowEx& row, const std::string& text)
{
    if (!row.Visible())
        return false;
    for (int i = 0; i < row.CellCount(); ++i)
        if (row.CellText(i) == text)
            return true;
    return false;
}

// The text names the lookup record whose key is written. A text the list
// does not hold goes to the column's not-in-list handler first, which may
// add it.
void keyOfText(TColumnEx& column, const platform::LookupDefinition& def, const std::string& text,
               KeyValue& key)
{
    platform::DataSet* list = def.lookupDataSet;
    if (list == nullptr || !list->active() || text.empty() ||
        isSpecialRowText(column.DropDownSpecRow(), text))
        return;
    const platform::FieldValue value(text);
    bool found = list->Locate(def.lookupResultField, value, {true, false});
    if (!found && column.OnNotInList) {
        bool recheck = false;
        column.OnNotInList(column, QString::fromStdString(text), recheck);
        found = list->Locate(def.lookupResultField, value, {true, false});
    }
    if (found)
        key = FieldsKeyValue(list->fieldsByNames(def.lookupKeyFields));
}

} // namespace

void TCustomDBGridEx::askNotInPickList(TColumnEx& column)
{
    if (!column.OnNotInList || column.PickListCount() == 0)
        return;
    const QString text = QString::fromStdString(editText_);
    // A key list maps an empty text to no key without asking.
    if (column.PickList().contains(text) || (column.KeyListCount() > 0 && text.isEmpty()))
        return;
    bool recheck = false;
    column.OnNotInList(column, text, recheck);
}

void TCustomDBGridEx::writeLookupKey(TColumnEx& column)
{
    platform::Field* f = column.Field();
    const std::string& names = f->lookup().keyFields;
    const auto keys = f->dataSet().fieldsByNames(names);
    const bool modifiable = !keys.empty() && std::all_of(keys.begin(), keys.end(),
                                                         [](platform::Field* k) { return k->canModify(); });
    if (!modifiable)
        return;
    const platform::LookupDefinition& def = f->lookup();
    keyOfText(column, def, editText_, editKeyValue_);
    SetFieldsValues(f->dataSet(), names, editKeyValue_);
    // Our data sets store a lookup field's value rather than compute it, so
    // the shown text is refreshed from the lookup record of the new key.
    const auto values = editKeyValue_.values();
    if (def.lookupDataSet != nullptr && def.lookupDataSet->active() && !values.empty() &&
        def.lookupDataSet->Locate(def.lookupKeyFields, values, {}))
        f->setValue(def.lookupDataSet->fieldByName(def.lookupResultField).value());
    else
        f->clear();
}

} // namespace vendrok::grid
