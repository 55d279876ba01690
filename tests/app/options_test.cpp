/*
 * Works the options window with keys and clicks and compares what a value settles to in the field,
 * in the options and context the program uses, and in the settings file. A typed value settles
 * when its field loses the focus or the window closes, so typeAndLeave moves the focus away while
 * typeOver leaves it in the field for the test that closes the window over it. The settings file
 * is read only after a window has closed or the program has ended. Tables with several cases
 * mostly run in one program, so a case starts from what the one before it left.
 */
#include "app_fixture.h"

#include "app/main_window/tform1.h"
#include "app/options/tf_prog_param.h"
#include "app/services/window_services.h"

#include "controls/edits/ex_spin_edit.h"
#include "platform/code_page.h"
#include "scale/context/scale_context.h"
#include "support/test_records.h"
#include "support_qt/typed_text.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using namespace vendrok;
using controls::TExSpinEdit;
using test::AppFixture;

class Options : public AppFixture {
protected:
    void showOptions() { activate(fProgParam()); }

    // Types the text over the field's whole text and moves the focus on.
    void typeAndLeave(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        // Typing nothing would leave the old text selected but in place, so an empty text is
        // entered with Delete.
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        else
            test::typeText(field, text);
        // Losing the focus is what makes the field settle its text; without this step the checks
        // would see the raw typing.
        find<QPushButton>(fProgParam(), "Button2")->setFocus();
    }

    // Clicks 6 pixels from the left edge, on the box itself: a check box wider than its label
    // ignores a click in the empty space beyond it, where its middle may lie.
    void click(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

    // Types the text over the field's whole text; the focus stays in it.
    void typeOver(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        // A disabled field does not take the focus, and the case would then prove nothing. The
        // assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(field->hasFocus());
        field->selectAll();
        test::typeText(field, text);
    }

    // The value the options' settings file holds for a key ("<missing>").
    std::string storedValue(const std::string& key)
    {
        const std::string bytes = fileBytes("FormINI/F_ProgParam.INI");
        // The line break in front ties the key to the start of a line, so a longer key that ends
        // the same way is not taken for it.
        const std::size_t at = bytes.find("\r\n" + key + "=");
        if (at == std::string::npos)
            return "<missing>";
        // Skips the two bytes of the line break, the key and the "=": for SepEnter_Text, 13
        // characters long, the value starts 16 bytes after the match. The bytes come back in the
        // file's own encoding.
        const std::size_t from = at + key.size() + 3;
        return bytes.substr(from, bytes.find("\r\n", from) - from);
    }
};

TEST_F(Options, EveryOptionStartsAtItsDefault)
{
    start();
    scale::ProgramOptions options = program().services().options();
    // A value read back from a settings file loses its blanks at the ends.
    EXPECT_EQ(options.DE_ScalesDir, "не задан");
    // The directory was checked on its own above; with the default put in its place, the
    // comparison of the whole record speaks for the other options.
    options.DE_ScalesDir = scale::ProgramOptions{}.DE_ScalesDir;
    EXPECT_EQ(options, scale::ProgramOptions{});
    EXPECT_FALSE(fProgParam().CB_TableDelete());
    ASSERT_TRUE(closeMain());
    // The file is compared byte for byte, so a changed default, key order or line ending fails
    // here and needs the stored copy changed with it.
    EXPECT_EQ(fileBytes("FormINI/F_ProgParam.INI"), test::fixtureBytes("options-defaults.ini"));
}

TEST_F(Options, NumbersAreHeldWithinTheirLimits)
{
    start();
    showOptions();
    // Read before every change: the options must never be a stale copy.
    EXPECT_FALSE(program().services().options().CB_ScalesServer);
    // This also enables the number fields typed into below, which could not take the focus while
    // disabled.
    click(find<QCheckBox>(fProgParam(), "CB_ScalesServer"));
    EXPECT_TRUE(program().services().options().CB_ScalesServer);
    struct Case {
        const char* field;
        const char* typed;
        int value;
    };
    // The limits are 1 to 600 for RS_Timer and 1 to 1000 for RS_DelOld. A value outside goes to
    // the nearer limit (601 gives 600, 0 gives 1), one on or inside the limits stays.
    for (const Case& c :
         {Case{"RS_Timer", "0", 1}, Case{"RS_Timer", "601", 600}, Case{"RS_Timer", "600", 600},
          Case{"RS_DelOld", "0", 1}, Case{"RS_DelOld", "5000", 1000}, Case{"RS_DelOld", "45", 45}}) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        auto* spin = find<TExSpinEdit>(fProgParam(), c.field);
        typeAndLeave(spin, QString::fromLatin1(c.typed));
        EXPECT_EQ(spin->GetIntValue(), c.value);
        const scale::ProgramOptions options = program().services().options();
        // The string_view makes this a comparison of the text; two plain char pointers would be
        // compared by address.
        EXPECT_EQ(std::string_view(c.field) == "RS_Timer" ? options.RS_Timer : options.RS_DelOld, c.value);
    }
}

