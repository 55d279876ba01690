// The scale-settings window against a simulated LP 1.6(II) scale: each
// showing reads the scale, a write sends the three blocks, and the values go
// to and come back from an INI file.

#include "scale_window_fixture.h"

#include "app/dialog/program_dialog.h"
#include "app/program/program.h"
#include "app/scale_settings/settings_file_transfer.h"
#include "app/scale_settings/tf_setting.h"

#include "controls/edits/ex_spin_edit.h"
#include "controls/form_storage/form_storage.h"
#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "scalesim/settings_handlers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace vendrok::test {
namespace {

using app::ScopedDialogAnswers;
using controls::TExSpinEdit;

// Each test does its work inside the settings window's modal loop: withWindow triggers the menu
// item, and the callback runs once the window is up. Values gathers the stored controls into one
// comparable whole, so a test can set them, write, and compare after a new showing or an import.
class SettingsWindow : public ScaleWindowFixture {
protected:
    // Opens the window from the main window's menu, runs act in it and
    // closes it.
    void withWindow(std::function<void(app::TF_Setting&)> act)
    {
        // trigger() returns only after the window has closed, so a callback that never ran is
        // found here, and a question asked by the close can be checked by the test after
        // withWindow. An answer for that question has to be queued before act ends.
        bool ran = false;
        whenModal("vendrok::app::TF_Setting", [&](QWidget& window) {
            act(static_cast<app::TF_Setting&>(window));
            ran = true;
            window.close();
        });
        trigger("N34");
        ASSERT_TRUE(ran);
    }

    static TExSpinEdit* spin(QWidget& w, const char* name) { return w.findChild<TExSpinEdit*>(name); }
    static QLineEdit* line(QWidget& w, const char* name) { return w.findChild<QLineEdit*>(name); }
    static QCheckBox* check(QWidget& w, int n)
    {
        // The boxes are named from 1 while the options array counts from 0, hence the i + 1 in the
        // callers.
        return w.findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(n));
    }

    struct Values {
        int department, labelFormat, printShift, weight, barcode;
        std::array<bool, 8> options;
        QString line1, line2;
        friend bool operator==(const Values&, const Values&) = default;
    };
    static Values valuesOf(QWidget& w)
    {
        // The options start as all false here and are filled by the loop below, since each needs
        // its own lookup.
        Values v{spin(w, "ExSpinEdit1")->GetIntValue(),
                 spin(w, "ExSpinEdit2")->GetIntValue(),
                 spin(w, "ExSpinEdit4")->GetIntValue(),
                 spin(w, "ExSpinEdit5")->GetIntValue(),
                 w.findChild<QComboBox*>("ComboBox1")->currentIndex(),
                 {},
                 line(w, "Edit1")->text(),
                 line(w, "Edit2")->text()};
        for (int i = 0; i < 8; ++i)
            v.options[static_cast<std::size_t>(i)] = check(w, i + 1)->isChecked();
        return v;
    }
    static void setValues(QWidget& w, const Values& v)
    {
        spin(w, "ExSpinEdit1")->SetIntValue(v.department);
        spin(w, "ExSpinEdit2")->SetIntValue(v.labelFormat);
        spin(w, "ExSpinEdit4")->SetIntValue(v.printShift);
        spin(w, "ExSpinEdit5")->SetIntValue(v.weight);
        w.findChild<QComboBox*>("ComboBox1")->setCurrentIndex(v.barcode);
        for (int i = 0; i < 8; ++i)
            check(w, i + 1)->setChecked(v.options[static_cast<std::size_t>(i)]);
        line(w, "Edit1")->setText(v.line1);
        line(w, "Edit2")->setText(v.line2);
    }

    // The five numbers all differ from each other, as do the two lines, so a value that lands in
    // the wrong control or the wrong byte shows up in a comparison.
    const Values kChosen{
        123, 7, 4, 250, 5, {true, false, true, true, false, false, true, false}, "Магазин у дома", "Скидки"};

    TempDir files;
};

