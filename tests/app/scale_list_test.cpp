#include "app_fixture.h"

#include "app/connection/tf_param.h"
#include "app/main_window/file_dialogs.h"
#include "app/main_window/tform1.h"

#include "controls/edits/ex_spin_edit.h"
#include "controls/form_storage/form_storage.h"
#include "scale/context/scale_context.h"

#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

using namespace vendrok;
using app::ScopedDialogAnswers;
using test::AppFixture;

class ScaleList : public AppFixture {
protected:
    QStringList entries()
    {
        QStringList names;
        for (int i = 0; i < form1().ComboBox1()->count(); ++i)
            names << form1().ComboBox1()->itemText(i);
        return names;
    }
    QString selected() { return form1().ComboBox1()->currentText(); }

    // Alt+C, answering the name question with the text (nothing: cancel).
    void newScale(const std::optional<QString>& answer)
    {
        whenModal("QInputDialog", [answer](QWidget& window) {
            auto& input = static_cast<QInputDialog&>(window);
            if (!answer) {
                input.reject();
                return;
            }
            input.setTextValue(*answer);
            input.accept();
        });
        activate(form1());
        QTest::keyClick(&form1(), Qt::Key_C, Qt::AltModifier);
    }

    // Opens the connection window from the list (Enter) and acts in it.
    void inConnectionWindow(std::function<void(app::TF_Param&)> act)
    {
        whenModal("vendrok::app::TF_Param",
                  [act](QWidget& window) { act(static_cast<app::TF_Param&>(window)); });
        activate(form1());
        form1().ComboBox1()->setFocus();
        QTest::keyClick(form1().ComboBox1(), Qt::Key_Return);
    }
};

TEST_F(ScaleList, CreateRenameSelectDelete)
{
    start();
    newScale(QStringLiteral("Касса"));
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("Весы №1"), QStringLiteral("Касса")}));
    EXPECT_EQ(selected(), QStringLiteral("Касса"));
    // A new scale starts with the parameters of the one selected before.
    EXPECT_EQ(fileBytes("CAS_NAME_Касса.ini"), test::fixtureBytes("first-scale.ini"));

    // Renaming in the connection window, with a new address and port.
    app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
    inConnectionWindow([this](app::TF_Param& window) {
        auto* name = find<QLineEdit>(window, "Edit2");
        EXPECT_EQ(name->text(), QStringLiteral("Касса"));
        name->setText(QStringLiteral("Склад"));
        find<QLineEdit>(window, "CAS_IP_or_COM")->setText(QStringLiteral("192.168.1.10"));
        find<controls::TExSpinEdit>(window, "CAS_Port")->SetIntValue(5001);
        QTest::keyClick(&window, Qt::Key_F2);
    });
    EXPECT_FALSE(fParam().isVisible());
    EXPECT_FALSE(exists("CAS_NAME_Касса.ini"));
    EXPECT_EQ(fileBytes("CAS_NAME_Склад.ini"), test::fixtureBytes("renamed-scale.ini"));
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("Весы №1"), QStringLiteral("Склад")}));
    EXPECT_EQ(selected(), QStringLiteral("Склад"));
    EXPECT_EQ(form1().label(2)->text(),
              QStringLiteral(
                  "протокол v.1.6; IP адрес 192.168.1.10; порт 5001; № весов 1; таймаут 1000; повторов 5;"));
    EXPECT_EQ(app::ProgramDialog::answeredRequests().at(0).text,
              QStringLiteral("Записать настройки для \r\"Склад\" ?"));

    // Choosing the other entry loads its parameters.
    form1().ComboBox1()->setFocus();
    QTest::keyClick(form1().ComboBox1(), Qt::Key_Up);
    EXPECT_EQ(selected(), QStringLiteral("Весы №1"));
    EXPECT_EQ(fParam().params().CAS_IP_or_COM, "");
    EXPECT_EQ(form1().label(2)->text(),
              QStringLiteral("протокол v.1.6; IP адрес ; порт 1; № весов 1; таймаут 1000; повторов 5;"));

    // Deleting the last entry selects the one before it.
    form1().ComboBox1()->setCurrentIndex(1);
    app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
    QTest::keyClick(form1().ComboBox1(), Qt::Key_Delete);
    EXPECT_FALSE(exists("CAS_NAME_Склад.ini"));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("Весы №1")});
    EXPECT_EQ(selected(), QStringLiteral("Весы №1"));

    // Deleting the only entry makes the first scale again.
    app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
    QTest::keyClick(form1().ComboBox1(), Qt::Key_Delete);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("Весы №1")});
    EXPECT_TRUE(exists("CAS_NAME_Весы №1.ini"));

    // A "Нет" keeps the entry.
    app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kNo);
    QTest::keyClick(form1().ComboBox1(), Qt::Key_Delete);
    EXPECT_TRUE(exists("CAS_NAME_Весы №1.ini"));
}

