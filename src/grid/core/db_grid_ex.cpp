/*
 * Ties the base cell grid to a data set, so that going to another row becomes a move of the data
 * set and the current row follows its notice. Setters that affect the layout store their value and
 * call LayoutHasChanged, which rebuilds at once or leaves the rebuild to the end of the lock being
 * held. Each BeginLayout needs one EndLayout or DeferLayout, as the locks are counted. Keys and
 * presses pass the window's handlers first, then the grid's own input helpers, and what those
 * leave goes to the base grid.
 */
#include "grid/core/db_grid_ex.h"

#include "grid/accessibility/grid_accessible.h"
#include "grid/input/grid_key_input.h"
#include "grid/input/grid_mouse_input.h"
#include "grid/selection/grid_selection.h"

#include "grid/core/active_record_guard.h"
#include "grid/core/text_measure.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/field.h"
#include "platform/mul_div.h"
#include "platform/ui/grid_base/inplace_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace vendrok::grid {

namespace {

// The grid's own "rebuild the layout later" request.
const QEvent::Type kLayoutEvent = static_cast<QEvent::Type>(QEvent::User + 100);

constexpr int kIndicatorWidth = 11;

// Translates just the options the base grid acts on; others, such as dgMultiSelect, stay in
// options_ and are tested there. dgColumnResize also lets columns be moved, which ends in
// columnMoved.
ui::GridOptions baseOptionsOf(TDBGridOptions o, bool rowSizing)
{
    ui::GridOptions b;
    if (rowSizing)
        b |= ui::GridOption::RowSizing;
    if (o & dgColLines)
        b |= ui::GridOption::FixedVertLine | ui::GridOption::VertLine;
    if (o & dgRowLines)
        b |= ui::GridOption::FixedHorzLine | ui::GridOption::HorzLine;
    if (o & dgColumnResize)
        b |= ui::GridOption::ColSizing | ui::GridOption::ColMoving;
    if (o & dgTabs)
        b |= ui::GridOption::Tabs;
    if (o & dgRowSelect)
        b |= ui::GridOption::RowSelect;
    if (o & dgEditing)
        b |= ui::GridOption::Editing;
    if (o & dgAlwaysShowEditor)
        b |= ui::GridOption::AlwaysShowEditor;
    return b;
}

} // namespace

TCustomDBGridEx::TCustomDBGridEx(QWidget* parent) : ui::CustomGrid(parent)
{
    setObjectName("DBGridEx");
    installGridAccessibility();
    columnDefValues_ = std::make_unique<TColumnDefValuesEx>(this);
    columns_ = std::make_unique<TDBGridColumnsEx>(this);
    dataLink_ = std::make_unique<TGridDataLinkEx>(*this);
    titleRoot_ = std::make_unique<THeadTreeNode>("Root", 10, 0);
    titleFont_ = font();
    options_ = TDBGridOptions(dgEditing) | dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines |
               dgTabs | dgConfirmDelete | dgCancelOnExit;
    optionsEx_ = TDBGridExOptions(dghFixed3D) | dghHighlightFocus | dghClearSelection;
    // Set directly and not through SetOptions, which would ask for a layout while the grid is
    // still being built.
    setGridOptions(baseOptionsOf(options_, rowSizingAllowed_));
    setColCount(2);
    setRowCount(2);
    setFixedCols(1);
    setFixedRows(1);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFixedColor(ui::toQColor(fixedColorValue_, palette()));
    applyBorder();
    watchFocusLeaving();
    // The callbacks hold a bare this and look at the grid when they are called, so a handler put
    // into OnSumListRecalcAll later is still found.
    sumList_->OwnerLoading = [this] { return Loading(); };
    sumList_->OwnerDesigning = [this] { return InDesign(); };
    sumList_->SumListChanged = [this] { InvalidateFooter(); };
    sumList_->OnRecalcAll = [this](TDBSumListProducer&) {
        if (OnSumListRecalcAll)
            OnSumListRecalcAll();
    };
}

TCustomDBGridEx::~TCustomDBGridEx()
{
    disconnect(focusWatch_);
    // Let go of the data set before the columns go, so no notice reaches a
    // half-destroyed grid.
    dataLink_->setDataSource(nullptr);
    // A footer takes its sum out of the sum list when it goes: the columns
    // go while the list is still there.
    columns_.reset();
}

// ---------------------------------------------------------------- data

platform::DataSource* TCustomDBGridEx::DataSource() const
{
    return dataLink_->dataSource();
}

platform::DataSet* TCustomDBGridEx::DataSet() const
{
    return dataLink_->dataSet();
}

