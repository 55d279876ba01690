#pragma once

#include "controls/memory_table/ex_memory_data.h"
#include "grid/editing/dbgrid_inplace_edit.h"
#include "grid/editing/editable_db_grid.h"
#include "platform/data_source.h"
#include "platform/date_time.h"
#include "platform/field.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace vendrok::grid::test {

// An editable grid over a table of goods: Name (a pick list), Day (a date),
// Qty (up-down buttons), N (an ellipsis button), Code (a key pick list:
// codes shown by their names).
class EditableGridFixture {
public:
    enum Column { kName, kDay, kQty, kN, kCode };

    EditableGridFixture()
    {
        table.addField("Name", platform::FieldType::String, 20);
        table.addField("Day", platform::FieldType::Date);
        table.addField("Qty", platform::FieldType::Integer);
        table.addField("N", platform::FieldType::Integer);
        table.addField("Code", platform::FieldType::String, 5);
        table.open();
        for (int i = 1; i <= 3; ++i) {
            table.append();
            table.field(0).setAsString("Apple");
            table.field(1).setAsDateTime(platform::encodeDate(2026, 3, 10 + i));
            table.field(2).setAsInteger(10 * i);
            table.field(3).setAsInteger(i);
            table.field(4).setAsString("B");
            table.post();
        }
        table.first();
        source.setDataSet(&table);
        grid.setFrameShape(QFrame::NoFrame);
        grid.SetOptions(TDBGridOptions(dgTitles) | dgColLines | dgRowLines | dgEditing);
        add("Name").PickList() = QStringList{"Apple", "Apricot", "Banana", "Cherry"};
        add("Day");
        add("Qty").SetButtonStyle(cbsUpDown);
        add("N").SetButtonStyle(cbsEllipsis);
        TColumnEx& code = add("Code");
        code.PickList() = QStringList{"Alpha", "Beta", "Gamma"};
        code.KeyList() = QStringList{"A", "B", "G"};
        grid.SetDataSource(&source);
    }

    TColumnEx& add(const std::string& field)
    {
        TColumnEx& c = grid.Columns().Add();
        c.SetFieldName(field);
        c.SetWidth(90);
        return c;
    }
    TColumnEx& column(Column c) { return grid.Columns()[c]; }

    void show()
    {
        grid.move(100, 100);
        grid.resize(500, 200);
        grid.show();
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(&grid);
        grid.activateWindow();
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&grid);
        grid.setFocus();
    }

    // Opens the editor on a column of the current row.
    TDBGridInplaceEdit* edit(Column c)
    {
        grid.MoveToColumn(c, 0, false);
        QTest::keyClick(&grid, Qt::Key_F2);
        TDBGridInplaceEdit* editor = grid.Editor();
        if (editor != nullptr) {
            QApplication::processEvents();
        }
        return editor;
    }

    controls::TExMemoryData table;
    platform::DataSource source;
    TEditableDBGridEx grid;
};

} // namespace vendrok::grid::test
