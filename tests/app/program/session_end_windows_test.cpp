// The end of the session while the program's other questions, notices and
// windows are open: a question stays for the operator, and the session's end
// goes on once it is answered; a notice is closed as its "Ok" closes it, the
// work that waits for it taking that first; no window is left off the
// screen under a program that stays.

#include "session_end_fixture.h"

#include "app/goods_editor/tf_chn_goods.h"
#include "app/main_window/tform1.h"
#include "app/main_window/tray_control.h"
#include "app/options/tf_prog_param.h"

#include "controls/edits/ex_spin_edit.h"
#include "grid/core/delete_confirmation.h"
#include "scale/context/scale_context.h"
#include "scalesim/scale_memory.h"
#include "scalesim/simulator.h"
#include "support_qt/expect_soon.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <csignal>
#include <ostream>

namespace vendrok::test {
namespace {

using scale::MainTimer;

class SessionEndInWindows : public SessionEndFixture {
public:
    // The goods editor on that PLU, its name retyped.
    void editGoods(QWidget& editor, int plu)
    {
        auto* number = find<controls::TExSpinEdit>(editor, "ExSpinEdit1");
        number->setFocus();
        number->selectAll();
        QTest::keyClicks(number, QString::number(plu));
        QTest::keyClick(number, Qt::Key_Return);
        auto* name = find<QLineEdit>(editor, "Edit1");
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Bread"));
        EXPECT_TRUE(static_cast<app::TF_ChnGoods&>(editor).GoodsChanged());
    }

    // The ways to the questions below.
    void uploadFromTheMenu() { form1().findChild<QAction*>(QStringLiteral("N8"))->trigger(); }
    void deleteARange()
    {
        whenModal("vendrok::app::TF_DeleteGoods", [this](QWidget& window) {
            QTest::mouseClick(find<QPushButton>(window, "Button1"), Qt::LeftButton);
        });
        form1().findChild<QAction*>(QStringLiteral("N37"))->trigger();
    }
    void closeTheGoodsEditorEdited()
    {
        whenModal("vendrok::app::TF_ChnGoods", [this](QWidget& editor) {
            editGoods(editor, 2);
            pressCloseBox(editor);
        });
        program().F_ChnGoods().openOn(1);
    }
    void closeTheConnectionWindowEdited()
    {
        whenModal("vendrok::app::TF_Param", [this](QWidget& window) {
            find<QLineEdit>(window, "CAS_IP_or_COM")->setText(QStringLiteral("10.0.0.7"));
            pressCloseBox(window);
        });
        form1().Button6Click();
    }
};

// ---- Questions: they stay, and the session's end goes on after them ---------

struct QuestionCase {
    const char* name;
    const char* text; // a piece of the question
    void (SessionEndInWindows::*ask)();

