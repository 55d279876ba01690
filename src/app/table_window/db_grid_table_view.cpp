#include "app/table_window/db_grid_table_view.h"

#include "app/table_search/found_words_paint.h"
#include "controls/memory_table/ex_memory_data.h"
#include "grid/core/db_grid_ex.h"
#include "grid/core/text_measure.h"
#include "grid/tooltips/cell_tool_tips.h"
#include "platform/number_format.h"
#include "platform/ui/color.h"
#include "platform/ui/image_list.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace vendrok::app {

namespace {

// A press and release that moved this far or more is a drag, not a click.
constexpr int kClickSlop = 10;
// A title click this close to a column's right edge is a click on its border.
constexpr int kBorderReach = 5;
// The grid writes a cell's text this far inside its left and right edges.
constexpr int kCellTextIndent = 2;
// The searched column's title is written this large.
constexpr int kMarkedTitlePoints = 12;
// A title's text stays this far inside its cell, both sides together (its
// raised frame and the indent within it).
constexpr int kTitleTextInsets = 4;
// Where the pictures of a STYLE cell go, from the cell's top left.
const QPoint kStyleImageOffset(3, -1);

ui::TAlignment gridAlignment(platform::Alignment a)
{
    switch (a) {
    case platform::Alignment::Right:
        return ui::taRightJustify;
    case platform::Alignment::Center:
        return ui::taCenter;
    case platform::Alignment::Left:
        break;
    }
    return ui::taLeftJustify;
}

platform::Alignment tableAlignment(ui::TAlignment a)
{
    switch (a) {
    case ui::taRightJustify:
        return platform::Alignment::Right;
    case ui::taCenter:
        return platform::Alignment::Center;
    case ui::taLeftJustify:
        break;
    }
    return platform::Alignment::Left;
}

grid::TSortMarkerEx gridMarker(SortMarker m)
{
    switch (m) {
    case SortMarker::Up:
        return grid::smUpEx;
    case SortMarker::Down:
        return grid::smDownEx;
    case SortMarker::None:
        break;
    }
    return grid::smNoneEx;
}

SortMarker tableMarker(grid::TSortMarkerEx m)
{
    switch (m) {
    case grid::smUpEx:
        return SortMarker::Up;
    case grid::smDownEx:
        return SortMarker::Down;
    case grid::smNoneEx:
        break;
    }
    return SortMarker::None;
}

// Everything of a window column but its sort marker, which goes on in a
// second pass (marking one column clears the others).
void applyColumn(grid::TColumnEx& g, const TableColumn& c)
{
    g.SetMinWidth(c.minWidth);
    g.SetMaxWidth(c.maxWidth);
    // A fixed column (the STYLE column) keeps its width when the grid fits
    // the others into the window.
    g.SetAutoFitColWidth(c.maxWidth == 0 || c.minWidth != c.maxWidth);
    const int width = c.width > 0 ? c.width : g.DefaultWidth();
    g.SetWidth(width);
    g.SetDesignWidth(width);
    g.SetVisible(c.visible);
    g.SetAlignment(gridAlignment(c.alignment));
    g.Title().SetTitleCaption(c.title);
    g.Title().SetTitleButton(c.titleButton);
    g.SetToolTips(c.toolTips);
    g.Title().SetToolTips(c.titleToolTips);
    // The STYLE column's key list leaves its cells without text: the
    // window draws the record's pictures there.
    g.SetKeyList(c.keyList.empty() ? QStringList{} : QStringList{QString::fromStdString(c.keyList)});
}

// The widest text an amount column can show: its picture (one that groups
// digits or places a point) over the largest number its field holds. Other
// columns have none.
QString widestAmount(grid::TColumnEx& column)
{
    const platform::Field* field = column.Field();
    if (!field || !platform::isIntegerType(field->type()))
        return {};
    const std::string& picture = field->displayFormat();
    if (picture.find_first_of(" .") == std::string::npos)
        return {};
    double largest = std::numeric_limits<std::int32_t>::max();
    if (field->type() == platform::FieldType::Smallint)
        largest = std::numeric_limits<std::int16_t>::max();
    else if (field->type() == platform::FieldType::Word)
        largest = std::numeric_limits<std::uint16_t>::max();
    return QString::fromStdString(platform::formatFloat(picture, largest));
}

// The longest word of a column's title (of its own level under a title of
// several levels): titles wrap between words, so this is the narrowest the
// column can be with no title cut.
QString longestTitleWord(grid::TColumnEx& column)
{
    const QString caption = QString::fromStdString(column.Title().Caption());
    const QString own = caption.mid(caption.lastIndexOf(u'|') + 1);
    QString longest;
    const QFont font = column.Title().Font().qfont();
    int widest = 0;
    for (const QString& word : own.split(u' ', Qt::SkipEmptyParts))
        if (const int w = grid::gridTextWidth(font, word); w > widest) {
            widest = w;
            longest = word;
        }
    return longest;
}

bool sameFields(grid::TDBGridColumnsEx& grid, const std::vector<TableColumn>& columns)
{
    if (grid.Count() != static_cast<int>(columns.size()))
        return false;
    for (int i = 0; i < grid.Count(); ++i)
        if (grid[i].FieldName() != columns[static_cast<std::size_t>(i)].fieldName)
            return false;
    return true;
}

} // namespace

