#pragma once

#include "grid/clipboard/db_grid_ex_clipboard.h"
#include "grid/columns/col_cell_params_ex.h"
#include "grid/columns/column_def_values_ex.h"
#include "grid/columns/columns_ex_list.h"
#include "grid/columns/columns_stream.h"
#include "grid/columns/db_grid_columns_ex.h"
#include "grid/columns/stored_column_ex.h"
#include "grid/core/allowed_selections.h"
#include "grid/core/db_grid_ex_edit_actions.h"
#include "grid/core/db_grid_ex_events.h"
#include "grid/core/db_grid_ex_scroll_bar.h"
#include "grid/core/grid_data_link_ex.h"
#include "grid/footers/db_grid_ex_sum_list.h"
#include "grid/layout/head_tree_node.h"
#include "grid/lookup/key_value.h"
#include "grid/selection/selection_type.h"
#include "platform/dataset/bookmark.h"
#include "platform/ui/grid_base/custom_grid.h"
#include "platform/ui/image_list.h"
#include "platform/ui/ime_mode.h"
#include "platform/ui/standard_edit_actions.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vendrok::platform {
class DataSource;
class DataSet;
class Field;
} // namespace vendrok::platform

namespace vendrok::grid {

class TGridKeyInput;
class TGridMouseInput;
class TDBGridExSelection;

// The data grid: shows a data set (through a data source) in columns.
//
// Setting it up (what a table window does):
//   TDBGridEx grid;
//   grid.SetDataSource(&source);                  // source.setDataSet(&table)
//   grid.SetReadOnly(true); grid.SetFlat(true);
//   grid.SetOptions(dgTitles | dgColumnResize | dgColLines | dgRowLines);
//   grid.SetOptionsEx(dghFixed3D);
//   grid.SetAutoFitColWidths(true); grid.SetUseMultiTitle(true);
//   grid.BeginLayout();                            // one rebuild for all below
//   TColumnEx& c = grid.Columns().Add();
//   c.SetFieldName("CODE"); c.SetWidth(80);
//   c.Title().SetTitleCaption("Товар|Код");        // "|" makes title levels
//   c.Title().SetSortMarker(smUpEx);
//   grid.EndLayout();
// Without persistent columns (Columns().Add) the grid makes one default
// column per visible field of the data set.
//
// Rows and columns: the raw grid has an indicator column (with dgIndicator)
// and TitleOffset() title rows before the data. Data column i is raw column
// i + IndicatorOffset(); data row r (0-based in the link's buffer) is raw row
// r + TitleOffset(). The link buffers exactly the rows that fit.
//
// Layout: any change of columns, options, fonts, the data source or the data
// set's fields rebuilds the layout (RebuildLayout) at once when no lock is
// held; inside BeginLayout/EndLayout or BeginUpdate/EndUpdate it waits, and
// DeferLayout posts one rebuild for later. With AutoFitColWidths the visible
// columns share the client width in proportion to their DesignWidth.
//
// Vertical scroll bar: record numbers (range = record count) for a data set
// whose records are numbered without gaps, or numbered by the active sum list
// (SumList, with VirtualRecords); otherwise five positions (start, middle,
// end).
class TCustomDBGridEx : public ui::CustomGrid, public ui::EditActionTarget {
    Q_OBJECT
public:
    explicit TCustomDBGridEx(QWidget* parent = nullptr);
    ~TCustomDBGridEx() override;

    // ---- data ----
    platform::DataSource* DataSource() const;
    void SetDataSource(platform::DataSource* source);
    TGridDataLinkEx& DataLink() { return *dataLink_; }
    platform::DataSet* DataSet() const;

    TDBGridColumnsEx& Columns() { return *columns_; }
    TColumnDefValuesEx& ColumnDefValues() { return *columnDefValues_; }
    const TColumnsExList& VisibleColumns() const { return visibleColumns_; }
    TColumnsExList& SortMarkedColumnList() { return sortMarkedColumns_; }