void TCustomDBGridEx::SetDataSource(platform::DataSource* source)
{
    if (source == dataLink_->dataSource())
        return;
    const bool wasActive = dataLink_->active();
    dataLink_->setDataSource(source);
    // The link tells the grid of a change of its state; attaching to a data
    // set in the same state still changes the fields the columns show.
    if (wasActive == dataLink_->active())
        LinkActiveChanged(dataLink_->active());
}

// ---------------------------------------------------------------- options

void TCustomDBGridEx::SetOptions(TDBGridOptions options)
{
    // Row selection wins over editing. The flags go before the comparison, so asking again for
    // dgRowSelect with dgEditing counts as no change. Turning dgRowSelect off later does not bring
    // editing back; the caller has to pass it again.
    if (options & dgRowSelect)
        options &= ~TDBGridOptions(TDBGridOptions(dgEditing) | dgAlwaysShowEditor);
    if (options == options_)
        return;
    const TDBGridOptions layoutOptions = TDBGridOptions(dgEditing) | dgAlwaysShowEditor | dgTitles |
                                         dgIndicator | dgColLines | dgRowLines | dgRowSelect |
                                         dgAlwaysShowSelection;
    // The exclusive or leaves the flags that changed. A change of dgTabs alone, for example,
    // reaches the base grid below but rebuilds nothing.
    const bool relayout = ((options ^ options_) & layoutOptions) != TDBGridOptions();
    const bool multiSelectOff = (options_ & dgMultiSelect) && !(options & dgMultiSelect);
    options_ = options;
    // Runs after options_ is stored, so whatever Clear sets off already sees multiple selection
    // turned off.
    if (multiSelectOff && selection_)
        selection_->Clear();
    setGridOptions(baseOptionsOf(options, rowSizingAllowed_));
    if (relayout)
        LayoutHasChanged();
}

void TCustomDBGridEx::SetOptionsEx(TDBGridExOptions options)
{
    if (options == optionsEx_)
        return;
    if ((optionsEx_ & dghMultiSortMarking) && !(options & dghMultiSortMarking)) {
        // Stored before the loop, so code reached from SetSortMarker finds the new options. The
        // loop relies on SetSortMarker(smNoneEx) taking the column out of sortMarkedColumns_, or
        // it would not end. With A, B and C marked, C and then B lose their marker and A keeps it.
        optionsEx_ = options;
        while (sortMarkedColumns_.size() > 1)
            sortMarkedColumns_.back()->Title().SetSortMarker(smNoneEx);
    }
    optionsEx_ = options;
    LayoutHasChanged();
}

void TCustomDBGridEx::SetReadOnly(bool value)
{
    readOnly_ = value;
    invalidateGrid();
}

void TCustomDBGridEx::SetDrawMemoText(bool value)
{
    drawMemoText_ = value;
    invalidateGrid();
}

TColumnButtonStyleEx TCustomDBGridEx::ShownButtonStyle(TColumnEx& column) const
{
    // cbsAuto comes out as no button here; the other styles pass unchanged.
    const TColumnButtonStyleEx style = column.ButtonStyle();
    return style == cbsAuto ? cbsNone : style;
}

void TCustomDBGridEx::SetRowSizingAllowed(bool value)
{
    rowSizingAllowed_ = value;
    setGridOptions(baseOptionsOf(options_, rowSizingAllowed_));
}

void TCustomDBGridEx::SetDefaultDrawing(bool value)
{
    if (value == defaultDrawing_)
        return;
    defaultDrawing_ = value;
    invalidateGrid();
}

void TCustomDBGridEx::SetFlat(bool value)
{
    if (value == flat_)
        return;
    flat_ = value;
    applyBorder();
    LayoutHasChanged();
}

void TCustomDBGridEx::SetFont(const QFont& f)
{
    // Cleared before setFont, which sends FontChange to changeEvent straight away. That handler
    // also asks for the new layout, so nothing more is needed here.
    parentFont_ = false;
    setFont(f);
}

void TCustomDBGridEx::changeEvent(QEvent* event)
{
    ui::CustomGrid::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
        // A font the grid has not set itself came from its parent.
        if (parentFont_ && !testAttribute(Qt::WA_SetFont))
            takeParentFont();
        else
            LayoutHasChanged();
        break;
    case QEvent::PaletteChange:
    case QEvent::ParentChange:
        // A new palette or parent can mean another parent colour, so it is taken again until
        // SetColor clears parentColor_.
        if (parentColor_)
            takeParentColor();
        break;
    default:
        break;
    }
}

void TCustomDBGridEx::SetTitleFont(const QFont& f)
{
    // While loading, a title font leaves parentFont_ as it is, so the grid can still follow its
    // parent's font.
    if (!loading_)
        parentFont_ = false;
    titleFont_ = f;
    // Without titles the font is just kept. Turning dgTitles on in SetOptions rebuilds the layout
    // anyway.
    if (options_ & dgTitles)
        LayoutHasChanged();
}

