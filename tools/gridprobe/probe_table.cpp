/*
 * Builds a grid over a generated in-memory table, to be shown on screen or rendered to an image.
 * The constructor creates the grid, defines and fills the table, then sets up the columns and
 * connects the two through the data source. In editable mode the table gets three more fields, and
 * makeEditable completes the grid before the data source is attached.
 */
#include "gridprobe/probe_table.h"

#include "grid/editing/editable_db_grid.h"
#include "grid/tooltips/cell_tool_tips.h"
#include "platform/dataset/field.h"

#include <QApplication>

#include <string>

namespace vendrok::gridprobe {

using platform::FieldType;

void fillProbeRows(controls::TExMemoryData& table, int rows)
{
    table.disableControls();
    table.SetCapacity(rows);
    // The positions follow the addField calls in the constructor; a field inserted there shifts
    // these and the ones makeEditable uses.
    platform::Field& id = table.field(0);
    platform::Field& code = table.field(1);
    platform::Field& name = table.field(2);
    platform::Field& price = table.field(3);
    platform::Field& group = table.field(4);
    for (int i = 1; i <= rows; ++i) {
        table.append();
        id.setAsInteger(i);
        // Row 1 gives 2000007. The codes repeat after 100000 rows: row 100001 gives 2000007 again.
        code.setAsString(std::to_string(2000000 + i * 7 % 100000));
        name.setAsString("Товар № " + std::to_string(i) + (i % 3 == 0 ? " весовой" : " штучный"));
        // Prices stay between 0.00 and 999.99: row 1 gives 0.37, and row 2703 wraps round to 0.11.
        price.setAsFloat((i * 37 % 100000) / 100.0);
        // Row 1 falls in group 2 and row 12 in group 1; the numbers 1 to 12 match the pick list of
        // the editable grid.
        group.setAsString("Группа " + std::to_string(i % 12 + 1));
        table.post();
    }
    table.first();
    table.enableControls();
}

ProbeTable::ProbeTable(int rows, ProbeMode mode, QWidget* parent)
{
    if (mode == ProbeMode::Editable) {
        auto editable = std::make_unique<grid::TEditableDBGridEx>(parent);
        // Taken before the move, because makeEditable needs the derived type. The later tests of
        // editable_ rely on it being set in this mode alone.
        editable_ = editable.get();
        grid_ = std::move(editable);
    } else {
        grid_ = std::make_unique<grid::TDBGridEx>(parent);
    }
    table_.setName("Tbl");
    table_.addField("ID", FieldType::Integer);
    table_.addField("CODE", FieldType::String, 20);
    table_.addField("NAME", FieldType::String, 80);
    table_.addField("PRICE", FieldType::Float);
    table_.addField("GRP", FieldType::String, 30);
    table_.field(3).setDisplayFormat("### ### ##0.00");
    // These become fields 5, 6 and 7, the indexes makeEditable fills.
    if (editable_) {
        table_.addField("DAY", FieldType::Date);
        table_.addField("UNIT_ID", FieldType::Integer);
        table_.addField("UNIT", FieldType::String, 10);
    }
    table_.open();
    fillProbeRows(table_, rows);
    source_.setDataSet(&table_);

    grid::TDBGridEx& g = *grid_;
    g.BeginLayout();
    g.SetReadOnly(true);
    g.SetFlat(true);
    g.SetOptions(grid::TDBGridOptions(grid::dgTitles) | grid::dgColumnResize | grid::dgColLines |
                 grid::dgRowLines | grid::dgIndicator);
    g.SetOptionsEx(grid::dghFixed3D);
    g.SetAutoFitColWidths(true);
    g.SetUseMultiTitle(true);
    g.SetTitleLines(2);
    g.SetTitleHeight(12);
    g.SetVTitleMargin(3);
    struct Col {
        const char* field;
        const char* caption;
        int width;
    };
    for (const Col& c :
         {Col{"ID", "№", 50}, Col{"CODE", "Товар|Код", 90}, Col{"NAME", "Товар|Наименование", 300},
          Col{"PRICE", "Цена, руб.", 90}, Col{"GRP", "Группа", 110}}) {
        grid::TColumnEx& column = g.Columns().Add();
        column.SetFieldName(c.field);
        column.SetWidth(c.width);
        column.SetDesignWidth(c.width);
        column.Title().SetTitleCaption(c.caption);
    }
    g.Columns()[1].Title().SetSortMarker(grid::smUpEx);
    // Has to follow the column loop: it gives the fifth column its pick list and adds its own two
    // after it. It also undoes the read-only setting made above.
    if (editable_)
        makeEditable();
    g.SetDataSource(&source_);
    g.EndLayout();
    g.ColumnDefValues().ToolTips = true;
    g.ColumnDefValues().Title().ToolTips = true;
    grid::EnableCellToolTips(g);
}

ProbeTable::~ProbeTable()
{
    // The grid goes first, while the table and the data source it is connected to still exist,
    // whatever the order of the members.
    grid_.reset();
}

void ProbeTable::show(int width, int height)
{
    grid_->resize(width, height);
    grid_->show();
    // The grid is laid out for its size once the resize reached it.
    QApplication::processEvents();
}

QImage ProbeTable::render()
{
    return grid_->grab().toImage();
}

} // namespace vendrok::gridprobe
