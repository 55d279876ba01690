/*
 * Presents a live grid to the clipboard actions through the ClipboardGrid interface. Columns are
 * wrapped in adapters made on demand and kept in adapters_, so a column is handed out as the same
 * pointer from each list. Selection queries all go through state(), which prefers the hooks over
 * an empty selection, and the message boxes likewise give way to a hook when one is set. The
 * remaining calls pass straight to the grid.
 */
#include "grid/clipboard/db_grid_ex_clipboard.h"
#include "grid/selection/grid_selection.h"

#include "grid/columns/column_ex.h"
#include "grid/core/db_grid_ex.h"
#include "grid/core/delete_confirmation.h"

#include <QMessageBox>

namespace vendrok::grid {

namespace {

std::vector<std::string> toStrings(const QStringList& list)
{
    std::vector<std::string> out;
    for (const QString& s : list)
        out.push_back(s.toStdString());
    return out;
}

// Holds only a reference to its column and keeps no values, so each call reads the column as it is
// now. The column must outlive the adapter.
class ColumnAdapter : public ClipboardColumn {
public:
    explicit ColumnAdapter(TColumnEx& column) : column_(column) {}

    platform::Field* field() const override { return column_.Field(); }
    const std::string& fieldName() const override { return column_.FieldName(); }
    bool visible() const override { return column_.Visible(); }
    int width() const override { return column_.Width(); }
    TColCellParamsEx baseCellParams() const override
    {
        // Filled without running the column's handler; a caller that wants the handler's changes
        // passes the result on to colCellParams.
        TColCellParamsEx params;
        column_.FillColCellParams(params);
        return params;
    }
    void colCellParams(TColCellParamsEx& params) const override { column_.GetColCellParams(false, params); }
    std::string titleCaption() const override { return column_.Title().Caption(); }
    QFont titleFont() const override { return column_.Title().Font().qfont(); }
    ui::Color titleFontColor() const override
    {
        // clDefault is not a colour to draw with, so it is replaced by the window text colour that
        // the interface also uses as its default.
        const ui::Color color = column_.Title().FontColor();
        return color == ui::clDefault ? ui::clWindowText : color;
    }
    ui::Color titleColor() const override { return column_.Title().Color(); }
    ui::TAlignment titleAlignment() const override { return column_.Title().Alignment(); }
    ClipboardFooter footer(int footerRow) const override
    {
        TColumnFooterEx& f = column_.GetFooter(footerRow);
        ClipboardFooter out;
        out.valueType = f.ValueType();
        out.fieldName = f.FieldName();
        out.font = f.Font();
        out.color = f.Color();
        out.alignment = f.Alignment();
        // The text comes from the grid, so a column that belongs to none leaves it empty.
        if (TCustomDBGridEx* grid = column_.Grid())
            out.text = grid->FooterValueText(footerRow, column_);
        return out;
    }
    bool canModifyCell() const override { return column_.CanModifyCell(false); }
    TColumnKind columnKind() const override { return column_.ColumnKind(); }
    std::vector<std::string> pickList() const override
    {
        // The count is asked first, so the list itself is read only when it has entries.
        return column_.PickListCount() > 0 ? toStrings(column_.PickList()) : std::vector<std::string>{};
    }
    std::vector<std::string> keyList() const override
    {
        return column_.KeyListCount() > 0 ? toStrings(column_.KeyList()) : std::vector<std::string>{};
    }