    // ---- options and look ----
    TDBGridOptions Options() const { return options_; }
    void SetOptions(TDBGridOptions options);
    TDBGridExOptions OptionsEx() const { return optionsEx_; }
    void SetOptionsEx(TDBGridExOptions options);
    TDBGridExAllowedOperations AllowedOperations = {alopInsertEx, alopUpdateEx, alopDeleteEx, alopAppendEx};
    TDragMode DragMode = dmManual;
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value);
    bool Flat() const { return flat_; }
    void SetFlat(bool value);
    // The window's border: none, or single. A single border of a 3D
    // (Ctl3D) grid is a sunken client edge, of a flat one a thin sunken
    // line the grid draws itself, of a grid without the 3D look a plain line.
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool value);
    // 1 while the grid draws its own flat border, else 0.
    int FlatBorderWidth() const;
    // Off: the grid leaves the contents of data and footer cells (texts,
    // pictures, check boxes, the focus frame) to the drawing events.
    bool DefaultDrawing() const { return defaultDrawing_; }
    void SetDefaultDrawing(bool value);
    bool DrawMemoText() const { return drawMemoText_; }
    void SetDrawMemoText(bool value);
    QFont Font() const { return font(); }
    void SetFont(const QFont& font);
    // How the cell editor composes typed text; a column's own mode wins.
    ui::TImeMode ImeMode() const { return imeMode_; }
    void SetImeMode(ui::TImeMode mode);
    QFont TitleFont() const { return titleFont_; }
    void SetTitleFont(const QFont& font);
    ui::Color Color() const { return color_; }
    void SetColor(ui::Color color);
    // On: Color is the parent's background colour and follows it, the
    // footers' colour with it. Setting Color, or FooterColor outside
    // loading, turns it off.
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool value);
    // On (the default): the grid's font is its parent's, and when that
    // changes the titles and footers take it too. Setting the grid's,
    // the titles' or (outside loading) the footers' font turns it off.
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool value);
    ui::Color FixedColorValue() const { return fixedColorValue_; }
    void SetFixedColorValue(ui::Color color);

    bool AutoFitColWidths() const { return autoFitColWidths_; }
    void SetAutoFitColWidths(bool value);
    int MinAutoFitWidth() const { return minAutoFitWidth_; }
    void SetMinAutoFitWidth(int value);
    int FrozenCols() const { return frozenCols_; }
    void SetFrozenCols(int value);
    // The user may drag the edges of rows over the indicator column; a data
    // row dragged to a new height gives every row that height.
    bool RowSizingAllowed() const { return rowSizingAllowed_; }
    void SetRowSizingAllowed(bool value);
    int RowHeight() const { return rowHeightExtra_; }
    void SetRowHeight(int value);
    int RowLines() const { return rowLines_; }
    void SetRowLines(int value);
    int TitleHeight() const { return titleHeight_; }
    void SetTitleHeight(int value);
    int TitleLines() const { return titleLines_; }
    void SetTitleLines(int value);
    bool UseMultiTitle() const { return useMultiTitle_; }
    void SetUseMultiTitle(bool value);
    int VTitleMargin() const { return vTitleMargin_; }
    void SetVTitleMargin(int value);
    bool VertScrollBarVisible() const { return vertScrollBarVisible_; }
    void SetVertScrollBarVisible(bool value);
    bool HorzScrollBarVisible() const { return horzScrollBarVisible_; }
    void SetHorzScrollBarVisible(bool value);
    TDBGridExScrollBar& HorzScrollBar() { return horzScrollBar_; }
    TDBGridExScrollBar& VertScrollBar() { return vertScrollBar_; }
    int TextHeightMargin() const { return flat_ ? 2 : 4; }
    bool RowsAllowWrap() const { return rowsAllowWrap_; }
    int TitleHeightFull() const { return titleHeightFull_; }
    // A built-in edit button's width: the flat button's on a flat grid,
    // else a scroll bar's.
    int EditButtonWidth() const;
    int EditButtonHeight() const { return editButtonHeight_; }

    // ---- rows and columns ----
    int IndicatorOffset() const { return indicatorOffset_; }
    int TitleOffset() const { return titleOffset_; }
    int DataToRawColumn(int i) const { return i + indicatorOffset_; }
    int RawToDataColumn(int c) const { return c - indicatorOffset_; }
    int Col() const { return col(); }
    void SetCol(int rawCol);
    int SelectedIndex() const { return RawToDataColumn(col()); }
    void SetSelectedIndex(int index);
    platform::Field* SelectedField();
    void SetSelectedField(platform::Field* field);
    void MoveToColumn(int rawCol, int step, bool extendSelection);
    int VisibleDataRowCount() const;
    int DataRowCount() const
    {
        return rowCount() - titleOffset_ - (footerRowCount_ > 0 ? footerRowCount_ + 1 : 0);
    }
    QRect CellRect(int rawCol, int rawRow) const { return cellRect(rawCol, rawRow); }
    THeadTreeNode& TitleTree() { return *titleRoot_; }
    THeadTreeNode* LeafOf(int dataColumn) const;

    // ---- locks and layout ----
    void BeginUpdate() { ++updateLock_; }
    void EndUpdate();
    int UpdateLock() const { return updateLock_; }
    void BeginLayout();
    void EndLayout();
    int LayoutLock() const { return layoutLock_; }
    bool AcquireLayoutLock();
    virtual void LayoutHasChanged();
    // Asks for one rebuild later (never two queued); touches no lock. For
    // code that holds no layout lock of its own, or does not know.
    void PostLayout();
    // Ends the caller's own BeginLayout without rebuilding and asks for the
    // rebuild later. Only the one who took that level may call it: it never
    // lets go of a level it does not own beyond that one.
    void DeferLayout();
    bool LayoutPending() const { return layoutPosted_; }
    void RebuildLayout();
    void UpdateRowCount();
    void UpdateVertScrollBar() { updateVertScrollBar(); }
    void UpdateActiveRow();
    // How often the layout was rebuilt (for tests and the probe).
    int LayoutRebuildCount() const { return rebuildCount_; }

    // The pixel density went from `d` to `m`: fonts and widths follow, the
    // widths scaled on their running sum so that rounding does not add up.
    void ChangeScale(int m, int d);

    // ---- position ----
    void SaveWindowPosition();
    void RestoreWindowPosition();

    void InvalidateRowCells(int rawRow) { invalidateRow(rawRow); }
    void InvalidateEditor()
    {
        if (editorVisible())
            updateEditor();
    }

    // ---- events ----
    TDBGridExClickEvent OnTitleClick;
    // A click on the title of a column whose title is a button.
    TTitleExClickEvent OnTitleBtnClick;
    // Before a title button is pressed: the window may keep it from acting
    // as a button this time (the press then moves or clicks the title as a
    // plain one). Gets the data column.
    TCheckTitleExBtnEvent OnCheckButton;
    // Whether the title of data column `dataCol` acts as a button now: its
    // TitleButton, as OnCheckButton leaves it; never for a column that is
    // not there.
    virtual void CheckTitleButton(int dataCol, bool& enabled);
    virtual void TitleBtnClick(int dataCol, TColumnEx& column);
    // A click on a data cell (the current column) and on a title.
    virtual void CellClick(TColumnEx& column);
    virtual void TitleClick(TColumnEx& column);
    TDBGridExClickEvent OnCellClick;
    std::function<void()> OnColEnter;
    std::function<void()> OnColExit;
    TMovedEvent OnColumnMoved;
    std::function<void()> OnColWidthsChanged;
    TGetCellExParamsEvent OnGetCellParams;
    TDrawColumnExCellEvent OnDrawColumnCell;
    // Only for the columns the grid made from the data set's fields (not
    // persistent ones).
    TDrawDataCellEvent OnDrawDataCell;
    // Mouse presses and releases on the grid, before the grid handles them
    // (viewport coordinates).
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)> OnMouseDown;
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)> OnMouseUp;
    // Whether the mouse rests on a column edge that a drag would size.
    bool SizingCursorShown() const { return viewport()->cursor().shape() == Qt::SplitHCursor; }
    std::function<void()> OnSortMarkingChanged;
    // A press on a selected cell with automatic dragging was carried past
    // the drag distance: the window takes the selection away from here.
    std::function<void()> OnStartDrag;

    // The built-in edit button the grid shows in a column's cells: cbsNone
    // for none. This grid edits plainly, so only a column's own button
    // style gives one; the editing grid adds the buttons of its lists.
    virtual TColumnButtonStyleEx ShownButtonStyle(TColumnEx& column) const;

    // ---- highlighting and editing ----
    // Whether a data cell is drawn highlighted (dataRow: the link's row).
    virtual bool CellIsHighlighted(int dataCol, int dataRow, bool isCurrentCell);
    // Whether the selection holds the cell (set by the selection model).
    std::function<bool(int dataCol, int dataRow)> SelectionContains;
    const std::string& EditText() const { return editText_; }
    // The editor's pending text goes into the field (the link's update).
    void WriteEditTextToField();

    // A key before the grid handles it; setting key to 0 consumes it.
    std::function<void(int& key, Qt::KeyboardModifiers)> OnKeyDown;
    // A typed character the key tables left alone, before the grid does
    // anything with it (a check box's space, the incremental search, the
    // editor): setting it to QChar() consumes it, another character
    // replaces it.
    std::function<void(QChar& key)> OnKeyPress;
    // A key released (not its auto-repeat), after the grid's own handling.
    std::function<void(int& key, Qt::KeyboardModifiers)> OnKeyUp;

    // ---- what the columns ask of their grid ----
    void ColumnsUpdated(TColumnEx* column);
    int RawColWidth(int rawCol) const { return colWidth(rawCol); }
    bool InDesign() const { return false; }
    bool Loading() const { return loading_; }
    // Brackets a set-up of many properties (a stored layout being applied):
    // in between the grid neither lays itself out nor hooks its sum list in;
    // Loaded settles everything once.
    void BeginLoading();
    void Loaded();
    // The columns of a stored layout replace the grid's: the collection is
    // emptied first, then each stored column is added with what was kept.
    void ReadColumns(std::span<const TStoredColumnEx> stored);
    // The grid's stream properties in a stored layout: "Columns" (see
    // TColumnsStream) when the columns are persistent; against an
    // ancestor's layout, when the two differ in that or in their columns.
    // Empty when there is nothing to write; the error when a column refers
    // to something without a name.
    TColumnsStreamText WriteStreamProperties(TCustomDBGridEx* ancestor = nullptr);
    // Reads what WriteStreamProperties wrote, as a grid being loaded, the
    // names of components and handlers resolved through `lookup`; the reason
    // when the text cannot be read (the columns then stay), else empty.
    std::string ReadStreamProperties(std::string_view text, const StreamNameLookup& lookup = StreamNameLookup());
    void SortMarkingChanged();
    // SortMarkedColumnList from the columns' sort indexes (index i at
    // position i - 1), as a stored layout left them.
    void RebuildSortMarkedList();
    bool CanEditNow() const;
    // Takes the focus for a press or a field's focus request: true when the
    // grid or its editor has it then (or the grid cannot take the focus at
    // all). False when another control kept it; the press or request then
    // does nothing more.
    bool AcquireFocus();
    int SortMarkerTextWidth(int sortIndex) const;

    // ---- footers and sums ----
    // Footer rows sit at the bottom of the client area, below a spacer row
    // that follows the last data row; footer row i is raw row
    // rowCount() - FooterRowCount() + i.
    TDBGridExSumList& SumList() { return *sumList_; }
    int FooterRowCount() const { return footerRowCount_; }
    void SetFooterRowCount(int value);
    ui::Color FooterColor() const { return footerColor_; }
    void SetFooterColor(ui::Color color);
    QFont FooterFont() const { return footerFont_.value_or(font()); }
    void SetFooterFont(const QFont& font);
    void InvalidateFooter();
    // The footer row of a raw row, or -1 for data, title and spacer rows.
    int FooterRowOf(int rawRow) const;
    // The text of footer row `footerRow` under `column`.
    virtual std::string FooterValueText(int footerRow, TColumnEx& column);
    TGetFooterParamsEvent OnGetFooterParams;
    // Also when a handler drew the cell alone.
    TDrawFooterCellEvent OnDrawFooterCell;
    std::function<void()> OnSumListRecalcAll;

    // ---- clipboard ----
    // What the keys may run (Ctrl+C / Ctrl+Insert, Ctrl+X / Shift+Delete,
    // Ctrl+V / Shift+Insert, Ctrl+Delete).
    TDBGridExEditActions EditActions;
    // Takes the place of the grid's own selection for the clipboard actions
    // when set.
    std::function<GridClipboardSelection()> ClipboardSelection;
    // Lets a window (or a test) answer the actions' message boxes.
    std::function<void(DBGridExClipboard&)> OnPrepareClipboard;
    bool CanCopySelection();
    bool CanPasteHere();
    bool CanDeleteSelection();
    bool CanCutSelection() { return CanCopySelection() && CanDeleteSelection(); }
    // Ctrl+A selects all rows with geaSelectAllEx when this allows it.
    bool CanSelectAllRows();
    // Narrowing the kinds clears a selection of a kind no longer allowed.
    const TDBGridExAllowedSelections& AllowedSelections() const { return allowedSelections_; }
    void SetAllowedSelections(const TDBGridExAllowedSelections& kinds);
    // The application's standard edit actions, while the grid has the focus:
    // each runs, and is enabled, exactly when EditActions hold it and its
    // test above passes.
    bool RunEditAction(ui::StandardEditAction action) override;
    bool UpdateEditAction(ui::StandardEditAction action, bool& enabled) override;
    void CopySelectionToClipboard();
    void CutSelectionToClipboard();
    void PasteFromClipboard();
    void DeleteSelection();
    // The key tables, the character path and the incremental search.
    TGridKeyInput& KeyInput();
    // Title buttons, right-button column drags and check-box clicks.
    TGridMouseInput& MouseInput();
    // Whether a press at pos would size a column or row.
    bool sizingStateAt(QPoint pos, int& index, int& sizingPos, int& offset);
    // The selection (rows, rectangle, columns or all); it shows with
    // dgMultiSelect.
    TDBGridExSelection& Selection();
    // Whether the user may make a selection of the kind now: it must be in
    // AllowedSelections and needs dgMultiSelect, and a rectangle or columns
    // also no dgRowSelect ("none" is always allowed).
    bool SelectionKindAllowed(TDBGridExSelectionType kind) const;
    // Pictures a title shows in place of its caption (its ImageIndex).
    ui::ImageList* TitleImages() const { return titleImages_; }
    void SetTitleImages(ui::ImageList* images);
    // Raised twice per title: for its colours and marker, then for its font.
    TGetBtnExParamsEvent OnGetBtnParams;
    // A scroll-bar arrow: one row further than the rows shown, so the window
    // scrolls by one row and the current record goes with it.
    void ScrollBarLine(bool down);

