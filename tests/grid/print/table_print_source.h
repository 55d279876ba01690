#pragma once

#include "grid/print/print_grid_source.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace vendrok::test {

// A grid for the printer over a plain table of texts: what the data grid
// will hand it, without the grid.
class TablePrintSource : public grid::PrintGridSource {
public:
    TablePrintSource()
    {
        look_.font = QFont(QStringLiteral("DejaVu Sans"), 8);
        look_.titleFont = look_.font;
    }

    // Columns by caption and screen width; cells are "r<row>c<col>" unless set.
    TablePrintSource& addColumn(const QString& caption, int width)
    {
        grid::PrintColumn c;
        c.caption = caption;
        c.width = width;
        c.font = look_.font;
        c.titleFont = look_.titleFont;
        columns_.push_back(c);
        return *this;
    }
    void setRowCount(int rows) { rows_ = rows; }
    void setCellText(std::function<QString(int row, int col)> text) { text_ = std::move(text); }
    grid::PrintGridLook& look() { return look_; }
    grid::PrintColumn& columnAt(int i) { return columns_[i]; }
    void setSelection(grid::PrintSelection s) { selection_ = std::move(s); }
    void setActive(bool active) { active_ = active; }
    int printsBegun = 0;
    int printsEnded = 0;

    bool isActive() const override { return active_; }
    grid::PrintGridLook look() const override { return look_; }
    int columnCount() const override { return int(columns_.size()); }
    grid::PrintColumn column(int index) const override { return columns_[index]; }
    int rowCount() const override { return rows_; }
    QString cellText(int row, int col) const override
    {
        return text_ ? text_(row, col) : QStringLiteral("r%1c%2").arg(row + 1).arg(col + 1);
    }
    grid::PrintSelection selection() const override { return selection_; }

    // Every check-box cell's state and every picture cell's picture.
    Qt::CheckState checkState = Qt::Unchecked;
    int picture = -1;
    Qt::CheckState checkboxState(int, int) const override { return checkState; }
    int imageIndex(int, int) const override { return picture; }

    // Footer rows: per row, the footer of every column (the same for all).
    std::vector<grid::PrintFooter> footers;
    // The value of a row for sums; none stands for a null field.
    std::function<std::optional<double>(int row)> footerValue;
    int footerRowCount() const override { return int(footers.size()); }
    grid::PrintFooter footer(int n, int) const override { return footers[n]; }
    bool footerHasField(int, int) const override { return bool(footerValue); }
    std::optional<double> footerFieldValue(int row, int, int) const override { return footerValue(row); }
    QString footerSumText(int, int, grid::Currency sum) const override
    {
        return QStringLiteral("сумма=%1").arg(double(sum) / grid::currencyOne);
    }
    QString footerValueText(int n, int col) const override
    {
        return QStringLiteral("итог%1.%2").arg(n).arg(col);
    }
    void beginPrint() override { ++printsBegun; }
    void endPrint() override { ++printsEnded; }

private:
    grid::PrintGridLook look_;
    std::vector<grid::PrintColumn> columns_;
    int rows_ = 0;
    std::function<QString(int, int)> text_;
    grid::PrintSelection selection_;
    bool active_ = true;
};

} // namespace vendrok::test