void TCustomDBGridEx::SetColor(ui::Color color)
{
    parentColor_ = false;
    color_ = color;
    invalidateGrid();
}

void TCustomDBGridEx::SetFixedColorValue(ui::Color color)
{
    fixedColorValue_ = color;
    setFixedColor(ui::toQColor(color, palette()));
}

void TCustomDBGridEx::SetAutoFitColWidths(bool value)
{
    if (value == autoFitColWidths_)
        return;
    autoFitColWidths_ = value;
    // The lock turns the width changes of all columns into one rebuild at EndLayout. Switching on
    // makes a column's present width, say 80, its design width; switching off gives the column its
    // design width back.
    BeginLayout();
    for (int i = 0; i < columns_->Count(); ++i) {
        TColumnEx& c = (*columns_)[i];
        if (value)
            c.SetDesignWidth(c.Width());
        else
            c.SetWidth(c.DesignWidth());
    }
    EndLayout();
}

// Makes a setter that ignores an equal value and otherwise stores it as given and asks for a
// layout. SetRowHeight and SetRowLines are written out because they raise negative values to 0
// first.
#define VENDROK_GRID_SETTER(Name, member)                                                                    \
    void TCustomDBGridEx::Set##Name(int value)                                                               \
    {                                                                                                        \
        if (value == member)                                                                                 \
            return;                                                                                          \
        member = value;                                                                                      \
        LayoutHasChanged();                                                                                  \
    }
VENDROK_GRID_SETTER(MinAutoFitWidth, minAutoFitWidth_)
VENDROK_GRID_SETTER(FrozenCols, frozenCols_)
VENDROK_GRID_SETTER(TitleHeight, titleHeight_)
VENDROK_GRID_SETTER(TitleLines, titleLines_)
VENDROK_GRID_SETTER(VTitleMargin, vTitleMargin_)
#undef VENDROK_GRID_SETTER

void TCustomDBGridEx::SetRowHeight(int value)
{
    // Raised before the comparison, so -5 on a grid already at 0 rebuilds nothing.
    value = std::max(0, value);
    if (value == rowHeightExtra_)
        return;
    rowHeightExtra_ = value;
    LayoutHasChanged();
}

void TCustomDBGridEx::SetRowLines(int value)
{
    value = std::max(0, value);
    if (value == rowLines_)
        return;
    rowLines_ = value;
    LayoutHasChanged();
}

void TCustomDBGridEx::SetUseMultiTitle(bool value)
{
    if (value == useMultiTitle_)
        return;
    useMultiTitle_ = value;
    LayoutHasChanged();
}

void TCustomDBGridEx::SetVertScrollBarVisible(bool value)
{
    if (value == vertScrollBarVisible_)
        return;
    vertScrollBarVisible_ = value;
    updateVertScrollBar();
    LayoutHasChanged();
}

void TCustomDBGridEx::SetHorzScrollBarVisible(bool value)
{
    if (value == horzScrollBarVisible_)
        return;
    horzScrollBarVisible_ = value;
    LayoutHasChanged();
}

// ---------------------------------------------------------------- locks

void TCustomDBGridEx::EndUpdate()
{
    // An end without a begin leaves the count at 0 instead of making it negative.
    if (updateLock_ > 0)
        --updateLock_;
    // Runs a rebuild put off by LayoutHasChanged, once both locks are free. layoutWanted_ has to
    // be false again when that rebuild is done, because its own EndLayout passes through here and
    // would otherwise start another.
    if (updateLock_ == 0 && layoutLock_ == 0 && layoutWanted_)
        LayoutHasChanged();
}

void TCustomDBGridEx::BeginLayout()
{
    // A layout lock includes an update lock, and its outermost level holds the column list too.
    // releaseLayoutLevel gives them back in the opposite order.
    BeginUpdate();
    if (layoutLock_ == 0)
        columns_->BeginUpdate();
    ++layoutLock_;
}

void TCustomDBGridEx::EndLayout()
{
    if (layoutLock_ == 0)
        return;
    // The lock level is given back even when the rebuild fails.
    struct Release {
        TCustomDBGridEx* g;
        ~Release() { g->releaseLayoutLevel(); }
    } release{this};
    // Rebuilds while the lock is still held, so a LayoutHasChanged raised by the rebuild does
    // nothing instead of starting a second one. Inner levels just count down.
    if (layoutLock_ == 1)
        RebuildLayout();
}