protected:
    // The paint loop: the base grid's cells (each through DrawGridCell),
    // then the footer lines, the group captions and the row focus.
    virtual void PaintGrid(QPaintEvent* event);
    // One cell: title, footer, spacer, indicator or data cell.
    virtual void DrawGridCell(QPainter& painter, int col, int row, const QRect& rect,
                              ui::GridDrawState state);
    void drawCell(QPainter& painter, int col, int row, const QRect& rect, ui::GridDrawState state) override
    {
        DrawGridCell(painter, col, row, rect, state);
    }
    void paintEvent(QPaintEvent* event) override { PaintGrid(event); }
    QColor lineColor(bool fixed) const override;
    QColor cellLineColor(int col, int row, bool vertical, bool fixed) const override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool drawsColSizingLine() const override { return !(optionsEx_ & dghTraceColSizing); }
    ui::GridState calcSizingState(QPoint pos, int& index, int& sizingPos, int& offset) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    // The wheel goes first to a drop-down list the cell editor has open;
    // true when the list took it.
    virtual bool editorListTakesWheel(QWheelEvent&) { return false; }
    void keyReleaseEvent(QKeyEvent* event) override;
    bool selectCell(int col, int row) override;
    void colWidthsChanged() override;
    void columnMoved(int from, int to) override;
    void timedScroll(Qt::Edges direction) override;
    void updateVertScrollBar() override;
    void vertScroll(ui::GridScrollAction action, int position) override;
    void horzScroll(ui::GridScrollAction action, int position) override;
    void rowHeightsChanged() override;
    bool canEditShow() const override;
    // An incremental search is being typed into the grid.
    bool incSearchInProgress() const;
    // The current cell's text may not be changed at all now: a check box,
    // or a search being typed.
    bool cellTextLocked() const;
    void editorPlaced(QWidget& editor) override;
    bool canEditAcceptKey(QChar key) const override;
    bool canEditModify() const override;
    int getEditLimit() const override;
    QString getEditMask(int col, int row) const override;
    QString getEditText(int col, int row) const override;
    void setEditText(int col, int row, const QString& text) override;
    void keyPressEvent(QKeyEvent* event) override;
    void pressEditButtons(QMouseEvent& event);
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void customEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The focus went from the grid (or its editor) to another control of
    // its window: an untouched inserted record is dropped with
    // dgCancelOnExit, else the editor's text goes into the field.
    virtual void DoExit();

    virtual void BuildFieldMap();
    virtual void LinkActiveChanged(bool active);
    virtual void DataScrolled(int distance);
    virtual void ApplyColumnAttributes();

