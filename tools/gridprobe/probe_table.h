#pragma once

#include "controls/memory_table/ex_memory_data.h"
#include "grid/core/db_grid_ex.h"
#include "platform/dataset/data_source.h"

#include <QImage>

#include <memory>

namespace vendrok::grid {
class TEditableDBGridEx;
}

namespace vendrok::gridprobe {

// Editable: the grid allows editing and shows, beside the read-only
// columns, a pick list (GRP), a date (DAY) and a lookup of a unit (UNIT).
enum class ProbeMode { ReadOnly, Editable };

// A goods-like table of `rows` generated records (ID, CODE, NAME, PRICE,
// GRP) shown in a grid set up as a table window sets its own: read-only,
// flat, auto-fit widths, multi-level titles.
class ProbeTable {
public:
    explicit ProbeTable(int rows, QWidget* parent = nullptr) : ProbeTable(rows, ProbeMode::ReadOnly, parent)
    {
    }
    ProbeTable(int rows, ProbeMode mode, QWidget* parent = nullptr);
    ~ProbeTable();

    controls::TExMemoryData& table() { return table_; }
    platform::DataSource& source() { return source_; }
    grid::TDBGridEx& grid() { return *grid_; }

    // Shows the grid at the size and waits until it is on screen.
    void show(int width, int height);
    QImage render();

    // The grid when the probe is editable, else null.
    grid::TEditableDBGridEx* editableGrid() const { return editable_; }
    // The units the UNIT lookup shows (empty in a read-only probe).
    controls::TExMemoryData& units() { return units_; }

private:
    void makeEditable();

    controls::TExMemoryData units_;
    grid::TEditableDBGridEx* editable_ = nullptr;
    controls::TExMemoryData table_;
    platform::DataSource source_;
    std::unique_ptr<grid::TDBGridEx> grid_;
};

// Fills the table with generated records (the table must be open).
void fillProbeRows(controls::TExMemoryData& table, int rows);

} // namespace vendrok::gridprobe
