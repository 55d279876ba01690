/*
 * Makes one long round trip through the published properties of date, directory, calendar, tray,
 * menu, splitter and file name controls. A first window gets its values and saves, and the file is
 * searched for the text expected of each property. A second window then restores from that file,
 * shows the values through its getters and saves again. That last save must leave the bytes as
 * they were, which also covers properties not checked one by one.
 */
#include "more_controls_window.h"
#include "platform/code_page.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using vendrok::controls::TDateEdit;
using vendrok::controls::TDirectoryEdit;
using vendrok::controls::TFilenameEdit;
using vendrok::platform::encodeDate;
using vendrok::test::TF_MoreControls;

std::string slurp(const std::filesystem::path& path)
{
    // Opened in binary, so that the comparison at the end sees the real line ends and code page
    // bytes.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(MoreControlsStorage, PublishedPropertiesAreWrittenAsTheirTextsAndReadBack)
{
    vendrok::test::TempDir dir;
    const QString file = QString::fromStdString((dir / "F_MoreControls.INI").string());
    {
        // The inner block ends this window before the file is read, so nothing it still does on
        // destruction can come later.
        TF_MoreControls w;
        w.FormStorage1->SetIniFileName(file);
        // There is no file yet, so nothing is read. The properties are set after this call and
        // therefore cannot be overwritten by it.
        w.FormStorage1->RestoreFormSettings();
        // Two year digits shape the stored date text: 12 March 2005 is written as "12.03.05".
        w.DateEdit1->setYearDigits(TDateEdit::dyTwo);
        w.DateEdit1->setStartOfWeek(vendrok::ui::Sun);
        w.DateEdit1->setWeekends(vendrok::ui::TDayOfWeek::Sun | vendrok::ui::TDayOfWeek::Sat);
        // Colours are written as decimal numbers with blue in the highest of three bytes: 255 *
        // 65536 = 16711680.
        w.DateEdit1->setWeekendColor(vendrok::ui::clBlue);
        w.DateEdit1->setDefaultToday(true);
        w.DateEdit1->setDateAutoBetween(false);
        // Dates held as properties are written as day numbers counted from 30 December 1899, so
        // this one becomes 38353 and 29 February 2024 becomes 45351.
        w.DateEdit1->setMinDate(encodeDate(2005, 1, 1));
        w.DateEdit1->setDialogTitle(QStringLiteral("Срок годности"));
        // The second hint is empty on purpose. It still counts, so the list is written with
        // Count=2.
        w.DateEdit1->setCalendarHints({QStringLiteral("Год назад"), QString()});
        w.DateEdit1->setCalendarStyle(TDateEdit::csPopup);
        w.DateEdit1->setBlanksChar(u'_');
        w.DateEdit1->SetDateValue(encodeDate(2005, 3, 12));
        w.DE_ScalesDir->setDialogKind(TDirectoryEdit::dkWin32);
        w.DE_ScalesDir->setDialogOptions(TDirectoryEdit::sdAllowCreate | TDirectoryEdit::sdPrompt);
        w.DE_ScalesDir->setMultipleDirs(true);
        w.DE_ScalesDir->setInitialDir(QStringLiteral("/srv"));
        w.DE_ScalesDir->setText(QStringLiteral("/srv/scales"));
        w.ExCalendar1->setStartOfWeek(vendrok::ui::Sat);
        w.ExCalendar1->setWeekends(vendrok::ui::TDayOfWeek::Fri);
        // A leap day, which a faulty day count would turn into another date.
        w.ExCalendar1->setCalendarDate(encodeDate(2024, 2, 29));
        w.ExCalendar1->setUseCurrentDate(false);
        w.ExTrayIcon1->setActive(false);
        // The bar between the two parts of the hint is ordinary text to the file and is stored
        // unchanged.
        w.ExTrayIcon1->SetHint(QStringLiteral("Сервер весов|ждёт"));
        w.ExTrayIcon1->setInterval(200);
        // The setter is called setMenuStyle, but the property is stored under the name Style.
        w.ExPopupMenu1->setMenuStyle(vendrok::controls::TExPopupMenu::msBtnLowered);
        w.ExPopupMenu1->setLeftMargin(20);
        w.ExPopupMenu1->setShowCheckMarks(false);
        w.ExSplitter1->setAlign(vendrok::ui::alTop);
        w.ExSplitter1->setBevelInner(vendrok::controls::TExSplitter::bvRaised);
        w.ExSplitter1->setTopLeftLimit(80);
        w.FilenameEdit1->setDialogKind(TFilenameEdit::dkSave);
        w.FilenameEdit1->setDefaultExt(QStringLiteral("ini"));
        w.FilenameEdit1->setFilter(QStringLiteral("Настройки (*.ini)|*.ini"));
        w.FilenameEdit1->setFilterIndex(2);
        // Set members are written in an order of their own, not in the order used here: the file
        // has ofOverwritePrompt ahead of ofHideReadOnly.
        w.FilenameEdit1->setDialogOptions(TFilenameEdit::ofHideReadOnly | TFilenameEdit::ofOverwritePrompt);
        w.FilenameEdit1->setDialogTitle(QStringLiteral("Файл настроек"));
        // A string list does not fit on one line, so it gets a section named after window, control
        // and property, with a Count and numbered items.
        w.FilenameEdit1->setHistoryList({QStringLiteral("/srv/a.ini")});
        // The blank in this name makes the edit put quotes around its text, so the file ends up
        // with two pairs.
        w.FilenameEdit1->setFileName(QStringLiteral("/srv/my scales.ini"));
        w.FormStorage1->SaveFormSettings();
    }
    const std::string bytes = slurp(dir / "F_MoreControls.INI");
    // Converted to UTF-8 to match the literals below. Each search includes the line end, so
    // "Interval=200" would not be satisfied by 2000. The order of the lines is not checked here.
    const std::string text = vendrok::platform::fromCp1251(bytes);
    // A quoted file name gets one more pair of quotes, which reading drops again.
    for (const char* line : {"[TF_MoreControls]",
                             "DateEdit1_YearDigits=dyTwo",
                             "DateEdit1_StartOfWeek=Sun",
                             "DateEdit1_Weekends=[Sun,Sat]",
                             "DateEdit1_WeekendColor=16711680",
                             "DateEdit1_DefaultToday=True",
                             "DateEdit1_DateAutoBetween=False",
                             "DateEdit1_MinDate=38353",
                             "DateEdit1_DialogTitle=Срок годности",
                             "DateEdit1_CalendarStyle=csPopup",
                             "DateEdit1_BlanksChar=_",
                             "DateEdit1_Text=12.03.05",
                             "DE_ScalesDir_DialogKind=dkWin32",
                             "DE_ScalesDir_DialogOptions=[sdAllowCreate,sdPrompt]",
                             "DE_ScalesDir_MultipleDirs=True",
                             "DE_ScalesDir_InitialDir=/srv",
                             "DE_ScalesDir_Text=/srv/scales",
                             "ExCalendar1_StartOfWeek=Sat",
                             "ExCalendar1_Weekends=[Fri]",
                             "ExCalendar1_UseCurrentDate=False",
                             "ExCalendar1_CalendarDate=45351",
                             "ExTrayIcon1_Active=False",
                             "ExTrayIcon1_Hint=Сервер весов|ждёт",
                             "ExTrayIcon1_Interval=200",
                             "ExPopupMenu1_Style=msBtnLowered",
                             "ExPopupMenu1_LeftMargin=20",
                             "ExPopupMenu1_ShowCheckMarks=False",
                             "ExSplitter1_Align=alTop",
                             "ExSplitter1_BevelInner=bvRaised",
                             "ExSplitter1_TopLeftLimit=80",
                             "FilenameEdit1_DialogKind=dkSave",
                             "FilenameEdit1_DefaultExt=ini",
                             "FilenameEdit1_Filter=Настройки (*.ini)|*.ini",
                             "FilenameEdit1_FilterIndex=2",
                             "FilenameEdit1_DialogOptions=[ofOverwritePrompt,ofHideReadOnly]",
                             "FilenameEdit1_DialogTitle=Файл настроек",
                             "FilenameEdit1_Text=\"\"/srv/my scales.ini\"\"",
                             "Count=2",
                             "Item0=Год назад",
                             "[TF_MoreControls.FilenameEdit1_HistoryList]\r\nCount=1",
                             "Item0=/srv/a.ini"})
        EXPECT_NE(text.find(std::string(line) + "\r\n"), std::string::npos) << line << "\n" << text;

    // A fresh window, so the values checked from here on can only be its defaults or come from the
    // file.
    TF_MoreControls back;
    back.FormStorage1->SetIniFileName(file);
    back.FormStorage1->RestoreFormSettings();
    EXPECT_EQ(back.DateEdit1->YearDigits(), TDateEdit::dyTwo);
    EXPECT_EQ(back.DateEdit1->Weekends(), vendrok::ui::TDayOfWeek::Sun | vendrok::ui::TDayOfWeek::Sat);
    EXPECT_EQ(back.DateEdit1->CalendarStyle(), TDateEdit::csPopup);
    // The text held only "05", so the restore has to work out the century again to arrive at 2005.
    EXPECT_EQ(back.DateEdit1->GetDateValue(), encodeDate(2005, 3, 12));
    EXPECT_EQ(back.DateEdit1->MinDate(), encodeDate(2005, 1, 1));
    EXPECT_EQ(back.DE_ScalesDir->DialogKind(), TDirectoryEdit::dkWin32);
    EXPECT_EQ(back.DE_ScalesDir->text(), QStringLiteral("/srv/scales"));
    EXPECT_EQ(back.ExCalendar1->CalendarDate(), encodeDate(2024, 2, 29));
    EXPECT_FALSE(back.ExTrayIcon1->Active());
    EXPECT_EQ(back.ExTrayIcon1->Hint(), QStringLiteral("Сервер весов|ждёт"));
    EXPECT_EQ(back.ExPopupMenu1->Style(), vendrok::controls::TExPopupMenu::msBtnLowered);
    // OwnerDraw was never set by this test, yet it must be true once the raised or lowered button
    // style is back.
    EXPECT_TRUE(back.ExPopupMenu1->OwnerDraw());
    EXPECT_EQ(back.ExSplitter1->TopLeftLimit(), 80);
    EXPECT_EQ(back.FilenameEdit1->DialogKind(), TFilenameEdit::dkSave);
    EXPECT_EQ(back.FilenameEdit1->Filter(), QStringLiteral("Настройки (*.ini)|*.ini"));
    EXPECT_EQ(back.FilenameEdit1->FilterIndex(), 2);
    EXPECT_EQ(back.FilenameEdit1->DialogOptions(),
              TFilenameEdit::ofHideReadOnly | TFilenameEdit::ofOverwritePrompt);
    EXPECT_EQ(back.FilenameEdit1->HistoryList(), QStringList{QStringLiteral("/srv/a.ini")});
    // One pair of quotes is left after reading: the outer pair belonged to the file, the inner one
    // to the edit. FileName() removes that one as well.
    EXPECT_EQ(back.FilenameEdit1->text(), QStringLiteral("\"/srv/my scales.ini\""));
    EXPECT_EQ(back.FilenameEdit1->FileName(), QStringLiteral("/srv/my scales.ini"));
    back.FormStorage1->SaveFormSettings();
    // If a restore failed to drop the outer quotes, each save would add another pair, and the
    // bytes would differ here.
    EXPECT_EQ(slurp(dir / "F_MoreControls.INI"), bytes);
}

} // namespace