TEST_F(ScaleList, NewNamesAreCleanedOrRefused)
{
    start();
    struct Case {
        QString typed;
        QString entry;   // empty: nothing added
        QString message; // the refusal shown, if any
    };
    const std::vector<Case> cases = {
        {QStringLiteral("a.b"), {}, QStringLiteral("Недопустимые символы в названии файла!")},
        {QStringLiteral("COM:1"), {}, QStringLiteral("Недопустимые символы в названии файла!")},
        {QStringLiteral("Весы\t2"), QStringLiteral("Весы 2"), {}},
        {QStringLiteral("Весы;3"), QStringLiteral("Весы 3"), {}},
        {QStringLiteral("  Весы 4;"), QStringLiteral("Весы 4"), {}},
        {QStringLiteral("весы №1"), {}, QStringLiteral("Такое название уже существует!")},
        {QStringLiteral("   "), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const int before = form1().ComboBox1()->count();
        app::ProgramDialog::clearNextAnswers();
        app::ProgramDialog::setDefaultAnswer(ScopedDialogAnswers::kEscape);
        newScale(c.typed);
        if (c.entry.isEmpty()) {
            EXPECT_EQ(form1().ComboBox1()->count(), before);
        } else {
            EXPECT_EQ(selected(), c.entry);
            EXPECT_TRUE(exists(("CAS_NAME_" + c.entry + ".ini").toStdString()));
        }
        const auto& shown = app::ProgramDialog::answeredRequests();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(shown.empty());
        } else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, c.message);
            EXPECT_EQ(shown[0].title, QStringLiteral("Внимание"));
        }
    }
}

TEST_F(ScaleList, AScaleSavedAsCl3000IsOneAfterARestart)
{
    start();
    app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
    inConnectionWindow([this](app::TF_Param& window) {
        QTest::mouseClick(find<QWidget>(window, "CAS_CL3000"), Qt::LeftButton, {}, QPoint(6, 8));
        QTest::mouseClick(find<QWidget>(window, "CAS_COM"), Qt::LeftButton, {}, QPoint(6, 8));
        find<QLineEdit>(window, "CAS_IP_or_COM")
            ->setText(QStringLiteral("/dev/serial/by-id/usb-CAS_scale-if00"));
        QTest::keyClick(&window, Qt::Key_F2);
    });
    restart();
    const scale::ConnectionParams params = fParam().params();
    EXPECT_EQ(params.Model, scale::ScaleModel::CL3000);
    EXPECT_EQ(params.Link, scale::LinkKind::Serial);
    // A serial device path longer than an address is kept whole.
    EXPECT_EQ(params.CAS_IP_or_COM, "/dev/serial/by-id/usb-CAS_scale-if00");
}

// A scale file that switches every model off gives an LP 1.6(II) scale, one
// that switches both links off a TCP link, whatever the scale chosen before
// had.
TEST_F(ScaleList, AFileWithNoModelAndNoLinkOnGivesLp16OverTcp)
{
    writeIni("CAS_NAME_Весы.ini",
             "[TF_Param]\nFormVersion=0\nCAS_IP_or_COM_Text=COM1\nCAS_CL3000_Checked=True\n"
             "CAS_COM_Checked=True\nCAS_Ethernet_Checked=False\n");
    writeIni("CAS_NAME_Пустые.ini",
             "[TF_Param]\nFormVersion=0\nCAS_IP_or_COM_Text=10.0.0.3\nCAS_Port_Value=5001\n"
             "CAS_V15_Checked=False\nCAS_V16_Checked=False\nCAS_CL5000_Checked=False\n"
             "CAS_CL5000J_Checked=False\nCAS_CL5000JR_Checked=False\nCAS_CL3000_Checked=False\n"
             "CAS_COM_Checked=False\nCAS_Ethernet_Checked=False\n");
    writeIni("FormINI/Vendrok.INI", "[TForm1]\nFormVersion=0\nComboBox1_ItemIndex=0\n");
    start();
    ASSERT_EQ(selected(), QStringLiteral("Весы"));
    ASSERT_EQ(fParam().params().Model, scale::ScaleModel::CL3000);
    ASSERT_EQ(fParam().params().Link, scale::LinkKind::Serial);

    form1().ComboBox1()->setFocus();
    QTest::keyClick(form1().ComboBox1(), Qt::Key_Down);
    ASSERT_EQ(selected(), QStringLiteral("Пустые"));
    const scale::ConnectionParams params = fParam().params();
    EXPECT_EQ(params.Model, scale::ScaleModel::LP16);
    EXPECT_EQ(params.Link, scale::LinkKind::Tcp);
    EXPECT_EQ(
        form1().label(2)->text(),
        QStringLiteral("протокол v.1.6; IP адрес 10.0.0.3; порт 5001; № весов 1; таймаут 1000; повторов 5;"));
}