    friend void PrintTo(const QuestionCase& c, std::ostream* os) { *os << c.name; }
};

class AQuestionOfTheProgram : public SessionEndInWindows, public testing::WithParamInterface<QuestionCase> {};

// Answered "Нет", the question's own work is not done; the session's end then
// goes on, and with autosave on the program closes.
TEST_P(AQuestionOfTheProgram, StaysAndTheSessionEndsAfterTheAnswer)
{
    const QuestionCase& c = GetParam();
    start();
    form1().setWriteMode(true);
    holdGoods(3);
    catchTheSignal();
    QSignalSpy closed(&form1(), &app::TForm1::closed);
    signalThenAnswer(QString::fromUtf8(c.text), false);
    (this->*c.ask)();
    ASSERT_SOON(answered);
    EXPECT_EQ(questionsSeenOpenAfterTheSignal, 1);
    EXPECT_SOON(closed.count() == 1);
    EXPECT_EQ(questionsAnswered, 0);
    EXPECT_NE(fileBytes("Tables.dat").find("// R1: 1; R2: 3; Loaded: 3; Empty: 0;"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Questions, AQuestionOfTheProgram,
    testing::Values(QuestionCase{"TheMenusUpload", "Выгрузить данные по товару в весы?",
                                 &SessionEndInWindows::uploadFromTheMenu},
                    QuestionCase{"TheDeletionWindow", "Удалить из весов данные по товарам с 1 по 2 ?",
                                 &SessionEndInWindows::deleteARange},
                    QuestionCase{"TheGoodsEditorOnItsClose", "Записать данные по товару",
                                 &SessionEndInWindows::closeTheGoodsEditorEdited},
                    QuestionCase{"TheConnectionWindowOnItsClose", "Записать настройки для ",
                                 &SessionEndInWindows::closeTheConnectionWindowEdited}),
    [](const auto& info) { return std::string(info.param.name); });

// In scale-server mode the session's own close asks nothing: the operator's
// "Остановить работу, закрыть Сервер Весов ?" stays for the operator, and
// whatever the answer, the program closes after it.
class TheScaleServersCloseQuestion : public SessionEndInWindows, public testing::WithParamInterface<bool> {};

TEST_P(TheScaleServersCloseQuestion, StaysAndTheProgramClosesAfterIt)
{
    holdTimers();
    start(true);
    setOption("CB_ScalesServer", true);
    catchTheSignal();
    QSignalSpy closed(&form1(), &app::TForm1::closed);
    signalThenAnswer(QStringLiteral("Остановить работу, закрыть Сервер Весов ?"), GetParam());
    QTest::mouseClick(form1().button(1), Qt::LeftButton);
    ASSERT_SOON(answered);
    EXPECT_EQ(questionsSeenOpenAfterTheSignal, 1);
    EXPECT_SOON(closed.count() == 1);
    EXPECT_EQ(questionsAnswered, 0);
    EXPECT_TRUE(exists("FormINI/Vendrok.INI"));
}

INSTANTIATE_TEST_SUITE_P(Answers, TheScaleServersCloseQuestion, testing::Bool(),
                         [](const auto& info) { return info.param ? "Yes" : "No"; });

// A question in a box of Qt's own kind (the grid asks before a delete so) is
// the operator's as well: it stays, and the session's end goes on after it.
TEST_F(SessionEndInWindows, AQuestionInAQtBoxStays)
{
    start();
    catchTheSignal();
    QSignalSpy closed(&form1(), &app::TForm1::closed);
    bool stayedAfterTheSignal = false;
    whenModal("QMessageBox", [&](QWidget& box) {
        ASSERT_EQ(std::raise(SIGTERM), 0);
        ASSERT_SOON(signalCalls == 1);
        stayedAfterTheSignal = box.isVisible();
        QTest::mouseClick(static_cast<QMessageBox&>(box).button(QMessageBox::Cancel), Qt::LeftButton);
        answered = true;
    });
    EXPECT_FALSE(grid::askInConfirmationBox(form1(), "Delete record?"));
    ASSERT_TRUE(answered);
    EXPECT_TRUE(stayedAfterTheSignal);
    EXPECT_SOON(closed.count() == 1);
}

// A notice the session's end closes is closed as its "Ok" closes it, and
// whatever waited for it goes on first. The scale server that could not
// start (no scales folder) switches its mode off once its notice has gone:
// the session's close then takes the plain mode's rules, and with autosave
// off asks before the goods held are lost, where the server's mode would
// have closed without asking.
TEST_F(SessionEndInWindows, ANoticeClosedByTheSessionsEndLetsItsCallerGoOnFirst)
{
    holdTimers();
    start(true);
    setOption("CB_AutoSave", false);
    holdGoods(3);
    setOption("CB_ScalesServer", true);
    catchTheSignal();
    answerEveryQuestion(false);
    QSignalSpy closed(&form1(), &app::TForm1::closed);
    bool closedBySignal = false;
    whenModal("vendrok::app::TF_Dialog", [&](QWidget& notice) {
        ASSERT_TRUE(find<QLabel>(notice, "Label1")
                        ->text()
                        .startsWith(QStringLiteral("Работа программы как сервера весов не возможна!")));
        ASSERT_EQ(std::raise(SIGTERM), 0);
        ASSERT_SOON(signalCalls == 1);
        closedBySignal = !notice.isVisible();
    });
    ASSERT_TRUE(tick(MainTimer::ServerStartStop));
    EXPECT_TRUE(closedBySignal);
    EXPECT_SOON(questionsAnswered == 1);
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(mainWindowReachable());
    EXPECT_FALSE(find<QCheckBox>(fProgParam(), "CB_ScalesServer")->isChecked());
}

// The goods editor closed by its close box with a change asks whether to
// write it, and the session's end waits for the answer. "Да" writes; at the
// write's turn the session's end leaves the editor to its own close and asks
// the main window's question (autosave off), "Нет" there keeping the program.
// The scale refuses the write: the editor stays, on the screen, with what
// was typed.
TEST_F(SessionEndInWindows, AnEditorWhoseWriteWasRefusedStaysOnTheScreen)
{
    scalesim::Simulator sim(scalesim::Generation::LP16);
    // Numbers above 5 have no place on this scale: their write is refused.
    sim.withState([](auto&, scalesim::ScaleMemory& memory) { memory.maxPlu = 5; });
    start();
    setOption("CB_AutoSave", false);
    holdGoodsFor(sim, 3);
    catchTheSignal();
    bool lossAsked = false;
    whenModal("vendrok::app::TF_ChnGoods", [&](QWidget& editor) {
        editGoods(editor, 7);
        whenModal("vendrok::app::TF_Dialog", [&](QWidget& writeQuestion) {
            ASSERT_EQ(std::raise(SIGTERM), 0);
            ASSERT_SOON(signalCalls == 1);
            EXPECT_TRUE(writeQuestion.isVisible());
            clickAnswer(writeQuestion, true);
            whenModal("vendrok::app::TF_Dialog", [&](QWidget& lossQuestion) {
                lossAsked = true;
                clickAnswer(lossQuestion, false);
            });
        });
        pressCloseBox(editor);
        EXPECT_TRUE(editor.isVisible() && editor.windowHandle()->handle() != nullptr);
        EXPECT_TRUE(static_cast<app::TF_ChnGoods&>(editor).GoodsChanged());
        if (!editor.isVisible()) {
            // Put off the screen under its modal loop, the editor can be
            // neither shown nor closed, and would hold that loop for ever.
            QCoreApplication::exit();
            return;
        }
        // Closed by the operator, letting the edits go.
        whenModal("vendrok::app::TF_Dialog", [](QWidget& writeAgain) { clickAnswer(writeAgain, false); });
        editor.close();
    });
    program().F_ChnGoods().openOn(1);
    EXPECT_TRUE(lossAsked);
    EXPECT_TRUE(mainWindowReachable());
    EXPECT_FALSE(program().F_ChnGoods().isVisible());
}

// Hidden in the notification area, the program comes back with the question
// the session's end asks (autosave off, goods held); "Нет" leaves it on the
// screen.
TEST_F(SessionEndInWindows, HiddenInTheTrayTheQuestionBringsTheProgramBack)
{
    start(true);
    setOption("CB_AutoSave", false);
    holdGoods(3);
    catchTheSignal();
    form1().tray().HideToTray();
    ASSERT_FALSE(form1().isVisible());
    bool shownBehindTheQuestion = false;
    whenModal("vendrok::app::TF_Dialog", [&](QWidget& question) {
        shownBehindTheQuestion = mainWindowReachable() && !form1().tray().TrayHidden();
        clickAnswer(question, false);
        answered = true;
    });
    ASSERT_EQ(std::raise(SIGTERM), 0);
    ASSERT_SOON(answered);
    EXPECT_TRUE(shownBehindTheQuestion);
    EXPECT_TRUE(mainWindowReachable());
    EXPECT_FALSE(form1().tray().TrayHidden());
}

} // namespace
} // namespace vendrok::test