DbGridTableView::DbGridTableView(QWidget* place) : grid_(std::make_unique<grid::TCustomDBGridEx>(place))
{
    grid::TCustomDBGridEx& g = *grid_;
    g.setObjectName(QStringLiteral("DBGridEx1"));
    g.BeginLayout();
    g.SetReadOnly(true);
    g.SetFlat(true);
    g.SetOptions(grid::TDBGridOptions(grid::dgTitles) | grid::dgColumnResize | grid::dgColLines |
                 grid::dgRowLines);
    g.SetOptionsEx(grid::dghFixed3D);
    g.SetAutoFitColWidths(true);
    g.SetUseMultiTitle(true);
    g.SetTitleLines(2);
    g.SetTitleHeight(12);
    g.SetVTitleMargin(3);
    QFont titleFont = g.font();
    titleFont.setBold(true);
    g.SetTitleFont(titleFont);
    g.ColumnDefValues().ToolTips = true;
    g.ColumnDefValues().Title().ToolTips = true;
    g.EndLayout();
    grid::EnableCellToolTips(g);
    g.viewport()->installEventFilter(this);
    bindEvents();
}

DbGridTableView::~DbGridTableView()
{
    grid_->viewport()->removeEventFilter(this);
    grid_->SetDataSource(nullptr);
}

QWidget* DbGridTableView::widget()
{
    return grid_.get();
}

void DbGridTableView::bind(controls::TExMemoryData* table)
{
    if (!table) {
        grid_->SetDataSource(nullptr);
        source_.setDataSet(nullptr);
        return;
    }
    source_.setDataSet(table);
    grid_->SetDataSource(&source_);
}

void DbGridTableView::bindEvents()
{
    grid::TCustomDBGridEx& g = *grid_;
    g.OnTitleBtnClick = [this](grid::TColumnEx& column) {
        // The window re-applies its columns in place, so the grid's column
        // outlives this call.
        if (onTitleClick)
            onTitleClick(indexOf(column));
    };
    g.OnColumnMoved = [this](int, int) {
        if (onColumnsChanged)
            onColumnsChanged();
    };
    // The look of a data cell; the column's own hook below passes the found
    // words on in the cell's parameters.
    g.OnGetCellParams = [this](grid::TColumnEx& column, ui::Font& font, ui::Color& background, int state) {
        cellHighlight_ = nullptr;
        if (!onCellLook)
            return;
        const bool focused = (state & static_cast<int>(ui::GridDrawStateFlag::Focused)) != 0;
        const CellLook look = onCellLook(indexOf(column), focused);
        if (look.background >= 0)
            background = look.background;
        font.setColor(look.font);
        if (look.highlightWords && foundWords_.active())
            cellHighlight_ = &foundWords_;
    };
    g.OnDrawColumnCell = [this](QPainter& painter, const QRect& rect, int, grid::TColumnEx& column, int) {
        if (column.FieldName() == "STYLE")
            drawStyleImages(painter, rect);
    };
    g.OnMouseDown = [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) {
        mouseDown(button, pos);
    };
    g.OnMouseUp = [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) { mouseUp(button, pos); };
}

void DbGridTableView::drawStyleImages(QPainter& painter, const QRect& cell)
{
    if (!images || !onStyleImages)
        return;
    painter.save();
    // A picture taller than the row stays in its own cell.
    painter.setClipRect(cell, Qt::IntersectClip);
    for (const int index : onStyleImages())
        if (images->validIndex(index))
            painter.drawImage(cell.topLeft() + kStyleImageOffset, images->image(index));
    painter.restore();
}

int DbGridTableView::indexOf(const grid::TColumnEx& column) const
{
    return grid_->Columns().IndexOf(column);
}

