#pragma once

#include "app/spreadsheet/excel_export.h"
#include "app/spreadsheet/spreadsheet_application.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vendrok::test {

// Shown workbooks go to a temporary folder instead of the documents folder,
// and are recorded instead of opened on the desktop; the clock stands still.
class SpreadsheetDesktopFixture : public testing::Test {
protected:
    SpreadsheetDesktopFixture()
    {
        app::SpreadsheetDesktop desktop;
        desktop.folder = folder.path().string();
        desktop.open = [this](const std::string& path) {
            opened.push_back(path);
            return true;
        };
        desktop.clock = &clock;
        app::SpreadsheetApplication::setDesktop(desktop);
    }
    ~SpreadsheetDesktopFixture() override { app::SpreadsheetApplication::setDesktop({}); }

    // Files in the output folder, hidden ones included.
    std::vector<std::string> filesInFolder() const
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder.path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir folder;
    platform::ManualClock clock{platform::encodeDateTime({2026, 12, 12, 21, 30, 5, 0})};
    std::vector<std::string> opened;
};

// A table answered through the export's events: every column a text, the
// rows as given.
struct EventTable {
    std::vector<std::string> names;
    std::vector<platform::FieldType> types;
    std::vector<std::vector<platform::FieldValue>> rows;
    std::size_t current = 0;

    void bind(app::TExcelExport& e)
    {
        e.DataPipe = app::dpCustom;
        e.OnGetFieldCount = [this](app::TExcelExport&, int& n) { n = static_cast<int>(names.size()); };
        e.OnGetFieldName = [this](app::TExcelExport&, int i, std::string& s) {
            s = names.at(std::size_t(i));
        };
        e.OnGetFieldDataType = [this](app::TExcelExport&, int i, platform::FieldType& t) {
            t = types.empty() ? platform::FieldType::String : types.at(std::size_t(i));
        };
        e.OnGotoFirstRecord = [this](app::TExcelExport&) { current = 0; };
        e.OnGotoNextRecord = [this](app::TExcelExport&) { ++current; };
        e.OnGetEOF = [this](app::TExcelExport&, bool& eof) { eof = current >= rows.size(); };
        e.OnGetFieldValue = [this](app::TExcelExport&, int i, platform::FieldValue& v) {
            v = rows.at(current).at(std::size_t(i));
        };
    }
};

} // namespace vendrok::test