TEST_F(SettingsWindow, AWriteSendsTheThreeBlocksInOrderAndTheNextShowingReadsThemBack)
{
    startWith(scale::ScaleModel::LP16);
    withWindow([&](app::TF_Setting& w) {
        // The showing has just read the scale, so the controls match it and count as unchanged.
        EXPECT_FALSE(w.SettingsChanged());
        EXPECT_EQ(w.findChild<QLabel*>("Label9")->text(), QStringLiteral("12:00:00 15.03.2023"));
        setValues(w, kChosen);
        EXPECT_TRUE(w.SettingsChanged());
        // Drops the frames of the showing's own read, leaving only those of the write to be
        // compared below.
        sim->frames().clear();
        // The answer must be waiting before F2, because the question is asked and answered within
        // the key press.
        app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
        QTest::keyClick(&w, Qt::Key_F2);
        EXPECT_EQ(lastDialogText(), QStringLiteral("Записать настройки в весы ?"));
        // Advertising lines, date, time, then the user settings.
        EXPECT_EQ(opcodesReceived(), (std::vector<int>{0x94, 0x99, 0x9A, 0x8A}));
        // A write that succeeded clears the changed state, so closing the window afterwards needs
        // no answer.
        EXPECT_FALSE(w.SettingsChanged());
        EXPECT_EQ(w.findChild<QLabel*>("Label23")->styleSheet(), QStringLiteral("color: blue"));
    });
    // This showing reads the scale again, so the values compared are the ones the scale kept.
    withWindow([&](app::TF_Setting& w) { EXPECT_EQ(valuesOf(w), kChosen); });
}

// The blocks after a failed one are still sent, but the status line does not
// end on their success: it shows the failure, and the window stays changed,
// so that its close offers the write again.
TEST_F(SettingsWindow, AWriteWhoseFirstBlockFailedSaysSoAndStaysChanged)
{
    // A silent scale costs a whole time-out for each try, so 200 ms is used here in place of the
    // default 1000.
    startWith(scale::ScaleModel::LP16, 200);
    withWindow([&](app::TF_Setting& w) {
        setValues(w, kChosen);
        sim->frames().clear();
        // The advertising lines go unanswered; the date, the time and the
        // user settings are answered.
        sim->setFaults({.kind = scalesim::Faults::Kind::Silent, .replyCount = 1});
        app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
        QTest::keyClick(&w, Qt::Key_F2);
        // The user settings are the last block, so their arrival shows that the sequence went on
        // past the failure.
        EXPECT_EQ(framesWithOpcode(0x8A), 1u);
        EXPECT_EQ(w.findChild<QLabel*>("Label23")->text(), QStringLiteral("Ошибка! Весы не отвечают."));
        EXPECT_EQ(w.findChild<QLabel*>("Label23")->styleSheet(), QStringLiteral("color: red"));
        EXPECT_TRUE(w.SettingsChanged());
        // Cleared so that the check after withWindow sees only what the close sends. The "no"
        // queued next is for the question the close asks, as the window is still changed.
        sim->frames().clear();
        app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kNo);
    });
    // Checked out here because the question comes from window.close(), which withWindow calls
    // after this callback has returned.
    EXPECT_EQ(lastDialogText(), QStringLiteral("Записать настройки в весы ?"));
    EXPECT_TRUE(sim->frames().received().empty());
}

TEST_F(SettingsWindow, AFailedUserSettingsReadStopsBeforeTheAdLinesAndKeepsTheControls)
{
    startWith(scale::ScaleModel::LP16, 200);
    withWindow([&](app::TF_Setting& w) {
        setValues(w, kChosen);
        sim->frames().clear();
        // The silence lasts until setFaults({}) below, so no step of the read gets an answer.
        sim->setFaults({.kind = scalesim::Faults::Kind::Silent});
        app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
        QTest::keyClick(&w, Qt::Key_F5);
        EXPECT_EQ(lastDialogText(), QStringLiteral("Считать настройки из весов ?"));
        // The advertising lines are asked for with 0x98, and that request must not follow once the
        // user settings have failed.
        EXPECT_EQ(framesWithOpcode(0x98), 0u);
        // Shows that F5 did reach the scale; without it the zero count above would also pass if no
        // read had started.
        EXPECT_FALSE(sim->frames().received().empty());
        // The controls still hold the operator's values, so a failed read costs no unsaved input.
        EXPECT_EQ(valuesOf(w), kChosen);
        EXPECT_TRUE(w.SettingsChanged());
        EXPECT_EQ(w.findChild<QLabel*>("Label23")->styleSheet(), QStringLiteral("color: red"));
        // The scale answers again from here, so the empty frame list after the close comes from
        // the "no" and not from the fault.
        sim->setFaults({});
        // Closing with the change asks to write; "Нет" writes nothing.
        sim->frames().clear();
        app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kNo);
    });
    EXPECT_EQ(lastDialogText(), QStringLiteral("Записать настройки в весы ?"));
    EXPECT_TRUE(sim->frames().received().empty());
}

