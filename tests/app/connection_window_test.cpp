#include "app_fixture.h"

#include "app/connection/tf_param.h"
#include "app/main_window/tform1.h"
#include "app/services/window_services.h"

#include "controls/edits/ex_spin_edit.h"
#include "scale/context/scale_context.h"
#include "scalesim/simulator.h"
#include "support/sim_fixture.h"
#include "support_qt/expect_soon.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

namespace {

using namespace vendrok;
using app::ScopedDialogAnswers;
using controls::TExSpinEdit;
using test::AppFixture;

class ConnectionWindow : public AppFixture {
protected:
    app::TF_Param& window() { return fParam(); }

    void showWindow()
    {
        activate(window());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    }

    void click(const char* name)
    {
        auto* button = find<QAbstractButton>(window(), name);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    // Starts the program with the simulated scale chosen (loopback TCP at
    // its port) and shows the window; the parameters in force.
    scale::ConnectionParams startWithScaleAt(int port)
    {
        start();
        scale::ConnectionParams params = program().services().connection();
        params.CAS_IP_or_COM = "127.0.0.1";
        params.CAS_Port = port;
        program().services().setConnection(params);
        showWindow();
        return params;
    }

    // Types over the field's text and moves on to the next control.
    void typeAndLeave(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
        find<QLineEdit>(window(), "Edit2")->setFocus();
    }
};

TEST_F(ConnectionWindow, AnLp15ScaleOnASerialPortAlwaysTalksAt9600)
{
    start();
    showWindow();
    auto* speed = find<QWidget>(window(), "CAS_COM_Speed");
    EXPECT_FALSE(speed->isVisible());
    click("CAS_COM");
    EXPECT_TRUE(speed->isVisible());
    EXPECT_TRUE(speed->isEnabled());
    EXPECT_FALSE(find<QWidget>(window(), "CAS_Port")->isVisible());
    click("CAS_V15");
    EXPECT_FALSE(speed->isEnabled());
    EXPECT_FALSE(find<QWidget>(window(), "CAS_Number")->isVisible());
    EXPECT_EQ(window().params().baudText(), "9600");
    find<QLineEdit>(window(), "CAS_IP_or_COM")->setText(QStringLiteral("COM2"));
    EXPECT_EQ(window().GetDescCas(),
              QStringLiteral("протокол v.1.5; порт COM2; скорость 9600; таймаут 1000; повторов 5;"));
    click("CAS_CL5000");
    EXPECT_TRUE(find<QWidget>(window(), "CAS_Department")->isVisible());
    EXPECT_TRUE(window().Modified());
}

TEST_F(ConnectionWindow, FieldsTakeWhatTheCommandsAccept)
{
    start();
    showWindow();
    struct Case {
        const char* field;
        const char* typed;
        int value;
    };
    for (const Case& c :
         {Case{"CAS_SprNumChar", "250", 250}, Case{"CAS_SprNumChar", "5", 10}, Case{"CAS_TimeOut", "", 1000},
          Case{"CAS_TimeOut", "20000", 2000}, Case{"CAS_Rep", "", 7}, Case{"CAS_Rep", "100", 100},
          Case{"CAS_Number", "0", 1}, Case{"CAS_Port", "32767", 32767}, Case{"CAS_Department", "99", 99}}) {
        SCOPED_TRACE(std::string(c.field) + " [" + c.typed + "]");
        auto* spin = find<TExSpinEdit>(window(), c.field);
        typeAndLeave(spin, QString::fromLatin1(c.typed));
        EXPECT_EQ(spin->GetIntValue(), c.value);
    }
}

// Each number typed at or past its limits (or left blank) and saved with F2
// at once, the focus still in its field: the scale's file keeps what the
// field shows once settled.
TEST_F(ConnectionWindow, TheSaveTakesEachFieldAsItShowsOnceSettled)
{
    start();
    struct Case {
        const char* field;
        const char* typed;
        const char* stored;
    };
    for (const Case& c :
         {Case{"CAS_Port", "0", "1"}, Case{"CAS_Port", "32767", "32767"}, Case{"CAS_Port", "99999", "32767"},
          Case{"CAS_Number", "0", "1"}, Case{"CAS_Number", "99", "99"}, Case{"CAS_TimeOut", "", "1000"},
          Case{"CAS_TimeOut", "0", "1"}, Case{"CAS_Rep", "", "7"}, Case{"CAS_Rep", "-5", "0"},
          Case{"CAS_Rep", "999", "100"}, Case{"CAS_Department", "0", "1"}, Case{"CAS_SprNumChar", "5", "10"},
          Case{"CAS_SprNumChar", "999", "250"}}) {
        SCOPED_TRACE(std::string(c.field) + " [" + c.typed + "]");
        showWindow();
        click("CAS_CL5000"); // the department shows for the CL models
        auto* spin = find<TExSpinEdit>(window(), c.field);
        spin->setFocus();
        spin->selectAll();
        QTest::keyClick(spin, Qt::Key_Delete);
        QTest::keyClicks(spin, QString::fromLatin1(c.typed));
        app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
        QTest::keyClick(spin, Qt::Key_F2);
        EXPECT_FALSE(window().isVisible());
        EXPECT_EQ(spin->text(), QString::fromLatin1(c.stored));
        const std::string line = std::string("\r\n") + c.field + "_Value=" + c.stored + "\r\n";
        EXPECT_NE(fileBytes("CAS_NAME_Весы №1.ini").find(line), std::string::npos)
            << fileBytes("CAS_NAME_Весы №1.ini");
    }
}

TEST_F(ConnectionWindow, ClosingWithUnsavedEditsOffersToSaveAndClosesEitherWay)
{
    start();
    showWindow();
    find<QLineEdit>(window(), "CAS_IP_or_COM")->setText(QStringLiteral("10.1.1.1"));
    // "Нет": the edits are thrown away, the file is as it was.
    app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kNo);
    window().close();
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(window().params().CAS_IP_or_COM, "");
    EXPECT_EQ(fileBytes("CAS_NAME_Весы №1.ini"), test::fixtureBytes("first-scale.ini"));

