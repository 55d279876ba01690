/*
 * Finds help pages in a Docs folder and has the desktop open them. While a HelpContextPages object
 * lives, the application's help requests go through helpPagePath to OpenHelpPage.
 */
#include "app/main_window/help_pages.h"

#include "app/dialog/program_dialog.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace vendrok::app {

QString helpPagePath(const std::filesystem::path& programDir, const QString& page)
{
    // "page.htm#part" splits into "page.htm" and "#part": the existence checks need the bare file
    // name, and the anchor is put back on the result. When neither folder has the file, the path
    // in the program folder is returned.
    const qsizetype hash = page.indexOf(QChar('#'));
    const QString file = hash < 0 ? page : page.left(hash);
    const QString anchor = hash < 0 ? QString() : page.mid(hash);
    const QString inProgramDir =
        QDir(QString::fromStdString(programDir.string())).filePath(QStringLiteral("Docs/") + file);
    if (QFileInfo::exists(inProgramDir))
        return inProgramDir + anchor;
    const QString besideExecutable =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Docs/") + file);
    return (QFileInfo::exists(besideExecutable) ? besideExecutable : inProgramDir) + anchor;
}

void OpenHelpPage(const QString& page)
{
    const qsizetype hash = page.indexOf(QChar('#'));
    // The anchor is set as a fragment because fromLocalFile would take "#" as part of the file
    // name.
    QUrl url = QUrl::fromLocalFile(hash < 0 ? page : page.left(hash));
    if (hash >= 0)
        url.setFragment(page.mid(hash + 1));
    QDesktopServices::openUrl(url);
}

// The handler ignores the context number, so each request opens the index page.
HelpContextPages::HelpContextPages(std::filesystem::path programDir)
    : previous_(ui::ApplicationHelp::setHandler(
          [dir = std::move(programDir)](int) { OpenHelpPage(helpPagePath(dir, kHelpIndexPage)); }))
{
}

// Puts back the handler that was replaced, so nested objects must end in reverse order of
// creation.
HelpContextPages::~HelpContextPages()
{
    ui::ApplicationHelp::setHandler(std::move(previous_));
}

void openWithDesktop(const std::filesystem::path& file)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

void ibboDSManager1Click(ProgramDialog& dialog, QWidget* centreOn)
{
    dialog.ShowDialog(QStringLiteral("внимание"),
                      QStringLiteral("Tibbo Technology Inc не установлена на этом компьютере."),
                      scale::DialogIcon::Warning, scale::DialogButtons::Ok, true, centreOn);
}

} // namespace vendrok::app