void TCustomDBGridEx::releaseLayoutLevel()
{
    if (layoutLock_ == 0)
        return;
    // The columns are released while layoutLock_ is still 1. A layout request that this sets off
    // is then ignored, as the rebuild has been dealt with.
    if (layoutLock_ == 1)
        columns_->EndUpdate();
    --layoutLock_;
    EndUpdate();
}

bool TCustomDBGridEx::AcquireLayoutLock()
{
    // Takes the lock just when no lock of either kind is held. After true the caller owns one
    // level and must give it back.
    if (updateLock_ != 0 || layoutLock_ != 0)
        return false;
    BeginLayout();
    return true;
}

void TCustomDBGridEx::LayoutHasChanged()
{
    if (AcquireLayoutLock())
        EndLayout();
    else if (layoutLock_ == 0)
        layoutWanted_ = true; // only an update lock: rebuild when it ends
    // Under a layout lock the outermost EndLayout rebuilds anyway.
}

void TCustomDBGridEx::PostLayout()
{
    // Several requests before the event loop runs make one event; customEvent clears the flag. Qt
    // deletes the posted event.
    if (layoutPosted_)
        return;
    layoutPosted_ = true;
    QCoreApplication::postEvent(this, new QEvent(kLayoutEvent));
}

void TCustomDBGridEx::DeferLayout()
{
    // Stands in for EndLayout when the rebuild should come from the event loop: one lock level is
    // given back, but RebuildLayout is not called here. Without a layout lock it just posts.
    PostLayout();
    if (layoutLock_ == 0)
        return;
    // Giving back the level must not rebuild: the rebuild was posted.
    layoutWanted_ = false;
    releaseLayoutLevel();
    layoutWanted_ = false;
}

void TCustomDBGridEx::customEvent(QEvent* event)
{
    if (event->type() != kLayoutEvent) {
        ui::CustomGrid::customEvent(event);
        return;
    }
    // Cleared before the rebuild, so a PostLayout made during it posts a new event and is not
    // lost.
    layoutPosted_ = false;
    // While a lock is held the request waits for the lock's end instead of
    // posting itself again and again.
    LayoutHasChanged();
}

// ---------------------------------------------------------------- columns

TColumnEx* TCustomDBGridEx::columnAtRaw(int rawCol) const
{
    // Gives null for a raw column with no data column behind it, such as the indicator, so callers
    // test the result.
    const int i = RawToDataColumn(rawCol);
    return i >= 0 && i < columns_->Count() ? &(*columns_)[i] : nullptr;
}

THeadTreeNode* TCustomDBGridEx::LeafOf(int dataColumn) const
{
    return dataColumn >= 0 && dataColumn < static_cast<int>(leaves_.size())
               ? leaves_[static_cast<std::size_t>(dataColumn)]
               : nullptr;
}

void TCustomDBGridEx::ColumnsUpdated(TColumnEx* column)
{
    // A null column stands for a change of the list as a whole, which needs a full layout. With a
    // column given, its width can often be set alone.
    if (column) {
        const int r = DataToRawColumn(column->Index());
        // The grid has no raw column for it yet, so the layout must create one first.
        if (r < 0 || r >= colCount()) {
            LayoutHasChanged();
            return;
        }
        invalidateCol(r);
        const int raw = colWidth(r);
        if (!autoFitColWidths_ || InDesign()) {
            if (raw == column->Width()) {
                if (useMultiTitle_)
                    LayoutHasChanged();
            } else {
                // A hidden column gets a width of -1 or 0. Both count as hidden in moveToColumn,
                // which steps over widths of 0 or less.
                setColWidth(r, column->Visible() ? column->Width() : ((options_ & dgColLines) ? -1 : 0));
                if (useMultiTitle_)
                    LayoutHasChanged();
            }
        } else {
            // A width above 0 is needed as the divisor below.
            if (raw > 0) {
                const int oldDesign = column->DesignWidth();
                // Scales the design width as the shown width changed, and the next column takes up
                // the difference. With design widths 100 and 60 and a shown width going from 200
                // to 150, they become 75 and 85. The sum stays the same unless the neighbour would
                // fall below 0.
                const int newDesign = platform::mulDiv(oldDesign, column->Width(), raw);
                if (newDesign >= 0) {
                    column->SetDesignWidth(newDesign);
                    const int next = column->Index() + 1;
                    if (next < columns_->Count()) {
                        TColumnEx& n = (*columns_)[next];
                        n.SetDesignWidth(std::max(0, n.DesignWidth() + oldDesign - newDesign));
                    }
                }
            }
            LayoutHasChanged();
        }
    } else {
        LayoutHasChanged();
    }
    // The current column may just have been hidden; the first visible one then takes over. With no
    // visible column the current one stays.
    if (TColumnEx* selected = columnAtRaw(col());
        selected && !selected->Visible() && !visibleColumns_.empty())
        SetSelectedIndex(visibleColumns_.front()->Index());
    InvalidateEditor();
}