// The line holds 28 characters. After 26 letters the first blank makes 27 and stays; the second
// makes 28, and both blanks are dropped, leaving 26. Typing "bc" then reaches 28 again, but the
// line ends in a letter, so nothing is removed.
TEST_F(SettingsWindow, ReachingTheFullLengthDropsTheAdLinesTrailingBlanks)
{
    startWith(scale::ScaleModel::LP16);
    withWindow([&](app::TF_Setting& w) {
        QLineEdit* edit = line(w, "Edit1");
        edit->setText(QString(26, QChar('a')));
        edit->setFocus();
        // Puts the cursor behind the last letter without selecting, so the keys typed next append.
        edit->end(false);
        QTest::keyClick(edit, Qt::Key_Space);
        EXPECT_EQ(edit->text(), QString(26, QChar('a')) + QChar(' '));
        QTest::keyClick(edit, Qt::Key_Space);
        EXPECT_EQ(edit->text(), QString(26, QChar('a')));
        QTest::keyClicks(edit, QStringLiteral("bc"));
        EXPECT_EQ(edit->text(), QString(26, QChar('a')) + QStringLiteral("bc"));
        setValues(w, valuesOf(w)); // leave nothing to ask about
        app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kNo);
    });
}

// Every barcode format shows whole in the closed combo: the field left of
// the arrow holds the longest one.
TEST_F(SettingsWindow, TheBarcodeComboHoldsItsLongestFormat)
{
    startWith(scale::ScaleModel::LP16);
    withWindow([&](app::TF_Setting& w) {
        auto* combo = w.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
        ASSERT_NE(combo, nullptr);
        // The style is asked for the text field's rectangle, because the combo's own width also
        // includes the frame and the arrow. initFrom copies only what every widget has, such as
        // size, font and state, so editable is set by hand.
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        // The widths are measured in the combo's own font, the one it draws its items with.
        int longest = 0;
        for (int i = 0; i < combo->count(); ++i)
            longest = std::max(longest, combo->fontMetrics().horizontalAdvance(combo->itemText(i)));
        EXPECT_GE(field.width(), longest) << combo->itemText(combo->count() - 1).toStdString();
        setValues(w, valuesOf(w));
        app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kNo);
    });
}

TEST_F(SettingsWindow, TheClockButtonSaysThereIsNoSystemClockPage)
{
    startWith(scale::ScaleModel::LP16);
    withWindow([&](app::TF_Setting& w) {
        // Only a part of the message is compared, so the rest of its wording may change freely.
        QTest::mouseClick(w.findChild<QPushButton*>("Button6"), Qt::LeftButton);
        EXPECT_TRUE(lastDialogText().contains(QStringLiteral("нет страницы настройки даты и времени")));
    });
}