TEST_F(Options, SeparatorsTakeTheirDefaultsBackAndTheMarkerAppliesAtOnce)
{
    start();
    showOptions();
    auto* separator = find<QLineEdit>(fProgParam(), "Separator");
    // An empty field and a single blank are both refused and give ";" back.
    typeAndLeave(separator, QString());
    EXPECT_EQ(separator->text(), QStringLiteral(";"));
    typeAndLeave(separator, QStringLiteral(" "));
    EXPECT_EQ(separator->text(), QStringLiteral(";"));
    typeAndLeave(separator, QStringLiteral(","));
    EXPECT_EQ(separator->text(), QStringLiteral(","));
    EXPECT_EQ(program().services().options().Separator, ",");

    auto* sepEnter = find<QLineEdit>(fProgParam(), "SepEnter");
    typeAndLeave(sepEnter, QStringLiteral("#"));
    // The options window is still open here: leaving the field is enough for the context to have
    // the new marker.
    EXPECT_EQ(program().context().LineMarker, "#");
    typeAndLeave(sepEnter, QString());
    EXPECT_EQ(sepEnter->text(), QStringLiteral("|"));
    EXPECT_EQ(program().context().LineMarker, "|");
}

// A separator the written lines use for something else would split dates,
// times, numbers or names: leaving the field gives ";" back, as for a blank.
TEST_F(Options, ASeparatorTheDataLinesUseForAnythingElseGivesWayToTheDefault)
{
    start();
    showOptions();
    auto* separator = find<QLineEdit>(fProgParam(), "Separator");
    struct Case {
        const char* typed;
        const char* kept;
    };
    // The refused characters occur in written dates, times and numbers, or cannot be written as
    // themselves: "☕" has no CP1251 code, while "ж" has one and is kept. "|" is refused because it
    // is the line marker at this point.
    for (const Case& c :
         {Case{".", ";"}, Case{":", ";"}, Case{"-", ";"}, Case{"0", ";"}, Case{"5", ";"}, Case{"9", ";"},
          Case{"/", ";"}, Case{"?", ";"}, Case{"|", ";"}, Case{"☕", ";"}, Case{",", ","}, Case{"#", "#"},
          Case{"ж", "ж"}, Case{"*", "*"}, Case{"=", "="}, Case{";", ";"}}) {
        SCOPED_TRACE(c.typed);
        typeAndLeave(separator, QString::fromUtf8(c.typed));
        EXPECT_EQ(separator->text(), QString::fromUtf8(c.kept));
        EXPECT_EQ(program().services().options().Separator, c.kept);
    }
}

// The marker keeps off the field separator, and off what a written name holds
// as a blank or the file as "?"; the separator keeps off the marker, so the
// marker may move the separator back to ";".
TEST_F(Options, TheMarkerAndTheSeparatorKeepOffEachOther)
{
    start();
    showOptions();
    auto* separator = find<QLineEdit>(fProgParam(), "Separator");
    auto* sepEnter = find<QLineEdit>(fProgParam(), "SepEnter");
    struct Case {
        QLineEdit* field;
        const char* typed;
        const char* separator;
        const char* marker;
    };
    // The order matters, since both fields carry over. With the marker at "#", the separator may
    // become "|"; when the marker then takes "|", the separator falls back to ";". In the last
    // case the marker is "#" and the separator ",": typing "," as the marker gives "|", the
    // default, not the "#" it had before.
    for (const Case& c :
         {Case{sepEnter, ";", ";", "|"}, Case{sepEnter, "?", ";", "|"}, Case{sepEnter, "☕", ";", "|"},
          Case{sepEnter, "\xc2\xa0", ";", "|"}, Case{sepEnter, ".", ";", "."}, Case{sepEnter, "#", ";", "#"},
          Case{separator, "#", ";", "#"}, Case{separator, "|", "|", "#"}, Case{sepEnter, "|", ";", "|"},
          Case{sepEnter, ";", ";", "|"}, Case{sepEnter, "#", ";", "#"}, Case{separator, ",", ",", "#"},
          Case{sepEnter, ",", ",", "|"}}) {
        SCOPED_TRACE(std::string(c.field == separator ? "separator " : "marker ") + c.typed);
        typeAndLeave(c.field, QString::fromUtf8(c.typed));
        // Both fields are checked after each case, because a change in one may move the other.
        EXPECT_EQ(separator->text(), QString::fromUtf8(c.separator));
        EXPECT_EQ(sepEnter->text(), QString::fromUtf8(c.marker));
        EXPECT_EQ(program().context().LineMarker, c.marker);
    }
}