void TCustomDBGridEx::SortMarkingChanged()
{
    if (OnSortMarkingChanged)
        OnSortMarkingChanged();
}

int TCustomDBGridEx::SortMarkerTextWidth(int sortIndex) const
{
    // The font is fixed, so the width depends on the digits and not on the grid's or the title's
    // font.
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(7);
    return gridTextWidth(f, QString::number(sortIndex));
}

bool TCustomDBGridEx::CanEditNow() const
{
    // A record being inserted can be filled in even where updates are not allowed.
    platform::DataSet* ds = DataSet();
    return dataLink_->active() && ds &&
           ((AllowedOperations & alopUpdateEx) || ds->state() == platform::DataSetState::Insert);
}

bool TCustomDBGridEx::AcquireFocus()
{
    // A grid that cannot take the focus answers true, so that mousePressEvent goes on with the
    // press. False means that the focus stayed with another control.
    if (InDesign() || focusPolicy() == Qt::NoFocus || !isEnabled() || !isVisible())
        return true;
    if (!hasFocus() && !editorHasFocus())
        setFocus(Qt::MouseFocusReason);
    // In a window that is not active the focus waits there for its activation.
    const QWidget* focused = window()->focusWidget();
    return focused == this || (focused != nullptr && isAncestorOf(focused));
}

// ---------------------------------------------------------------- current column

void TCustomDBGridEx::SetCol(int rawCol)
{
    if (rawCol == col())
        return;
    // Tells selectCell to accept this move. Without the flag it would send the new column back to
    // MoveToColumn, which leads here again.
    settingCol_ = true;
    if (rawCol >= indicatorOffset_ && rawCol < fixedCols())
        setCurrentCell(rawCol, row()); // a frozen data column
    else
        focusCell(rawCol, row(), true);
    settingCol_ = false;
}

void TCustomDBGridEx::SetSelectedIndex(int index)
{
    MoveToColumn(DataToRawColumn(index), 0, false);
}

platform::Field* TCustomDBGridEx::SelectedField()
{
    TColumnEx* c = columnAtRaw(col());
    return c ? c->Field() : nullptr;
}

void TCustomDBGridEx::SetSelectedField(platform::Field* field)
{
    if (!field)
        return;
    // Searches from the end, so of several columns showing the field the last one is chosen. With
    // no such column nothing moves.
    for (int i = columns_->Count() - 1; i >= 0; --i)
        if ((*columns_)[i].Field() == field) {
            SetSelectedIndex(i);
            return;
        }
}

void TCustomDBGridEx::MoveToColumn(int rawCol, int step, bool extendSelection)
{
    const bool extend = extendSelection && SelectionKindAllowed(gstRectangle) && DataSet() &&
                        dataLink_->active() && !DataSet()->isEmpty();
    // Starts the rectangle at the cell being left, so this must happen before the move. The call
    // after the move, with true, stretches it to the new cell.
    if (extend && Selection().SelectionType() != gstRectangle)
        Selection().Rect().Select(SelectedIndex(), DataSet()->bookmark(), false);
    const int before = col();
    moveToColumn(rawCol, step);
    if (extend)
        Selection().Rect().Select(SelectedIndex(), DataSet()->bookmark(), true);
    // A search runs in one column.
    if (col() != before && keyInput_ && keyInput_->IncSearchActive())
        keyInput_->IncSearchStop();
}

void TCustomDBGridEx::moveToColumn(int rawCol, int step)
{
    // Comes first so that text in the editor reaches its field while the old column is still
    // current.
    dataLink_->updateRecord();
    // The inner max keeps the upper bound from falling below the lower one, which clamp requires,
    // when the grid has just its indicator column.
    rawCol = std::clamp(rawCol, indicatorOffset_, std::max(indicatorOffset_, colCount() - 1));
    // step is the direction in which to pass hidden columns: from a hidden raw column 3 with step
    // 1 the search goes on to 4. If it runs off the grid the current column stays. A step of 0
    // does no searching.
    if (step != 0) {
        while (colWidth(rawCol) <= 0) {
            rawCol += step;
            if (rawCol < indicatorOffset_ || rawCol >= colCount())
                return;
        }
    }
    if (rawCol == col())
        return;
    // A handler may change the column itself. The guard keeps that inner move from calling
    // OnColExit again, and if the column did change, the outer move is dropped in favour of the
    // handler's.
    if (!colExitGuard_ && OnColExit) {
        colExitGuard_ = true;
        const int before = col();
        OnColExit();
        colExitGuard_ = false;
        if (col() != before)
            return;
    }
    if (!(options_ & dgAlwaysShowEditor))
        hideEditor();
    if (!(options_ & dgRowSelect))
        SetCol(rawCol);
    if (options_ & dgAlwaysShowEditor) {
        TColumnEx* c = columnAtRaw(rawCol);
        // Columns of key images and check boxes do not get the editor, even with
        // dgAlwaysShowEditor.
        if (c && c->ColumnKind() != ckKeyImageList && c->ColumnKind() != ckCheckboxes)
            showEditor();
    }
    if (OnColEnter)
        OnColEnter();
}

