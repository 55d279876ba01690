/*
 * Sets up a test's table, data source and grid, with the source already on the filled table but
 * the grid not yet connected to the source. A test adds its columns and options, calls
 * SetDataSource(&source) on the grid, then show(), and after that sends input or reads widths().
 */
#pragma once

#include "controls/memory_table/ex_memory_data.h"
#include "grid/core/db_grid_ex.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/field.h"

#include <QApplication>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace vendrok::grid::test {

// A table with an Integer field "N" (1..rows) and text fields "A", "B", "C",
// and a grid over it, shown without a frame so that its client is its size.
class GridFixture {
public:
    explicit GridFixture(int rows = 3,
                         TDBGridOptions options = TDBGridOptions(dgTitles) | dgColLines | dgRowLines)
    {
        table.addField("N", platform::FieldType::Integer);
        table.addField("A", platform::FieldType::String, 10);
        table.addField("B", platform::FieldType::String, 10);
        table.addField("C", platform::FieldType::String, 10);
        table.open();
        fill(rows);
        source.setDataSet(&table);
        grid = std::make_unique<TDBGridEx>();
        grid->SetBorderStyle(bsNone);
        grid->SetOptions(options);
    }

    // Rows are appended after those already there, numbered from 1 again; 0 leaves the table as it
    // is. Going to the first record before the controls are enabled makes record 1 the one a bound
    // grid starts on.
    void fill(int rows)
    {
        table.disableControls();
        for (int i = 1; i <= rows; ++i) {
            table.append();
            table.field(0).setAsInteger(i);
            table.field(1).setAsString("a" + std::to_string(i));
            table.field(2).setAsString("b" + std::to_string(i));
            table.field(3).setAsString("c" + std::to_string(i));
            table.post();
        }
        table.first();
        table.enableControls();
    }

    TColumnEx& add(const std::string& field, int design, const std::string& caption = {})
    {
        TColumnEx& c = grid->Columns().Add();
        c.SetFieldName(field);
        c.SetWidth(design);
        c.SetDesignWidth(design);
        if (!caption.empty())
            c.Title().SetTitleCaption(caption);
        return c;
    }

    void show(int width, int height)
    {
        grid->resize(width, height);
        grid->show();
        // The result is dropped: a window that is not exposed in time fails no test here.
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(grid.get());
        QApplication::processEvents();
    }

    std::vector<int> widths()
    {
        std::vector<int> out;
        for (int i = 0; i < grid->Columns().Count(); ++i)
            out.push_back(grid->Columns()[i].Width());
        return out;
    }

    // Members are destroyed from the last to the first, so the grid goes before the source and the
    // table it reads.
    controls::TExMemoryData table;
    platform::DataSource source;
    std::unique_ptr<TDBGridEx> grid;
};

} // namespace vendrok::grid::test
