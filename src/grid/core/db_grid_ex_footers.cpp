// The grid's footer rows: their place in the layout, their painting and
// their texts from the columns' footers and the sum list.
#include "grid/cell_text/paint_cell_text.h"
#include "grid/core/db_grid_ex.h"
#include "grid/footers/footer_rows_layout.h"
#include "grid/footers/footer_value_text.h"
#include "grid/paint/cell_edges.h"
#include "grid/selection/grid_selection.h"
#include "platform/dataset/data_set.h"

#include <QPainter>

#include <algorithm>
#include <exception>

namespace vendrok::grid {

void TCustomDBGridEx::SetFooterRowCount(int value)
{
    if (value < 0 || value == footerRowCount_)
        return;
    footerRowCount_ = value;
    LayoutHasChanged();
}

void TCustomDBGridEx::SetFooterColor(ui::Color color)
{
    if (!loading_)
        parentColor_ = false;
    if (footerColor_ == color)
        return;
    footerColor_ = color;
    if (footerRowCount_ > 0)
        InvalidateFooter();
}

void TCustomDBGridEx::SetFooterFont(const QFont& font)
{
    if (!loading_)
        parentFont_ = false;
    footerFont_ = font;
    if (footerRowCount_ > 0)
        LayoutHasChanged();
}

int TCustomDBGridEx::FooterRowOf(int rawRow) const
{
    if (footerRowCount_ <= 0)
        return -1;
    const int first = rowCount() - footerRowCount_;
    return rawRow >= first && rawRow < rowCount() ? rawRow - first : -1;
}

void TCustomDBGridEx::InvalidateFooter()
{
    for (int i = 0; i < footerRowCount_; ++i)
        invalidateRow(rowCount() - footerRowCount_ + i);
}

std::string TCustomDBGridEx::FooterValueText(int footerRow, TColumnEx& column)
{
    return grid::FooterValueText(column.GetFooter(footerRow).definition(), DataSet(),
                                 sumList_->SumCollection());
}

// Called at the end of UpdateRowCount when there are footer rows: the data
// rows give way to the footers, and a spacer row after the last data row
// pushes the footers to the bottom of the client area.
void TCustomDBGridEx::layoutFooterRows(int titleHeight)
{
    const ui::GridAxis rows = rowAxis();
    int occupied = 0;
    for (int r = 0; r < rowCount(); ++r)
        occupied += std::max(0, rows.span(r));
    FooterRowsInput in;
    in.titleOffset = titleOffset_;
    in.footerRows = footerRowCount_;
    in.defaultRowHeight = defaultRowHeight();
    in.lineWidth = (options_ & dgRowLines) ? gridLineWidth() : 0;
    in.clientHeight = viewport()->height();
    in.free = FreeBelowRows(occupied, in.clientHeight, rows.lineWidth);
    in.rowCount = rowCount();
    in.bufferCount = dataLink_->bufferCount();
    in.titleRowHeight = titleOffset_ > 0 ? titleHeight : 0;
    in.row1Height = rowCount() > 1 ? rowHeight(1) : defaultRowHeight();
    platform::DataSet* ds = DataSet();
    const bool hasRecords = dataLink_->active() && ds && !ds->isEmpty();
    in.recordCount = hasRecords ? dataLink_->recordCount() : 0;
    const FooterRowsPlan plan = hasRecords ? PlanFooterRows(in) : PlanFooterRowsWithoutRecords(in);
    if (hasRecords)
        dataLink_->setBufferCount(plan.bufferCount);
    setRowCount(plan.rowCount);
    for (int r = titleOffset_; r < rowCount(); ++r)
        setRowHeight(r, defaultRowHeight());
    setRowHeight(plan.spacerRow, plan.spacerHeight);
    if (hasRecords)
        UpdateActiveRow();
}

bool TCustomDBGridEx::footerLooksFixed() const
{
    return (optionsEx_ & dghFooter3D) || footerColor_ == ui::clBtnFace;
}

bool TCustomDBGridEx::footerHighlighted(const TColumnEx& column)
{
    TDBGridExSelection& s = Selection();
    return s.SelectionType() == gstAll || (s.SelectionType() == gstColumns && s.Columns().Contains(&column));
}

void TCustomDBGridEx::paintFooterCell(QPainter& painter, int c, int footerRow, const QRect& cell,
                                      ui::GridDrawState state)
{
    if (cell.width() <= 0)
        return;
    TColumnEx* column = columnAtRaw(c);
    const bool fixed = state & ui::GridDrawStateFlag::Fixed;
    const bool threeD = (optionsEx_ & dghFooter3D) || (!column && (optionsEx_ & dghFixed3D)) ||
                        (column && fixed && (optionsEx_ & dghFrozen3D));
    if (!column) {
        // The indicator beside the footers: no image, only the fixed face.
        painter.fillRect(cell, fixedColor());
        if (threeD)
            DrawCellEdges(painter, cell, false, false, true, true, flat_, fixedColor());
        return;
    }
    const QRect rect = threeD ? cell.adjusted(1, 1, -1, -1) : cell;
    const int dx = threeD ? 1 : 2;
    const int dy = flat_ ? dx - 1 : dx;
    TColumnFooterEx& footer = column->GetFooter(footerRow);
    // The footer's font in the grid's text colour, which the hook may change.
    ui::Font font(footer.Font(), ui::clDefault);
    ui::Color background = footer.Color();
    ui::TAlignment alignment = footer.Alignment();
    std::string text;
    try {
        text = FooterValueText(footerRow, *column);
    } catch (const std::exception&) {
        // A footer naming a field the data set lacks: its cell stays empty
        // rather than the paint failing.
    }
    if (OnGetFooterParams)
        OnGetFooterParams(column->Index(), footerRow, *column, font, background, alignment,
                          static_cast<int>(state), text);
    const bool highlighted = footerHighlighted(*column);
    QColor brush = ui::toQColor(background, palette());
    QColor pen = ui::toQColor(font.color(), palette(), palette().color(QPalette::Text));
    if (highlighted) {
        brush = ui::toQColor(ui::clHighlight, palette());
        pen = ui::toQColor(ui::clHighlightText, palette());
    }
    painter.setFont(font.qfont());
    painter.setPen(pen);
    painter.setBrush(brush);
    if (defaultDrawing_)
        PaintCellText(painter, rect, dx, dy, QString::fromStdString(text), alignment, ui::tlTop,
                      footer.WordWrap() && rowsAllowWrap_, footer.EndEllipsis(), 0, 0, false);
    else
        painter.fillRect(rect, brush);
    if (OnDrawFooterCell)
        OnDrawFooterCell(painter, column->Index(), footerRow, *column, rect, static_cast<int>(state));
    if (threeD)
        DrawCellEdges(painter, cell, false, highlighted, true, true, flat_, brush);
}

// The spacer row above the footers, and data rows past the records while
// there are footers: the column's colour, or the highlight when the column is
// selected; beside them the indicator takes the grid's colour on the spacer.
bool TCustomDBGridEx::paintsAsSpacer(int c, int r) const
{
    if (footerRowCount_ <= 0 || r < titleOffset_ || FooterRowOf(r) >= 0 || !dataLink_->active())
        return false;
    const bool spacer = r == rowCount() - footerRowCount_ - 1;
    return spacer || (c >= indicatorOffset_ && r - titleOffset_ >= dataLink_->recordCount());
}

void TCustomDBGridEx::paintSpacerCell(QPainter& painter, int c, const QRect& cell, ui::GridDrawState state)
{
    if (cell.width() <= 0)
        return;
    TColumnEx* column = columnAtRaw(c);
    QColor brush;
    bool threeD = false;
    bool highlighted = false;
    if (!column) {
        threeD = (optionsEx_ & dghFixed3D) && (optionsEx_ & (dghData3D | dghFrozen3D));
        brush = (optionsEx_ & dghFrozen3D) ? fixedColor() : ui::toQColor(color_, palette());
        highlighted = Selection().SelectionType() == gstAll;
        if (highlighted)
            brush = QColor(64, 64, 64); // as a selected row's indicator
    } else {
        const bool fixed = state & ui::GridDrawStateFlag::Fixed;
        threeD = fixed ? bool(optionsEx_ & dghFrozen3D) : bool(optionsEx_ & dghData3D);
        highlighted = footerHighlighted(*column);
        brush = ui::toQColor(highlighted ? ui::clHighlight : column->Color(), palette());
    }
    painter.fillRect(threeD ? cell.adjusted(1, 1, -1, -1) : cell, brush);
    if (threeD)
        DrawCellEdges(painter, cell, false, highlighted, true, true, flat_, brush);
}

// The base grid draws every line of a scrolled cell in the data line colour.
// Footers that look fixed (3D, or on the button face) take the fixed line
// colour instead, with a line of that colour along their top; a frozen
// column's footer lines are data lines unless frozen columns are 3D.
void TCustomDBGridEx::paintFooterLines()
{
    if (footerRowCount_ <= 0)
        return;
    const ui::GridAxis cols = colAxis();
    const ui::GridAxis rows = rowAxis();
    const bool vertical = (options_ & dgColLines) && cols.lineWidth > 0;
    const bool horizontal = (options_ & dgRowLines) && rows.lineWidth > 0;
    if (!vertical && !horizontal)
        return;
    const bool fixedLook = footerLooksFixed();
    const QColor fixedLine = lineColor(true);
    const QColor dataLine = lineColor(false);
    QPainter painter(viewport());
    painter.setTransform(mirrorTransform()); // right-to-left reading
    const int firstFooter = rowCount() - footerRowCount_;
    int footerTop = -1;
    int lineLeft = -1;
    int lineRight = -1;
    for (int r = firstFooter; r < rowCount(); ++r) {
        for (int c = 0; c < colCount(); ++c) {
            const QRect cell = logicalCellRect(c, r);
            if (cell.isEmpty())
                continue;
            if (footerTop < 0 || cell.top() < footerTop)
                footerTop = cell.top();
            const bool frozen = c >= indicatorOffset_ && c < fixedCols();
            QColor color = dataLine;
            if (c < indicatorOffset_ || fixedLook || (frozen && (optionsEx_ & dghFrozen3D)))
                color = fixedLine;
            if (vertical)
                painter.fillRect(
                    QRect(cell.right() + 1, cell.top(), cols.lineWidth, cell.height() + rows.lineWidth),
                    color);
            if (horizontal)
                painter.fillRect(
                    QRect(cell.left(), cell.bottom() + 1, cell.width() + cols.lineWidth, rows.lineWidth),
                    color);
            if (c >= indicatorOffset_) {
                lineLeft = lineLeft < 0 ? cell.left() : std::min(lineLeft, cell.left());
                lineRight = std::max(lineRight, cell.right() + cols.lineWidth);
            }
        }
    }
    if (fixedLook && horizontal && footerTop >= rows.lineWidth && lineLeft >= 0)
        painter.fillRect(
            QRect(lineLeft, footerTop - rows.lineWidth, lineRight - lineLeft + 1, rows.lineWidth), fixedLine);
}

} // namespace vendrok::grid