bool TCustomDBGridEx::selectCell(int c, int r)
{
    // Moves started by SetCol or by the data link have been decided already; turning them into
    // data set or column moves again would go round in circles.
    if (movingFromLink_ || settingCol_)
        return true;
    // With 10 rows and 2 footers the limit is 10 - 2 - 1 = 7: row 7 is the spacer, rows 8 and 9
    // are the footers.
    if (footerRowCount_ > 0 && r >= rowCount() - footerRowCount_ - 1)
        return false; // the spacer and the footers are never current
    bool accept = true;
    platform::DataSet* ds = DataSet();
    // The answer false keeps the base grid from moving on its own. Going from row 3 to row 5
    // becomes moveBy(2), and a cell in another row and column makes both moves.
    if (r != row() && dataLink_->active() && ds) {
        // The data set moves; its notice brings the current row along.
        ds->moveBy(r - row());
        accept = false;
    }
    if (c != col()) {
        MoveToColumn(c, 0, false);
        accept = false;
    }
    return accept;
}

int TCustomDBGridEx::VisibleDataRowCount() const
{
    // The spacer and the footer rows are no data rows.
    const int footerRows = footerRowCount_ > 0 ? footerRowCount_ + 1 : 0;
    // At least 1, so that paging in a very low grid still moves by a record.
    return std::max(1, visibleRowCount() - footerRows);
}

// ---------------------------------------------------------------- position

void TCustomDBGridEx::SaveWindowPosition()
{
    platform::DataSet* ds = DataSet();
    if (!dataLink_->active() || !ds)
        return;
    // Remembers the middle record of the window and how far the active one is from it. With 10
    // records and record 7 active, the middle is 5 and the distance 2.
    const int middle = dataLink_->recordCount() / 2;
    {
        // The inner scope must end before savedDistance_ is worked out: the guard then has put the
        // active record back. Inside the scope the distance would be 0.
        ActiveRecordGuard guard(*dataLink_);
        dataLink_->setActiveRecord(middle);
        savedBookmark_ = ds->bookmark();
    }
    savedDistance_ = dataLink_->activeRecord() - middle;
}

void TCustomDBGridEx::RestoreWindowPosition()
{
    platform::DataSet* ds = DataSet();
    if (!dataLink_->active() || !ds || savedBookmark_.isNone())
        return;
    // The distance counts from the bookmarked record, so it is applied just when that record was
    // found.
    if (ds->gotoBookmark(savedBookmark_))
        ds->moveBy(savedDistance_);
}

// ---------------------------------------------------------------- input

void TCustomDBGridEx::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    // The handler can put another key in place of this one, or 0 to swallow it.
    if (OnKeyDown) {
        OnKeyDown(key, event->modifiers());
        if (key == 0)
            return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // The first of the three to take the key ends the handling, so their order decides who gets a
    // shared shortcut: the search's paste comes before the grid's clipboard keys.
    if (KeyInput().PasteIntoSearch(key, modifiers) || clipboardKey(key, modifiers) ||
        KeyInput().KeyDown(key, modifiers))
        return;
    // The key's character, unless the window's handler changed the key.
    QString text = key == event->key() ? event->text() : QString();
    // Key combinations with Ctrl, Alt or Meta can carry text too, but they are not typing and skip
    // OnKeyPress.
    const bool typed =
        !text.isEmpty() && !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typed && OnKeyPress) {
        QChar ch = text.at(0);
        OnKeyPress(ch);
        if (ch.isNull())
            return;
        if (ch != text.at(0))
            text = QString(ch);
    }
    // Characters below 32, such as Enter and Tab, are not offered as typed text and go on to the
    // base grid.
    if (typed && text.at(0).unicode() >= 32 && KeyInput().CharTyped(text, modifiers))
        return;
    // Enter hands the editor's text to the field; the base grid then closes
    // the editor (or opens it).
    if (typed && text.at(0) == QChar('\r') && !(options_ & dgAlwaysShowEditor))
        dataLink_->updateRecord();
    if (text == event->text()) {
        ui::CustomGrid::keyPressEvent(event);
        return;
    }
    // The character the handler put in its place goes on.
    QKeyEvent changed(QEvent::KeyPress, event->key(), modifiers, text, event->isAutoRepeat(),
                      ushort(event->count()));
    ui::CustomGrid::keyPressEvent(&changed);
    event->setAccepted(changed.isAccepted());
}

