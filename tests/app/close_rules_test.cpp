#include "app_fixture.h"

#include "app/main_window/tform1.h"
#include "app/main_window/tray_control.h"
#include "app/options/tf_prog_param.h"

#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"
#include "scale/context/set_status.h"
#include "support/test_records.h"
#include "support_qt/expect_soon.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

using namespace vendrok;
using app::ScopedDialogAnswers;
using test::AppFixture;

class CloseRules : public AppFixture {
protected:
    void setOption(const char* name, bool on)
    {
        find<QCheckBox>(fProgParam(), name)->setChecked(on);
        fProgParam().CB_EnbDsbScalesServer();
    }

    void holdGoods(std::initializer_list<int> plus)
    {
        for (int plu : plus) {
            scale::GoodsRecord record;
            record.PLU = plu;
            program().context().Records.goodsToChange().append(record);
        }
        program().context().Records.settleGoods();
    }

    void holdMessages(std::initializer_list<int> numbers)
    {
        for (int number : numbers)
            program().context().Records.messagesToChange().append(test::message(number, {"Скидка"}));
        program().context().Records.settleMessages();
    }

    const std::vector<app::DialogRequest>& asked() { return app::ProgramDialog::answeredRequests(); }

    // Autosave off, goods held, a command running, and a close asked for
    // (by close, or as the session ends) that the loss question, answered
    // "Да", grants: it waits for the command's end.
    scale::ScaleContext& closeGrantedWhileACommandRuns(const std::function<void()>& close)
    {
        start();
        setOption("CB_AutoSave", false);
        holdGoods({5});
        scale::ScaleContext& context = program().context();
        scale::BeginCommand(context);
        app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
        close();
        EXPECT_TRUE(form1().isVisible());
        return context;
    }
};

TEST_F(CloseRules, AutosaveWritesTheTablesOrRemovesAnOldFile)
{
    writeIni("Tables.dat", "old tables");
    start();
    ASSERT_TRUE(closeMain());
    EXPECT_FALSE(exists("Tables.dat"));
    EXPECT_TRUE(asked().empty());
    end();

    start();
    holdGoods({5});
    ASSERT_TRUE(closeMain());
    EXPECT_TRUE(exists("Tables.dat"));
    EXPECT_TRUE(asked().empty());
}

TEST_F(CloseRules, WithoutAutosaveHeldDataIsLostOnlyAfterAYes)
{
    start();
    setOption("CB_AutoSave", false);
    holdGoods({5, 7});
    app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kNo);
    EXPECT_FALSE(closeMain());
    EXPECT_TRUE(form1().isVisible());
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_EQ(asked()[0].title, QStringLiteral("внимание"));
    EXPECT_EQ(asked()[0].text,
              QStringLiteral("В памяти программы имеются данные:\r\rтоваров PLU в диапазоне от 5 до 7\r"
                             "из них с данными: 2 без данных: 1\r\rВыйти из программы (данные будут "
                             "утеряны) ?"));
    app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
    EXPECT_TRUE(closeMain());
    EXPECT_FALSE(exists("Tables.dat"));
}

// Each set held has its two lines in the question; the messages' lines
// stand apart from the goods' by an empty line.
TEST_F(CloseRules, TheQuestionListsTheMessagesHeldAndTheGoodsBeforeThem)
{
    start();
    setOption("CB_AutoSave", false);
    holdMessages({2, 4});
    app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kNo);
    EXPECT_FALSE(closeMain());
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_EQ(asked()[0].text,
              QStringLiteral("В памяти программы имеются данные:\r\rсообщения в диапазоне от 2 до 4\r"
                             "из них с данными: 2 без данных: 1\r\rВыйти из программы (данные будут "
                             "утеряны) ?"));

    holdGoods({5, 7});
    app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kNo);
    EXPECT_FALSE(closeMain());
    ASSERT_EQ(asked().size(), 2u);
    EXPECT_EQ(asked()[1].text,
              QStringLiteral("В памяти программы имеются данные:\r\rтоваров PLU в диапазоне от 5 до 7\r"
                             "из них с данными: 2 без данных: 1\r\rсообщения в диапазоне от 2 до 4\r"
                             "из них с данными: 2 без данных: 1\r\rВыйти из программы (данные будут "
                             "утеряны) ?"));
    app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
    EXPECT_TRUE(closeMain());
}

