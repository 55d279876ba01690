#pragma once

#include "app/spreadsheet/workbook.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vendrok::platform {
class Clock;
}

namespace vendrok::app {

// Where workbooks go when they are shown, and how the desktop shows them.
struct SpreadsheetDesktop {
    // The folder shown workbooks are written to: the user's documents
    // folder when empty.
    std::string folder;
    // Opens a written file with the desktop's program for it; false when
    // there is none. Empty: the desktop's default handler.
    std::function<bool(const std::string& path)> open;
    // Time stamp of the file names; the system clock when null.
    const platform::Clock* clock = nullptr;
};

// What stands in for the spreadsheet program the export drives: workbooks
// held in memory. Making it visible writes each workbook as an .xlsx file
// into the desktop's folder, named after its active sheet and the time
// ("Товары 2026-12-12 21-30-05.xlsx"), and opens it, which is where the
// person sees the export. An instance counts as running while a component
// holds it.
class SpreadsheetApplication {
public:
    // Always a new instance.
    static std::shared_ptr<SpreadsheetApplication> startNew();
    // The instance some component holds, or a new one.
    static std::shared_ptr<SpreadsheetApplication> runningOrNew();

    static void setDesktop(SpreadsheetDesktop desktop);
    static const SpreadsheetDesktop& desktop();
    // The folder shown workbooks go to.
    static std::string outputFolder();

    Workbook& addWorkbook();
    // Closes the workbook without showing it.
    void closeWorkbook(const Workbook& workbook);
    int workbookCount() const { return static_cast<int>(workbooks_.size()); }
    Workbook* activeWorkbook() const { return workbooks_.empty() ? nullptr : workbooks_.back().get(); }

    bool screenUpdating = true;
    bool displayAlerts = true;
    bool visible() const { return visible_; }
    // Shows every workbook not shown yet (see the class comment); throws
    // ESpreadsheetWrite when one cannot be written.
    void setVisible(bool visible);
    // Writes the workbook again (to the file it was shown in before) and
    // opens it.
    void show(Workbook& workbook);
    // Shows the workbook (as setVisible does) with the file's bytes written
    // by `write` into the temporary file that then takes the file's name.
    void show(Workbook& workbook, const std::function<void(const std::string& temporary)>& write);
    // Ends the program: its workbooks are gone.
    void quit();

    // The files shown, and whether the desktop could open each.
    struct ShownFile {
        std::string path;
        bool opened = false;
    };
    const std::vector<ShownFile>& shownFiles() const { return shown_; }

private:
    SpreadsheetApplication() = default;

    std::vector<std::unique_ptr<Workbook>> workbooks_;
    std::vector<ShownFile> shown_;
    bool visible_ = false;
};

} // namespace vendrok::app
