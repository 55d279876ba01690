#pragma once

#include "grid/clipboard/clipboard_grid.h"

#include <functional>
#include <map>
#include <memory>

namespace vendrok::grid {

class TCustomDBGridEx;
class TColumnEx;

// The data grid as the clipboard actions see it. It lives for one action.
// The grid keeps no selection of its own yet, so the selection, the footers
// and the message boxes come through the hooks below; without them there is
// no selection and no footer, and the boxes are plain message boxes.
class DBGridExClipboard : public ClipboardGrid {
public:
    explicit DBGridExClipboard(TCustomDBGridEx& grid);
    ~DBGridExClipboard() override;

    platform::DataSet* dataSet() const override;
    TDBGridExSelectionType selectionType() const override;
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

    std::function<TDBGridExSelectionType()> Selection;
    std::function<bool(const std::string&)> Confirm;
    std::function<ErrorAnswer(const std::string&)> AskIgnoreError;
    std::function<void(const std::string&)> ShowError;

private:
    ClipboardColumn* adapterOf(TColumnEx& column) const;

    TCustomDBGridEx& grid_;
    mutable std::map<TColumnEx*, std::unique_ptr<ClipboardColumn>> adapters_;
};

} // namespace vendrok::grid
