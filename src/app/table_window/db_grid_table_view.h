#pragma once

#include "app/table_window/table_grid_view.h"
#include "grid/cell_text/search_highlight.h"
#include "platform/dataset/data_source.h"
#include "platform/ui/color.h"

#include <QObject>

class QPainter;
#include <QPoint>

#include <memory>

namespace vendrok::grid {
class TCustomDBGridEx;
class TColumnEx;
} // namespace vendrok::grid

namespace vendrok::app {

// The table window's grid: a read-only data grid over the window's table,
// showing the window's columns one to one (window column i is grid column i).
// It owns the grid widget and the data source that binds the table to it.
//
// The grid reports presses and releases before it acts on them, so what the
// window must see after the grid (a title row's menu after the title's sort,
// a double click after the press moved the record) is queued to run once the
// grid has handled the event.
class DbGridTableView final : public QObject, public TableGridView {
    Q_OBJECT

public:
    explicit DbGridTableView(QWidget* place);
    ~DbGridTableView() override;

    QWidget* widget() override;
    void bind(controls::TExMemoryData* table) override;
    void applyColumns(const std::vector<TableColumn>& columns) override;
    std::vector<TableColumn> currentColumns() const override;
    int currentColumn() const override;
    void setCurrentColumn(int index) override;
    int visibleRowCount() const override;
    QRect currentCellRect() const override;
    void setAutoFitColWidths(bool on) override;
    void setGridFont(const QFont& font) override;
    void markSearchedTitle(int column, std::int32_t color) override;
    void setFoundWords(const FoundWordsHighlight& highlight) override;
    void beginUpdate() override;
    void endUpdate() override;

    grid::TCustomDBGridEx& dbGrid() const { return *grid_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bindEvents();
    bool onTitleRow(const QPoint& viewportPos) const;
    int columnAt(int viewportX) const;
    int columnBorderNear(int viewportX) const;
    void mouseDown(Qt::MouseButton button, const QPoint& pos);
    void mouseUp(Qt::MouseButton button, const QPoint& pos);
    int indexOf(const grid::TColumnEx& column) const;
    void drawStyleImages(QPainter& painter, const QRect& cell);
    // Columns are never narrower than the widest amount they show, nor than
    // the longest word of their title.
    void keepTextsWhole();
    // The titles' fonts and colours after the mark or the grid's font changed.
    void applyTitleMark();

    std::unique_ptr<grid::TCustomDBGridEx> grid_;
    platform::DataSource source_;
    QPoint pressPos_;
    bool pressOnTitleRow_ = false;
    bool pressOnBorder_ = false;
    // The font colour of the data cell being painted.
    // This window's found words, and whether that cell marks them.
    grid::SearchHighlight foundWords_;
    const grid::SearchHighlight* cellHighlight_ = nullptr;
    // The searched column's title and its colour (markSearchedTitle); until
    // the first mark the titles keep the grid's own look.
    bool titlesMarked_ = false;
    int markedTitle_ = -1;
    ui::Color markColor_ = ui::clBlack;
};

} // namespace vendrok::app
