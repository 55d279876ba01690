/*
 * Holds workbooks in memory and, when they are shown, writes them to disk and has the desktop open
 * them. setVisible passes each workbook without a path to show, which picks the path, writes
 * through writeFileReplacing, opens the file and records the outcome. The desktop settings and the
 * running instance are shared by the whole process; the latter is only a weak reference, so it
 * ends with its last holder.
 */
#include "app/spreadsheet/spreadsheet_application.h"

#include "app/spreadsheet/file_output.h"
#include "app/spreadsheet/xlsx_writer.h"
#include "platform/clock.h"
#include "platform/date_time.h"

#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>

#include <cstdio>
#include <filesystem>

namespace vendrok::app {

namespace {

SpreadsheetDesktop& desktopSettings()
{
    static SpreadsheetDesktop settings;
    return settings;
}

std::weak_ptr<SpreadsheetApplication>& running()
{
    static std::weak_ptr<SpreadsheetApplication> instance;
    return instance;
}

// Hyphens stand between the time's parts too, since a colon is not allowed in Windows file names.
std::string timeStamp(const platform::Clock& clock)
{
    const auto t = platform::decodeDateTime(clock.now());
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d-%02d-%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return buffer;
}

// A name no file in the folder has yet: an earlier export is never replaced.
std::string freePath(const std::filesystem::path& folder, const std::string& stem)
{
    std::filesystem::path path = folder / (stem + ".xlsx");
    // With "A.xlsx" present the next tries are "A (2).xlsx", "A (3).xlsx" and so on.
    for (int n = 2; std::filesystem::exists(path); ++n)
        path = folder / (stem + " (" + std::to_string(n) + ").xlsx");
    return path.string();
}

} // namespace

std::shared_ptr<SpreadsheetApplication> SpreadsheetApplication::startNew()
{
    // The constructor is private, so std::make_shared cannot be used here. The newest instance
    // replaces the one runningOrNew would find; the older one lives on with its holders.
    std::shared_ptr<SpreadsheetApplication> app(new SpreadsheetApplication);
    running() = app;
    return app;
}

std::shared_ptr<SpreadsheetApplication> SpreadsheetApplication::runningOrNew()
{
    if (auto app = running().lock())
        return app;
    return startNew();
}

void SpreadsheetApplication::setDesktop(SpreadsheetDesktop desktop)
{
    desktopSettings() = std::move(desktop);
}

const SpreadsheetDesktop& SpreadsheetApplication::desktop()
{
    return desktopSettings();
}

std::string SpreadsheetApplication::outputFolder()
{
    // A configured folder is returned as it is; only the default documents folder is created when
    // missing.
    if (!desktop().folder.empty())
        return desktop().folder;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    QDir().mkpath(folder);
    return folder.toStdString();
}

Workbook& SpreadsheetApplication::addWorkbook()
{
    // Each workbook is allocated on its own, so the returned reference stays good while others are
    // added or closed.
    workbooks_.push_back(std::make_unique<Workbook>());
    return *workbooks_.back();
}

void SpreadsheetApplication::closeWorkbook(const Workbook& workbook)
{
    // Matched by address, so a workbook this instance does not hold changes nothing.
    std::erase_if(workbooks_, [&](const auto& held) { return held.get() == &workbook; });
}

void SpreadsheetApplication::show(Workbook& workbook)
{
    show(workbook, [&](const std::string& temporary) { writeXlsxTo(workbook, temporary); });
}

void SpreadsheetApplication::show(Workbook& workbook,
                                  const std::function<void(const std::string& temporary)>& write)
{
    // The path is chosen once; showing the workbook again writes to the same file, even if the
    // sheet was renamed meanwhile.
    if (workbook.shownPath.empty()) {
        const platform::Clock& clock = desktop().clock ? *desktop().clock : platform::SystemClock::instance();
        // A leading dot would hide the file from the person looking for it.
        std::string stem = workbook.activeWorksheet().name();
        // A name of nothing but dots and blanks is erased whole, and the file is then named by the
        // time stamp alone.
        stem.erase(0, stem.find_first_not_of(". "));
        workbook.shownPath = freePath(outputFolder(), stem + (stem.empty() ? "" : " ") + timeStamp(clock));
    }
    writeFileReplacing(workbook.shownPath, write);
    const auto& open = desktop().open;
    const bool opened =
        open ? open(workbook.shownPath)
             : QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(workbook.shownPath)));
    // Reached only if the write did not throw, so each entry is a file that was written, whether
    // or not it could be opened.
    shown_.push_back({workbook.shownPath, opened});
}

void SpreadsheetApplication::setVisible(bool visible)
{
    visible_ = visible;
    if (visible)
        for (auto& workbook : workbooks_)
            if (workbook->shownPath.empty())
                show(*workbook);
}

void SpreadsheetApplication::quit()
{
    // Destroys the workbooks, which ends every reference from addWorkbook; the list of shown files
    // remains.
    workbooks_.clear();
    visible_ = false;
}

} // namespace vendrok::app
