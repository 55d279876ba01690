// The grid's plain drawing of titles, the indicator and data cells: text in
// the cell's colours and alignment. The full cell painter (3D frames, check
// boxes, images, highlighting) takes over from here.
#include "grid/core/active_record_guard.h"
#include "grid/core/db_grid_ex.h"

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

void drawSortMarker(QPainter& p, const QRect& r, TSortMarkerEx marker, const QColor& color)
{
    if (marker == smNoneEx)
        return;
    const int cx = r.right() - 8;
    const int cy = r.center().y();
    QPolygon tri;
    if (marker == smUpEx)
        tri << QPoint(cx - 4, cy + 2) << QPoint(cx + 4, cy + 2) << QPoint(cx, cy - 3);
    else
        tri << QPoint(cx - 4, cy - 2) << QPoint(cx + 4, cy - 2) << QPoint(cx, cy + 3);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(tri);
}

} // namespace

void TCustomDBGridEx::paintEvent(QPaintEvent* event)
{
    titleRoot_->ForEach([](HeadTreeNode& n) { n.Drawn = false; });
    ui::CustomGrid::paintEvent(event);
    if (useMultiTitle_ && titleOffset_ > 0) {
        QPainter painter(viewport());
        paintTitleGroups(painter);
    }
}

// Group titles go over the cells and lines of the title row, so that no
// column line crosses a group; each is drawn once, from the x of its first
// column (which may lie left of the view).
void TCustomDBGridEx::paintTitleGroups(QPainter& painter)
{
    const int line = (options_ & dgColLines) ? gridLineWidth() : 0;
    const int firstScrolled = fixedCols();
    for (int raw = indicatorOffset_; raw < colCount(); ++raw) {
        if (raw >= fixedCols() && raw < leftCol())
            continue;
        const QRect cell = cellRect(raw, 0);
        TColumnEx* column = columnAtRaw(raw);
        HeadTreeNode* leaf = column ? LeafOf(column->Index()) : nullptr;
        if (cell.isEmpty() || !leaf)
            continue;
        std::vector<HeadTreeNode*> groups;
        for (HeadTreeNode* g = leaf->Host; g && g != titleRoot_.get(); g = g->Host)
            groups.insert(groups.begin(), g);
        int top = cell.top();
        for (HeadTreeNode* g : groups) {
            if (!g->Drawn) {
                int left = cell.left();
                for (int i = column->Index() - 1; i >= 0; --i) {
                    bool inside = false;
                    for (HeadTreeNode* h = LeafOf(i) ? LeafOf(i)->Host : nullptr; h && !inside; h = h->Host)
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
                painter.drawText(area.adjusted(2, 0, -2, 0), Qt::AlignCenter | Qt::TextWordWrap,
                                 QString::fromStdString(g->Text));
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

void TCustomDBGridEx::drawCell(QPainter& painter, int c, int r, const QRect& rect, ui::GridDrawState state)
{
    if (r < titleOffset_) {
        paintTitle(painter, c, rect);
        return;
    }
    if (c < indicatorOffset_) {
        painter.fillRect(rect, fixedColor());
        if ((optionsEx_ & dghFixed3D) && !flat_)
            drawRaisedFrame(painter, rect.adjusted(0, 0, -1, -1), palette());
        if (dataLink_->active() && r - titleOffset_ == dataLink_->activeRecord()) {
            QPolygon arrow;
            const int cy = rect.center().y();
            arrow << QPoint(rect.left() + 3, cy - 4) << QPoint(rect.left() + 7, cy)
                  << QPoint(rect.left() + 3, cy + 4);
            painter.setPen(Qt::NoPen);
            painter.setBrush(palette().color(QPalette::WindowText));
            painter.drawPolygon(arrow);
        }
        return;
    }
    paintDataCell(painter, c, r, rect, state);
}

void TCustomDBGridEx::paintTitle(QPainter& painter, int c, const QRect& rect)
{
    TColumnEx* column = columnAtRaw(c);
    const QColor fixed = fixedColor();
    if (!column) {
        painter.fillRect(rect, fixed);
        if ((optionsEx_ & dghFixed3D) && !flat_)
            drawRaisedFrame(painter, rect.adjusted(0, 0, -1, -1), palette());
        return;
    }
    HeadTreeNode* leaf = useMultiTitle_ ? LeafOf(column->Index()) : nullptr;
    int top = rect.top();
    if (leaf)
        for (HeadTreeNode* g = leaf->Host; g && g != titleRoot_.get(); g = g->Host)
            top += g->Height;
    const QRect own(rect.left(), top, rect.width(), rect.bottom() - top + 1);
    painter.fillRect(own, ui::toQColor(column->Title().Color(), palette()));
    if ((optionsEx_ & dghFixed3D) && !flat_)
        drawRaisedFrame(painter, own.adjusted(0, 0, -1, -1), palette());
    const QString text = QString::fromStdString(leaf ? leaf->Text : column->Title().Caption());
    const int marker = column->Title().SortMarker() != smNoneEx ? 16 : 0;
    painter.setFont(column->Title().Font());
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(own.adjusted(2, 0, -2 - marker, 0),
                     ui::toQtAlignment(column->Title().Alignment()) | Qt::AlignVCenter | Qt::TextWordWrap,
                     text);
    drawSortMarker(painter, own, column->Title().SortMarker(), palette().color(QPalette::Dark));
}

void TCustomDBGridEx::paintDataCell(QPainter& painter, int c, int r, const QRect& rect,
                                    ui::GridDrawState state)
{
    TColumnEx* column = columnAtRaw(c);
    const int dataRow = r - titleOffset_;
    if (!column || !dataLink_->active() || dataRow >= dataLink_->recordCount()) {
        painter.fillRect(rect, ui::toQColor(color_, palette()));
        return;
    }
    ActiveRecordGuard guard(*dataLink_);
    dataLink_->setActiveRecord(dataRow);
    column->FillColCellParams(cellParams_);
    cellParams_.Col = c;
    cellParams_.Row = r;
    cellParams_.State = static_cast<int>(state);
    if (OnGetCellParams)
        OnGetCellParams(*column, cellParams_.Font, cellParams_.Background, cellParams_.State);
    column->GetColCellParams(false, cellParams_);
    const bool selected = CellIsHighlighted(column->Index(), dataRow, c == col() && r == row());
    painter.fillRect(rect, selected ? palette().color(QPalette::Highlight)
                                    : ui::toQColor(cellParams_.Background, palette()));
    painter.setFont(cellParams_.Font);
    painter.setPen(selected ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::Text));
    const QRect textRect = rect.adjusted(2, 0, -2, 0);
    const QString text = painter.fontMetrics().elidedText(
        QString::fromStdString(cellParams_.Text), column->EndEllipsis() ? Qt::ElideRight : Qt::ElideNone,
        textRect.width());
    painter.drawText(textRect, ui::toQtAlignment(cellParams_.Alignment) | Qt::AlignVCenter, text);
    if (OnDrawColumnCell)
        OnDrawColumnCell(painter, rect, column->Index(), *column, cellParams_.State);
}

} // namespace vendrok::grid
