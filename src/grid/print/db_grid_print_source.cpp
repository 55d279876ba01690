#include "grid/print/db_grid_print_source.h"

#include "grid/core/db_grid_ex.h"
#include "platform/data_set.h"
#include "platform/ui/color.h"

#include <cstdlib>
#include <utility>

namespace vendrok::grid {

namespace {

// Within this many rows the cursor steps there; farther it jumps.
constexpr int stepLimit = 64;

} // namespace

DBGridPrintSource::DBGridPrintSource(TCustomDBGridEx& grid) : grid_(grid) {}

DBGridPrintSource::~DBGridPrintSource()
{
    while (holds_ > 0)
        releaseDataSet();
}

bool DBGridPrintSource::isActive() const
{
    const platform::DataSet* ds = grid_.DataSet();
    return ds && ds->active();
}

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

PrintColumn DBGridPrintSource::column(int index) const
{
    TColumnEx& c = grid_.Columns()[index];
    PrintColumn p;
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
    p.imageList = c.ImageList;
    p.caption = QString::fromStdString(c.Title().Caption());
    p.width = c.Width();
    p.visible = c.Visible();
    p.alignment = c.Alignment();
    p.endEllipsis = c.EndEllipsis();
    p.font = c.Font();
    p.color = ui::toQColor(c.Color(), grid_.palette());
    p.titleFont = c.Title().Font();
    p.titleAlignment = c.Title().Alignment();
    p.titleEndEllipsis = c.Title().EndEllipsis();
    p.titleImageIndex = c.Title().ImageIndex();
    p.titleVertical = c.Title().Orientation() == tohVertical;
    return p;
}

int DBGridPrintSource::rowCount() const
{
    if (!isActive())
        return 0;
    platform::DataSet& ds = *grid_.DataSet();
    holdDataSet();
    rows_.clear();
    ds.first();
    while (!ds.eof()) {
        rows_.push_back(ds.bookmark());
        ds.next();
    }
    current_ = -1;
    paramsRow_ = -1;
    releaseDataSet();
    return int(rows_.size());
}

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
    current_ = ds.gotoBookmark(rows_[std::size_t(row)]) ? row : -1;
}

const TColCellParamsEx& DBGridPrintSource::cellParams(int row, int col) const
{
    if (row == paramsRow_ && col == paramsCol_)
        return params_;
    params_ = TColCellParamsEx{};
    paramsRow_ = paramsCol_ = -1;
    if (!isActive() || row < 0 || row >= int(rows_.size()))
        return params_;
    moveTo(row);
    if (current_ != row)
        return params_; // the record went away meanwhile
    TColumnEx& column = grid_.Columns()[col];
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
    return cellParams(row, col).Font;
}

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
    if (holds_ == 0 || --holds_ > 0)
        return;
    current_ = -1;
    paramsRow_ = -1;
    platform::DataSet* ds = std::exchange(held_, nullptr);
    if (!ds)
        return;
    if (ds->active() && !saved_.isNone())
        ds->gotoBookmark(saved_);
    ds->enableControls();
}

} // namespace vendrok::grid