void DbGridTableView::applyColumns(const std::vector<TableColumn>& columns)
{
    grid::TCustomDBGridEx& g = *grid_;
    const int current = g.SelectedIndex();
    g.BeginLayout();
    grid::TDBGridColumnsEx& list = g.Columns();
    // The same columns are changed in place: a title click re-applies the
    // columns while the grid still holds the clicked one.
    if (!sameFields(list, columns)) {
        std::vector<grid::TStoredColumnEx> stored;
        stored.reserve(columns.size());
        for (const TableColumn& c : columns) {
            grid::TStoredColumnEx& item = stored.emplace_back();
            item.FieldName = c.fieldName;
            item.Caption = c.title;
            if (c.width > 0)
                item.Width = c.width;
            item.Visible = c.visible;
        }
        g.ReadColumns(stored);
        for (int i = 0; i < list.Count(); ++i)
            list[i].SetOnGetCellParams([this](grid::TColumnEx&, bool, grid::TColCellParamsEx& params) {
                params.Highlight = cellHighlight_;
            });
    }
    for (int i = 0; i < list.Count(); ++i)
        applyColumn(list[i], columns[static_cast<std::size_t>(i)]);
    for (int i = 0; i < list.Count(); ++i)
        if (columns[static_cast<std::size_t>(i)].sortMarker == SortMarker::None)
            list[i].Title().SetSortMarker(grid::smNoneEx);
    for (int i = 0; i < list.Count(); ++i)
        if (const SortMarker m = columns[static_cast<std::size_t>(i)].sortMarker; m != SortMarker::None)
            list[i].Title().SetSortMarker(gridMarker(m));
    applyTitleMark();
    keepTextsWhole();
    g.EndLayout();
    if (current >= 0 && current < list.Count())
        setCurrentColumn(current);
}

void DbGridTableView::keepTextsWhole()
{
    grid::TDBGridColumnsEx& list = grid_->Columns();
    for (int i = 0; i < list.Count(); ++i) {
        grid::TColumnEx& column = list[i];
        // A column of fixed width (the pictures' column) keeps it.
        if (column.MaxWidth() > 0 && column.MinWidth() == column.MaxWidth())
            continue;
        int whole = 0;
        // Sharing a narrow window never cuts the leading digits of a price,
        if (const QString widest = widestAmount(column); !widest.isEmpty())
            whole = grid::gridTextWidth(column.Font().qfont(), widest) + 2 * kCellTextIndent + 1;
        // nor a word of a narrow column's title.
        if (const QString word = longestTitleWord(column); !word.isEmpty())
            whole =
                std::max(whole, grid::gridTextWidth(column.Title().Font().qfont(), word) + kTitleTextInsets);
        if (column.MinWidth() < whole)
            column.SetMinWidth(whole);
    }
}

std::vector<TableColumn> DbGridTableView::currentColumns() const
{
    grid::TCustomDBGridEx& g = *grid_;
    std::vector<TableColumn> out;
    grid::TDBGridColumnsEx& list = g.Columns();
    out.reserve(static_cast<std::size_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i) {
        grid::TColumnEx& c = list[i];
        TableColumn t;
        t.fieldName = c.FieldName();
        t.title = c.Title().Caption();
        // With fitting on, the grid shares the room by the design widths; they
        // are what the operator set and what comes back next time.
        t.width =
            g.AutoFitColWidths() && c.AutoFitColWidth() && c.DesignWidth() > 0 ? c.DesignWidth() : c.Width();
        t.minWidth = c.MinWidth();
        t.maxWidth = c.MaxWidth();
        t.visible = c.Visible();
        t.alignment = tableAlignment(c.Alignment());
        t.titleButton = c.Title().TitleButton();
        t.sortMarker = tableMarker(c.Title().SortMarker());
        t.toolTips = c.ToolTips();
        t.titleToolTips = c.Title().ToolTips();
        if (t.isStyle())
            t.SetStyleColumn();
        out.push_back(std::move(t));
    }
    return out;
}

int DbGridTableView::currentColumn() const
{
    return std::max(0, grid_->SelectedIndex());
}

void DbGridTableView::setCurrentColumn(int index)
{
    if (index >= 0 && index < grid_->Columns().Count())
        grid_->SetSelectedIndex(index);
}

int DbGridTableView::visibleRowCount() const
{
    return std::max(1, grid_->VisibleDataRowCount());
}

QRect DbGridTableView::currentCellRect() const
{
    const QRect cell = grid_->CellRect(grid_->Col(), grid_->row());
    return cell.translated(grid_->viewport()->pos());
}

void DbGridTableView::setAutoFitColWidths(bool on)
{
    grid_->SetAutoFitColWidths(on);
}

void DbGridTableView::setFoundWords(const FoundWordsHighlight& highlight)
{
    foundWords_ = gridHighlight(highlight);
}

void DbGridTableView::setGridFont(const QFont& font)
{
    grid_->BeginLayout();
    grid_->SetFont(font);
    QFont titleFont = font;
    titleFont.setBold(true);
    grid_->SetTitleFont(titleFont);
    applyTitleMark();
    keepTextsWhole();
    grid_->EndLayout();
}