void TCustomDBGridEx::timedScroll(Qt::Edges direction)
{
    platform::DataSet* ds = DataSet();
    if (ds && dataLink_->active()) {
        // Moves to one record beyond the window. With record 3 active the step up is -4; with 10
        // records and 7 active the step down is 3. Sideways scrolling is left to the base grid.
        if (direction & Qt::TopEdge)
            ds->moveBy(-(dataLink_->activeRecord() + 1));
        else if (direction & Qt::BottomEdge)
            ds->moveBy(dataLink_->recordCount() - dataLink_->activeRecord());
    }
    const Qt::Edges sideways = direction & (Qt::LeftEdge | Qt::RightEdge);
    if (sideways)
        ui::CustomGrid::timedScroll(sideways);
}

void TCustomDBGridEx::vertScroll(ui::GridScrollAction action, int position)
{
    platform::DataSet* ds = DataSet();
    if (!ds || !dataLink_->active())
        return;
    switch (action) {
    case ui::GridScrollAction::LineUp:
    case ui::GridScrollAction::LineDown:
        ScrollBarLine(action == ui::GridScrollAction::LineDown);
        break;
    case ui::GridScrollAction::PageUp:
        ds->moveBy(-VisibleDataRowCount());
        break;
    case ui::GridScrollAction::PageDown:
        ds->moveBy(VisibleDataRowCount());
        break;
    case ui::GridScrollAction::Top:
        ds->first();
        break;
    case ui::GridScrollAction::Bottom:
        ds->last();
        break;
    case ui::GridScrollAction::ThumbTrack:
        vertThumbTrack(position);
        break;
    case ui::GridScrollAction::ThumbPosition:
        // Tracking has already moved the data set, so letting go of the thumb must not move it
        // again. The exchange also clears the flag for the next drag.
        if (std::exchange(thumbTracked_, false))
            break;
        // When records can be numbered, the position is a record number, kept within 1 to the
        // total. Otherwise the bar has a few coarse places: 0 is the first record, 1 a page up, 3
        // a page down, 4 the last, and 2 leaves the data set where it is.
        if (sumList_->CanNumberRecords()) {
            if (sumList_->RecordTotal() > 0)
                sumList_->SetRecordNumber(std::clamp(position, 1, sumList_->RecordTotal()));
        } else if (position <= 0) {
            ds->first();
        } else if (position == 1) {
            ds->moveBy(-VisibleDataRowCount());
        } else if (position == 3) {
            ds->moveBy(VisibleDataRowCount());
        } else if (position >= 4) {
            ds->last();
        }
        break;
    }
    updateVertScrollBar();
}

void TCustomDBGridEx::mousePressEvent(QMouseEvent* event)
{
    // Kept for mouseReleaseEvent, which takes a title click just when press and release hit the
    // same cell.
    pressCell_ = mouseCoord(event->position().toPoint());
    // A control that keeps the focus (one that refuses to be left) keeps
    // the press from the grid too: its release clicks nothing either.
    if (!AcquireFocus()) {
        pressCell_ = {};
        return;
    }
    // The window hears every press once, before the grid acts on it (a press
    // the grid hands on to itself is the same press), also those the grid's
    // own mouse handling takes.
    if (OnMouseDown && !MouseInput().Forwarding())
        OnMouseDown(event->button(), event->modifiers(), event->position().toPoint());
    if (MouseInput().Press(*event))
        return;
    // The indicator and frozen data columns are fixed to the base grid; a
    // press there still goes to its record (and picks a frozen cell).
    const ui::GridCoord cell = pressCell_;
    if (event->button() == Qt::LeftButton && cell.col >= 0 && cell.col < fixedCols() &&
        cell.row >= titleOffset_ && gridState() == ui::GridState::Normal) {
        int index = -1, sizingPos = 0, offset = 0;
        // A press on a border that can be dragged is left to the base grid for sizing.
        if (!sizingStateAt(event->position().toPoint(), index, sizingPos, offset)) {
            setFocus(Qt::MouseFocusReason);
            if (cell.col >= indicatorOffset_)
                MoveToColumn(cell.col, 0, false);
            // Rows stand for records, so the distance in rows is the distance to move the data
            // set.
            if (platform::DataSet* ds = DataSet(); ds && dataLink_->active() && cell.row != row())
                ds->moveBy(cell.row - row());
            return;
        }
    }
    ui::CustomGrid::mousePressEvent(event);
    MouseInput().AfterBasePress(*event);
    pressEditButtons(*event);
}

