#pragma once

#include "grid/clipboard/clipboard_grid.h"

#include <functional>
#include <map>
#include <memory>

namespace vendrok::grid {

class TCustomDBGridEx;
class TColumnEx;

// A grid's selection as the clipboard actions read it.
struct GridClipboardSelection {
    TDBGridExSelectionType type = gstNon;
    std::vector<platform::Bookmark> rows; // selected records
    int leftCol = 0;                      // rectangle: indexes in the grid's Columns
    int rightCol = -1;
    platform::Bookmark topRow;
    platform::Bookmark bottomRow;
    std::vector<int> columns; // selected columns, indexes in Columns
};

// The data grid as the clipboard actions see it. It lives for one action.
// The selection and the message boxes come through the hooks below; without
// them there is no selection and the boxes are plain message boxes.
class DBGridExClipboard : public ClipboardGrid {
public:
    explicit DBGridExClipboard(TCustomDBGridEx& grid);
    ~DBGridExClipboard() override;

    platform::DataSet* dataSet() const override;
    TDBGridExSelectionType selectionType() const override;
    std::vector<platform::Bookmark> selectedRows() const override;
    int rectLeftCol() const override;
    int rectRightCol() const override;
    platform::Bookmark rectTopRow() const override;
    platform::Bookmark rectBottomRow() const override;
    std::vector<ClipboardColumn*> selectedColumns() const override;
    int footerRowCount() const override;
    void getFooterParams(ClipboardColumn& column, int footerRow, QFont& font, ui::Color& background,
                         ui::TAlignment& alignment, std::string& text) const override;
    std::vector<ClipboardColumn*> columns() const override;
    std::vector<ClipboardColumn*> visibleColumns() const override;
    int selectedIndex() const override;
    void setSelectedIndex(int index) override;
    bool showsTitles() const override;
    bool confirmsDelete() const override;
    bool allowsAppend() const override;
    void saveWindowPosition() override;
    void restoreWindowPosition() override;
    bool confirm(const std::string& text) override;
    ErrorAnswer askIgnoreError(const std::string& text) override;
    void showError(const std::string& text) override;
    // After the selected rows were deleted the grid holds no selection.
    void clearSelection() override;

    // The whole selection; takes the place of Selection when set.
    std::function<GridClipboardSelection()> SelectionState;
    std::function<TDBGridExSelectionType()> Selection;
    std::function<bool(const std::string&)> Confirm;
    std::function<ErrorAnswer(const std::string&)> AskIgnoreError;
    std::function<void(const std::string&)> ShowError;

private:
    ClipboardColumn* adapterOf(TColumnEx& column) const;
    GridClipboardSelection state() const;

    TCustomDBGridEx& grid_;
    mutable std::map<TColumnEx*, std::unique_ptr<ClipboardColumn>> adapters_;
};

} // namespace vendrok::grid
