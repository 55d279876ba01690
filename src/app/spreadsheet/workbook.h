#pragma once

#include "app/spreadsheet/style_table.h"
#include "app/spreadsheet/worksheet.h"

#include <memory>
#include <string>
#include <vector>

namespace vendrok::app {

// A workbook held in memory: its worksheets, in order, sharing one table of
// styles; one of them is active.
class Workbook {
public:
    Workbook();

    int worksheetCount() const { return static_cast<int>(sheets_.size()); }
    // From 1, as the spreadsheet counts them.
    Worksheet& worksheet(int index) const { return *sheets_.at(static_cast<std::size_t>(index - 1)); }
    Worksheet* findWorksheet(std::string_view name) const;
    // A new sheet with the next free default name, put before the active
    // sheet and made active.
    Worksheet& addWorksheet();
    Worksheet& activeWorksheet() const { return *sheets_.at(active_); }
    int activeIndex() const { return static_cast<int>(active_) + 1; }

    // Gives the sheet a name the format allows (see cleanSheetName) that no
    // other sheet of the workbook has ("Name (2)", ...).
    void renameWorksheet(Worksheet& sheet, std::string_view name);

    StyleTable& styles() { return styles_; }
    const StyleTable& styles() const { return styles_; }

    // Where the workbook was last written for the desktop to show it.
    std::string shownPath;

private:
    std::string freeName(std::string_view wanted, const Worksheet* self) const;

    StyleTable styles_;
    std::vector<std::unique_ptr<Worksheet>> sheets_;
    std::size_t active_ = 0;
};

} // namespace vendrok::app
