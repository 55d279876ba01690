/*
 * Serves a live data grid to the printer. One walk over the data set notes a bookmark for each
 * record, and a cell is then answered by moving the cursor to its row and running the grid's and
 * the column's parameter events. Row numbers are positions in that bookmark list, so it has to be
 * filled, by rowCount or a record selection, before a cell is asked for. The getters share one
 * cached cell, one known cursor position and a counted hold on the data set's controls. beginPrint
 * and endPrint stretch that hold over a whole run, and the last release puts the cursor back.
 */
#include "grid/print/db_grid_print_source.h"

#include "grid/core/db_grid_ex.h"
#include "grid/footers/footer_value_text.h"
#include "grid/selection/grid_selection.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"
#include "platform/ui/color.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <utility>

namespace vendrok::grid {

namespace {

// Within this many rows the cursor steps there; farther it jumps.
constexpr int stepLimit = 64;

} // namespace

// The grid is kept twice: the reference serves the calls, the QPointer tells when the grid has
// been destroyed, which a reference cannot.
DBGridPrintSource::DBGridPrintSource(TCustomDBGridEx& grid) : grid_(grid), gridAlive_(&grid) {}

// Gives back holds still open, so a run that never reached endPrint does not leave the data set's
// controls disabled.
DBGridPrintSource::~DBGridPrintSource()
{
    while (holds_ > 0)
        releaseDataSet();
}

bool DBGridPrintSource::isActive() const
{
    // This test comes first because grid_ dangles once the grid is gone.
    if (!gridAlive_)
        return false;
    const platform::DataSet* ds = grid_.DataSet();
    return ds && ds->active();
}

// Sizes stay in screen pixels and go out together with the screen's resolution, so the reader can
// scale them. The grid must still exist: nothing here checks it.
PrintGridLook DBGridPrintSource::look() const
{
    PrintGridLook l;
    l.font = grid_.Font();
    l.titleFont = grid_.TitleFont();
    l.fixedColor = ui::toQColor(grid_.FixedColorValue(), grid_.palette());
    l.flat = grid_.Flat();
    l.useMultiTitle = grid_.UseMultiTitle();
    l.vTitleMargin = grid_.VTitleMargin();
    l.titleHeight = grid_.TitleHeight();
    l.titleLines = grid_.TitleLines();
    l.rowHeight = grid_.RowHeight();
    l.rowLines = grid_.RowLines();
    l.rowLinesOption = grid_.Options() & dgRowLines;
    l.screenDpiX = grid_.logicalDpiX();
    l.screenDpiY = grid_.logicalDpiY();
    l.rightToLeft = grid_.layoutDirection() == Qt::RightToLeft;
    l.titleImages = grid_.TitleImages();
    return l;
}

int DBGridPrintSource::columnCount() const
{
    return grid_.Columns().Count();
}

// The index counts the grid's columns, hidden ones included; visibility goes out as a flag.
PrintColumn DBGridPrintSource::column(int index) const
{
    TColumnEx& c = grid_.Columns()[index];
    PrintColumn p;
    // Other kinds keep the kind a new PrintColumn starts with.
    switch (c.ColumnKind()) {
    case ckCheckboxes:
        p.kind = PrintCellKind::ckCheckboxes;
        break;
    case ckKeyImageList:
        p.kind = PrintCellKind::ckKeyImageList;
        break;
    default:
        break;
    }
    p.imageList = c.ImageList();
    p.caption = QString::fromStdString(c.Title().Caption());
    p.width = c.Width();
    p.visible = c.Visible();
    p.alignment = c.Alignment();
    p.endEllipsis = c.EndEllipsis();
    p.font = c.Font().qfont();
    p.fontColor = printedTextColor(c.FontColor());
    p.color = ui::toQColor(c.Color(), grid_.palette());
    p.titleFont = c.Title().Font().qfont();
    p.titleFontColor = printedTextColor(c.Title().FontColor());
    p.titleAlignment = c.Title().Alignment();
    p.titleEndEllipsis = c.Title().EndEllipsis();
    p.titleImageIndex = c.Title().ImageIndex();
    p.titleVertical = c.Title().Orientation() == tohVertical;
    return p;
}

// Each call walks the whole data set again and replaces the bookmarks, so a row number from an
// earlier call may name another record afterwards. An inactive grid gives 0 and leaves the old
// list alone.
int DBGridPrintSource::rowCount() const
{
    if (!isActive())
        return 0;
    collectRows();
    return int(rows_.size());
}

// Needs an active data set; both callers check that first.
void DBGridPrintSource::collectRows() const
{
    platform::DataSet& ds = *grid_.DataSet();
    // The hold must come before first(), since the outermost hold notes the record to return to.
    holdDataSet();
    rows_.clear();
    ds.first();
    while (!ds.eof()) {
        rows_.push_back(ds.bookmark());
        ds.next();
    }
    // The cursor now stands past the last record and the rows are renumbered, so neither the known
    // position nor the cached cell holds. Within a run the release below is a nested one and would
    // not reset them.
    current_ = -1;
    paramsRow_ = -1;
    releaseDataSet();
}

PrintSelection DBGridPrintSource::selection() const
{
    PrintSelection p;
    if (!isActive())
        return p;
    TDBGridExSelection& selection = grid_.Selection();
    const TDBGridExSelectionType type = selection.SelectionType();
    // Only these two kinds name records, so only they pay for a new walk.
    if (type == gstRecordBookmarks || type == gstRectangle)
        collectRows();
    // Looking each selected record up in a map avoids a search through all rows for every one of
    // them.
    std::map<std::pair<std::uint64_t, std::int64_t>, int> positions;
    for (int i = 0; i < int(rows_.size()); ++i)
        positions.emplace(std::pair(rows_[std::size_t(i)].generation(), rows_[std::size_t(i)].key()), i);
    // A record the data set no longer shows (filtered out) prints nothing.
    const auto positionOf = [&](const platform::Bookmark& b) {
        const auto it = positions.find({b.generation(), b.key()});
        return it == positions.end() ? -1 : it->second;
    };
    switch (type) {
    case gstRecordBookmarks:
        p.kind = PrintSelectionKind::gstRecordBookmarks;
        // A record no longer found keeps its place as -1: selected records at row 4, filtered out
        // and at row 7 give 4, -1, 7.
        for (int i = 0; i < selection.Rows().Count(); ++i)
            p.rows.push_back(positionOf(selection.Rows().Items(i)));
        break;
    case gstRectangle: {
        TDBGridExSelectionRect& rect = selection.Rect();
        p.kind = PrintSelectionKind::gstRectangle;
        p.topRow = positionOf(rect.TopRow());
        p.bottomRow = positionOf(rect.BottomRow());
        if (p.topRow < 0 || p.bottomRow < 0) { // a corner went away: no rows
            p.topRow = 0;
            p.bottomRow = -1;
        }
        p.leftColumn = rect.LeftCol();
        p.rightColumn = rect.RightCol();
        break;
    }
    case gstColumns:
        p.kind = PrintSelectionKind::gstColumns;
        for (TColumnEx* column : selection.Columns())
            p.columns.push_back(column->Index());
        break;
    case gstAll:
        p.kind = PrintSelectionKind::gstAll;
        break;
    default:
        break;
    }
    return p;
}

// Steps or jumps to a row, which must be a valid index into rows_. From row 10, row 13 is reached
// by moveBy(3), while row 200 is 190 away, over the limit, and goes by bookmark. If moveBy covers
// less than asked, the jump still lands right, because a bookmark does not depend on where the
// cursor stopped.
void DBGridPrintSource::moveTo(int row) const
{
    if (row == current_)
        return;
    platform::DataSet& ds = *grid_.DataSet();
    paramsRow_ = -1;
    const int distance = row - current_;
    if (current_ >= 0 && std::abs(distance) <= stepLimit && ds.moveBy(distance) == distance) {
        current_ = row;
        return;
    }
    // After a failed jump the position is unknown, so callers compare current_ with their row, and
    // the next move goes by bookmark.
    current_ = ds.gotoBookmark(rows_[std::size_t(row)]) ? row : -1;
}

// Keeps the last cell, so asking for its text, font and colours one after the other raises the
// events once. The reference points at that one cache: a call for another cell overwrites it.
const TColCellParamsEx& DBGridPrintSource::cellParams(int row, int col) const
{
    if (row == paramsRow_ && col == paramsCol_)
        return params_;
    // Nothing of the previous cell may show through, and the cache stays marked empty until the
    // end, so an event that throws leaves no half-made cell to be reused.
    params_ = TColCellParamsEx{};
    paramsRow_ = paramsCol_ = -1;
    if (!isActive() || row < 0 || row >= int(rows_.size()))
        return params_;
    moveTo(row);
    if (current_ != row)
        return params_; // the record went away meanwhile
    TColumnEx& column = grid_.Columns()[col];
    // The column's own values come first, then the grid's event may change them, then the column
    // has the last word.
    column.FillColCellParams(params_);
    if (grid_.OnGetCellParams)
        grid_.OnGetCellParams(column, params_.Font, params_.Background, params_.State);
    column.GetColCellParams(false, params_);
    paramsRow_ = row;
    paramsCol_ = col;
    return params_;
}

QString DBGridPrintSource::cellText(int row, int col) const
{
    return QString::fromStdString(cellParams(row, col).Text);
}

QColor DBGridPrintSource::cellColor(int row, int col) const
{
    return ui::toQColor(cellParams(row, col).Background, grid_.palette());
}

QFont DBGridPrintSource::cellFont(int row, int col) const
{
    return cellParams(row, col).Font.qfont();
}

QColor DBGridPrintSource::cellFontColor(int row, int col) const
{
    return printedTextColor(cellParams(row, col).Font.color());
}

QColor DBGridPrintSource::printedTextColor(ui::Color color) const
{
    // The grid's own text colour follows the desktop's theme, which may be
    // light on dark: paper takes black.
    return color == ui::clDefault ? QColor(Qt::black) : ui::toQColor(color, grid_.palette());
}

// A state other than checked or grayed prints as unchecked.
Qt::CheckState DBGridPrintSource::checkboxState(int row, int col) const
{
    switch (cellParams(row, col).CheckboxState) {
    case cbChecked:
        return Qt::Checked;
    case cbGrayed:
        return Qt::PartiallyChecked;
    default:
        return Qt::Unchecked;
    }
}

int DBGridPrintSource::imageIndex(int row, int col) const
{
    return cellParams(row, col).ImageIndex;
}

int DBGridPrintSource::footerRowCount() const
{
    return grid_.FooterRowCount();
}

PrintFooter DBGridPrintSource::footer(int footerRow, int col) const
{
    TColumnFooterEx& f = grid_.Columns()[col].GetFooter(footerRow);
    PrintFooter p;
    // A kind other than none, sum and count goes out as fvtText.
    switch (f.ValueType()) {
    case fvtNon:
        p.valueType = FooterValueType::fvtNon;
        break;
    case fvtSum:
        p.valueType = FooterValueType::fvtSum;
        break;
    case fvtCount:
        p.valueType = FooterValueType::fvtCount;
        break;
    default:
        p.valueType = FooterValueType::fvtText;
        break;
    }
    p.alignment = f.Alignment();
    p.endEllipsis = f.EndEllipsis();
    p.font = f.Font();
    p.color = ui::toQColor(f.Color(), grid_.palette());
    return p;
}

// A footer without a field name under a column on PRICE gives PRICE; one that names TOTAL gives
// TOTAL. The result is null when the grid is inactive or neither has a name.
platform::Field* DBGridPrintSource::footerField(int footerRow, int col) const
{
    if (!isActive())
        return nullptr;
    TColumnEx& column = grid_.Columns()[col];
    const std::string& own = column.GetFooter(footerRow).FieldName();
    const std::string& name = own.empty() ? column.FieldName() : own;
    return name.empty() ? nullptr : grid_.DataSet()->findField(name);
}

bool DBGridPrintSource::footerHasField(int footerRow, int col) const
{
    return footerField(footerRow, col) != nullptr;
}

// A null field gives no value rather than 0, so the caller can tell the two apart. This moves the
// same cursor the cells use.
std::optional<double> DBGridPrintSource::footerFieldValue(int row, int footerRow, int col) const
{
    if (!isActive() || row < 0 || row >= int(rows_.size()))
        return std::nullopt;
    moveTo(row);
    platform::Field* field = current_ == row ? footerField(footerRow, col) : nullptr;
    if (!field || field->isNull())
        return std::nullopt;
    return field->asFloat();
}

QString DBGridPrintSource::footerSumText(int footerRow, int col, Currency sum) const
{
    platform::Field* field = footerField(footerRow, col);
    if (!field)
        return {};
    // The sum is formatted by its field, so only number types get a text.
    switch (field->type()) {
    case platform::FieldType::Smallint:
    case platform::FieldType::Integer:
    case platform::FieldType::Word:
    case platform::FieldType::AutoInc:
    case platform::FieldType::Float:
    case platform::FieldType::Currency:
        return QString::fromStdString(FooterAmountText(*field, currencyToDouble(sum)));
    default:
        return {}; // no amount to show
    }
}

QString DBGridPrintSource::footerValueText(int footerRow, int col) const
{
    return QString::fromStdString(grid_.FooterValueText(footerRow, grid_.Columns()[col]));
}

// Font, background, alignment and text go in as the defaults and come out as the event left them;
// without a handler they stay untouched.
void DBGridPrintSource::footerParams(int footerRow, int col, QFont& font, QColor& background,
                                     ui::TAlignment& alignment, QString& text) const
{
    if (!grid_.OnGetFooterParams)
        return;
    ui::Color color = ui::rgbColor(background.red(), background.green(), background.blue());
    std::string value = text.toStdString();
    ui::Font hooked(font, ui::clDefault);
    grid_.OnGetFooterParams(col, footerRow, grid_.Columns()[col], hooked, color, alignment, 0, value);
    font = hooked.qfont();
    background = ui::toQColor(color, grid_.palette());
    text = QString::fromStdString(value);
}

// Opens the hold for the whole run and forgets the cursor position, which may have changed since
// the rows were collected. The bookmarks stay, so row numbers taken before the run still count.
void DBGridPrintSource::beginPrint()
{
    holdDataSet();
    current_ = -1;
    paramsRow_ = -1;
}

void DBGridPrintSource::endPrint()
{
    releaseDataSet();
}

// Holds nest, and only the outermost touches the data set: beginPrint makes 1, a rowCount inside
// makes 2 and falls back to 1, endPrint reaches 0. An inactive grid is counted too, with held_
// left null, so that every release still has its hold.
void DBGridPrintSource::holdDataSet() const
{
    if (holds_++ > 0 || !isActive())
        return;
    platform::DataSet& ds = *grid_.DataSet();
    ds.disableControls();
    held_ = &ds;
    saved_ = ds.bookmark();
}

void DBGridPrintSource::releaseDataSet() const
{
    // A release without a hold is ignored, and an inner one leaves the cursor where it is.
    if (holds_ == 0 || --holds_ > 0)
        return;
    current_ = -1;
    paramsRow_ = -1;
    platform::DataSet* ds = std::exchange(held_, nullptr);
    if (!ds)
        return;
    // A data set closed meanwhile, or one that had no current record, has nowhere to return to.
    // The cursor goes back before the controls wake, so they do not see the walk; they are enabled
    // in either case.
    if (ds->active() && !saved_.isNone())
        ds->gotoBookmark(saved_);
    ds->enableControls();
}

} // namespace vendrok::grid
