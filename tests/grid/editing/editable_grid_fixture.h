#pragma once

#include "controls/memory_table/ex_memory_data.h"
#include "grid/editing/dbgrid_inplace_edit.h"
#include "grid/editing/editable_db_grid.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/field.h"
#include "platform/date_time.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace vendrok::grid::test {

// An editable grid over a table of goods: Name (a pick list), Day (a date),
// Qty (up-down buttons), N (an ellipsis button), Code (a key pick list:
// codes shown by their names), Goods (a lookup of GoodsCode in a goods list).
class EditableGridFixture {
public:
    enum Column { kName, kDay, kQty, kN, kCode, kGoods };

    EditableGridFixture()
    {
        table.addField("Name", platform::FieldType::String, 20);
        table.addField("Day", platform::FieldType::Date);
        table.addField("Qty", platform::FieldType::Integer);
        table.addField("N", platform::FieldType::Integer);
        table.addField("Code", platform::FieldType::String, 5);
        table.addField("GoodsCode", platform::FieldType::Integer);
        platform::Field& lookup = table.addField("Goods", platform::FieldType::String, 20);
        goods.addField("Id", platform::FieldType::Integer);
        goods.addField("Title", platform::FieldType::String, 20);
        goods.open();
        const char* const titles[] = {"Apple", "Banana", "Cherry", "Date", "Elderberry"};
        for (int i = 0; i < 5; ++i) {
            goods.append();
            goods.field(0).setAsInteger(i + 1);
            goods.field(1).setAsString(titles[i]);
            goods.post();
        }
        goods.first();
        table.open();
        for (int i = 1; i <= 3; ++i) {
            table.append();
            table.field(0).setAsString("Apple");
            table.field(1).setAsDateTime(platform::encodeDate(2026, 3, 10 + i));
            table.field(2).setAsInteger(10 * i);
            table.field(3).setAsInteger(i);
            table.field(4).setAsString("B");
            table.field(5).setAsInteger(2);
            table.field(6).setAsString("Banana");
            table.post();
        }
        // The shown text is stored with the record; the field becomes a
        // lookup of GoodsCode in the goods once filled.
        lookup.setKind(platform::FieldKind::Lookup);
        lookup.setLookup({&goods, "GoodsCode", "Id", "Title"});
        table.first();
        source.setDataSet(&table);
        grid.SetBorderStyle(bsNone);
        grid.SetOptions(TDBGridOptions(dgTitles) | dgColLines | dgRowLines | dgEditing);
        add("Name").PickList() = QStringList{"Apple", "Apricot", "Banana", "Cherry"};
        add("Day");
        add("Qty").SetButtonStyle(cbsUpDown);
        add("N").SetButtonStyle(cbsEllipsis);
        TColumnEx& code = add("Code");
        code.PickList() = QStringList{"Alpha", "Beta", "Gamma"};
        code.SetKeyList({"A", "B", "G"});
        add("Goods");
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

    controls::TExMemoryData goods;
    controls::TExMemoryData table;
    platform::DataSource source;
    TEditableDBGridEx grid;
};

} // namespace vendrok::grid::test
