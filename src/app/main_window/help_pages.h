#pragma once

#include "platform/ui/application_help.h"

#include <QString>

#include <filesystem>

class QWidget;

namespace vendrok::app {

class ProgramDialog;

// The help pages under Docs/ beside the program, opened with the desktop's
// browser; a page "index.htm#title" opens at its anchor. Nothing is reported
// when no browser can open it.
inline const QString kHelpIndexPage = QStringLiteral("index.htm#title");
inline const QString kHelpConnectionPage = QStringLiteral("part1.htm");

// The page's full path: Docs/ in the program folder, or beside the executable
// when the program folder has none.
QString helpPagePath(const std::filesystem::path& programDir, const QString& page);
void OpenHelpPage(const QString& page);

// While it lives, a control that asks for the program's help by a help
// context (the folder browser's Help button) gets the help pages' index: the
// pages know no context numbers.
class HelpContextPages {
public:
    explicit HelpContextPages(std::filesystem::path programDir);
    ~HelpContextPages();
    HelpContextPages(const HelpContextPages&) = delete;
    HelpContextPages& operator=(const HelpContextPages&) = delete;

private:
    ui::ApplicationHelp::Handler previous_;
};

// Opens a file with the desktop's handler (a browser for HTML).
void openWithDesktop(const std::filesystem::path& file);

// The Tibbo DS Manager belongs to another platform's control panel: it is
// never installed here, and the operator is told so.
void ibboDSManager1Click(ProgramDialog& dialog, QWidget* centreOn);

} // namespace vendrok::app
