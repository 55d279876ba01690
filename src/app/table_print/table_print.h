#pragma once

#include "grid/print/db_grid_print_source.h"
#include "grid/print/print_dbgrid_ex.h"

#include <QString>

#include <functional>
#include <string>

namespace vendrok::grid {
class TCustomDBGridEx;
}

namespace vendrok::app {

// What the table window shows when its pages are laid out: read again on
// every layout, so a page setup from the preview prints the search as it
// stands then.
struct TablePrintState {
    std::string DisplayName; // the table's reference name
    QString SearchText;      // the search line
    bool HierarchyMode = false;
};

// The table window's printing: its grid printer with the settings of the
// window layout, the title naming the table, the search line in the page
// header and "Страница k из N" in the header and footer.
//
//   TablePrint print(grid, [this] { return TablePrintState{...}; });
//   print.N4Click();           // the menu's "&печать таблицы": the preview
//   print.PrintToPdf(path);    // the same pages into a file, no dialog
class TablePrint {
public:
    using StateFn = std::function<TablePrintState()>;

    TablePrint(grid::TCustomDBGridEx& grid, StateFn state);
    TablePrint(const TablePrint&) = delete;
    TablePrint& operator=(const TablePrint&) = delete;

    grid::TPrintDBGridEx& PrintDBGridEx1() { return printer_; }

    // Lays the grid out in the shared preview and opens it. False while
    // another print runs, or when the table is closed.
    bool N4Click();
    // Prints the same pages straight into a PDF file. False when nothing
    // could be printed; a file that cannot be written raises
    // ui::ControlError, as printing does.
    bool PrintToPdf(const QString& path);

    // A run of this printer is going on: the window must not close under it.
    bool Printing() const { return printer_.isPrinting(); }

    // The page header's search line for the window's state.
    static QString SearchLine(const TablePrintState& state, const QString& columnTitle);

private:
    void fillTitleAndPageNumbers();
    void PrintDBGridEx1BeforePrint();
    QString currentColumnTitle() const;

    grid::TCustomDBGridEx& grid_;
    StateFn state_;
    grid::DBGridPrintSource source_;
    grid::TPrintDBGridEx printer_;
};

} // namespace vendrok::app