// Separators an earlier run kept (or a hand-edited file holds) are settled
// at start: the files are written with ";" and the file keeps it from then on.
TEST_F(Options, StoredSeparatorsTheDataLinesCannotCarryAreSettledAtStart)
{
    struct Case {
        const char* separator;
        const char* marker;
        const char* settledSeparator;
        const char* settledMarker;
    };
    // When both hold "|", the marker keeps it and the separator gives way. In the third case "7"
    // settles to ";", which the stored marker also holds, so the marker goes to "|".
    for (const Case& c : {Case{".", "|", ";", "|"}, Case{"|", "|", ";", "|"}, Case{"7", ";", ";", "|"},
                          Case{"#", "?", "#", "|"}}) {
        SCOPED_TRACE(std::string(c.separator) + " " + c.marker);
        // Written before start(), so that the program finds these values when it comes up.
        writeIni("FormINI/F_ProgParam.INI", std::string("[TF_ProgParam]\nFormVersion=0\nSeparator_Text=") +
                                                c.separator + "\nSepEnter_Text=" + c.marker + "\n");
        start();
        EXPECT_EQ(find<QLineEdit>(fProgParam(), "Separator")->text(), QString::fromUtf8(c.settledSeparator));
        EXPECT_EQ(find<QLineEdit>(fProgParam(), "SepEnter")->text(), QString::fromUtf8(c.settledMarker));
        EXPECT_EQ(program().context().FieldSeparator, c.settledSeparator);
        EXPECT_EQ(program().context().LineMarker, c.settledMarker);

        // The name, the "1.5" and the date bring the characters a bad separator would cut at: with
        // "." the date 01.02.2024 would fall into three fields.
        scale::GoodsRecord bread = test::goods(5, "Хлеб", "1.5 кг");
        bread.LifeDate = 45323; // 1 February 2024
        program().context().Records.goodsToChange().append(bread);
        ASSERT_TRUE(closeMain());
        const std::string sep = c.settledSeparator;
        // With ";" and "|" the row reads 1;5;0;;Хлеб | 1.5 кг;;;;01.02.2024; where the marker,
        // between blanks, joins the two parts of the name. The letters are given as CP1251 bytes,
        // as the file holds them.
        EXPECT_NE(fileBytes("Tables.dat")
                      .find("\r\n1" + sep + "5" + sep + "0" + sep + sep + "\xd5\xeb\xe5\xe1 " +
                            c.settledMarker + " 1.5 \xea\xe3" + sep + sep + sep + sep + "01.02.2024" + sep),
                  std::string::npos);
        // The settings are looked at after the program has ended, which also lets the next round
        // start a new one on its own file.
        end();
        EXPECT_EQ(storedValue("Separator_Text"), c.settledSeparator);
        EXPECT_EQ(storedValue("SepEnter_Text"), c.settledMarker);
        // Removed so that the next round cannot find this round's row.
        std::filesystem::remove(home.path() / "Tables.dat");
    }
}

