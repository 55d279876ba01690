/*
 * Computes the grid's layout: which columns stand, how wide they are, how tall the rows and titles
 * are, how many rows fit and what the vertical bar shows. RebuildLayout runs the steps in a fixed
 * order: field map, columns, row heights, widths, title tree, row count, active row. Each step
 * reads members that an earlier one set, such as indicatorOffset_, titleOffset_ and the default
 * row height. Widths also travel the other way: colWidthsChanged takes the base grid's widths back
 * into the columns, as design widths where auto-fit is on. A resize without auto-fit redoes only
 * the row count and the bar.
 */
#include "grid/button_paint/edit_button_paint.h"
#include "grid/core/active_record_guard.h"
#include "grid/core/db_grid_ex.h"
#include "grid/core/text_measure.h"
#include "grid/selection/grid_selection.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"
#include "platform/mul_div.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>

#include <algorithm>

namespace vendrok::grid {

namespace {
const QEvent::Type kLayoutEvent = static_cast<QEvent::Type>(QEvent::User + 100);
// Used both for the raw column's width and for the room autoFitWidths sets aside, so the two stay
// equal.
constexpr int kIndicatorWidth = 11;
constexpr int kGroupTitleHeight = 20;
} // namespace

// Only adds entries: RebuildLayout clears the mapping beforehand and calls this just for an active
// link. Non-persistent columns follow the visible fields in data set order, persistent ones give
// their own field names in column order.
void TCustomDBGridEx::BuildFieldMap()
{
    platform::DataSet* ds = DataSet();
    if (!ds)
        return;
    if (!columns_->IsPersistent()) {
        dataLink_->SparseMap = false;
        for (int i = 0; i < ds->fieldCount(); ++i)
            if (ds->field(i).visible())
                dataLink_->AddMapping(ds->field(i).name());
    } else {
        dataLink_->SparseMap = true;
        for (int i = 0; i < columns_->Count(); ++i)
            dataLink_->AddMapping((*columns_)[i].FieldName());
    }
}

// Brings non-persistent columns in line with the link's map while reusing those whose field is
// still mapped, so these keep their settings. The map must be filled first; persistent columns
// only have their field reset.
void TCustomDBGridEx::buildColumns()
{
    platform::DataSet* ds = DataSet();
    if (columns_->IsPersistent()) {
        for (int i = 0; i < columns_->Count(); ++i)
            (*columns_)[i].SetField(nullptr);
        return;
    }
    if (!dataLink_->active() && ds && ds->defaultFields()) {
        columns_->Clear();
        return;
    }
    const auto inMap = [this](platform::Field* f) {
        for (int i = 0; i < dataLink_->MapCount(); ++i)
            if (dataLink_->MappedField(i) == f)
                return true;
        return false;
    };
    // Backwards, so that a deletion doesn't shift the indexes still to be visited.
    for (int i = columns_->Count() - 1; i >= 0; --i) {
        platform::Field* f = (*columns_)[i].CachedField();
        if (!f || !inMap(f))
            columns_->Delete(i);
    }
    // With nothing mapped the loop above has removed every column, and one entry is still made so
    // that the grid keeps a column.
    const int entries = std::max(dataLink_->MapCount(), columns_->Count() == 0 ? 1 : 0);
    for (int i = 0; i < entries; ++i) {
        platform::Field* f = dataLink_->MappedField(i);
        TColumnEx* used = nullptr;
        if (f) {
            // Columns before i are already in place, so the search starts at i. With fields A, B,
            // C mapped and columns C, A left, A moves to 0, B is added at the end and moved to 1,
            // and C is found at 2.
            for (int j = i; j < columns_->Count(); ++j)
                if ((*columns_)[j].CachedField() == f) {
                    used = &(*columns_)[j];
                    break;
                }
        }
        if (!used) {
            used = &columns_->AddDefaultColumn();
            used->SetField(f);
        }
        columns_->Move(used->Index(), i);
    }
}

// Sets the default row height from the font, or from rowLines_ and rowHeightExtra_ when either is
// above zero. It must run before UpdateRowCount, which counts the rows that fit by that height.
void TCustomDBGridEx::computeRowHeights()
{
    const int line = gridLineWidth();
    int pad = flat_ ? 1 : 3;
    if (options_ & dgRowLines)
        pad += line;
    const GridFontMetrics m = gridFontMetrics(font());
    const int h = m.height;
    int rowHeight;
    if (rowHeightExtra_ > 0 || rowLines_ > 0)
        rowHeight = (m.height + m.externalLeading) * rowLines_ + rowHeightExtra_;
    else
        rowHeight = h + pad;
    // Rounds the height to whole text lines, at least one; a remainder over half a line rounds up.
    // With h 16 and pad 4, a height of 30 leaves 26, that is one line and 10 over, so it becomes 2
    // * 16 + 4 = 36; a height of 26 leaves 6 over and becomes 20.
    if ((optionsEx_ & dghFitRowHeightToText) && h > 0) {
        const int q = (rowHeight - pad) / h;
        const int r = (rowHeight - pad) % h;
        rowHeight = (r <= h / 2 && q > 0) ? q * h + pad : (q + 1) * h + pad;
        // The rounded result is stored as lines plus padding, so the next rebuild starts from
        // these two members and no longer from the font height alone.
        rowLines_ = (rowHeight - pad) / h;
        rowHeightExtra_ = pad;
    }
    rowHeight = std::max(1, rowHeight);
    setDefaultRowHeight(rowHeight);
    const int buttonWidth = EditButtonWidth();
    // The button fills rows up to one and a half times its width and is square in taller ones. A
    // width of 17 gives a limit of 26: a row of 26 gets a button 26 high, a row of 27 one of 17.
    const int rounded = static_cast<int>(1.5 * buttonWidth + 0.5);
    editButtonHeight_ = rowHeight <= rounded ? rowHeight : buttonWidth;
    // Wrapping needs a row strictly taller than one line with its leadings and margin;
    // paintFooterCell reads the flag too.
    rowsAllowWrap_ = m.height + m.externalLeading + m.internalLeading + TextHeightMargin() < rowHeight;
}

int TCustomDBGridEx::EditButtonWidth() const
{
    return DefaultEditButtonWidth(flat_);
}

// Worked out from the outer width and the bar's policy, so it follows what updateVertScrollBar has
// just decided.
int TCustomDBGridEx::layoutClientWidth() const
{
    int w = width() - 2 * frameWidth();
    if (vertBarShown())
        w -= verticalScrollBar()->sizeHint().width();
    return std::max(0, w);
}

// Shares the free width among the visible auto-fit columns in proportion to their design widths. A
// column that doesn't take its share is marked BoundReached, counts as fixed from then on, and the
// rest is shared again. Each further pass marks at least one more column, so as many passes as
// visible columns are enough.
void TCustomDBGridEx::autoFitWidths()
{
    std::vector<TColumnEx*> visible;
    for (int i = 0; i < columns_->Count(); ++i)
        if ((*columns_)[i].Visible())
            visible.push_back(&(*columns_)[i]);
    for (TColumnEx* c : visible)
        c->BoundReached = false;
    int available = 0;
    int total = 0;
    for (std::size_t iteration = 0; iteration < visible.size(); ++iteration) {
        // The bar takes its width from the client area, so it's settled before the room is
        // measured.
        updateVertScrollBar();
        int fixedSum = 0;
        int designSum = 0;
        for (TColumnEx* c : visible) {
            if (!c->AutoFitColWidth() || c->BoundReached)
                fixedSum += c->Width();
            else
                designSum += c->DesignWidth();
        }
        const int client = layoutClientWidth();
        // A client of 414 with the indicator, column lines and two visible columns leaves 414 - 11
        // - 2 - 1 = 400. Design widths 50 and 150 then get 100 and 300. If the second stops at
        // 250, the next pass has 150 left and the first column gets it all.
        available = std::max(0, (client > minAutoFitWidth_ ? client : minAutoFitWidth_) - fixedSum);
        if (options_ & dgIndicator)
            available -= kIndicatorWidth;
        if (options_ & dgColLines)
            available -= static_cast<int>(visible.size());
        if ((options_ & dgIndicator) && (options_ & dgColLines))
            available -= 1;
        available = std::max(0, available);
        bool changed = false;
        total = 0;
        for (TColumnEx* c : visible) {
            if (!c->AutoFitColWidth() || c->BoundReached)
                continue;
            // A design sum of 0 makes the share -1: no width, the column stops.
            const int w = platform::mulDiv(c->DesignWidth(), available, designSum);
            // SetWidth may hold the column to its limits, which shows only when the width is read
            // back.
            c->SetWidth(w);
            if (c->Width() != w) {
                c->BoundReached = true;
                changed = true;
            }
            total += c->Width();
        }
        if (!changed)
            break;
    }
    // Rounding can leave pixels over: 100 shared by three equal columns gives 99, and the last
    // column not at its bound takes the missing one. With every auto-fit column at its bound, the
    // difference stays.
    if (total != available) {
        for (auto it = visible.rbegin(); it != visible.rend(); ++it) {
            TColumnEx* c = *it;
            if (c->AutoFitColWidth() && !c->BoundReached) {
                c->SetWidth(std::max(0, c->Width() + available - total));
                break;
            }
        }
    }
}

// Makes one leaf per column, hidden ones included, so that leaves_ is indexed like columns_.
// Captions are then split at '|' into groups: "Address|City" and "Address|Zip" become "City" and
// "Zip" under "Address". It reads the column widths, so auto-fit has to come first.
void TCustomDBGridEx::BuildTitleTree(int titleRowHeight)
{
    titleRoot_->FreeAllChild();
    leaves_.assign(static_cast<std::size_t>(columns_->Count()), nullptr);
    const int line = (options_ & dgColLines) ? 1 : 0;
    for (int i = 0; i < columns_->Count(); ++i) {
        TColumnEx& c = (*columns_)[i];
        // With column lines on, -1 cancels the line of a hidden column; ApplyColumnAttributes uses
        // the same value.
        const int w = c.Visible() ? c.Width() : (line ? -1 : 0);
        THeadTreeNode* leaf = titleRoot_->AddChild(titleRoot_.get(), c.Title().Caption(), titleRowHeight, w);
        leaf->Column = &c;
        leaf->MarkerSpace = c.Title().SortMarker() != smNoneEx ? 16 : 0;
        leaf->LineWidth = line;
        leaves_[static_cast<std::size_t>(i)] = leaf;
    }
    // Each union changes parents and texts, so the scan starts over after it and ends when no leaf
    // has a second word. "A|B|C", "A|B|D" and "A|E" first join under A, then C and D join under B
    // while E stays directly under A.
    for (bool grouped = true; grouped;) {
        grouped = false;
        for (std::size_t i = 0; i < leaves_.size() && !grouped; ++i) {
            THeadTreeNode* start = leaves_[i];
            if (ExtractWord(2, start->Text, '|').empty())
                continue;
            const std::string first = ExtractWord(1, start->Text, '|');
            // A run may be a single column, which still gets a group title above it.
            std::size_t end = i;
            // Only siblings can share a group: a run stops at another parent.
            while (end + 1 < leaves_.size() && leaves_[end + 1]->Host == start->Host &&
                   ExtractWord(1, leaves_[end + 1]->Text, '|') == first)
                ++end;
            // Skips the first word and its separator: "Address" at index 0 gives 8, which leaves
            // "City" of "Address|City".
            const std::size_t cut =
                static_cast<std::size_t>(WordPosition(1, start->Text, '|')) + first.size() + 1;
            for (std::size_t j = i; j <= end; ++j) {
                std::string& text = leaves_[j]->Text;
                text = cut < text.size() ? text.substr(cut) : std::string();
            }
            titleRoot_->Union(leaves_[i], leaves_[end], kGroupTitleHeight, first);
            grouped = true;
        }
    }
}

// Returns the height of everything below the node and sets the heights of its children, which form
// a ring through Next. The first round finds the tallest branch, the second stretches the titles
// to fill it. A group of 20 over leaves of 18 beside a leaf of 25 gives 38: the group keeps 20 and
// the lone leaf gets 38.
int TCustomDBGridEx::TitleTreeHeight(THeadTreeNode& node)
{
    if (!node.Child)
        return 0;
    int result = 0;
    QFont f = titleFont_;
    THeadTreeNode* c = node.Child;
    do {
        const int sub = c->Child ? TitleTreeHeight(*c) : 0;
        if (c->Column)
            f = c->Column->Title().Font().qfont();
        // An empty title is measured as a space, so it still takes the height of a line.
        const QString text = c->Text.empty() ? QStringLiteral(" ") : QString::fromStdString(c->Text);
        const int room = std::max(1, c->Width - 4 - c->MarkerSpace);
        int h = 0;
        const bool vertical = c->Column && c->Column->Title().Orientation() == tohVertical;
        // Text standing upright needs its width as height.
        if (vertical)
            h = c->Width < 1 ? 0 : gridTextWidth(f, text) + 6;
        else
            h = (c->Width < 1 ? 0 : gridWrappedTextHeight(f, text, room)) + vTitleMargin_;
        result = std::max(result, sub + h);
        c = c->Next;
    } while (c != node.Child);
    c = node.Child;
    do {
        if (c->Child)
            c->Height = result - TitleTreeHeight(*c);
        else
            c->Height = result;
        c = c->Next;
    } while (c != node.Child);
    // Remains for the root only; for a nested node the caller replaces it with the node's own
    // share.
    node.Height = result;
    return result;
}

// Passes tab stops and widths to the base grid. RebuildLayout calls it before auto-fit and again
// after it, since the widths may have changed in between.
void TCustomDBGridEx::ApplyColumnAttributes()
{
    for (int i = 0; i < columns_->Count(); ++i) {
        TColumnEx& c = (*columns_)[i];
        const int raw = DataToRawColumn(i);
        if (raw >= colCount())
            break;
        bool stop = c.Visible() && !c.ReadOnly() && dataLink_->active();
        if (stop) {
            platform::Field* f = c.Field();
            stop = f && f->kind() != platform::FieldKind::Calculated && !f->readOnly();
            // A lookup value is edited through its key fields, so the column is a stop when it has
            // any and at least one can be written.
            if (stop && f->isLookup()) {
                const auto keys = f->dataSet().fieldsByNames(f->lookup().keyFields);
                stop = !keys.empty() && !std::all_of(keys.begin(), keys.end(),
                                                     [](platform::Field* k) { return k->readOnly(); });
            }
        }
        setTabStop(raw, stop);
        setColWidth(raw, c.Visible() ? c.Width() : ((options_ & dgColLines) ? -1 : 0));
    }
    if (options_ & dgIndicator)
        setColWidth(0, kIndicatorWidth);
}

// Does nothing while loading. The order matters: the map before the columns, the columns before
// the fixed count, auto-fit before the title tree, whose texts wrap at the final widths, and the
// title height before the row count.
void TCustomDBGridEx::RebuildLayout()
{
    if (Loading())
        return;
    // This run serves the requests still waiting, so their events are dropped and the flags
    // cleared.
    QCoreApplication::removePostedEvents(this, kLayoutEvent);
    layoutPosted_ = false;
    layoutWanted_ = false;
    ++rebuildCount_;

    // Mixed persistent and default columns: the default ones go.
    bool seenDefault = false;
    bool mixed = false;
    for (int i = 0; i < columns_->Count(); ++i) {
        if (!(*columns_)[i].Persistent())
            seenDefault = true;
        else if (seenDefault)
            mixed = true;
    }
    if (mixed)
        for (int i = columns_->Count() - 1; i >= 0; --i)
            if (!(*columns_)[i].Persistent())
                columns_->Delete(i);
    // Selected columns that are gone leave the selection.
    if (selection_ && selection_->SelectionType() == gstColumns)
        selection_->Columns().Refresh();

    indicatorOffset_ = (options_ & dgIndicator) ? 1 : 0;
    dataLink_->ClearMapping();
    if (dataLink_->active())
        BuildFieldMap();
    buildColumns();

    visibleColumns_.clear();
    for (int i = 0; i < columns_->Count(); ++i)
        if ((*columns_)[i].Visible())
            visibleColumns_.push_back(&(*columns_)[i]);
    // frozenCols_ counts visible columns, so each hidden one found among them moves the limit on
    // by one. With two frozen and A, hidden B, C, D, hidden becomes 1 and A, B and C are fixed
    // along with the indicator.
    int hidden = 0;
    for (int i = 0; i < frozenCols_ + hidden && i < columns_->Count(); ++i)
        if (!(*columns_)[i].Visible())
            ++hidden;
    // Hidden columns right after the frozen ones become fixed too, so that the first scrolling
    // column is a visible one.
    for (int i = frozenCols_ + hidden; i < columns_->Count() && !(*columns_)[i].Visible(); ++i)
        ++hidden;
    // When all columns are hidden and none is frozen, this leaves one column outside the fixed
    // part.
    if (visibleColumns_.empty())
        hidden = std::max(0, hidden - 1);

    setColCount(columns_->Count() + indicatorOffset_);
    const bool defaultLayout = !dataLink_->active() && !columns_->IsPersistent();
    setFixedCols(std::min(colCount(), indicatorOffset_ + hidden + (defaultLayout ? 0 : frozenCols_)));
    titleOffset_ = (options_ & dgTitles) ? 1 : 0;

    computeRowHeights();
    int titleRowHeight = 0;
    if (options_ & dgTitles) {
        int best = 0;
        if (columns_->Count() == 0)
            best = gridFontMetrics(titleFont_).height + TextHeightMargin();
        for (int i = 0; i < columns_->Count(); ++i)
            best = std::max(best, gridFontMetrics((*columns_)[i].Title().Font().qfont()).height +
                                      TextHeightMargin());
        titleRowHeight = best;
    }
    // Auto-fit columns are sized to the client width, so they get no horizontal bar.
    setHorizontalScrollBarPolicy(horzScrollBarVisible_ && !autoFitColWidths_ ? Qt::ScrollBarAsNeeded
                                                                             : Qt::ScrollBarAlwaysOff);
    ApplyColumnAttributes();
    if (autoFitColWidths_ && !InDesign())
        autoFitWidths();

    if (options_ & dgTitles) {
        if (titleHeight_ != 0 || titleLines_ != 0) {
            GridFontMetrics tallest = gridFontMetrics(titleFont_);
            for (int i = 0; i < columns_->Count(); ++i) {
                const GridFontMetrics m = gridFontMetrics((*columns_)[i].Title().Font().qfont());
                // The first column's font replaces the grid's title font here, which therefore
                // counts only when there are no columns.
                if (i == 0 || m.height > tallest.height)
                    tallest = m;
            }
            // Two lines of 16 without leading, a titleHeight_ of 5 and row lines give 32 + 2 + 5 +
            // 1 = 40.
            titleHeightFull_ = titleLines_ * tallest.height + tallest.externalLeading + 2 + titleHeight_ +
                               ((options_ & dgRowLines) ? 1 : 0);
            titleRowHeight = titleHeightFull_;
        }
        if (useMultiTitle_) {
            BuildTitleTree(titleRowHeight);
            titleRowHeight = TitleTreeHeight(*titleRoot_) - ((optionsEx_ & dghFixed3D) ? 1 : 3);
        }
    }
    ApplyColumnAttributes();
    // The title row takes its height before the rows that fit are counted.
    if (titleOffset_ > 0) {
        if (rowCount() < 1)
            setRowCount(1);
        setRowHeight(0, std::max(1, titleRowHeight));
    }
    // Counting the rows moves the current cell and the top row; with row selection the horizontal
    // position is put back afterwards.
    const int leftBefore = leftCol();
    UpdateRowCount();
    if (options_ & dgRowSelect)
        setLeftCol(leftBefore);
    UpdateActiveRow();
    invalidateGrid();
}

// Finds how many rows fit, sizes the link's buffer to that and gives the grid one row per buffered
// record. Without records one blank data row remains. The title height is read first and put back
// by keepTitle, because resetting the row heights would lose it.
void TCustomDBGridEx::UpdateRowCount()
{
    const int oldCount = rowCount();
    const int titleHeight = titleOffset_ > 0 && rowCount() > 0 ? rowHeight(0) : 0;
    if (rowCount() <= titleOffset_)
        setRowCount(titleOffset_ + 1);
    setFixedRows(titleOffset_);
    platform::DataSet* ds = DataSet();
    const auto keepTitle = [&] {
        resetRowHeights();
        if (titleOffset_ > 0 && titleHeight > 0)
            setRowHeight(0, titleHeight);
    };
    if (!dataLink_->active() || !ds || ds->isEmpty()) {
        // The current cell goes to the first data row before the count shrinks, so that it never
        // lies past the last row.
        movingFromLink_ = true;
        setCurrentCell(col(), titleOffset_);
        movingFromLink_ = false;
        setRowCount(titleOffset_ + 1);
        keepTitle();
    } else {
        // Room for as many rows as could fit, to learn how many do.
        setRowCount(titleOffset_ + 1000);
        keepTitle();
        setTopRow(titleOffset_);
        // With a title, room for 10 rows and 4 records, the buffer is set to 10 and the grid ends
        // with 4 + 1 = 5 rows.
        dataLink_->setBufferCount(std::max(1, visibleRowCount()));
        setRowCount(dataLink_->recordCount() + titleOffset_);
        if (options_ & dgRowSelect)
            setTopRow(titleOffset_);
        UpdateActiveRow();
    }
    // Comes last because the footers are planned from the row and buffer counts set above.
    if (footerRowCount_ > 0)
        layoutFooterRows(titleHeight);
    if (rowCount() != oldCount)
        invalidateGrid();
}

// The policy itself holds the state, so no separate flag has to be kept in step with it.
bool TCustomDBGridEx::vertBarShown() const
{
    return verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
}

void TCustomDBGridEx::setVertBarShown(bool shown)
{
    const Qt::ScrollBarPolicy policy = shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (verticalScrollBarPolicy() != policy)
        setVerticalScrollBarPolicy(policy);
}

// Shows record numbers when the sum list can number them, otherwise just start, middle or end as
// 0, 2 and 4. A changed policy can resize the viewport and lead back here through resizeEvent, so
// barValues_ is stored before the bar is switched.
void TCustomDBGridEx::updateVertScrollBar()
{
    platform::DataSet* ds = DataSet();
    if (!dataLink_ || !dataLink_->active() || !ds) {
        setVertBarShown(false);
        return;
    }
    if (sumList_->DataSet() != ds)
        sumList_->SetDataSet(ds); // the source was given another data set
    BarValues v;
    if (sumList_->CanNumberRecords()) {
        v.min = 1;
        v.page = VisibleDataRowCount();
        // The page is added here and taken off again for Qt: 100 records with a page of 10 give
        // 109 and a last thumb position of 100. The bar thus appears from two records on, even if
        // both fit.
        v.max = sumList_->RecordTotal() + v.page - 1;
        v.pos = barValues_.pos;
        // In the states this test names the position shown last is kept, and the sum list isn't
        // asked for a number.
        if (!platform::insertingOrLater(ds->state()))
            v.pos = sumList_->RecordNumber();
    } else {
        // Position only: at the start, in between, or at the end.
        v.min = 0;
        v.page = 0;
        v.max = 4;
        v.pos = ds->bof() ? 0 : (ds->eof() ? 4 : 2);
    }
    // An empty range makes the test at the end hide the bar.
    if (!vertScrollBarVisible_)
        v.max = v.min;
    if (v == barValues_ && vertBarShown() == (v.max - std::max(v.page, 1) + 1 > v.min))
        return;
    barValues_ = v;
    QScrollBar* bar = verticalScrollBar();
    // Setting the range and value would otherwise emit valueChanged as if the user had scrolled.
    const QSignalBlocker block(bar);
    // Qt counts the range up to the last thumb position, not to the end of
    // the page.
    const int qtMax = std::max(v.min, v.max - std::max(v.page, 1) + 1);
    bar->setRange(v.min, qtMax);
    bar->setPageStep(std::max(1, v.page));
    bar->setValue(std::clamp(v.pos, v.min, qtMax));
    setVertBarShown(qtMax > v.min);
    bar->update();
}

namespace {

// Qt returns -1 for the size unit a font wasn't set in, so only the unit in use is scaled, to no
// less than 1.
QFont scaledFont(QFont font, int m, int d)
{
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, platform::mulDiv(font.pixelSize(), m, d)));
    else if (font.pointSize() > 0)
        font.setPointSize(std::max(1, platform::mulDiv(font.pointSize(), m, d)));
    return font;
}

} // namespace

