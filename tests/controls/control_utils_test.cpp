/*
 * Exercises the helper functions behind the controls: reading dates, splitting command lines,
 * handling file names, choosing a folder and fitting rectangles to a screen. Date tests pass in a
 * clock fixed in 2026, so results that depend on the current year do not change with the day of
 * the run. Folder dialogs are modal and block their caller, so each test arms answerFolderDialog
 * first and then opens the dialog; the answer runs while the call is still waiting. The file tests
 * work in a temporary directory with a Cyrillic folder name, which also takes the path functions
 * beyond ASCII.
 */
#include "controls/common/ex_const.h"
#include "controls/common/window_utils.h"
#include "controls/dates/date_util.h"
#include "controls/file_edits/browse_folder_dlg.h"
#include "controls/file_edits/command_line.h"
#include "controls/file_edits/file_util.h"
#include "platform/ui/application_help.h"
#include "platform/ui/control_error.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace {

using namespace vendrok::controls;
namespace platform = vendrok::platform;

// Made on use: a clock built during static initialization could not rely on
// the date routines being ready.
platform::ManualClock clockIn2026()
{
    return platform::ManualClock(platform::encodeDate(2026, 6, 15));
}

TEST(DateUtil, DateOrderOfFormats)
{
    EXPECT_EQ(DateOrderOfFormat(QStringLiteral("dd.MM.yyyy")), doDMY);
    EXPECT_EQ(DateOrderOfFormat(QStringLiteral("M/d/yy")), doMDY);
    EXPECT_EQ(DateOrderOfFormat(QStringLiteral("yyyy-MM-dd")), doYMD);
    // Formats without d, M or y still get an order: this one counts as year first, while "xx"
    // falls back to day first.
    EXPECT_EQ(DateOrderOfFormat(QStringLiteral("gg ee")), doYMD);
    EXPECT_EQ(DateOrderOfFormat(QStringLiteral("xx")), doDMY);
    EXPECT_TRUE(YearHasFourDigits());
}

TEST(DateUtil, TwoDigitYearsFallInTheWindow)
{
    const auto in2026 = clockIn2026();
    struct Case {
        int in, out;
    };
    // Seen from 2026 the window runs from 1966 to 2065, so 65 and 66 land a century apart. A
    // three-digit year is returned unchanged, and -1 gives the same year as 99.
    for (const Case& c :
         {Case{65, 2065}, Case{66, 1966}, Case{99, 1999}, Case{0, 2000}, Case{150, 150}, Case{-1, 1999}})
        EXPECT_EQ(ExpandTwoDigitYear(c.in, in2026), c.out) << c.in;
}

TEST(DateUtil, ReadingDatesByPositionThenFreely)
{
    const auto in2026 = clockIn2026();
    const QString format = QStringLiteral("DD/MM/YY");
    struct Case {
        const char* text;
        bool ok;
        int day, month, year;
    };
    // A missing or blank year is taken from the clock. Leading zeros do not count against the
    // year, so 02026 reads as 2026 while 20261 is refused. Blanks around the parts are allowed,
    // but a dash is not accepted as separator, and 31 February fails although each number alone is
    // in range.
    const Case cases[] = {
        {"05.03.26", true, 5, 3, 2026},     {"5.3.2026", true, 5, 3, 2026},
        {"5.3", true, 5, 3, 2026},          {"31.02.26", false, 0, 0, 0},
        {"5.3.20261", false, 0, 0, 0},      {"5.3.02026", true, 5, 3, 2026},
        {" 5 . 3 . 26 ", true, 5, 3, 2026}, {"5-3-26", false, 0, 0, 0},
        {"05.03.  ", true, 5, 3, 2026}, // a blank year is this year, not 1999
    };
    for (const Case& c : cases) {
        int day = 0, month = 0, year = 0;
        const bool ok = ScanDateByFormat(format, QString::fromLatin1(c.text), day, month, year, in2026);
        EXPECT_EQ(ok, c.ok) << c.text;
        // The parts are compared only after a successful read; a refused text makes no promise
        // about them here.
        if (c.ok && ok) {
            EXPECT_EQ(day, c.day) << c.text;
            EXPECT_EQ(month, c.month) << c.text;
            EXPECT_EQ(year, c.year) << c.text;
        }
    }
}

