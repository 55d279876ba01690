#pragma once

#include "platform/ui/grid_base/grid_axis.h"
#include "platform/ui/grid_base/grid_types.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QTransform>

#include <memory>
#include <unordered_map>
#include <vector>

class QPainter;

namespace vendrok::ui {

class InplaceEdit;
class InplaceMemoEdit;
class Timer;

// A scrolling grid of fixed and scrolled cells, drawn by the subclass.
//
// Geometry: colCount() x rowCount() cells; the first fixedCols() columns and
// fixedRows() rows stay in place, the rest scroll a whole column or row at a
// time (leftCol(), topRow()). Column widths and row heights are per cell; a
// column of width -1 (with vertical lines) or 0 (without) is hidden: it takes
// no pixel, has no rectangle and is never hit. Every cell is followed by a
// line of gridLineWidth() pixels when the options draw that line.
//
// Scroll bars: the horizontal bar scrolls columns (leftCol). The vertical
// bar belongs to the subclass: the base never sets its range, page or
// position on its own; it calls updateVertScrollBar() whenever they may have
// changed and vertScroll() for every action of the user on the bar. The
// defaults map it to rows; a grid over a data set maps it to records.
//
// Mouse: a press near a column edge in the fixed rows (ColSizing option)
// starts column sizing; a press on a fixed-row cell of a scrolled column
// (ColMoving) starts moving it once the mouse travels. Row sizing works
// likewise over the fixed columns. While sizing or moving, an overlay line
// shows where the edge or the column will go; the release applies it and
// calls colWidthsChanged() / rowHeightsChanged() / columnMoved(). A press on
// a scrolled cell selects it; held beyond an edge, the grid scrolls on a
// timer (timedScroll) until the mouse returns or is released.
//
// In-place editor: the subclass creates it (createEditor); the base shows it
// over the current cell when canEditShow() agrees, and moves, refreshes and
// hides it as the current cell changes.
class CustomGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CustomGrid(QWidget* parent = nullptr);
    ~CustomGrid() override;

    int colCount() const { return static_cast<int>(colWidths_.size()); }
    void setColCount(int count);
    int rowCount() const { return rowCount_; }
    void setRowCount(int count);
    int fixedCols() const { return fixedCols_; }
    void setFixedCols(int count);
    int fixedRows() const { return fixedRows_; }
    void setFixedRows(int count);

    int defaultColWidth() const { return defaultColWidth_; }
    void setDefaultColWidth(int width);
    int defaultRowHeight() const { return defaultRowHeight_; }
    // Every row takes the new default height (custom heights are dropped).
    void setDefaultRowHeight(int height);
    int colWidth(int col) const;
    void setColWidth(int col, int width);
    int rowHeight(int row) const;
    void setRowHeight(int row, int height);
    // Drops every custom row height.
    void resetRowHeights();
    int gridLineWidth() const { return gridLineWidth_; }
    void setGridLineWidth(int width);
    bool tabStop(int col) const;
    void setTabStop(int col, bool stop);

    GridOptions gridOptions() const { return options_; }
    void setGridOptions(GridOptions options);

    int col() const { return current_.col; }
    int row() const { return current_.row; }
    void setCol(int col) { focusCell(col, current_.row, true); }
    void setRow(int row) { focusCell(current_.col, row, true); }
    // Makes the cell current (when selectCell allows) and scrolls it into view.
    void focusCell(int col, int row, bool moveAnchor);
    int leftCol() const { return leftCol_; }
    void setLeftCol(int col);
    int topRow() const { return topRow_; }
    void setTopRow(int row);

    // The cell's rectangle in viewport coordinates, without its lines; empty
    // when the cell is hidden or out of view.
    QRect cellRect(int col, int row) const;
    // The cell under a viewport point; -1 parts outside the cells.
    GridCoord mouseCoord(QPoint pos) const;

