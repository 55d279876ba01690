/*
 * Chooses and draws the mark in the indicator cell of a grid row. PaintIndicatorCell works out
 * whether the row is selected, fills the cell, asks IndicatorImageOf for the mark and hands it to
 * drawImage in an ink that shows on the fill. Selection by bookmark is found by moving the data
 * link's active record for a moment, so that move has to be undone before the mark is chosen.
 */
#include "grid/paint/indicator_paint.h"

#include "grid/core/active_record_guard.h"
#include "grid/core/db_grid_ex.h"
#include "grid/input/grid_key_input.h"
#include "grid/paint/cell_edges.h"
#include "grid/selection/grid_selection.h"
#include "platform/dataset/data_set.h"

#include <QPainter>

namespace vendrok::grid {

namespace {

constexpr int kImageWidth = 10;
constexpr int kImageHeight = 10;
const QColor kSelectedRowColor(64, 64, 64);
const QColor kSearchColor(Qt::yellow);

void drawImage(QPainter& p, IndicatorImage image, const QRect& box, const QColor& ink)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    const int cx = box.center().x();
    const int cy = box.center().y();
    switch (image) {
    case IndicatorImage::SearchArrow:
        // The search arrow alone gets a filled background; its brush then turns white and the
        // fall-through draws the same triangle as for the other arrows.
        p.fillRect(box, kSearchColor);
        p.setBrush(Qt::white);
        [[fallthrough]];
    case IndicatorImage::Arrow:
    case IndicatorImage::SelectedArrow:
        p.drawPolygon(QPolygon{QPoint(cx - 2, cy - 4), QPoint(cx + 2, cy), QPoint(cx - 2, cy + 4)});
        break;
    case IndicatorImage::Edit: // an I-beam
        p.setPen(ink);
        p.drawLine(cx, cy - 4, cx, cy + 4);
        p.drawLine(cx - 2, cy - 4, cx + 2, cy - 4);
        p.drawLine(cx - 2, cy + 4, cx + 2, cy + 4);
        break;
    case IndicatorImage::Insert: // an asterisk
        p.setPen(ink);
        p.drawLine(cx, cy - 4, cx, cy + 4);
        p.drawLine(cx - 3, cy - 2, cx + 3, cy + 2);
        p.drawLine(cx - 3, cy + 2, cx + 3, cy - 2);
        break;
    case IndicatorImage::None:
        break;
    }
    p.restore();
}

} // namespace

IndicatorImage IndicatorImageOf(TCustomDBGridEx& grid, int dataRow, bool rowSelected)
{
    TGridDataLinkEx& link = grid.DataLink();
    platform::DataSet* ds = grid.DataSet();
    const bool active = dataRow == link.activeRecord();
    if (!ds || !link.active() || (!active && !rowSelected))
        return IndicatorImage::None;
    switch (ds->state()) {
    case platform::DataSetState::Browse:
        // A row that is selected but not current passed the test above and stops here without a
        // mark.
        if (!active)
            return IndicatorImage::None;
        if (rowSelected)
            return IndicatorImage::SelectedArrow;
        return grid.KeyInput().IncSearchActive() ? IndicatorImage::SearchArrow : IndicatorImage::Arrow;
    case platform::DataSetState::Edit:
        return IndicatorImage::Edit;
    case platform::DataSetState::Insert:
        return IndicatorImage::Insert;
    default:
        return IndicatorImage::Arrow;
    }
}

void PaintIndicatorCell(TCustomDBGridEx& grid, QPainter& painter, int rawRow, const QRect& cell)
{
    if (cell.width() <= 0)
        return;
    const bool threeD = grid.OptionsEx() & dghFixed3D;
    const QRect rect = threeD ? cell.adjusted(1, 1, -1, -1) : cell;
    // The inset of the 3D rectangle and the smaller dx cancel out, so the image sits in the same
    // place in both styles: in a cell whose right edge is 19 the box covers 8 to 17 either way.
    const int dx = threeD ? 1 : 2;
    const int dataRow = rawRow - grid.TitleOffset();
    TGridDataLinkEx& link = grid.DataLink();
    bool selected = false;
    if (link.active() && (grid.Options() & dgMultiSelect)) {
        TDBGridExSelection& selection = grid.Selection();
        if (selection.SelectionType() == gstAll)
            selected = true;
        else if (dataRow >= 0 && dataRow < link.recordCount() &&
                 selection.SelectionType() == gstRecordBookmarks) {
            // The row is looked up by the bookmark of the record the link stands on. The guard
            // must exist before the move, and its scope must end before IndicatorImageOf compares
            // the row with activeRecord(), or a selected row would pass for the current one.
            ActiveRecordGuard guard(link);
            link.setActiveRecord(dataRow);
            selected = selection.DataCellSelected(-1, grid.DataSet()->bookmark());
        }
    }
    const QColor brush = selected ? kSelectedRowColor : grid.fixedColor();
    painter.fillRect(rect, brush);
    const IndicatorImage image = link.active() && dataRow < link.recordCount()
                                     ? IndicatorImageOf(grid, dataRow, selected)
                                     : IndicatorImage::None;
    const QRect box(rect.right() + 1 - kImageWidth - dx, (rect.top() + rect.bottom() + 1 - kImageHeight) / 2,
                    kImageWidth, kImageHeight);
    drawImage(painter, image, box, selected ? QColor(Qt::white) : grid.palette().color(QPalette::WindowText));
    if (threeD)
        DrawCellEdges(painter, cell, false, selected, true, true, grid.Flat(), brush);
}

} // namespace vendrok::grid