// Parameters taken from a data file stand in an entry of their own at the
// top of the list, chosen without loading any scale's file; a second file
// does not add it again, and the next rebuild of the list drops it.
TEST_F(ScaleList, ParametersFromADataFileGetTheirOwnEntryAtTheTop)
{
    writeIni("CAS_NAME_Касса.ini", "[TF_Param]\nCAS_IP_or_COM_Text=10.0.0.1\n");
    writeIni("CAS_NAME_Склад.ini", "[TF_Param]\nCAS_IP_or_COM_Text=10.0.0.2\n");
    writeIni("FormINI/Vendrok.INI", "[TForm1]\nFormVersion=0\nComboBox1_ItemIndex=1\n");
    writeIni("params.txt", "3; CAS_IP_or_COM; 10.0.0.5;\n3; CAS_V16; 1;\n3; CAS_Ethernet; 1;\n");
    start();
    activate(form1());
    ASSERT_EQ(selected(), QStringLiteral("Склад"));
    const QString dataFile = QString::fromStdString((home.path() / "params.txt").string());
    for (int load = 0; load < 2; ++load) {
        app::FileDialogs::setNextAnswer(dataFile);
        QTest::keyClick(&form1(), Qt::Key_O, Qt::ControlModifier);
    }
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("Параметры связи из файла"), QStringLiteral("Касса"),
                                      QStringLiteral("Склад")}));
    EXPECT_EQ(selected(), QStringLiteral("Параметры связи из файла"));
    EXPECT_EQ(fParam().params().CAS_IP_or_COM, " 10.0.0.5");
    EXPECT_EQ(form1().label(2)->text(), fParam().GetDescCas());

    form1().LoadScaleList();
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("Касса"), QStringLiteral("Склад")}));
}

// Each entry stands for one settings file, which choosing it reads and
// deleting it removes. A file that a blank at an end of its name or another
// letter case would tie to another scale's file is left out, and so is one
// whose name is no text; a folder is no settings file; the prefix counts in
// any letter case.
TEST_F(ScaleList, EveryEntryHasItsOwnSettingsFile)
{
    struct File {
        std::string name;
        std::string address; // empty: a folder
    };
    const std::vector<File> files = {
        {" CAS_NAME_Касса.ini", "10.0.0.1"},
        {"CAS_NAME_Склад.ini", "10.0.0.2"},
        {"CAS_NAME_СКЛАД.ini", "10.0.0.3"},
        {"CAS_NAME_Склад.INI", "10.0.0.4"},
        {"CAS_NAME_Цех .ini", "10.0.0.5"},
        {"cas_name_низ.ini", "10.0.0.6"},
        {"OLD_CAS_NAME_Старые.ini", "10.0.0.7"},
        {"CAS_NAME_Лоток.INI", "10.0.0.8"},
        {"CAS_NAME_Папка.ini", ""},
        {"CAS_NAME_Цех.INI", "10.0.0.10"},
        {"CAS_NAME_ЦЕХ.ini", "10.0.0.11"},
        {"CAS_NAME_\xD0\xD0\xD1\x8B.ini", "10.0.0.9"}, // no UTF-8 text
    };
    for (const File& f : files) {
        if (f.address.empty())
            std::filesystem::create_directory(home / f.name);
        else
            writeIni(f.name, "[TF_Param]\nCAS_IP_or_COM_Text=" + f.address + "\n");
    }
    start();
    // Namesakes in another letter case sort alike: compared as a set.
    const std::vector<std::pair<QString, std::string>> expected = {
        {QStringLiteral("Лоток"), "10.0.0.8"}, {QStringLiteral("низ"), "10.0.0.6"},
        {QStringLiteral("Склад"), "10.0.0.2"}, {QStringLiteral("СКЛАД"), "10.0.0.3"},
        {QStringLiteral("Цех"), "10.0.0.10"},  {QStringLiteral("ЦЕХ"), "10.0.0.11"},
    };
    QStringList wanted;
    for (const auto& e : expected)
        wanted << e.first;
    QStringList shown = entries();
    shown.sort();
    wanted.sort();
    ASSERT_EQ(shown, wanted);
    for (const auto& [entry, address] : expected) {
        SCOPED_TRACE(entry.toStdString());
        form1().ComboBox1()->setCurrentIndex(
            form1().ComboBox1()->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive));
        ASSERT_EQ(selected(), entry);
        form1().ComboBox1Change();
        EXPECT_EQ(fParam().params().CAS_IP_or_COM, address);
    }

    // Deleting "СКЛАД" removes its own file, not its namesake's.
    form1().selectScaleNamed(QStringLiteral("СКЛАД"));
    app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
    form1().deleteSelectedScale();
    EXPECT_FALSE(exists("CAS_NAME_СКЛАД.ini"));
    EXPECT_TRUE(exists("CAS_NAME_Склад.ini"));
    EXPECT_TRUE(exists("CAS_NAME_Склад.INI"));
}

