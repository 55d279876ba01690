/*
 * Decides whether the cell or title under the mouse has text that does not fit, and lays a window
 * with the whole text over it. Mouse moves reach MouseAt through an event filter on the viewport;
 * it asks PrepareCellHint what to show and CellHintPause how soon, then shows the hint at once or
 * leaves it in pending_ for the pause timer. While the window shows, shownRect_ is the area in
 * which plain moves change nothing. A new hint is shown or queued only after HideHint has stopped
 * both timers and cleared that area.
 */
#include "grid/tooltips/cell_tool_tips.h"

#include "grid/core/active_record_guard.h"
#include "grid/core/db_grid_ex.h"
#include "grid/core/text_measure.h"
#include "platform/ui/timer.h"

#include <QMouseEvent>

namespace vendrok::grid {

namespace {

// The part of a hint shown on screen: before the first "|".
QString shortHint(const std::string& hint)
{
    const QString text = QString::fromStdString(hint);
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    return bar < 0 ? text : text.left(bar);
}

QString CellHintText(TColumnEx& column)
{
    const TColumnKind kind = column.ColumnKind();
    if (kind == ckKeyImageList || kind == ckCheckboxes) {
        // The pick list gives these cells their text: index 2 takes the third entry. An index
        // below zero or past the list gives no text.
        const int index =
            kind == ckCheckboxes ? static_cast<int>(column.GetCheckboxState()) : column.GetImageIndex();
        return column.HasPickList() && index >= 0 && index < column.PickList().size()
                   ? column.PickList().at(index)
                   : QString();
    }
    return column.Field() ? QString::fromStdString(column.DisplayText()) : QString();
}

// Whether `text` written in `font` overflows `rect` (its width less 2 and
// `margin`, its height less the row's text margin); `textWidth` gets the
// width it measured.
bool TextNeedsToolTip(TCustomDBGridEx& grid, const QFont& font, const QString& text, const QRect& rect,
                      bool wrap, int margin, int& textWidth)
{
    // A rect 100 wide leaves 98 for one line and, with the margin of 2 passed for wrapped text,
    // 96.
    const int room = rect.width() - 2 - margin;
    // A one-line cell shows its line breaks as blanks; measure what it shows.
    textWidth = gridTextWidth(font, wrap ? text : ui::textOnOneLine(text));
    const int height = wrap ? gridWrappedTextHeight(font, text, room) : gridFontMetrics(font).height;
    return textWidth > room || height > rect.height() - grid.TextHeightMargin() + 1;
}

} // namespace

CellHint PrepareCellHint(TCustomDBGridEx& grid, QPoint mouse, Qt::KeyboardModifiers modifiers, bool captured)
{
    // kind starts as None, so a return that has not set it means no hint here, and MouseAt then
    // hides whatever shows.
    CellHint hint;
    const ui::GridCoord cell = grid.mouseCoord(mouse);
    if (cell.col < grid.IndicatorOffset() || cell.row < 0)
        return hint;
    const int dataCol = grid.RawToDataColumn(cell.col);
    if (dataCol >= grid.Columns().Count())
        return hint;
    TColumnEx& column = grid.Columns()[dataCol];
    const bool title = cell.row < grid.TitleOffset();
    // The visible part of the cell; the column's own right edge may lie
    // beyond the window. Measured left to right, also in a right-to-left
    // grid: only the hint's place is mirrored at the end.
    QRect rect = grid.logicalCellRect(cell.col, cell.row);
    // Taken before the clipping, so that a column cut by the window keeps its true edge for
    // placing the text.
    const int columnLeft = rect.left();
    rect = rect.intersected(grid.viewport()->rect());
    if (title && !column.Title().Hint.empty()) {
        hint.kind = CellHint::ShortHint;
        hint.text = shortHint(column.Title().Hint);
        hint.cursorRect = grid.mirrorRect(rect);
        hint.position = mouse + QPoint(0, 20);
        hint.font = grid.font();
        return hint;
    }
    TGridDataLinkEx& link = grid.DataLink();
    const int dataRow = cell.row - grid.TitleOffset();
    const bool offered =
        title ? column.Title().ToolTips()
              : dataRow >= 0 && link.active() && dataRow < link.recordCount() && column.ToolTips();
    if (!offered || captured || (modifiers & Qt::ControlModifier))
        return hint;

    // One past the column's last pixel: left 40 and width 100 give 140. It may lie beyond rect,
    // which is cut to the window.
    int columnRight = columnLeft + column.Width();
    QString text;
    ui::TAlignment alignment = ui::taLeftJustify;
    bool wrap = false;
    QFont font;
    bool alwaysTip = false;
    if (!title && column.AlwaysShowEditButton()) {
        // The buttons are no part of the text: none over them.
        columnRight -= column.EditButtonsWidth();
        if (columnRight <= rect.right())
            rect.setRight(columnRight - 1);
        // rect is measured left to right, so the mouse is mirrored to match: in a viewport 300
        // wide, 10 becomes 289.
        const int x = grid.mirrored() ? grid.viewport()->width() - 1 - mouse.x() : mouse.x();
        if (x > rect.right())
            return hint;
    }
    if (!title) {
        ActiveRecordGuard guard(link);
        // The value, the hooks and the cell parameters are read for the link's active record, so
        // the hovered row has to be active through this whole block.
        link.setActiveRecord(dataRow);
        text = CellHintText(column);
        alignment = column.Alignment();
        const TColumnKind kind = column.ColumnKind();
        if (kind == ckKeyImageList || kind == ckCheckboxes) {
            alignment = ui::taLeftJustify;
            alwaysTip = true;
        }
        wrap = column.WordWrap() && grid.RowsAllowWrap();
        TColCellParamsEx params;
        column.FillColCellParams(params);
        params.Background = column.Color();
        params.State = 0;
        params.Alignment = alignment;
        params.Text = text.toStdString();
        params.Col = cell.col;
        params.Row = cell.row;
        if (grid.OnGetCellParams)
            grid.OnGetCellParams(column, params.Font, params.Background, params.State);
        column.GetColCellParams(false, params);
        // Read back only after both the event and the column had their turn, so that what is
        // measured includes their changes.
        text = QString::fromStdString(params.Text);
        alignment = params.Alignment;
        font = params.Font.qfont();
    } else {
        TColumnTitleEx& t = column.Title();
        const int marker = t.SortMarkerWidth();
        if (marker > 2) {
            rect.setRight(rect.right() - (marker - 2));
            columnRight -= marker - 2;
        }
        text = QString::fromStdString(t.Caption());
        if (grid.UseMultiTitle()) {
            if (THeadTreeNode* leaf = grid.LeafOf(dataCol)) {
                text = QString::fromStdString(leaf->Text);
                // Only the bottom part of the title belongs to the leaf: bottom 59 and height 20
                // put the top at 41.
                rect.setTop(rect.bottom() + 1 - leaf->Height + 1);
                if (mouse.y() < rect.top())
                    return hint; // over a group caption
            }
        }
        wrap = grid.UseMultiTitle() || grid.TitleHeight() != 0 || grid.TitleLines() != 0;
        alignment = t.Alignment();
        font = t.Font().qfont();
        if (t.Orientation() == tohVertical) {
            wrap = false;
            // Vertical text runs along the height, so a title 24 wide and 80 high is measured as
            // 80 wide and 24 high.
            rect.setSize(QSize(rect.height(), rect.width()));
        }
    }
    if (text.isEmpty())
        return hint;
    int textWidth = 0;
    // The measuring comes first in the condition, because textWidth is needed for the placing even
    // when alwaysTip alone asks for the tooltip.
    const bool needTip = TextNeedsToolTip(grid, font, text, rect, wrap, wrap ? 2 : 0, textWidth) || alwaysTip;
    // Right-aligned text that fits is still cut when its column runs on past the window:
    // columnRight 140 against a visible right edge of 99 gives 138 > 100, so it gets a tooltip.
    if (!needTip && !(alignment == ui::taRightJustify && columnRight - 2 > rect.right() + 1))
        return hint;

    hint.kind = CellHint::ToolTip;
    hint.text = text;
    hint.cursorRect = rect;
    hint.font = font;
    const int shownWidth = std::min(textWidth, wrap ? rect.width() - 4 : textWidth);
    // The column's full extent, one past its last pixel on the right; a
    // right-to-left grid shows it mirrored, its text aligned the other way.
    int left = rect.left();
    int right = columnRight;
    if (grid.mirrored()) {
        const int width = grid.viewport()->width();
        left = width - columnRight;
        right = width - columnLeft;
        if (alignment != ui::taCenter)
            alignment = alignment == ui::taLeftJustify ? ui::taRightJustify : ui::taLeftJustify;
        hint.cursorRect = grid.mirrorRect(rect);
    }
    // The window draws its text 3 pixels in from its left edge (frame 1, margin 2), and these
    // offsets allow for it. With left 40, right 140 and a text 50 wide, the window goes to 39, 84
    // or 62 for left, right and centre, which starts the text at 42, 87 or 65.
    int x = left - 1;
    if (alignment == ui::taRightJustify)
        x = right + 1 - shownWidth - 7;
    else if (alignment == ui::taCenter)
        x = right + 1 - shownWidth - 6 + shownWidth / 2 - (right - left - 4) / 2;
    hint.position = QPoint(x, rect.top() - (grid.Flat() ? 2 : 1));
    if (wrap)
        hint.maxWidth = rect.width() - 4;
    return hint;
}

int CellHintPause(TCustomDBGridEx& grid, QPoint mouse)
{
    const ui::GridCoord cell = grid.mouseCoord(mouse);
    const int dataCol = grid.RawToDataColumn(cell.col);
    if (cell.col < grid.IndicatorOffset() || cell.row < 0 || dataCol >= grid.Columns().Count())
        return TCellToolTips::kHintPause;
    TColumnEx& column = grid.Columns()[dataCol];
    bool offered = false;
    if (cell.row < grid.TitleOffset()) {
        // A title with its own Hint waits the ordinary pause.
        offered = column.Title().ToolTips() && column.Title().Hint.empty();
    } else {
        const int dataRow = cell.row - grid.TitleOffset();
        offered = grid.DataLink().active() && dataRow < grid.DataLink().recordCount() && column.ToolTips();
    }
    return offered ? 0 : TCellToolTips::kHintPause;
}

// ---------------------------------------------------------------- the controller

TCellToolTips::TCellToolTips(TCustomDBGridEx& grid)
    : QObject(&grid), grid_(grid), viewport_(grid.viewport()), window_(std::make_unique<TToolTipsWindow>()),
      pauseTimer_(ui::createTimer()), hideTimer_(ui::createTimer())
{
    setObjectName(QStringLiteral("CellToolTips"));
    // Without tracking, Qt sends moves only while a button is held.
    viewport_->setMouseTracking(true);
    viewport_->installEventFilter(this);
    pauseTimer_->setCallback([this] {
        pauseTimer_->stop();
        showHint(pending_);
    });
    hideTimer_->setCallback([this] { HideHint(); });
}

// Defined here because ui::Timer is only declared in the header, and unique_ptr needs the whole
// type to delete it.
TCellToolTips::~TCellToolTips() = default;

bool TCellToolTips::Showing() const
{
    return window_->isVisible();
}

void TCellToolTips::HideHint()
{
    // Also drops a hint still waiting, which would otherwise appear after the mouse has left its
    // cell.
    pauseTimer_->stop();
    hideTimer_->stop();
    window_->hide();
    shownRect_ = QRect();
}

void TCellToolTips::showHint(const CellHint& hint)
{
    window_->ActivateHint(grid_.viewport()->mapToGlobal(hint.position), hint.text, hint.font, hint.maxWidth);
    shownRect_ = hint.cursorRect;
    hideTimer_->start(kHintHidePause);
}

void TCellToolTips::MouseAt(QPoint pos, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    if (!shownRect_.isNull() && shownRect_.contains(pos) && Showing() && !(modifiers & Qt::ControlModifier) &&
        buttons == Qt::NoButton)
        return;
    const CellHint hint = PrepareCellHint(grid_, pos, modifiers, buttons != Qt::NoButton);
    if (hint.kind == CellHint::None) {
        HideHint();
        return;
    }
    if (Showing() && hint.cursorRect == shownRect_)
        return;
    HideHint();
    if (CellHintPause(grid_, pos) == 0 && hint.kind == CellHint::ToolTip) {
        showHint(hint);
    } else {
        // Until it shows, a further move comes through HideHint and starts the pause again, so the
        // hint appears only once the mouse has rested for 500 ms.
        pending_ = hint;
        pauseTimer_->start(kHintPause);
    }
}

bool TCellToolTips::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == viewport_) {
        switch (event->type()) {
        case QEvent::MouseMove: {
            const auto* e = static_cast<QMouseEvent*>(event);
            MouseAt(e->position().toPoint(), e->modifiers(), e->buttons());
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::Leave:
        case QEvent::Wheel:
        case QEvent::Hide:
            HideHint();
            break;
        case QEvent::ToolTip:
            return true; // the grid's own tooltips replace Qt's
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

TCellToolTips& EnableCellToolTips(TCustomDBGridEx& grid)
{
    // Found by the name the constructor sets; direct children only, so the tooltips of a grid
    // nested inside this one are not taken for its own.
    if (auto* existing =
            grid.findChild<TCellToolTips*>(QStringLiteral("CellToolTips"), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new TCellToolTips(grid);
}

} // namespace vendrok::grid