TEST(DateUtil, TextToDateAndMasks)
{
    const auto in2026 = clockIn2026();
    // Preset to another number, so that the comparison with EmptyDate shows the call writes its
    // result for an empty text as well as returning true.
    platform::DateTime date = 123;
    EXPECT_TRUE(TryTextToDate(QStringLiteral("DD/MM/YYYY"), QString(), date, in2026));
    EXPECT_EQ(date, EmptyDate);
    EXPECT_EQ(TextToDateByFormat(QStringLiteral("DD/MM/YYYY"), QStringLiteral("01.01.2000"), in2026),
              platform::encodeDate(2000, 1, 1));
    EXPECT_EQ(TextToDateOrDefault(QStringLiteral("DD/MM/YYYY"), QStringLiteral("когда-то"), -1, in2026), -1);
    // Caught by hand because the wording of the message is checked too; without a throw,
    // ADD_FAILURE reports it.
    try {
        TextToDateByFormat(QStringLiteral("DD/MM/YYYY"), QStringLiteral("x"), in2026);
        ADD_FAILURE() << "no conversion error";
    } catch (const vendrok::ui::ConversionError& e) {
        EXPECT_STREQ(e.what(), "'x' is not a valid date");
    }
    // The first argument becomes the blank character at the mask's end, and the second chooses
    // between four and two year digits.
    EXPECT_EQ(DefaultDateEditMask(u' ', true), "!99/99/9999;1; ");
    EXPECT_EQ(DefaultDateEditMask(u'_', false), "!99/99/99;1;_");
    EXPECT_EQ(DefaultDateFormatText(true), "DD/MM/YYYY");
    EXPECT_EQ(MonthFromLongName(QStringLiteral("мар"), 3), 3);
    EXPECT_EQ(MonthFromLongName(QString(), 3), 0);
    EXPECT_FALSE(IsValidYMD(-1, 1, 1));
    EXPECT_TRUE(IsValidYMD(2024, 2, 29));
    // 2100 divides by 100 but not by 400, so it is no leap year, unlike 2024.
    EXPECT_FALSE(IsValidYMD(2100, 2, 29));
    EXPECT_TRUE(IsValidDateValue(platform::encodeDate(2026, 12, 31)));
}

TEST(CommandLine, WordsQuotesAndLimits)
{
    std::string program, params;
    // The quotes come off the program name but stay in the parameters, which are passed on as one
    // string and may be split again later.
    SplitCommandLine(R"("C:\Program Files\app.exe" one "two words" three)", program, params);
    EXPECT_EQ(program, R"(C:\Program Files\app.exe)");
    EXPECT_EQ(params, R"(one "two words" three)");
    SplitCommandLine("   ", program, params);
    EXPECT_TRUE(program.empty());
    EXPECT_TRUE(params.empty());

    // The empty pair of quotes does not count as a word and the tab separates like a blank, which
    // leaves a, b and c.
    EXPECT_EQ(CountCommandWords(R"(a "" b	c)"), 3);
    std::string word;
    // Words count from 0. Quotes keep the blank inside the word and are dropped, and text joined
    // to the closing quote still belongs to it: "b c"d gives b cd.
    CommandWordAt(R"(a "b c"d e)", 1, word);
    EXPECT_EQ(word, "b cd");
    CommandWordAt("a b", 5, word);
    EXPECT_TRUE(word.empty());
    NextCommandWord(std::string(300, 'x') + " y", 0, word);
    EXPECT_EQ(word.size(), 256u) << "a longer word is cut, never overruns";
    // 300 lead bytes of two-byte UTF-8 characters with a single continuation byte after them:
    // malformed text must not make the word grow past its bound. The exact length is left open.
    NextCommandWord(std::string(300, '\xD0') + std::string(1, '\x90'), 0, word);
    EXPECT_LE(word.size(), 300u);
}

TEST(FileUtil, NamesAndPaths)
{
    EXPECT_FALSE(IsValidFileName(""));
    EXPECT_FALSE(IsValidFileName("a|b"));
    EXPECT_FALSE(IsValidFileName("a[1]"));
    EXPECT_TRUE(IsValidFileName("a b"));
    // The separator of a root stays, since C: without it means the current directory of that
    // drive. Longer paths lose theirs.
    EXPECT_EQ(RemoveTrailingBackslash("C:\\"), "C:\\");
    EXPECT_EQ(RemoveTrailingBackslash("\\"), "\\");
    EXPECT_EQ(RemoveTrailingBackslash("C:\\Data\\"), "C:\\Data");
    EXPECT_EQ(RemoveTrailingBackslash("/"), "/");
    EXPECT_EQ(RemoveTrailingBackslash("/srv/scales/"), "/srv/scales");

    vendrok::test::TempDir dir;
    const std::string root = dir.path().string();
    std::filesystem::create_directories(dir.path() / "Весы" / "one");
    EXPECT_TRUE(FolderExists(root + "/Весы"));
    EXPECT_FALSE(FolderExists(root + "/none"));
    EXPECT_EQ(LongNameOf(root + "/Весы/one"), "one");
    EXPECT_EQ(LongNameOf(root + "/none"), "");
    EXPECT_EQ(LongPathOf(root + "/Весы/one"), root + "/Весы/one");
    // When the last part does not exist, the result is the existing folder before it, with its
    // separator.
    EXPECT_EQ(ShortPathOf(root + "/Весы/none"), root + "/Весы/");
}