// Scales fonts and widths by m / d. Only fonts assigned to a column, title or footer are scaled
// there, so the others don't turn into fonts of their own.
void TCustomDBGridEx::ChangeScale(int m, int d)
{
    if (m == d || d == 0)
        return;
    titleFont_ = scaledFont(titleFont_, m, d);
    if (footerFont_)
        footerFont_ = scaledFont(*footerFont_, m, d);
    columns_->BeginUpdate();
    int oldSum = 0;
    int newSum = 0;
    for (int i = 0; i < columns_->Count(); ++i) {
        TColumnEx& c = (*columns_)[i];
        if (c.Assigned(cvFont))
            c.SetFont(scaledFont(c.Font().qfont(), m, d));
        if (c.Assigned(cvTitleFont))
            c.Title().SetFont(scaledFont(c.Title().Font().qfont(), m, d));
        const auto scaleFooter = [&](TColumnFooterEx& footer) {
            if (footer.fontAssigned())
                footer.SetFont(scaledFont(footer.Font(), m, d));
        };
        scaleFooter(c.Footer());
        for (int k = 0; k < c.Footers().Count(); ++k)
            scaleFooter(c.Footers()[k]);
        oldSum += c.Width();
        // Scaling the running sum keeps rounding errors from adding up: three widths of 10 at 4/3
        // total 40, where scaling each alone would give 39.
        const int scaledSum = platform::mulDiv(oldSum, m, d);
        c.SetWidth(scaledSum - newSum);
        c.SetDesignWidth(platform::mulDiv(c.DesignWidth(), m, d));
        newSum = scaledSum;
    }
    columns_->EndUpdate();
    setFont(scaledFont(font(), m, d));
}

