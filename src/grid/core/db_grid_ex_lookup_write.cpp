// Writing an edited lookup cell: the key goes into the record's key fields;
// the lookup field itself is computed from them.
#include "grid/core/db_grid_ex.h"
#include "grid/lookup/field_list_routines.h"
#include "platform/data_set.h"
#include "platform/field.h"

#include <algorithm>

namespace vendrok::grid {

void TCustomDBGridEx::writeLookupKey(TColumnEx& column)
{
    platform::Field* f = column.Field();
    const std::string& names = f->lookup().keyFields;
    const auto keys = f->dataSet().fieldsByNames(names);
    const bool modifiable = !keys.empty() && std::all_of(keys.begin(), keys.end(),
                                                         [](platform::Field* k) { return k->canModify(); });
    if (!modifiable)
        return;
    SetFieldsValues(f->dataSet(), names, editKeyValue_);
    // Our data sets store a lookup field's value rather than compute it, so
    // the shown text is refreshed from the lookup record of the new key.
    const platform::LookupDefinition& def = f->lookup();
    const auto values = editKeyValue_.values();
    if (def.lookupDataSet != nullptr && def.lookupDataSet->active() && !values.empty() &&
        def.lookupDataSet->Locate(def.lookupKeyFields, values, {}))
        f->setValue(def.lookupDataSet->fieldByName(def.lookupResultField).value());
    else
        f->clear();
}

} // namespace vendrok::grid
