// The editable probe: the grid allows editing, and the table gains a date
// and a unit looked up in a small list, so every kind of cell editor can be
// tried on it.
#include "grid/editing/editable_db_grid.h"
#include "gridprobe/probe_table.h"
#include "platform/dataset/field.h"
#include "platform/date_time.h"

namespace vendrok::gridprobe {

using platform::FieldType;

void ProbeTable::makeEditable()
{
    const char* const unitNames[] = {"шт", "кг", "уп"};
    units_.setName("Units");
    units_.addField("ID", FieldType::Integer);
    units_.addField("NAME", FieldType::String, 10);
    units_.open();
    for (int i = 0; i < 3; ++i) {
        units_.append();
        units_.field(0).setAsInteger(i + 1);
        units_.field(1).setAsString(unitNames[i]);
        units_.post();
    }
    units_.first();

    // The extra fields get their values row by row; the unit's name is
    // stored with the record, the field becoming a lookup once filled.
    table_.disableControls();
    int i = 0;
    for (table_.first(); !table_.eof(); table_.next(), ++i) {
        table_.edit();
        table_.field(5).setAsDateTime(platform::encodeDate(2026, 1, 1 + i % 28));
        table_.field(6).setAsInteger(i % 3 + 1);
        table_.field(7).setAsString(unitNames[i % 3]);
        table_.post();
    }
    table_.first();
    table_.enableControls();
    platform::Field& unit = table_.field(7);
    unit.setKind(platform::FieldKind::Lookup);
    unit.setLookup({&units_, "UNIT_ID", "ID", "NAME"});

    grid::TEditableDBGridEx& g = *editable_;
    g.SetReadOnly(false);
    g.SetOptions(g.Options() | grid::dgEditing);
    QStringList groups;
    for (int n = 1; n <= 12; ++n)
        groups << QString("Группа %1").arg(n);
    g.Columns()[4].PickList() = groups;
    for (const auto& [field, caption] : {std::pair{"DAY", "Дата"}, std::pair{"UNIT", "Ед."}}) {
        grid::TColumnEx& column = g.Columns().Add();
        column.SetFieldName(field);
        column.SetWidth(90);
        column.SetDesignWidth(90);
        column.Title().SetTitleCaption(caption);
    }
}

} // namespace vendrok::gridprobe