TEST_F(CloseRules, ACommandLineJobClosesWithoutAsking)
{
    start();
    setOption("CB_AutoSave", false);
    holdGoods({1});
    program().context().CmdLineJobActive = 1;
    EXPECT_TRUE(closeMain());
    EXPECT_TRUE(asked().empty());
}

TEST_F(CloseRules, TheScaleServerHidesInsteadOfClosingUntilCloseIsConfirmed)
{
    start(true);
    setOption("CB_ScalesServer", true);
    EXPECT_FALSE(closeMain());
    EXPECT_TRUE(form1().tray().TrayHidden());
    EXPECT_FALSE(form1().isVisible());
    EXPECT_TRUE(tray().active());

    form1().tray().RestoreFromTray();
    ASSERT_TRUE(form1().isVisible());
    EXPECT_FALSE(tray().active());
    app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kNo);
    QTest::mouseClick(form1().button(1), Qt::LeftButton);
    EXPECT_TRUE(form1().isVisible());
    EXPECT_EQ(asked().back().text, QStringLiteral("Остановить работу, закрыть Сервер Весов ?"));
    app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
    QTest::mouseClick(form1().button(1), Qt::LeftButton);
    EXPECT_FALSE(form1().isVisible());
    EXPECT_TRUE(form1().CloseAllowed());
}

TEST_F(CloseRules, WithoutANotificationAreaTheProgramMinimisesAndNeverHides)
{
    start(false);
    setOption("CB_ScalesServer", true);
    activate(form1());
    // A double Esc asks to close: refused, and minimised.
    QTest::keyClick(&form1(), Qt::Key_Escape);
    EXPECT_TRUE(form1().button(1)->hasFocus());
    QTest::keyClick(&form1(), Qt::Key_Escape);
    EXPECT_TRUE(form1().tray().TrayHidden());
    EXPECT_TRUE(form1().isVisible());
    EXPECT_TRUE(form1().isMinimized());
    // The platform's own report of the state comes afterwards.
    QCoreApplication::processEvents();
    form1().tray().HideToTray();
    form1().tray().RestoreFromTray();
    EXPECT_FALSE(form1().tray().TrayHidden());
    EXPECT_SOON(!form1().isMinimized());
}