// Answers the next folder dialog once it is on screen.
void answerFolderDialog(std::function<void(QFileDialog*)> answer)
{
    // On the heap because it must outlive this function: it ticks inside the event loop of the
    // modal dialog that the caller opens next.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, answer = std::move(answer)] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            // Stopped before the answer runs, so that events processed by the answer cannot
            // trigger a second one. The timer is inside its own signal here, hence deleteLater and
            // not delete.
            poll->stop();
            poll->deleteLater();
            answer(dialog);
        }
    });
    poll->start(10);
}

TEST(BrowseFolder, TheChosenFolderComesBackWithoutItsTrailingSeparator)
{
    vendrok::test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "start");
    std::filesystem::create_directories(dir.path() / "chosen");
    QString folder = QString::fromStdString((dir.path() / "start").string());
    QString shownAt;
    answerFolderDialog([&](QFileDialog* dialog) {
        shownAt = dialog->directory().absolutePath();
        // Accepting with nothing typed takes the folder the dialog shows.
        dialog->setDirectory(QString::fromStdString((dir.path() / "chosen").string()) + "/");
        // QFileDialog makes accept protected, so it is called through QDialog; being virtual, the
        // file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    ASSERT_TRUE(BrowseForFolder(folder, QStringLiteral("Каталог весов:")));
    EXPECT_EQ(shownAt, QString::fromStdString((dir.path() / "start").string()));
    EXPECT_EQ(folder, QString::fromStdString((dir.path() / "chosen").string()));

    answerFolderDialog([](QFileDialog* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    // A copy goes in, so that a cancelled dialog can be seen to leave the caller's text as it was.
    QString unchanged = folder;
    EXPECT_FALSE(BrowseForFolder(unchanged, QString()));
    EXPECT_EQ(unchanged, folder);

    // No answer is armed here, because this kind is refused with an error before a dialog would
    // wait for one.
    TBrowseFolderDlg computers;
    computers.setBrowseKind(TBrowseFolderDlg::bfComputers);
    EXPECT_THROW(computers.Execute(), vendrok::ui::ControlError);
}

// The dialog's push button that reads "&Help", if it has one.
QPushButton* helpButtonOf(QFileDialog* dialog)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("&Help"))
            return button;
    return nullptr;
}

// A help context gives the dialog a Help button that asks the program's help
// for that context and leaves the dialog open; without one there is none.
TEST(BrowseFolder, AHelpContextGivesTheDialogAHelpButton)
{
    std::vector<int> asked;
    // The handler captures a local list by reference and is set for the whole program, so the
    // previous one is kept and put back at the end.
    const auto previous =
        vendrok::ui::ApplicationHelp::setHandler([&asked](int context) { asked.push_back(context); });
    bool shown = false;
    bool openAfterHelp = false;
    answerFolderDialog([&](QFileDialog* dialog) {
        // If the button is missing, the dialog is still rejected below, so the test fails on shown
        // and does not hang.
        if (QPushButton* help = helpButtonOf(dialog)) {
            shown = help->isVisible() && help->isEnabled();
            QTest::mouseClick(help, Qt::LeftButton);
        }
        openAfterHelp = dialog->isVisible();
        static_cast<QDialog*>(dialog)->reject();
    });
    QString folder;
    EXPECT_FALSE(BrowseForFolder(folder, QStringLiteral("Каталог весов:"), 42));
    EXPECT_TRUE(shown);
    EXPECT_EQ(asked, std::vector<int>{42});
    EXPECT_TRUE(openAfterHelp);

    // Starts as true, so the check fails if the answer never ran.
    bool helpWithoutContext = true;
    answerFolderDialog([&](QFileDialog* dialog) {
        helpWithoutContext = helpButtonOf(dialog) != nullptr;
        static_cast<QDialog*>(dialog)->reject();
    });
    EXPECT_FALSE(BrowseForFolder(folder, QStringLiteral("Каталог весов:")));
    EXPECT_FALSE(helpWithoutContext);
    vendrok::ui::ApplicationHelp::setHandler(previous);
}

TEST(WindowUtils, RectanglesAreFittedToTheScreen)
{
    const QRect screen(0, 0, 800, 600);
    // The right edge would lie at 850, so the rectangle moves 50 to the left, to 700; the top
    // rises from -20 to 0. The size stays 100 by 100.
    QRect r(750, -20, 100, 100);
    FitRectToScreen(r, screen);
    EXPECT_EQ(r, QRect(700, 0, 100, 100));
    // The bottom would lie at 640, so the top moves up from 590 to 550.
    r = QRect(-5, 590, 1000, 50);
    FitRectToScreen(r, screen);
    EXPECT_EQ(r.topLeft(), QPoint(0, 550)) << "wider than the screen: the left edge wins";
    EXPECT_EQ(exCursor(EX_HANDCUR).shape(), Qt::PointingHandCursor);
    // An unknown cursor number gives the ordinary arrow.
    EXPECT_EQ(exCursor(1).shape(), Qt::ArrowCursor);
}

} // namespace