private:
    friend class TGridDataLinkEx;

    void dataSetChanged();
    void recordChanged(platform::Field* field);
    void layoutChangedByDataSet();
    void fieldRemoved(platform::Field& field);
    void buildColumns();
    void computeRowHeights();
    void autoFitWidths();
    void BuildTitleTree(int titleRowHeight);
    int TitleTreeHeight(THeadTreeNode& node);
    void releaseLayoutLevel();
    int layoutClientWidth() const;
    void setVertBarShown(bool shown);
    bool vertBarShown() const;
    void paintTitle(QPainter& painter, int col, const QRect& rect);
    void DrawTitleGroups(QPainter& painter);
    void paintDataCell(QPainter& painter, int col, int row, const QRect& rect, ui::GridDrawState state);
    TColumnEx* columnAtRaw(int rawCol) const;
    // A left button released on a data cell, after a press on a data row
    // that was not cancelled, clicks the current cell (where the press put
    // the focus) unless the release ended a sizing.
    void cellClickOnRelease(const QMouseEvent& event, ui::GridCoord cell, ui::GridState state);
    bool isDataRow(int rawRow) const;
    void vertThumbTrack(int position);
    void moveToColumn(int rawCol, int step);
    void traceColSizing();
    void applyBorder();
    void takeParentColor();
    void takeParentFont();
    void watchFocusLeaving();

    std::unique_ptr<TColumnDefValuesEx> columnDefValues_;
    std::unique_ptr<TDBGridColumnsEx> columns_;
    std::unique_ptr<TGridDataLinkEx> dataLink_;
    TColumnsExList visibleColumns_;
    TColumnsExList sortMarkedColumns_;
    std::unique_ptr<THeadTreeNode> titleRoot_;
    std::vector<THeadTreeNode*> leaves_;
    TColCellParamsEx cellParams_;

    TDBGridOptions options_;
    TDBGridExOptions optionsEx_;
    bool readOnly_ = false;
    bool flat_ = false;
    TBorderStyle borderStyle_ = bsSingle;
    bool ctl3D_ = true;
    bool parentColor_ = false;
    bool parentFont_ = true;
    // Cut first when the grid goes: the focus moves while its bases die.
    QMetaObject::Connection focusWatch_;
    bool drawMemoText_ = false;
    bool defaultDrawing_ = true;
    bool rowSizingAllowed_ = false;
    // The editor's button that took a press on the grid, until its release.
    QPointer<QWidget> forwardedPress_;
    QFont titleFont_;
    ui::Color color_ = ui::clWindow;
    ui::Color fixedColorValue_ = ui::clBtnFace;
    bool autoFitColWidths_ = false;
    int minAutoFitWidth_ = 0;
    int frozenCols_ = 0;
    int rowHeightExtra_ = 0;
    int rowLines_ = 0;
    int titleHeight_ = 0;
    int titleLines_ = 0;
    bool useMultiTitle_ = false;
    int vTitleMargin_ = 10;
    bool vertScrollBarVisible_ = true;
    bool horzScrollBarVisible_ = true;
    TDBGridExScrollBar horzScrollBar_{*this, TDBGridExScrollBar::sbHorizontal};
    TDBGridExScrollBar vertScrollBar_{*this, TDBGridExScrollBar::sbVertical};
    // The vertical thumb was dragged with tracking: the position it is let
    // go at is already where the records are.
    bool thumbTracked_ = false;
    bool rowsAllowWrap_ = false;
    int titleHeightFull_ = 0;
    int editButtonHeight_ = 16;

    int indicatorOffset_ = 1;
    int titleOffset_ = 1;
    int updateLock_ = 0;
    int layoutLock_ = 0;
    bool layoutPosted_ = false;
    bool layoutWanted_ = false; // a posted rebuild met a lock; run it when free
    bool settingCol_ = false;
    bool movingFromLink_ = false;
    ui::GridCoord pressCell_;
    bool layoutFromDataset_ = false;
    bool inDataSetChanged_ = false;
    bool colExitGuard_ = false;
    int rebuildCount_ = 0;
    // The scroll bar's four values as last set, so the bar is touched only
    // when one of them changes.
    struct BarValues {
        int min = -1, max = -1, page = -1, pos = -1;
        friend bool operator==(const BarValues&, const BarValues&) = default;
    } barValues_;

    std::string editText_;
    platform::Bookmark savedBookmark_;
    int savedDistance_ = 0;