// A press on the buttons a column always shows: the editor comes up over
// the cell and its button under the pointer takes this very press.
void TCustomDBGridEx::pressEditButtons(QMouseEvent& event)
{
    const QPoint pos = event.position().toPoint();
    const ui::GridCoord cell = mouseCoord(pos);
    TColumnEx* column = columnAtRaw(cell.col);
    // The base grid has handled the press by now, so the pressed cell is the current one if the
    // move was accepted. If it was refused, the button is not pressed.
    if (event.button() != Qt::LeftButton || !column || cell.row < titleOffset_ ||
        FooterRowOf(cell.row) >= 0 || cell != ui::GridCoord{col(), row()} || !column->AlwaysShowEditButton())
        return;
    const int buttons = column->EditButtonsWidth();
    const QRect logical = logicalCellRect(cell.col, cell.row);
    // logicalCellRect runs left to right even in a mirrored grid, so the pointer is mirrored to
    // match: in a viewport 400 wide, x = 30 becomes 369.
    const int x = mirrored() ? viewport()->width() - 1 - pos.x() : pos.x();
    // The buttons take the right end of the cell. With a right edge of 199 and 20 pixels of
    // buttons, x from 180 to 199 hits them.
    if (buttons < 1 || x < logical.right() + 1 - buttons || x > logical.right())
        return;
    showEditor();
    QWidget* editor = inplaceEditor();
    // The editor may not have come up, and then there is no button to press.
    if (!editorVisible() || !editor)
        return;
    const QPoint global = viewport()->mapToGlobal(pos);
    QWidget* target = editor->childAt(editor->mapFromGlobal(global));
    if (!target)
        return;
    // The base grid is done with this press: no selecting drag follows.
    cancelMouseMode();
    MouseInput().Cancel();
    // Remembered so that mouseReleaseEvent sends the release to the widget that got the press.
    forwardedPress_ = target;
    const QPoint local = target->mapFromGlobal(global);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      event.modifiers());
    QApplication::sendEvent(target, &press);
}

void TCustomDBGridEx::mouseReleaseEvent(QMouseEvent* event)
{
    if (QPointer<QWidget> target = std::exchange(forwardedPress_, nullptr)) {
        // The editor's button that took the press takes its release.
        const QPoint global = event->globalPosition().toPoint();
        QMouseEvent release(QEvent::MouseButtonRelease, target->mapFromGlobal(global), global,
                            event->button(), event->buttons(), event->modifiers());
        QApplication::sendEvent(target, &release);
        return;
    }
    const QPoint pos = event->position().toPoint();
    const ui::GridCoord cell = mouseCoord(pos);
    // State and cancellation are read before the handlers below run, as these may change them.
    const ui::GridState state = gridState();
    const bool cancelled = MouseInput().PressCancelled();
    if (OnMouseUp)
        OnMouseUp(event->button(), event->modifiers(), pos);
    if (MouseInput().Release(*event)) {
        // The base grid hears the release even when the grid's own handling took it, so that it
        // can finish what it began on the press.
        ui::CustomGrid::mouseReleaseEvent(event);
        if (!cancelled)
            cellClickOnRelease(*event, cell, state);
        return;
    }
    if (event->button() == Qt::RightButton && cell.row >= titleOffset_) {
        // A column with its own menu uses up the release: neither the base grid nor the click
        // handling sees it.
        if (TColumnEx* c = columnAtRaw(cell.col); c && c->PopupMenu) {
            c->PopupMenu->popup(viewport()->mapToGlobal(pos));
            return;
        }
    }
    ui::CustomGrid::mouseReleaseEvent(event);
    cellClickOnRelease(*event, cell, state);
    // The state from before the release must be Normal, so the end of sizing or dragging a column
    // does not count as a title click.
    if (event->button() == Qt::LeftButton && state == ui::GridState::Normal && cell == pressCell_ &&
        cell.row >= 0 && cell.row < titleOffset_) {
        if (TColumnEx* c = columnAtRaw(cell.col))
            TitleClick(*c);
    }
}

void TCustomDBGridEx::columnMoved(int from, int to)
{
    const int f = RawToDataColumn(from);
    const int t = RawToDataColumn(to);
    // A move that touches the indicator has no data column at one end and is ignored.
    if (f < 0 || t < 0 || f >= columns_->Count() || t >= columns_->Count())
        return;
    (*columns_)[f].SetIndex(t);
    // Called after the list is reordered, with data column indexes and not raw ones.
    if (OnColumnMoved)
        OnColumnMoved(f, t);
}

} // namespace vendrok::grid
