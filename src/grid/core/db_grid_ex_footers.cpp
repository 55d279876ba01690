// The grid's footer rows: their place in the layout, their painting and
// their texts from the columns' footers and the sum list.
#include "grid/core/db_grid_ex.h"
#include "grid/footers/footer_rows_layout.h"
#include "grid/footers/footer_value_text.h"
#include "platform/data_set.h"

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
    if (footerColor_ == color)
        return;
    footerColor_ = color;
    if (footerRowCount_ > 0)
        InvalidateFooter();
}

void TCustomDBGridEx::SetFooterFont(const QFont& font)
{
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

void TCustomDBGridEx::paintFooterCell(QPainter& painter, int c, int footerRow, const QRect& rect)
{
    TColumnEx* column = columnAtRaw(c);
    if (!column) {
        painter.fillRect(rect, fixedColor());
        return;
    }
    TColumnFooterEx& footer = column->GetFooter(footerRow);
    QFont font = footer.Font();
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
        OnGetFooterParams(column->Index(), footerRow, *column, font, background, alignment, text);
    painter.fillRect(rect, ui::toQColor(background, palette()));
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::Text));
    const QRect textRect = rect.adjusted(2, 0, -2, 0);
    int flags = ui::toQtAlignment(alignment) | Qt::AlignTop;
    if (footer.WordWrap() && rowsAllowWrap_)
        flags |= Qt::TextWordWrap;
    const QString shown = painter.fontMetrics().elidedText(
        QString::fromStdString(text), footer.EndEllipsis() ? Qt::ElideRight : Qt::ElideNone,
        textRect.width());
    painter.drawText(textRect, flags, shown);
}

} // namespace vendrok::grid
