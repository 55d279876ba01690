#pragma once

#include "grid/columns/col_cell_params_ex.h"
#include "grid/print/print_grid_source.h"
#include "platform/dataset/bookmark.h"

#include <QPointer>

#include <vector>

namespace vendrok::platform {
class DataSet;
class Field;
} // namespace vendrok::platform

namespace vendrok::grid {

class TCustomDBGridEx;

// The data grid as the printer reads it: its columns, look and the rows of
// its data set, with every cell's text and colour as the grid's and the
// column's cell-parameter events make them.
//
// The rows are the data set's records in its order (a filter counts). The
// walk through them moves the data set's cursor with its controls held, so
// the grid on the screen does not follow; the end of the run puts the cursor
// back on the record it stood on. The printer builds its own title tree from
// the captions, so the grid's title sizes on the screen stay as they are.
//
//   DBGridPrintSource source(grid);
//   printer.DBGridEx = &source;   // for as long as the printer prints it
// A grid destroyed before the source leaves it inactive: nothing prints.
class DBGridPrintSource : public PrintGridSource {
public:
    explicit DBGridPrintSource(TCustomDBGridEx& grid);
    ~DBGridPrintSource() override;
    DBGridPrintSource(const DBGridPrintSource&) = delete;
    DBGridPrintSource& operator=(const DBGridPrintSource&) = delete;

    bool isActive() const override;
    PrintGridLook look() const override;
    int columnCount() const override;
    PrintColumn column(int index) const override;
    // Counts the records by walking them (a filtered set numbers none).
    int rowCount() const override;
    QString cellText(int row, int col) const override;
    QColor cellColor(int row, int col) const override;
    QFont cellFont(int row, int col) const override;
    // The grid's text colour (clDefault) prints black, as on paper.
    QColor cellFontColor(int row, int col) const override;
    Qt::CheckState checkboxState(int row, int col) const override;
    int imageIndex(int row, int col) const override;
    // The grid's selection, its records as row positions.
    PrintSelection selection() const override;

    int footerRowCount() const override;
    PrintFooter footer(int footerRow, int col) const override;
    bool footerHasField(int footerRow, int col) const override;
    std::optional<double> footerFieldValue(int row, int footerRow, int col) const override;
    QString footerSumText(int footerRow, int col, Currency sum) const override;
    QString footerValueText(int footerRow, int col) const override;
    // Raises the grid's OnGetFooterParams, with no draw state.
    void footerParams(int footerRow, int col, QFont& font, QColor& background, ui::TAlignment& alignment,
                      QString& text) const override;

    void beginPrint() override;
    void endPrint() override;

private:
    // The cell's parameters after the events, for the record at `row`.
    const TColCellParamsEx& cellParams(int row, int col) const;
    QColor printedTextColor(ui::Color color) const;
    void moveTo(int row) const;
    // Walks the data set once for the bookmarks of the rows, in order.
    void collectRows() const;
    // The field a sum or count footer adds up: its own, else the column's.
    platform::Field* footerField(int footerRow, int col) const;
    void holdDataSet() const;
    void releaseDataSet() const;

    TCustomDBGridEx& grid_;
    // Gone with the grid: a grid removed before its source prints nothing.
    QPointer<TCustomDBGridEx> gridAlive_;
    mutable std::vector<platform::Bookmark> rows_;
    mutable platform::DataSet* held_ = nullptr; // whose controls are held
    mutable platform::Bookmark saved_;
    mutable int holds_ = 0;
    mutable int current_ = -1; // the row the cursor stands on, -1 unknown
    mutable int paramsRow_ = -1;
    mutable int paramsCol_ = -1;
    mutable TColCellParamsEx params_;
};

} // namespace vendrok::grid