void DbGridTableView::markSearchedTitle(int column, std::int32_t color)
{
    titlesMarked_ = true;
    markedTitle_ = column;
    markColor_ = color;
    grid_->BeginLayout();
    applyTitleMark();
    grid_->EndLayout();
}

void DbGridTableView::applyTitleMark()
{
    if (!titlesMarked_)
        return;
    grid::TDBGridColumnsEx& list = grid_->Columns();
    const QFont plain = grid_->TitleFont();
    QFont marked = plain;
    marked.setPointSize(kMarkedTitlePoints);
    for (int i = 0; i < list.Count(); ++i) {
        grid::TColumnTitleEx& title = list[i].Title();
        const bool searched = i == markedTitle_;
        title.SetFont(searched ? marked : plain);
        title.SetFontColor(searched ? markColor_ : ui::clBlack);
    }
}

void DbGridTableView::beginUpdate()
{
    grid_->BeginUpdate();
}

void DbGridTableView::endUpdate()
{
    grid_->EndUpdate();
}

bool DbGridTableView::onTitleRow(const QPoint& pos) const
{
    const int titleRows = grid_->TitleOffset();
    if (titleRows <= 0 || grid_->Columns().Count() == 0)
        return false;
    // The title cells of the first shown column give the row's height.
    for (int i = 0; i < grid_->Columns().Count(); ++i) {
        const int col = grid_->DataToRawColumn(i);
        const QRect top = grid_->CellRect(col, 0);
        if (top.isEmpty())
            continue;
        const QRect bottom = grid_->CellRect(col, titleRows - 1);
        return pos.y() >= top.top() && pos.y() <= bottom.bottom();
    }
    return false;
}

int DbGridTableView::columnAt(int x) const
{
    for (int i = 0; i < grid_->Columns().Count(); ++i) {
        const QRect cell = grid_->CellRect(grid_->DataToRawColumn(i), 0);
        if (!cell.isEmpty() && x >= cell.left() && x <= cell.right())
            return i;
    }
    return -1;
}

int DbGridTableView::columnBorderNear(int x) const
{
    // The pointer stands a little right of the line it grabbed.
    const int probe = x - 2;
    int found = -1;
    for (int i = 0; i < grid_->Columns().Count(); ++i) {
        if (!grid_->Columns()[i].Visible())
            continue;
        const QRect cell = grid_->CellRect(grid_->DataToRawColumn(i), 0);
        if (!cell.isEmpty() && std::abs(cell.right() + 1 - probe) < kBorderReach)
            found = i;
    }
    return found;
}

void DbGridTableView::mouseDown(Qt::MouseButton, const QPoint& pos)
{
    pressPos_ = pos;
    pressOnTitleRow_ = onTitleRow(pos);
    pressOnBorder_ = pressOnTitleRow_ && grid_->SizingCursorShown();
}

void DbGridTableView::mouseUp(Qt::MouseButton button, const QPoint& pos)
{
    const bool click =
        std::abs(pos.x() - pressPos_.x()) < kClickSlop && std::abs(pos.y() - pressPos_.y()) < kClickSlop;
    if (!click || !pressOnTitleRow_ || !onTitleRow(pos))
        return;
    if (pressOnBorder_ || grid_->SizingCursorShown()) {
        // A click on a border (not a drag) fits the column left of it.
        if (button == Qt::LeftButton && pos == pressPos_) {
            // After the grid ended its own sizing, which would set the width again.
            const int column = columnBorderNear(pos.x());
            if (column >= 0)
                QMetaObject::invokeMethod(
                    this,
                    [this, column] {
                        if (onColumnBorderClick)
                            onColumnBorderClick(column);
                    },
                    Qt::QueuedConnection);
        }
        return;
    }
    const int column = columnAt(pos.x());
    const QPoint global = grid_->viewport()->mapToGlobal(pos);
    // After the grid's own release: a title click sorts first.
    QMetaObject::invokeMethod(
        this,
        [this, column, global] {
            if (onTitleRowClick)
                onTitleRowClick(column, global);
        },
        Qt::QueuedConnection);
}

bool DbGridTableView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != grid_->viewport())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonDblClick: {
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (!onTitleRow(pos))
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (onDataDoubleClick)
                        onDataDoubleClick();
                },
                Qt::QueuedConnection);
        break;
    }
    case QEvent::ContextMenu: {
        // The title row has its own menu (of hiding and showing columns).
        auto* menu = static_cast<QContextMenuEvent*>(event);
        if (menu->reason() == QContextMenuEvent::Mouse && onTitleRow(menu->pos()))
            return true;
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vendrok::app
