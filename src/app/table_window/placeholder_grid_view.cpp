/*
 * Paints the DESCR text of the bound table in place of a real grid, while holding the columns and
 * current column given to it. The table is kept as a plain pointer and read at paint time, so it
 * must outlive its binding.
 */
#include "app/table_window/placeholder_grid_view.h"

#include "controls/memory_table/ex_memory_data.h"

#include <QPainter>

namespace vendrok::app {

PlaceholderGridView::PlaceholderGridView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DBGridEx1"));
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(100, 60);
}

void PlaceholderGridView::applyColumns(const std::vector<TableColumn>& columns)
{
    columns_ = columns;
    // With no columns left the index is still 0, not -1.
    if (currentColumn_ >= static_cast<int>(columns_.size()))
        currentColumn_ = 0;
    update();
}

void PlaceholderGridView::setCurrentColumn(int index)
{
    if (index >= 0 && index < static_cast<int>(columns_.size()))
        currentColumn_ = index;
}

int PlaceholderGridView::visibleRowCount() const
{
    // A height of 100 gives 100 / 18 = 5 rows, less one = 4.
    return std::max(1, height() / kRowHeight - 1); // less the title row
}

QRect PlaceholderGridView::currentCellRect() const
{
    return QRect(0, kRowHeight, width(), kRowHeight);
}

void PlaceholderGridView::paintEvent(QPaintEvent*)
{
    if (updateLock_ > 0)
        return;
    // Comes after the lock test, so a held paint does not call it.
    if (onPaint)
        onPaint();
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    QString text;
    if (table_ && table_->active() && !table_->isEmpty() && table_->findField("DESCR"))
        text = QString::fromStdString(table_->fieldByName("DESCR").asString());
    painter.drawText(rect().adjusted(4, 4, -4, -4), Qt::AlignLeft | Qt::AlignTop, text);
}

} // namespace vendrok::app