    // Right-to-left reading (layoutDirection RightToLeft) mirrors the grid:
    // the first column stands at the right. The axes, the sizing positions
    // and drawCell's rectangles are logical (left to right); the painter of
    // drawCell maps them onto the viewport, and whatever must not come out
    // mirrored (text, pictures) is drawn through mirrorRect in viewport
    // coordinates.
    bool mirrored() const;
    // A viewport point in logical coordinates (and back: it is its own
    // inverse, as mirrorRect is).
    QPoint toLogical(QPoint pos) const;
    QRect mirrorRect(const QRect& rect) const;
    QTransform mirrorTransform() const;
    QRect logicalCellRect(int col, int row) const;
    // The cell under a logical point.
    GridCoord coordAt(QPoint logical) const;
    // Scrolled rows (columns) wholly in view, at least 1 when there are any.
    int visibleRowCount() const;
    int visibleColCount() const;
    GridAxis colAxis() const;
    GridAxis rowAxis() const;

    GridState gridState() const { return state_; }
    // Ends a sizing, moving or selecting drag without applying it.
    void cancelMouseMode();
    // Where the sizing or moving overlay stands (viewport x or y), -1 without.
    int overlayPos() const { return overlayPos_; }
    // The column or row being sized.
    int sizingIndex() const { return sizingIndex_; }

    QColor fixedColor() const { return fixedColor_; }
    void setFixedColor(QColor color);
    QColor gridLineColor() const { return gridLineColor_; }
    void setGridLineColor(QColor color) { gridLineColor_ = color; }

    InplaceEdit* inplaceEditor() const { return editor_; }
    bool editorVisible() const;
    // Whether the shown editor holds the cell text given, as loading it would.
    bool editorHolds(const QString& cellText) const;
    void showEditor();
    void hideEditor();
    // Moves the editor onto the current cell and reloads its contents.
    void updateEditor();
    // Moves the editor with its cell, after a scroll or a resize: the text
    // being typed stays unless the editor now stands on another cell.
    void placeEditor();
    void invalidateCell(int col, int row);
    void invalidateRow(int row);
    void invalidateCol(int col);
    void invalidateGrid() { viewport()->update(); }

    // What the in-place editor asks of its grid.
    virtual QString getEditText(int col, int row) const;
    virtual void setEditText(int col, int row, const QString& text);
    virtual QString getEditMask(int col, int row) const;
    virtual int getEditLimit() const { return 0; }
    virtual bool canEditModify() const { return true; }
    virtual bool canEditAcceptKey(QChar key) const;
    // A key the editor does not handle itself (navigation, Esc, Enter).
    void editorKey(QKeyEvent* event) { keyPressEvent(event); }

protected:
    // Drawing: one call per cell shown, fixed ones included; the base has
    // filled nothing and draws the grid lines after the cells.
    virtual void drawCell(QPainter& painter, int col, int row, const QRect& rect, GridDrawState state);
    // The colour of the lines after fixed cells or after scrolled cells.
    virtual QColor lineColor(bool) const { return gridLineColor_; }
    // The colour of the line right of (vertical) or below a cell.
    virtual QColor cellLineColor(int /*col*/, int /*row*/, bool /*vertical*/, bool fixed) const
    {
        return lineColor(fixed);
    }
    // Whether the cell may become current (default: yes).
    virtual bool selectCell(int col, int row);
    // leftCol or topRow changed.
    virtual void topLeftChanged() {}
    // The user finished dragging a column edge / row edge; widths and
    // heights already hold the new values.
    virtual void colWidthsChanged() {}
    virtual void rowHeightsChanged() {}
    // The user moved the column from `from` to `to`; widths and tab stops
    // moved with it.
    virtual void columnMoved(int from, int to);
    virtual void rowMoved(int, int) {}
    // Sizing state of a mouse press at pos (logical; Normal when none), the
    // edge's position and the index of the cell it belongs to.
    virtual GridState calcSizingState(QPoint pos, int& index, int& sizingPos, int& offset);
    // Whether a column being sized shows the dotted line where its edge
    // will go (a grid that sizes the column as the mouse moves does not).
    virtual bool drawsColSizingLine() const { return true; }
    // Called on the timer while the mouse is held beyond an edge.
    virtual void timedScroll(Qt::Edges direction);
    virtual void updateVertScrollBar();
    virtual void vertScroll(GridScrollAction action, int position);
    virtual void horzScroll(GridScrollAction action, int position);
    virtual InplaceEdit* createEditor();
    virtual bool canEditShow() const;
    // The editor was put on the current cell (shown, or moved with it).
    virtual void editorPlaced(QWidget& /*editor*/) {}

