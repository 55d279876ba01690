/*
 * Starts the program on a temporary home folder and checks what it reads from its ini files and
 * what it writes back. Each test prepares files first, since start() is when they are read, and
 * then looks at the main window, the connection window and the program's options. The last test
 * closes the program and starts it again on the same folder.
 */
#include "app_fixture.h"

#include "app/connection/tf_param.h"
#include "app/main_window/info_view.h"
#include "app/main_window/tform1.h"
#include "app/options/tf_prog_param.h"
#include "app/services/window_services.h"

#include "scale/context/scale_context.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

namespace {

using namespace vendrok;
using test::AppFixture;

class StartUp : public AppFixture {};

TEST_F(StartUp, AFreshFolderGetsTheFirstScaleWithExplicitDefaults)
{
    // A log left from an earlier run has to be gone after the start.
    writeIni("CAS_Log.html", "a log of the last run");
    start();

    EXPECT_FALSE(exists("CAS_Log.html"));
    EXPECT_TRUE(std::filesystem::is_directory(home.path() / "FormINI"));
    // The new scale file is compared byte for byte, so the order of keys and the line ends count
    // too.
    EXPECT_EQ(fileBytes("CAS_NAME_Весы №1.ini"), test::fixtureBytes("first-scale.ini"));
    ASSERT_EQ(form1().ComboBox1()->count(), 1);
    EXPECT_EQ(form1().ComboBox1()->currentText(), QStringLiteral("Весы №1"));
    // The address is still empty here; the other values are the defaults of a new scale.
    EXPECT_EQ(form1().label(2)->text(),
              QStringLiteral("протокол v.1.6; IP адрес ; порт 1; № весов 1; таймаут 1000; повторов 5;"));
    EXPECT_EQ(form1().label(3)->text(),
              QStringLiteral("=== режим чтения/записи в весы и память программы ==="));
    EXPECT_EQ(form1().label(7)->text(),
              QStringLiteral("Товаров: нет данных, сделайте загрузку из файла или из весов"));
    EXPECT_EQ(program().context().FieldSeparator, ";");
    EXPECT_FALSE(form1().WriteMode());
}

TEST_F(StartUp, RestoresEverythingFromAPreparedFolder)
{
    // Keys left out fall back to their defaults: the scale number, timeout and retries below are
    // those of a new scale.
    writeIni("CAS_NAME_Склад.ini",
             "[TF_Param]\nFormVersion=0\nCAS_IP_or_COM_Text=COM1\nCAS_CL3000_Checked=True\n"
             "CAS_V16_Checked=False\nCAS_COM_Checked=True\nCAS_Ethernet_Checked=False\n"
             "CAS_COM_Speed_ItemIndex=3\nCAS_Department_Value=2\n");
    writeIni("CAS_NAME_Касса.ini",
             "[TF_Param]\nFormVersion=0\nCAS_IP_or_COM_Text=10.0.0.7\nCAS_Port_Value=5001\n");
    // The index counts in the sorted list, where Касса comes before Склад although its file was
    // written second, so 1 means Склад.
    writeIni("FormINI/Vendrok.INI", "[TForm1]\nFormVersion=0\nComboBox1_ItemIndex=1\n");
    writeIni("FormINI/F_ProgParam.INI", "[TF_ProgParam]\nFormVersion=0\nSeparator_Text=,\nSepEnter_Text=#\n"
                                        "CB_TXT_Log_Checked=True\nRS_Timer_Value=15\nModeProg=1\n");
    start();

    QComboBox* list = form1().ComboBox1();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), QStringLiteral("Касса"));
    EXPECT_EQ(list->currentText(), QStringLiteral("Склад"));
    const scale::ConnectionParams params = fParam().params();
    EXPECT_EQ(params.Model, scale::ScaleModel::CL3000);
    EXPECT_EQ(params.Link, scale::LinkKind::Serial);
    EXPECT_EQ(params.CAS_IP_or_COM, "COM1");
    // The stored speed is a position in a list; the label below shows position 3 as 38400.
    EXPECT_EQ(params.CAS_COM_Speed, 3);
    EXPECT_EQ(params.CAS_Department, 2);
    EXPECT_EQ(
        form1().label(2)->text().toStdString(),
        "протокол CL3000; порт COM1; скорость 38400; отдел 2; отдел 2; № весов 1; таймаут 1000; повторов 5;");

    // This comes from ModeProg=1 in the options file, and the label names the matching mode.
    EXPECT_TRUE(form1().WriteMode());
    EXPECT_EQ(form1().label(3)->text(),
              QStringLiteral("=== режим чтения/записи только в память программы ==="));
    EXPECT_EQ(program().context().FieldSeparator, ",");
    EXPECT_EQ(program().context().LineMarker, "#");
    const scale::ProgramOptions options = program().services().options();
    EXPECT_TRUE(options.CB_TXT_Log);
    EXPECT_EQ(options.RS_Timer, 15);
    EXPECT_TRUE(form1().infoView().Memo1()->isVisible());
}

TEST_F(StartUp, AStoredSelectionThatNoLongerExistsSelectsTheFirstScale)
{
    writeIni("CAS_NAME_A.ini", "[TF_Param]\nCAS_IP_or_COM_Text=10.0.0.1\n");
    writeIni("CAS_NAME_B.ini", "[TF_Param]\nCAS_IP_or_COM_Text=10.0.0.2\n");
    // The two files give positions 0 and 1, so 5 is out of range.
    writeIni("FormINI/Vendrok.INI", "[TForm1]\nFormVersion=0\nComboBox1_ItemIndex=5\n");
    start();

    EXPECT_EQ(form1().ComboBox1()->currentText(), QStringLiteral("A"));
    // The connection settings must follow the choice and come from the first scale's file.
    EXPECT_EQ(fParam().params().CAS_IP_or_COM, "10.0.0.1");
}

TEST_F(StartUp, TheWriteModeSurvivesARestartAlsoAfterTheOptionsWindowWasOpen)
{
    start();
    // The mode is off on a fresh start, so pressing the keys once turns it on.
    QTest::keyClick(&form1(), Qt::Key_R, Qt::ControlModifier);
    ASSERT_TRUE(form1().WriteMode());
    // The closing action must be set up first, as exec() does not return until the window is
    // closed.
    whenModal("vendrok::app::TF_ProgParam", [](QWidget& window) { window.close(); });
    fProgParam().exec();

    ASSERT_TRUE(closeMain());
    // Closing the main window has written both the mode and the selected scale.
    EXPECT_NE(fileBytes("FormINI/F_ProgParam.INI").find("ModeProg=1\r\n"), std::string::npos);
    EXPECT_NE(fileBytes("FormINI/Vendrok.INI").find("ComboBox1_ItemIndex=0\r\n"), std::string::npos);
    end();
    start();
    // The mode can only come from the saved file now, as the first program has ended.
    EXPECT_TRUE(form1().WriteMode());
}

} // namespace