TEST_F(CloseRules, ACloseDuringACommandWaitsForItsEndWithoutStoppingIt)
{
    start();
    activate(form1());
    holdGoods({5});
    scale::ScaleContext& context = program().context();
    scale::BeginCommand(context);
    QPushButton* stop = form1().button(5);
    EXPECT_TRUE(stop->isVisible());
    EXPECT_FALSE(form1().button(1)->isEnabled());
    EXPECT_FALSE(form1().ComboBox1()->isEnabled());
    // Shortcuts do nothing while it runs.
    QTest::keyClick(&form1(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_FALSE(form1().WriteMode());
    // Esc presses the stop button.
    QTest::keyClick(&form1(), Qt::Key_Escape);
    EXPECT_EQ(context.AbortFlag, 1);
    context.AbortFlag = 0;

    // The close request (as the event pump would deliver it) stops nothing:
    // autosave is on, so it is granted, and carried out at the end.
    EXPECT_FALSE(closeMain());
    EXPECT_EQ(context.AbortFlag, 0);
    EXPECT_TRUE(form1().isVisible());
    EXPECT_FALSE(exists("FormINI/Vendrok.INI"));
    EXPECT_FALSE(exists("Tables.dat"));
    // Asked again meanwhile, it still waits.
    EXPECT_FALSE(closeMain());
    scale::EndCommand(context);
    EXPECT_FALSE(stop->isVisible());
    EXPECT_SOON(!form1().isVisible());
    EXPECT_TRUE(exists("FormINI/Vendrok.INI"));
    EXPECT_TRUE(exists("Tables.dat"));
    EXPECT_TRUE(asked().empty());
}

// The loss question answered "Да" while a command ran counts for what memory
// held then: unchanged at the command's end, the program closes without
// asking again; changed (a read filled the goods), it asks again, and "Нет"
// keeps the program.
TEST_F(CloseRules, AYesGivenDuringACommandHoldsOnlyForWhatMemoryHeldThen)
{
    const auto close = [this] { EXPECT_FALSE(closeMain()); };
    scale::EndCommand(closeGrantedWhileACommandRuns(close));
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_SOON(!form1().isVisible());
    EXPECT_EQ(asked().size(), 1u);
    end();

    scale::ScaleContext& again = closeGrantedWhileACommandRuns(close);
    ASSERT_EQ(asked().size(), 2u);
    holdGoods({7});
    app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kNo);
    scale::EndCommand(again);
    EXPECT_SOON(asked().size() == 3u);
    EXPECT_TRUE(asked()[2].text.contains(QStringLiteral("от 5 до 7")));
    EXPECT_TRUE(form1().isVisible());
    // A later close asks afresh.
    app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
    EXPECT_TRUE(closeMain());
    EXPECT_EQ(asked().size(), 4u);
}

// "Да" counts for what memory held when it was given: the "Нет" given at the
// command's end, where memory had changed, takes it back, and memory brought
// back to what it held at the "Да" does not bring it back.
TEST_F(CloseRules, ANoAtTheCommandsEndTakesBackTheYesGivenDuringIt)
{
    scale::ScaleContext& context = closeGrantedWhileACommandRuns([this] { EXPECT_FALSE(closeMain()); });
    holdGoods({7});
    app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kNo);
    scale::EndCommand(context);
    EXPECT_SOON(asked().size() == 2u);
    EXPECT_TRUE(form1().isVisible());
    context.Records.removeGoods(7);
    app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kNo);
    EXPECT_FALSE(closeMain());
    ASSERT_EQ(asked().size(), 3u);
    EXPECT_EQ(asked()[2].text, asked()[0].text);
    EXPECT_TRUE(form1().isVisible());
}

// The end of the session stops the running command only while its close
// goes ahead: refused at the command's end after all, the stop goes too.
TEST_F(CloseRules, TheSessionsStopLastsOnlyWhileItsCloseGoesAhead)
{
    scale::ScaleContext& context = closeGrantedWhileACommandRuns([this] { form1().closeAsSessionEnds(); });
    EXPECT_TRUE(context.AbortFlag.terminationRaised());
    holdGoods({7});
    app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kNo);
    scale::EndCommand(context);
    EXPECT_SOON(asked().size() == 2u);
    EXPECT_TRUE(form1().isVisible());
    EXPECT_FALSE(context.AbortFlag.terminationRaised());
    EXPECT_EQ(context.AbortFlag, 0);
}

// In scale-server mode a close while a command runs hides the program and
// leaves the command alone; the program stays after it.
TEST_F(CloseRules, TheScaleServerHidesDuringACommandAndStaysAfterIt)
{
    start(true);
    setOption("CB_ScalesServer", true);
    scale::ScaleContext& context = program().context();
    scale::BeginCommand(context);
    EXPECT_FALSE(closeMain());
    EXPECT_TRUE(form1().tray().TrayHidden());
    EXPECT_EQ(context.AbortFlag, 0);
    QSignalSpy closesDue(&form1(), &app::TForm1::deferredCloseDue);
    scale::EndCommand(context);
    EXPECT_EQ(closesDue.count(), 0);
    EXPECT_TRUE(form1().tray().TrayHidden());
    EXPECT_FALSE(exists("FormINI/Vendrok.INI"));
    EXPECT_TRUE(asked().empty());
}

} // namespace