    // "Да" with a name the save refuses: closed anyway, the edits stay and
    // reach the selected scale's file when the program closes.
    showWindow();
    find<QLineEdit>(window(), "Edit2")->setText(QStringLiteral("a/b"));
    find<QLineEdit>(window(), "CAS_IP_or_COM")->setText(QStringLiteral("10.1.1.2"));
    app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
    app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kOk);
    window().close();
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(app::ProgramDialog::answeredRequests().back().text, QStringLiteral("Недопустимые символы!"));
    EXPECT_EQ(program().services().connection().CAS_IP_or_COM, "10.1.1.2");
    ASSERT_TRUE(closeMain());
    EXPECT_NE(fileBytes("CAS_NAME_Весы №1.ini").find("CAS_IP_or_COM_Text=10.1.1.2\r\n"), std::string::npos);
}

// The test button against the simulated scale over loopback TCP: it reads the
// scale's status.
TEST_F(ConnectionWindow, TheTestOpensTheLinkToTheScale)
{
    scalesim::Simulator sim(scalesim::Generation::LP16);
    scale::ConnectionParams params = startWithScaleAt(test::listenOnWindowPort(sim));

    click("Button1");
    auto* status = find<QLabel>(window(), "Label23");
    EXPECT_EQ(status->text(), QStringLiteral("Команда выполнена успешно."));
    EXPECT_TRUE(status->styleSheet().contains(QStringLiteral("blue")));
    EXPECT_TRUE(program().context().Link.isOpen());
    // The simulated scale counts the connection on its own thread.
    EXPECT_SOON(sim.connectionCount() > 0);
    EXPECT_EQ(sim.connectionCount(), 1);
    // The status request: the scale's number, then the status opcode.
    EXPECT_EQ(sim.frames().received(), (std::vector<std::string>{"\x01", "\x89"}));
    for (const char* name : {"CAS_V15", "CAS_IP_or_COM", "Edit2", "Button3"})
        EXPECT_TRUE(find<QWidget>(window(), name)->isEnabled()) << name;
    // A test is no edit: closing asks nothing.
    EXPECT_FALSE(window().Modified());

    // The scale gone: the test says why, in red.
    sim.stop();
    params.CAS_TimeOut = 200;
    program().services().setConnection(params);
    click("Button1");
    EXPECT_FALSE(program().context().Link.isOpen());
    EXPECT_FALSE(status->text().isEmpty());
    EXPECT_NE(status->text(), QStringLiteral("Команда выполнена успешно."));
    EXPECT_TRUE(status->styleSheet().contains(QStringLiteral("red")));
}