// The export keeps the stored controls; importing it brings them back and
// marks the window changed, so the write that follows sends them.
TEST_F(SettingsWindow, ExportThenImportGivesTheSameValuesAndTheWriteSendsThem)
{
    startWith(scale::ScaleModel::LP16);
    // A name with Cyrillic letters and a blank also checks that the path survives the conversions
    // between QString and std::string.
    const QString file = QString::fromStdString((files / "настройки весов.ini").string());
    withWindow([&](app::TF_Setting& w) {
        setValues(w, kChosen);
        // The file is set before the click, as with the dialog answers, and is used by the export
        // that the click runs.
        app::SettingsFileTransfer::setNextFile(file);
        QTest::mouseClick(w.findChild<QPushButton*>("Button4"), Qt::LeftButton);

        // The file is stored in Windows-1251 and converted for the comparison. If it could not be
        // read, the text is empty and the comparison fails.
        const std::string text = platform::fromCp1251(platform::readFile(file.toStdString()).value_or(""));
        // The whole file is compared, so the key names, their order, the spelling of True and
        // False and the CRLF line ends are all fixed by this test.
        std::string expected =
            "[TF_Setting]\r\nFormVersion=0\r\nExSpinEdit1_Value=123\r\nExSpinEdit2_Value=7\r\n"
            "ExSpinEdit4_Value=4\r\nExSpinEdit5_Value=250\r\nComboBox1_ItemIndex=5\r\n";
        for (int i = 0; i < 8; ++i)
            expected += "CheckBox" + std::to_string(i + 1) +
                        "_Checked=" + (kChosen.options[static_cast<std::size_t>(i)] ? "True" : "False") +
                        "\r\n";
        expected += "Edit1_Text=Магазин у дома\r\nEdit2_Text=Скидки\r\n";
        EXPECT_EQ(text, expected);

        // Every number, the barcode and both lines now differ from kChosen, so the import has to
        // bring them back for the comparison below to hold.
        setValues(w, {1, 1, 1, 1, 0, {}, "", ""});
        // A path other than the imported file's, so the later check shows that a successful import
        // makes its own file the current one.
        w.FormStorage1().SetIniFileName(QStringLiteral("/nonexistent/kept.ini"));
        app::SettingsFileTransfer::setNextFile(file);
        QTest::mouseClick(w.findChild<QPushButton*>("Button5"), Qt::LeftButton);
        EXPECT_EQ(valuesOf(w), kChosen);
        // Importing fills only the controls; the scale still has its old values, so the window
        // must count as changed.
        EXPECT_TRUE(w.SettingsChanged());
        EXPECT_EQ(w.FormStorage1().GetIniFileName(), file);

        // Only the write's own frames are to be counted, not those of the read at the showing.
        sim->frames().clear();
        app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
        QTest::keyClick(&w, Qt::Key_F2);
        EXPECT_EQ(framesWithOpcode(0x8A), 1u);
    });
    // Option n is bit n - 1 of its byte: options 1, 3, 4 and 7 give 1 + 4 + 8 + 64 = 77, which is
    // 0x4D. The weight goes low byte first, so 250 g is 250 followed by 0.
    sim->withState([](auto&, scalesim::ScaleMemory& memory) {
        // Department 123 as three digits, units first, label 7, barcode 5, shift 4, options
        // 1, 3, 4 and 7, 250 g.
        EXPECT_EQ(scalesim::settingsBlock(memory, scalesim::sim_settings::kUser),
                  std::string({3, 2, 1, 7, 5, 4, 0x4D, static_cast<char>(250), 0}));
    });
}