    void updateHorzScrollBar();
    // Makes the cell current without asking selectCell and without scrolling,
    // also a fixed one (a frozen column the subclass treats as data).
    void setCurrentCell(int col, int row);
    // Scroll range, leftCol/topRow bounds and the editor after a change of
    // sizes or counts.
    void sizeChanged();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void scrollContentsBy(int, int) override {}
    bool viewportEvent(QEvent* event) override;
    bool event(QEvent* e) override;
    // The input method is on while the current cell may show its editor; a
    // composition started on the grid shows the editor and goes on there.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // Shows the editor over an editable cell with its text selected, so what
    // is typed next takes the text's place, and gives it the event; false
    // when the cell shows no editor.
    bool typeIntoEditor(QEvent* event);
    void moveCurrent(int col, int row, bool show);
    void scrollIntoView(int col, int row);
    void onVertAction(int action);
    void onHorzAction(int action);
    void drawOverlay(QPainter& painter);
    void startTimedScroll(Qt::Edges edges);
    void stopTimedScroll();
    void moveColumnData(int from, int to);

    std::vector<int> colWidths_;
    std::vector<char> tabStops_;
    std::unordered_map<int, int> rowHeights_; // custom heights only
    int rowCount_ = 0;
    int fixedCols_ = 0;
    int fixedRows_ = 0;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 24;
    int gridLineWidth_ = 1;
    GridOptions options_;
    GridCoord current_{0, 0};
    // The cell and the editor whose contents were last loaded.
    GridCoord editorCell_{-1, -1};
    const QWidget* loadedEditor_ = nullptr;
    int leftCol_ = 0;
    int topRow_ = 0;
    QColor fixedColor_;
    QColor gridLineColor_;

    GridState state_ = GridState::Normal;
    int sizingIndex_ = -1;
    int sizingOffset_ = 0;
    int overlayPos_ = -1;
    QPoint pressPos_;
    int moveFrom_ = -1;
    int moveTo_ = -1;
    bool movePending_ = false;
    std::unique_ptr<Timer> scrollTimer_;
    Qt::Edges scrollEdges_;
    bool inHorzAction_ = false;

    InplaceEdit* editor_ = nullptr;

public:
    // The editor of cells whose text wraps onto several lines, made the
    // first time such a cell is edited; null before.
    InplaceMemoEdit* inplaceMemoEditor() const { return memoEditor_; }
    // Whether the editor of either kind has the keyboard focus.
    bool editorHasFocus() const;

protected:
    // Whether the current cell is edited in the multi-line editor.
    virtual bool editorWrapsText() const { return false; }
    virtual InplaceMemoEdit* createMemoEditor();

private:
    // The editor for the current cell, made on first use; the other kind is
    // hidden (handing on the focus) when it showed.
    QWidget* pickEditor();
    // Sets the editor over the current cell; hides it, and answers false,
    // when the cell is out of sight. An editor hidden so comes back over its
    // cell once the cell is in sight again.
    bool moveEditorOntoCell(QWidget& editor);
    // The editor shows, or would show but for its cell being out of sight.
    bool editorOn() const { return editorVisible() || editorAway_; }

    InplaceMemoEdit* memoEditor_ = nullptr;
    bool editorAway_ = false;
};

} // namespace vendrok::ui