// The close box pressed while the test waits for the scale: the test ends
// and shows its status, and the window closes after it.
TEST_F(ConnectionWindow, ACloseDuringTheTestClosesOnceTheTestHasEnded)
{
    scalesim::Simulator sim(scalesim::Generation::LP16);
    startWithScaleAt(test::listenOnWindowPort(sim));

    bool insideCommand = false;
    bool held = false;
    program().context().Link.runAfterNextSend([&] {
        insideCommand = program().context().BusyDepth > 0;
        window().windowHandle()->close();
        held = window().isVisible();
    });
    click("Button1");
    EXPECT_TRUE(insideCommand);
    EXPECT_TRUE(held) << "closed under the test";
    EXPECT_SOON(!window().isVisible());
    EXPECT_EQ(find<QLabel>(window(), "Label23")->text(), QStringLiteral("Команда выполнена успешно."));
    EXPECT_EQ(sim.frames().received(), (std::vector<std::string>{"\x01", "\x89"}));
    EXPECT_TRUE(find<QWidget>(window(), "Button2")->isEnabled());
}

// The commands read the parameters several times per record and get them kept;
// an edit of any control, or another scale chosen, is seen by the next read.
TEST_F(ConnectionWindow, TheNextReadSeesAnEditOrAnotherScale)
{
    writeIni("CAS_NAME_Касса.ini", "[TF_Param]\nCAS_IP_or_COM_Text=10.0.0.1\n");
    writeIni("CAS_NAME_Склад.ini", "[TF_Param]\nCAS_IP_or_COM_Text=10.0.0.2\n");
    writeIni("FormINI/Vendrok.INI", "[TForm1]\nFormVersion=0\nComboBox1_ItemIndex=0\n");
    start();
    app::WindowServices& services = program().services();
    ASSERT_EQ(services.connection().CAS_IP_or_COM, "10.0.0.1");
    showWindow();

    typeAndLeave(find<QLineEdit>(window(), "CAS_Port"), QStringLiteral("5123"));
    EXPECT_EQ(services.connection().CAS_Port, 5123);
    typeAndLeave(find<QLineEdit>(window(), "CAS_IP_or_COM"), QStringLiteral("10.0.0.9"));
    EXPECT_EQ(services.connection().CAS_IP_or_COM, "10.0.0.9");
    click("CAS_CL5000");
    EXPECT_EQ(services.connection().Model, scale::ScaleModel::CL5000);
    click("CAS_COM");
    EXPECT_EQ(services.connection().Link, scale::LinkKind::Serial);
    find<QComboBox>(window(), "CAS_COM_Speed")->setCurrentIndex(2);
    EXPECT_EQ(services.connection().CAS_COM_Speed, 2);
    find<TExSpinEdit>(window(), "CAS_TimeOut")->SetIntValue(700);
    EXPECT_EQ(services.connection().CAS_TimeOut, 700);
    EXPECT_EQ(services.connection(), window().params());

    services.selectScale(1);
    services.applyScaleSelection();
    EXPECT_EQ(services.connection().CAS_IP_or_COM, "10.0.0.2");
}

} // namespace
