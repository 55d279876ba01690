#pragma once

#include "platform/dataset/field.h"

#include <string>
#include <vector>

namespace vendrok::platform {
class DataSet;
}

namespace vendrok::app {

// One grid column as the export sees it.
struct TableExportColumn {
    std::string fieldName;
    std::string title;
    int width = 0;
    bool visible = true;
    platform::Alignment alignment = platform::Alignment::Left;
};

// What the spreadsheet export takes from a table window: the grid's columns,
// the table behind it, the window's texts it shows progress in, the Esc key
// and the operation log.
class TableExportWindow {
public:
    virtual ~TableExportWindow() = default;

    // Every grid column in the grid's order, hidden ones included.
    virtual std::vector<TableExportColumn> exportColumns() const = 0;
    // The table the grid shows: walking it gives the records that pass the
    // current filter in the current order. Its records carry the STYLE
    // field (bit 0 a group, bit 2 a marked record).
    virtual platform::DataSet& exportTable() = 0;
    // The table's name, which the sheet takes.
    virtual std::string displayName() const = 0;

    // Whether Esc was pressed since the previous call; the first call of an
    // export forgets what was pressed before it. Asked before every record,
    // so the window sees the key by letting pending input through here (an
    // event filter that notes Esc, and processEvents) while its table and
    // menus stay disabled.
    virtual bool escapePressed() = 0;

    virtual std::string applicationTitle() const = 0;
    virtual void setApplicationTitle(const std::string& title) = 0;
    virtual std::string caption() const = 0;
    virtual void setCaption(const std::string& caption) = 0;
    // The first panel of the status bar, repainted at once.
    virtual void setStatusText(const std::string& text) = 0;
    virtual void repaintWindow() = 0;

    // A line for the operation log, as plain text (the file path in it is
    // outside data: the log escapes it).
    virtual void logLine(const std::string& line) = 0;
};

} // namespace vendrok::app