// A new name and a renamed one are saved as the list will show them: a
// control character or a wide blank at an end goes, and an existing name in
// another letter case selects that scale, not a namesake.
TEST_F(ScaleList, SavedNamesAreTheNamesTheListShows)
{
    writeIni("CAS_NAME_Склад.ini", "[TF_Param]\nCAS_IP_or_COM_Text=10.0.0.2\n");
    writeIni("CAS_NAME_СКЛАД.ini", "[TF_Param]\nCAS_IP_or_COM_Text=10.0.0.3\n");
    start();
    newScale(QStringLiteral("Касса\u2003;"));
    EXPECT_EQ(selected(), QStringLiteral("Касса"));
    EXPECT_TRUE(exists("CAS_NAME_Касса.ini"));

    app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
    inConnectionWindow([this](app::TF_Param& window) {
        find<QLineEdit>(window, "Edit2")->setText(QStringLiteral("Весы 2\x01"));
        QTest::keyClick(&window, Qt::Key_F2);
    });
    EXPECT_FALSE(exists("CAS_NAME_Касса.ini"));
    EXPECT_TRUE(exists("CAS_NAME_Весы 2.ini"));
    EXPECT_EQ(selected(), QStringLiteral("Весы 2"));

    form1().selectScaleNamed(QStringLiteral("СКЛАД"));
    EXPECT_EQ(selected(), QStringLiteral("СКЛАД"));
    form1().selectScaleNamed(QStringLiteral("Склад"));
    EXPECT_EQ(selected(), QStringLiteral("Склад"));
}

// A lower-case scale file, as a job folder may bring, is a scale of the
// list: renaming a scale to its name overwrites it and the scale stays listed.
TEST_F(ScaleList, ALowerCaseScaleFileIsListed)
{
    writeIni("cas_name_склад.ini", "[TF_Param]\nCAS_IP_or_COM_Text=10.0.0.6\n");
    writeIni("CAS_NAME_Касса.ini", "[TF_Param]\nCAS_IP_or_COM_Text=10.0.0.1\n");
    writeIni("FormINI/Vendrok.INI", "[TForm1]\nFormVersion=0\nComboBox1_ItemIndex=0\n");
    start();
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("Касса"), QStringLiteral("склад")}));
    app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
    inConnectionWindow([this](app::TF_Param& window) {
        find<QLineEdit>(window, "Edit2")->setText(QStringLiteral("склад"));
        QTest::keyClick(&window, Qt::Key_F2);
    });
    EXPECT_FALSE(exists("CAS_NAME_Касса.ini"));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("склад")});
    EXPECT_EQ(selected(), QStringLiteral("склад"));
    EXPECT_EQ(fileBytes("cas_name_склад.ini").find("10.0.0.6"), std::string::npos);
    EXPECT_NE(fileBytes("cas_name_склад.ini").find("10.0.0.1"), std::string::npos);
}

// A name longer than a file name may be is refused by the file system: the
// error is shown, and neither a new scale nor a rename loses or adds a file.
TEST_F(ScaleList, ANameTooLongForAFileChangesNothing)
{
    writeIni("CAS_NAME_Касса.ini", "[TF_Param]\nCAS_IP_or_COM_Text=10.0.0.1\n");
    start();
    const QString tooLong = QString(130, QChar(0x0416)); // 260 bytes in UTF-8
    newScale(tooLong);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("Касса")});
    ASSERT_EQ(app::ProgramDialog::answeredRequests().size(), 1u);
    EXPECT_EQ(app::ProgramDialog::answeredRequests()[0].title, QStringLiteral("Внимание"));

    app::ProgramDialog::clearNextAnswers();
    app::ProgramDialog::setDefaultAnswer(ScopedDialogAnswers::kEscape);
    app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
    inConnectionWindow([&](app::TF_Param& window) {
        find<QLineEdit>(window, "Edit2")->setText(tooLong);
        QTest::keyClick(&window, Qt::Key_F2);
        window.close();
    });
    EXPECT_NE(fileBytes("CAS_NAME_Касса.ini").find("10.0.0.1"), std::string::npos);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("Касса")});
    EXPECT_EQ(fParam().FormStorage1().GetIniFileName().toStdString(), (home / "CAS_NAME_Касса.ini").string());
}

} // namespace
