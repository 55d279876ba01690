// The grid's paint entry, the indicator and the group captions of titles;
// title and data cells are painted by the cell painters.
#include "grid/core/active_record_guard.h"
#include "grid/core/db_grid_ex.h"
#include "grid/input/grid_mouse_input.h"
#include "grid/paint/cell_edges.h"
#include "grid/paint/fill_strips.h"
#include "grid/paint/grid_cell_paint.h"
#include "grid/paint/indicator_paint.h"
#include "grid/paint/paint_prologue.h"
#include "grid/paint/unmirrored_drawing.h"
#include "grid/selection/grid_selection.h"

#include <QPaintEvent>
#include <QPainter>

namespace vendrok::grid {

namespace {

void drawRaisedFrame(QPainter& p, const QRect& r, const QPalette& pal)
{
    p.setPen(pal.color(QPalette::Light));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(pal.color(QPalette::Dark));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

} // namespace

void TCustomDBGridEx::PaintGrid(QPaintEvent* event)
{
    RunGridPaintPrologue();
    setGridLineColor(FixedLineColor(flat_));
    PaintFillStrips(*this, event->rect());
    titleRoot_->ForEach([](THeadTreeNode& n) { n.Drawn = false; });
    ui::CustomGrid::paintEvent(event);
    paintFooterLines();
    if (useMultiTitle_ && titleOffset_ > 0) {
        QPainter painter(viewport());
        painter.setTransform(mirrorTransform());
        DrawTitleGroups(painter);
    }
    PaintRowSelectFocus(*this);
}

// Group titles go over the cells and lines of the title row, so that no
// column line crosses a group; each is drawn once, from the x of its first
// column (which may lie left of the view).
void TCustomDBGridEx::DrawTitleGroups(QPainter& painter)
{
    const int line = (options_ & dgColLines) ? gridLineWidth() : 0;
    const int firstScrolled = fixedCols();
    for (int raw = indicatorOffset_; raw < colCount(); ++raw) {
        if (raw >= fixedCols() && raw < leftCol())
            continue;
        const QRect cell = logicalCellRect(raw, 0);
        TColumnEx* column = columnAtRaw(raw);
        THeadTreeNode* leaf = column ? LeafOf(column->Index()) : nullptr;
        if (cell.isEmpty() || !leaf)
            continue;
        std::vector<THeadTreeNode*> groups;
        for (THeadTreeNode* g = leaf->Host; g && g != titleRoot_.get(); g = g->Host)
            groups.insert(groups.begin(), g);
        int top = cell.top();
        for (THeadTreeNode* g : groups) {
            if (!g->Drawn) {
                int left = cell.left();
                for (int i = column->Index() - 1; i >= 0; --i) {
                    bool inside = false;
                    for (THeadTreeNode* h = LeafOf(i) ? LeafOf(i)->Host : nullptr; h && !inside; h = h->Host)
                        inside = h == g;
                    if (!inside)
                        break;
                    left -= std::max(0, colWidth(DataToRawColumn(i)) + line);
                }
                const QRect area(left, top, g->Width, g->Height - line);
                painter.save();
                if (raw >= firstScrolled) // keep clear of the frozen part
                    painter.setClipRect(
                        QRect(QPoint(colAxis().fixedBoundary(), 0), viewport()->rect().bottomRight()));
                painter.fillRect(area, ui::toQColor(column->Title().Color(), palette()));
                if ((optionsEx_ & dghFixed3D) && !flat_)
                    drawRaisedFrame(painter, area.adjusted(0, 0, -1, -1), palette());
                painter.setFont(titleFont_);
                painter.setPen(palette().color(QPalette::ButtonText));
                {
                    QRect text = area.adjusted(2, 0, -2, 0);
                    UnmirroredDrawing plain(painter, text);
                    painter.drawText(text, Qt::AlignCenter | Qt::TextWordWrap,
                                     QString::fromStdString(g->Text));
                }
                painter.fillRect(QRect(area.left(), area.bottom() + 1, area.width() + line, line),
                                 gridLineColor());
                painter.fillRect(QRect(area.right() + 1, area.top(), line, area.height() + line),
                                 gridLineColor());
                painter.restore();
                g->Drawn = true;
            }
            top += g->Height;
        }
    }
}

void TCustomDBGridEx::SetTitleImages(ui::ImageList* images)
{
    if (titleImages_ == images)
        return;
    if (titleImages_)
        disconnect(titleImages_, nullptr, this, nullptr);
    titleImages_ = images;
    // A list that changes its pictures or goes away takes the titles with it.
    if (images)
        connect(images, &ui::ImageList::OnChange, this, [this] { invalidateGrid(); });
    LayoutHasChanged();
}

QColor TCustomDBGridEx::lineColor(bool fixed) const
{
    return fixed ? gridLineColor() : DataLineColor(ui::toQColor(color_, palette()));
}

// Frozen columns are data: between their cells run the data lines, unless
// they are drawn raised. The line that closes them off from the scrolled
// columns stays a fixed one; the footers draw their own lines.
QColor TCustomDBGridEx::cellLineColor(int col, int row, bool vertical, bool fixed) const
{
    const bool frozenData = frozenCols_ > 0 && col >= indicatorOffset_ && col < fixedCols() &&
                            row >= titleOffset_ && FooterRowOf(row) < 0;
    if (fixed && frozenData && !(optionsEx_ & dghFrozen3D) && !(vertical && col == fixedCols() - 1))
        return lineColor(false);
    return lineColor(fixed);
}

void TCustomDBGridEx::DrawGridCell(QPainter& painter, int c, int r, const QRect& rect,
                                   ui::GridDrawState state)
{
    if (loading_) {
        painter.fillRect(rect, ui::toQColor(color_, palette()));
        return;
    }
    if (r < titleOffset_) {
        paintTitle(painter, c, rect);
        return;
    }
    if (const int footerRow = FooterRowOf(r); footerRow >= 0) {
        // Footers are drawn as they read, not mirrored.
        QRect cell = rect;
        UnmirroredDrawing plain(painter, cell);
        paintFooterCell(painter, c, footerRow, cell, state);
        return;
    }
    if (paintsAsSpacer(c, r)) {
        paintSpacerCell(painter, c, rect, state);
        return;
    }
    if (c < indicatorOffset_) {
        PaintIndicatorCell(*this, painter, r, rect);
        return;
    }
    paintDataCell(painter, c, r, rect, state);
}

void TCustomDBGridEx::paintTitle(QPainter& painter, int c, const QRect& rect)
{
    TColumnEx* column = columnAtRaw(c);
    if (!column) {
        painter.fillRect(rect, fixedColor());
        if ((optionsEx_ & dghFixed3D) && !flat_)
            drawRaisedFrame(painter, rect.adjusted(0, 0, -1, -1), palette());
        return;
    }
    // Selected columns, or everything selected, show their titles dark.
    const bool highlighted =
        selection_ && (selection_->SelectionType() == gstAll ||
                       (selection_->SelectionType() == gstColumns && selection_->Columns().Contains(column)));
    PaintTitleCell(
        *this, painter, *column, rect,
        TitleLook{MouseInput().PressedTitleCol() == c && MouseInput().TitlePressed(), highlighted});
}

void TCustomDBGridEx::paintDataCell(QPainter& painter, int c, int r, const QRect& rect,
                                    ui::GridDrawState state)
{
    PaintDataCell(*this, painter, cellParams_, c, r, rect, state);
}

} // namespace vendrok::grid