    TColumnEx& column() const { return column_; }

private:
    TColumnEx& column_;
};

} // namespace

DBGridExClipboard::DBGridExClipboard(TCustomDBGridEx& grid) : grid_(grid) {}

DBGridExClipboard::~DBGridExClipboard() = default;

ClipboardColumn* DBGridExClipboard::adapterOf(TColumnEx& column) const
{
    // The lookup adds an empty slot for a column not met before, which is then filled. Owning the
    // adapter through a pointer keeps its address fixed while the container grows, so pointers
    // handed out earlier stay valid.
    auto& slot = adapters_[&column];
    if (!slot)
        slot = std::make_unique<ColumnAdapter>(column);
    return slot.get();
}

platform::DataSet* DBGridExClipboard::dataSet() const
{
    return grid_.DataSet();
}

// SelectionState, when set, supplies the whole selection. Otherwise only the type is known, from
// Selection or as gstNon, and the rows, columns and bounds keep their defaults. Each getter below
// calls this anew, so the hook runs once per query and has to give consistent answers while an
// action is under way.
GridClipboardSelection DBGridExClipboard::state() const
{
    if (SelectionState)
        return SelectionState();
    GridClipboardSelection out;
    out.type = Selection ? Selection() : gstNon;
    return out;
}

TDBGridExSelectionType DBGridExClipboard::selectionType() const
{
    return state().type;
}

std::vector<platform::Bookmark> DBGridExClipboard::selectedRows() const
{
    return state().rows;
}

int DBGridExClipboard::rectLeftCol() const
{
    return state().leftCol;
}

int DBGridExClipboard::rectRightCol() const
{
    return state().rightCol;
}

platform::Bookmark DBGridExClipboard::rectTopRow() const
{
    return state().topRow;
}

platform::Bookmark DBGridExClipboard::rectBottomRow() const
{
    return state().bottomRow;
}

std::vector<ClipboardColumn*> DBGridExClipboard::selectedColumns() const
{
    std::vector<ClipboardColumn*> out;
    // Indices outside the grid's columns are skipped, so the result can be shorter than the
    // selection's list; the order is kept.
    for (int index : state().columns)
        if (index >= 0 && index < grid_.Columns().Count())
            out.push_back(adapterOf(grid_.Columns()[index]));
    return out;
}

void DBGridExClipboard::clearSelection()
{
    // Acts on the grid's own selection and leaves it alone when nothing is selected.
    if (grid_.Selection().SelectionType() != gstNon)
        grid_.Selection().Clear();
}

int DBGridExClipboard::footerRowCount() const
{
    return grid_.FooterRowCount();
}

void DBGridExClipboard::getFooterParams(ClipboardColumn& column, int footerRow, QFont& font,
                                        ui::Color& background, ui::TAlignment& alignment,
                                        std::string& text) const
{
    // Without a handler the arguments keep the values the caller put in.
    if (!grid_.OnGetFooterParams)
        return;
    // Every column handed out here is one of this adapter's own.
    TColumnEx& own = static_cast<ColumnAdapter&>(column).column();
    // The handler works on a ui::Font, so the plain font is wrapped for the call and taken back
    // afterwards.
    ui::Font hooked(font, ui::clDefault);
    grid_.OnGetFooterParams(own.Index(), footerRow, own, hooked, background, alignment, 0, text);
    font = hooked.qfont();
}

std::vector<ClipboardColumn*> DBGridExClipboard::columns() const
{
    std::vector<ClipboardColumn*> out;
    for (int i = 0; i < grid_.Columns().Count(); ++i)
        out.push_back(adapterOf(grid_.Columns()[i]));
    return out;
}

std::vector<ClipboardColumn*> DBGridExClipboard::visibleColumns() const
{
    std::vector<ClipboardColumn*> out;
    // Follows the order of the grid's visible list and yields the same adapters as columns(), so
    // entries of the two lists can be compared by pointer.
    for (TColumnEx* column : grid_.VisibleColumns())
        out.push_back(adapterOf(*column));
    return out;
}

int DBGridExClipboard::selectedIndex() const
{
    return grid_.SelectedIndex();
}

void DBGridExClipboard::setSelectedIndex(int index)
{
    grid_.SetSelectedIndex(index);
}

bool DBGridExClipboard::showsTitles() const
{
    return grid_.Options().testFlag(dgTitles);
}

bool DBGridExClipboard::confirmsDelete() const
{
    return grid_.Options().testFlag(dgConfirmDelete);
}

bool DBGridExClipboard::allowsAppend() const
{
    return grid_.AllowedOperations.testFlag(alopAppendEx);
}

void DBGridExClipboard::saveWindowPosition()
{
    grid_.SaveWindowPosition();
}

void DBGridExClipboard::restoreWindowPosition()
{
    grid_.RestoreWindowPosition();
}

bool DBGridExClipboard::confirm(const std::string& text)
{
    // A set hook replaces the box entirely, and its answer is returned as it is.
    return Confirm ? Confirm(text) : askInConfirmationBox(grid_, text);
}

ClipboardGrid::ErrorAnswer DBGridExClipboard::askIgnoreError(const std::string& text)
{
    if (AskIgnoreError)
        return AskIgnoreError(text);
    // Yes to All becomes All and No stays No; any other result counts as Yes. The call blocks
    // until the operator has answered.
    const auto answer = QMessageBox::critical(&grid_, QString(), QString::fromStdString(text),
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::YesToAll);
    return answer == QMessageBox::No         ? ErrorAnswer::No
           : answer == QMessageBox::YesToAll ? ErrorAnswer::All
                                             : ErrorAnswer::Yes;
}

void DBGridExClipboard::showError(const std::string& text)
{
    // The hook is used instead of the box, not in addition to it.
    if (ShowError)
        ShowError(text);
    else
        QMessageBox::critical(&grid_, QString(), QString::fromStdString(text));
}

} // namespace vendrok::grid