// Each number typed at or past its limit and written with F2 at once, the
// focus still in its field: the scale gets what the field shows once
// settled (department 123 as three digits, units first, label format,
// barcode 5, print shift, options 1, 3, 4 and 7, the weight as two bytes).
TEST_F(SettingsWindow, ANumberTypedPastItsLimitIsWrittenAsTheFieldShowsItOnceSettled)
{
    // A case is the field, the keys typed into it, the text it must show afterwards and the whole
    // user block the scale must then hold. Comparing the whole block also catches a change to a
    // neighbouring value.
    struct Case {
        const char* field;
        const char* typed;
        const char* shown;
        std::string block;
    };
    // Bytes not touched by a case keep their kChosen values. 15000 is 0x3A98, sent as 0x98 and
    // then 0x3A, and 99999 is held to the same limit. The casts are there because 250 and 0x98 do
    // not fit a signed char, and braces do not allow a narrowing constant.
    const Case cases[] = {
        {"ExSpinEdit1", "999", "999", {9, 9, 9, 7, 5, 4, 0x4D, static_cast<char>(250), 0}},
        {"ExSpinEdit1", "-5", "0", {0, 0, 0, 7, 5, 4, 0x4D, static_cast<char>(250), 0}},
        {"ExSpinEdit2", "58", "58", {3, 2, 1, 58, 5, 4, 0x4D, static_cast<char>(250), 0}},
        {"ExSpinEdit2", "99", "58", {3, 2, 1, 58, 5, 4, 0x4D, static_cast<char>(250), 0}},
        {"ExSpinEdit2", "0", "1", {3, 2, 1, 1, 5, 4, 0x4D, static_cast<char>(250), 0}},
        {"ExSpinEdit4", "0", "1", {3, 2, 1, 7, 5, 1, 0x4D, static_cast<char>(250), 0}},
        {"ExSpinEdit5", "15000", "15000", {3, 2, 1, 7, 5, 4, 0x4D, static_cast<char>(0x98), 0x3A}},
        {"ExSpinEdit5", "99999", "15000", {3, 2, 1, 7, 5, 4, 0x4D, static_cast<char>(0x98), 0x3A}},
        {"ExSpinEdit5", "0", "1", {3, 2, 1, 7, 5, 4, 0x4D, 1, 0}},
    };
    startWith(scale::ScaleModel::LP16);
    // All cases share one program and one scale, so each puts kChosen back before it types;
    // otherwise the limit reached in one case would show in the next one's block.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        withWindow([&](app::TF_Setting& w) {
            setValues(w, kChosen);
            TExSpinEdit* field = spin(w, c.field);
            field->setFocus();
            // With the old number selected, the typed keys replace it instead of being added to
            // its digits.
            field->selectAll();
            QTest::keyClicks(field, QString::fromLatin1(c.typed));
            app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
            // The key goes to the field itself, so the focus does not move first and the write has
            // to settle the typed number on its own.
            QTest::keyClick(field, Qt::Key_F2);
            EXPECT_EQ(lastDialogText(), QStringLiteral("Записать настройки в весы ?"));
            EXPECT_EQ(field->text(), QString::fromLatin1(c.shown));
            // Settling must not depend on the focus leaving the field, so it is still there after
            // the write.
            EXPECT_TRUE(field->hasFocus());
        });
        // Read after the window has closed, so the block is the state the scale is left with.
        sim->withState([&](auto&, scalesim::ScaleMemory& memory) {
            EXPECT_EQ(scalesim::settingsBlock(memory, scalesim::sim_settings::kUser), c.block);
        });
    }
}

// A file that cannot be written is reported, and the window goes on.
TEST_F(SettingsWindow, AnExportThatCannotBeWrittenSaysSo)
{
    startWith(scale::ScaleModel::LP16);
    withWindow([&](app::TF_Setting& w) {
        const std::size_t asked = dialogCount();
        // The folder "missing" is never created, so the file cannot be opened for writing there.
        app::SettingsFileTransfer::setNextFile(
            QString::fromStdString((files / "missing" / "настройки.ini").string()));
        QTest::mouseClick(w.findChild<QPushButton*>("Button4"), Qt::LeftButton);
        ASSERT_EQ(dialogCount(), asked + 1);
        EXPECT_EQ(app::ProgramDialog::answeredRequests().back().title, QStringLiteral("Ошибка!"));
        // The reason is only required to be present, as its exact wording is not fixed here.
        EXPECT_FALSE(lastDialogText().isEmpty());
        // The export must not create the folder to make the write succeed.
        EXPECT_FALSE(std::filesystem::exists(files / "missing"));
    });
}

// One file that the import must refuse; reason is a piece of text the dialog has to contain,
// enough to tell one refusal from another.
struct BrokenImport {
    const char* name;
    std::string text; // empty: no file at all
    const char* reason;
};

// googletest finds this by argument lookup and prints the case's name when a test fails, instead
// of the raw bytes of the struct.
void PrintTo(const BrokenImport& c, std::ostream* os)
{
    *os << c.name;
}

// Takes over withWindow, kChosen and the temporary folder, and runs the test below once for each
// broken file.
class SettingsImportRefused : public SettingsWindow, public testing::WithParamInterface<BrokenImport> {};

