#pragma once

#include "app/table_window/table_grid_view.h"

#include <QWidget>

namespace vendrok::app {

// Stands where the data grid goes until it exists: it keeps the columns and
// the current column as the grid will, and names its current record, so that
// the window around it works and can be tested. Replace it by the grid in
// TF_Search::makeGridView.
class PlaceholderGridView final : public QWidget, public TableGridView {
    Q_OBJECT

public:
    explicit PlaceholderGridView(QWidget* parent);

    QWidget* widget() override { return this; }
    void bind(controls::TExMemoryData* table) override { table_ = table; }
    void applyColumns(const std::vector<TableColumn>& columns) override;
    std::vector<TableColumn> currentColumns() const override { return columns_; }
    int currentColumn() const override { return currentColumn_; }
    void setCurrentColumn(int index) override;
    int visibleRowCount() const override;
    QRect currentCellRect() const override;
    void setAutoFitColWidths(bool on) override { autoFit_ = on; }
    void setGridFont(const QFont& font) override { setFont(font); }
    void beginUpdate() override { ++updateLock_; }
    void endUpdate() override
    {
        if (updateLock_ > 0 && --updateLock_ == 0)
            update();
    }

    bool autoFitColWidths() const { return autoFit_; }
    // Lets a test change what the operator would change in the grid.
    void setColumns(const std::vector<TableColumn>& columns) { columns_ = columns; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int kRowHeight = 18;

    controls::TExMemoryData* table_ = nullptr;
    std::vector<TableColumn> columns_;
    int currentColumn_ = 0;
    int updateLock_ = 0;
    bool autoFit_ = true;
};

} // namespace vendrok::app