public:
    // The key of the edited lookup cell, kept beside EditText: a lookup cell
    // is written by its key, never by the text it shows.
    const KeyValue& EditKeyValue() const { return editKeyValue_; }
    void SetEditKeyValue(KeyValue key) { editKeyValue_ = std::move(key); }

private:
    void writeLookupKey(TColumnEx& column);
    void askNotInPickList(TColumnEx& column);
    // Loaded with the current cell's text (a const path), hence mutable.
    mutable KeyValue editKeyValue_ = KeyValue::null();
    // The footer rows, the sum list and the clipboard keys
    // (db_grid_ex_footers.cpp, db_grid_ex_clipboard_keys.cpp).
    void layoutFooterRows(int titleHeight);
    void paintFooterCell(QPainter& painter, int col, int footerRow, const QRect& rect,
                         ui::GridDrawState state);
    void paintFooterLines();
    bool paintsAsSpacer(int col, int row) const;
    void paintSpacerCell(QPainter& painter, int col, const QRect& rect, ui::GridDrawState state);
    bool footerLooksFixed() const;
    bool footerHighlighted(const TColumnEx& column);
    bool clipboardKey(int key, Qt::KeyboardModifiers modifiers);
    bool editActionAllowed(TDBGridExEditAction action);
    void runEditAction(TDBGridExEditAction action);
    GridClipboardSelection currentClipboardSelection();
    void prepareClipboard(DBGridExClipboard& adapter);
    std::unique_ptr<TDBGridExSumList> sumList_ = std::make_unique<TDBGridExSumList>();
    int footerRowCount_ = 0;
    bool loading_ = false;
    TDBGridExAllowedSelections allowedSelections_{gstRecordBookmarks, gstRectangle, gstColumns, gstAll};
    ui::Color footerColor_ = ui::clWindow;
    std::optional<QFont> footerFont_;
    std::unique_ptr<TGridKeyInput> keyInput_;
    std::unique_ptr<TGridMouseInput> mouseInput_;
    std::unique_ptr<TDBGridExSelection> selection_;
    int wheelRemainder_ = 0; // wheel movement short of a whole notch
    QPointer<ui::ImageList> titleImages_;
    ui::TImeMode imeMode_ = ui::imDontCare;
};

// The grid as windows use it.
using TDBGridEx = TCustomDBGridEx;

} // namespace vendrok::grid