// Nothing of a refused file is applied, the window stays as it was, and the
// operator reads why.
TEST_P(SettingsImportRefused, ChangesNothingAndSaysWhy)
{
    const BrokenImport& c = GetParam();
    startWith(scale::ScaleModel::LP16);
    const auto path = files / "import.ini";
    // The NoFile case has no text and leaves the path without a file, so the import meets a read
    // failure and not a parse failure.
    if (!c.text.empty()) {
        ASSERT_TRUE(platform::writeFileAtomically(path.string(), platform::toCp1251(c.text)));
    }
    withWindow([&](app::TF_Setting& w) {
        setValues(w, kChosen);
        app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
        // The write makes the window unchanged, so the SettingsChanged check after the import can
        // tell whether the import touched that state.
        QTest::keyClick(&w, Qt::Key_F2); // written, so unchanged
        // The name in use before the attempt must remain, since a refused file does not become the
        // current one.
        const QString before = w.FormStorage1().GetIniFileName();
        const std::size_t asked = dialogCount();
        app::SettingsFileTransfer::setNextFile(QString::fromStdString(path.string()));
        QTest::mouseClick(w.findChild<QPushButton*>("Button5"), Qt::LeftButton);
        EXPECT_EQ(valuesOf(w), kChosen);
        EXPECT_FALSE(w.SettingsChanged());
        EXPECT_EQ(w.FormStorage1().GetIniFileName(), before);
        // One dialog and no more: the refusal is told once, without a further question.
        ASSERT_EQ(dialogCount(), asked + 1);
        EXPECT_EQ(app::ProgramDialog::answeredRequests().back().title, QStringLiteral("Файл не загружен"));
        EXPECT_TRUE(lastDialogText().contains(QString::fromUtf8(c.reason))) << lastDialogText().toStdString();
    });
}

// Builds a complete settings file and swaps the first match of one piece, so each case is broken
// in a single place. An empty "with" removes the piece, as for Edit2_Text. The piece must occur in
// the text, or std::string::replace throws. Its numbers and lines differ from kChosen, so a partly
// applied import would show in the comparison.
std::string settingsFile(const std::string& replace, const std::string& with)
{
    std::string text = "[TF_Setting]\nFormVersion=0\nExSpinEdit1_Value=5\nExSpinEdit2_Value=3\n"
                       "ExSpinEdit4_Value=2\nExSpinEdit5_Value=100\nComboBox1_ItemIndex=2\n"
                       "CheckBox1_Checked=True\nCheckBox2_Checked=False\nCheckBox3_Checked=False\n"
                       "CheckBox4_Checked=False\nCheckBox5_Checked=False\nCheckBox6_Checked=False\n"
                       "CheckBox7_Checked=False\nCheckBox8_Checked=False\nEdit1_Text=один\nEdit2_Text=два\n";
    if (!replace.empty())
        text.replace(text.find(replace), replace.size(), with);
    return text;
}

// Limits are missed by one where there is a limit: department 1000 against 999, barcode 9 against
// 8, a line of 29 characters against 28, version -1 against 0. The other cases have no readable
// file, the wrong section, a missing key or a value of the wrong kind. The names become part of
// the test names, so googletest needs them unique and without blanks.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsImportRefused,
    testing::Values(
        BrokenImport{"NoFile", "", "Не удалось прочитать файл"},
        BrokenImport{"HotKeysFile", "[TF_KeysPLU]\nFormVersion=0\nN01_Value=5\n", "нет раздела [TF_Setting]"},
        BrokenImport{"NotIni", "\x01\x02 garbage", "нет раздела [TF_Setting]"},
        BrokenImport{"MissingKey", settingsFile("Edit2_Text=два\n", ""), "нет значения Edit2_Text"},
        BrokenImport{"DepartmentTooHigh", settingsFile("ExSpinEdit1_Value=5", "ExSpinEdit1_Value=1000"),
                     "от 0 до 999"},
        BrokenImport{"WeightNotANumber", settingsFile("ExSpinEdit5_Value=100", "ExSpinEdit5_Value=много"),
                     "ExSpinEdit5_Value=много"},
        BrokenImport{"NoSuchBarcode", settingsFile("ComboBox1_ItemIndex=2", "ComboBox1_ItemIndex=9"),
                     "от -1 до 8"},
        BrokenImport{"CheckNotBoolean", settingsFile("CheckBox1_Checked=True", "CheckBox1_Checked=Да"),
                     "True или False"},
        BrokenImport{"LineTooLong", settingsFile("Edit1_Text=один", "Edit1_Text=" + std::string(29, 'x')),
                     "не более 28 символов"},
        BrokenImport{"OlderVersion", settingsFile("FormVersion=0", "FormVersion=-1"), "старой версией"}),
    [](const testing::TestParamInfo<BrokenImport>& info) { return std::string(info.param.name); });

} // namespace
} // namespace vendrok::test