// The window closed with the focus still in a field (its close box, Alt+F4)
// keeps what the field settles to on leaving, not what was being typed.
TEST_F(Options, AFieldClosedOverIsKeptAsItSettles)
{
    // The rounds tick the server option, which arms the ServerStartStop timer, so the timers are
    // held from before the start.
    holdTimers();
    start();
    struct Case {
        const char* field;
        const char* typed;
        const char* key;
        const char* settled;
    };
    // Here too the order matters: the second case leaves "#" as the separator, so "#" typed as the
    // marker in the third settles to "|". The last number typed into each spin field is its upper
    // limit, which the checks after the loop expect.
    for (const Case& c :
         {Case{"Separator", ".", "Separator_Text", ";"}, Case{"Separator", "#", "Separator_Text", "#"},
          Case{"SepEnter", "#", "SepEnter_Text", "|"}, Case{"SepEnter", "@", "SepEnter_Text", "@"},
          Case{"RS_Timer", "601", "RS_Timer_Value", "600"}, Case{"RS_Timer", "0", "RS_Timer_Value", "1"},
          Case{"RS_Timer", "600", "RS_Timer_Value", "600"}, Case{"RS_DelOld", "0", "RS_DelOld_Value", "1"},
          Case{"RS_DelOld", "5000", "RS_DelOld_Value", "1000"},
          Case{"RS_DelOld", "1000", "RS_DelOld_Value", "1000"},
          Case{"SS_Mask", "Выгрузка*.txt", "SS_Mask_Text", "Выгрузка*.txt"},
          Case{"DE_ScalesDir", "/tmp/весы", "DE_ScalesDir_Text", "/tmp/весы"}}) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        showOptions();
        auto* server = find<QCheckBox>(fProgParam(), "CB_ScalesServer");
        // The tick stays from one round to the next; a click without this test would take it off
        // again and disable the fields.
        if (!server->isChecked())
            click(server);
        auto* field = find<QLineEdit>(fProgParam(), c.field);
        typeOver(field, QString::fromUtf8(c.typed));
        // Closes with the focus still in the field, so the settling has to come from the close
        // itself.
        fProgParam().close();
        EXPECT_FALSE(fProgParam().isVisible());
        EXPECT_EQ(field->text(), QString::fromUtf8(c.settled));
        const std::string stored = storedValue(c.key);
        // The file holds CP1251 and the cases are UTF-8, so the Cyrillic values match only after
        // conversion.
        EXPECT_EQ(platform::fromCp1251(stored), c.settled);
    }
    const scale::ProgramOptions options = program().services().options();
    EXPECT_EQ(options.RS_Timer, 600);
    EXPECT_EQ(options.RS_DelOld, 1000);
}

TEST_F(Options, DeletingOldGoodsIsOnAtEveryStartWhileItsDaysAreKept)
{
    start();
    // The window is not shown in this test, so the values are set directly instead of with mouse
    // and keys.
    find<QCheckBox>(fProgParam(), "CB_DelOld")->setChecked(false);
    find<TExSpinEdit>(fProgParam(), "RS_DelOld")->SetIntValue(45);
    restart();
    // The box was unticked before the restart and comes back ticked, while the 45 days set beside
    // it survive.
    EXPECT_TRUE(program().services().options().CB_DelOld);
    EXPECT_EQ(program().services().options().RS_DelOld, 45);
}

TEST_F(Options, TheServerOptionEnablesItsControlsAndArmsTheServer)
{
    start();
    showOptions();
    auto* dir = find<QLineEdit>(fProgParam(), "DE_ScalesDir");
    // The state before the click is checked too, so that the checks after it show a change.
    EXPECT_FALSE(dir->isEnabled());
    EXPECT_FALSE(form1().button(8)->isVisible());
    click(find<QCheckBox>(fProgParam(), "CB_ScalesServer"));
    for (const char* name :
         {"DE_ScalesDir", "RS_Timer", "Label3", "Label4", "Label5", "SS_Mask", "CB_DelOld", "RS_DelOld",
          "CB_BreakOnError", "CB_MessageOnError", "CB_NotDelFileOnError", "CB_Backup", "CB_AlwaysDownload"})
        EXPECT_TRUE(find<QWidget>(fProgParam(), name)->isEnabled()) << name;
    // Button 8 and the timer follow the tick at once, with the options window still open and no
    // restart.
    EXPECT_TRUE(form1().button(8)->isVisible());
    EXPECT_TRUE(program().services().timerActive(scale::MainTimer::ServerStartStop));
}

TEST_F(Options, CtrlRFlipsTheBannerAndExplainsTheNewMode)
{
    start();
    QLabel* banner = form1().label(3);
    QTest::keyClick(&form1(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(form1().WriteMode());
    EXPECT_EQ(banner->text(), QStringLiteral("=== режим чтения/записи только в память программы ==="));
    EXPECT_TRUE(banner->styleSheet().contains(QStringLiteral("blue")));
    QTest::keyClick(&form1(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_FALSE(form1().WriteMode());
    EXPECT_TRUE(banner->styleSheet().contains(QStringLiteral("green")));

    const auto& shown = app::ProgramDialog::answeredRequests();
    // One notice for each key press, in order: the memory-only mode first, then the way back. An
    // assertion, since both entries are indexed below.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0].text.startsWith(
        QStringLiteral("В данном режиме все изменения будут производится только в\r")));
    EXPECT_TRUE(
        shown[1].text.startsWith(QStringLiteral("В данном режиме после успешного изменения данных\r")));
    EXPECT_EQ(shown[1].title, QStringLiteral("внимание"));
}

} // namespace