// Takes widths changed in the base grid back into the columns. Under auto-fit a width would be
// lost at the next sharing, so the change is turned into design widths, at the cost of the columns
// to the right.
void TCustomDBGridEx::colWidthsChanged()
{
    if ((dataLink_->active() || columns_->IsPersistent()) && AcquireLayoutLock()) {
        // Ends the layout lock on leaving the block, also by an exception.
        struct End {
            TCustomDBGridEx* g;
            ~End() { g->EndLayout(); }
        } end{this};
        for (int i = 0; i < columns_->Count(); ++i) {
            const int raw = DataToRawColumn(i);
            // Negative widths belong to hidden columns and stay as they are.
            if (raw < colCount() && colWidth(raw) >= 0)
                setColWidth(raw, (*columns_)[i].BoundedWidth(colWidth(raw)));
        }
        for (int i = 0; i < columns_->Count(); ++i) {
            TColumnEx& c = (*columns_)[i];
            if (!c.Visible())
                continue;
            const int w = colWidth(DataToRawColumn(i));
            if (!autoFitColWidths_ || InDesign()) {
                c.SetWidth(w);
                continue;
            }
            const int old = c.Width();
            if (w == old)
                continue;
            if (optionsEx_ & dghResizeWholeRightPart) {
                if (c.AutoFitColWidth())
                    c.SetDesignWidth(platform::mulDiv(w, c.DesignWidth(), std::max(1, old)));
                else
                    c.SetWidth(w);
                const int d = w - old;
                int s = 0;
                for (int j = i + 1; j < columns_->Count(); ++j)
                    if ((*columns_)[j].Visible() && (*columns_)[j].AutoFitColWidth())
                        s += (*columns_)[j].Width();
                // The columns to the right give up what this one gained: growing from 100 to 120
                // beside 200 pixels of auto-fit columns scales their design widths by 180 / 200,
                // so 100 becomes 90.
                if (s > 0)
                    for (int j = i + 1; j < columns_->Count(); ++j) {
                        TColumnEx& r = (*columns_)[j];
                        if (r.Visible() && r.AutoFitColWidth())
                            r.SetDesignWidth(std::max(1, platform::mulDiv(s - d, r.DesignWidth(), s)));
                    }
            } else if (c.AutoFitColWidth()) {
                const int oldDesign = c.DesignWidth();
                const int newDesign = platform::mulDiv(oldDesign, w, std::max(1, old));
                c.SetDesignWidth(std::max(0, newDesign));
                for (int j = i + 1; j < columns_->Count(); ++j)
                    if ((*columns_)[j].Visible()) {
                        TColumnEx& n = (*columns_)[j];
                        // The next visible column takes the opposite change, which keeps the
                        // design sum: 100 growing to 120 turns a neighbour's 100 into 80. It stops
                        // at 0.
                        n.SetDesignWidth(std::max(0, n.DesignWidth() + oldDesign - c.DesignWidth()));
                        break;
                    }
            } else {
                c.SetWidth(w);
            }
        }
    }
    InvalidateEditor();
    if (OnColWidthsChanged)
        OnColWidthsChanged();
}

// Under auto-fit the widths depend on the client size, so the whole layout is requested. Otherwise
// the rows are counted before the bar, whose page is the number of visible data rows.
void TCustomDBGridEx::resizeEvent(QResizeEvent* event)
{
    ui::CustomGrid::resizeEvent(event);
    if (autoFitColWidths_)
        LayoutHasChanged();
    else if (dataLink_->active()) {
        UpdateRowCount();
        updateVertScrollBar();
    }
}

} // namespace vendrok::grid
