// While a command runs, its event pump delivers keys, clicks and window
// events to the program: whatever would start a second command there, change
// the goods or messages under it or close its link is refused (with a red
// line where the operator asked for something) or waits, and nothing reaches
// the scale meanwhile.

#include "../scale_settings/scale_window_fixture.h"

#include "app/connection/tf_param.h"
#include "app/dialog/program_dialog.h"
#include "app/main_window/tform1.h"
#include "app/options/tf_prog_param.h"
#include "app/program/program.h"

#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"
#include "scale/records/goods_record.h"
#include "scale/records/message_record.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace vendrok::test {
namespace {

using scale::ScaleModel;

const std::string kRefusal = "Ошибка! Выполняется команда, дождитесь ее окончания.";

class RunningCommand : public ScaleWindowFixture {
protected:
    scale::ScaleContext& ctx() { return program().context(); }

    void holdGoods(std::int32_t plu, const std::string& name, std::int32_t message = 0)
    {
        scale::GoodsRecord record;
        record.PLU = plu;
        record.Name = name;
        record.NameLine1 = name;
        record.MessageStr = message;
        ctx().Records.goodsToChange().append(record);
        ctx().Records.settleGoods();
    }
    void holdMessage(std::int32_t number, const std::string& line)
    {
        scale::MessageRecord message;
        message.Number = number;
        message.S[0] = line;
        ctx().Records.messagesToChange().append(message);
        ctx().Records.settleMessages();
    }

    std::size_t refusals() const
    {
        std::size_t n = 0;
        const std::string html = logHtml();
        const std::string red = "<FONT COLOR=Red><B>" + kRefusal + "</B></FONT>";
        for (std::size_t at = html.find(red); at != std::string::npos; at = html.find(red, at + 1))
            ++n;
        return n;
    }
};

// Enter, Insert and Delete on a table's row while a command runs (the table
// is the window the operator started it from): no editor opens, nothing is
// deleted, in memory or on the scale.
TEST_F(RunningCommand, TheTablesRowKeysAreRefused)
{
    startWith(ScaleModel::LP16);
    holdGoods(41, "Батон");
    holdMessage(5, "Состав");
    find<QCheckBox>(fProgParam(), "CB_TableDelete")->setChecked(false);
    closeModalWindowsThatShow();
    {
        scale::BusyGuard running(ctx());
        form1().GoodsRowDelete(QStringLiteral("41"));
        form1().MessageRowDelete(QStringLiteral("5"));
        form1().GoodsRowEdit(QStringLiteral("41"));
        form1().GoodsRowInsert(QStringLiteral("41"));
        form1().MessageRowEdit(QStringLiteral("5"));
        form1().MessageRowInsert(QStringLiteral("5"));
        // Whatever the keys queued (an editor's opening, a modal window) runs
        // now, inside the command.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(shownModalWindows.empty());
    EXPECT_TRUE(sim->frames().received().empty());
    ASSERT_EQ(ctx().Records.goods().size(), 1u);
    ASSERT_EQ(ctx().Records.messages().size(), 1u);
    EXPECT_EQ(refusals(), 6u);

    // Once it has ended, the same key deletes.
    form1().GoodsRowDelete(QStringLiteral("41"));
    EXPECT_TRUE(ctx().Records.goods().empty());
    EXPECT_FALSE(sim->frames().received().empty());
}

// The scale list's pop-up menu, when it was open as a command started (a
// check of the scale server, the job's second), shows its items off; the
// write-mode banner does not toggle, as Ctrl+R does not.
TEST_F(RunningCommand, TheScaleListsMenuIsOffAndTheBannerStays)
{
    startWith(ScaleModel::LP16);
    auto* menu = form1().findChild<QMenu*>(QStringLiteral("PopupMenu1"));
    ASSERT_NE(menu, nullptr);
    const bool memoryOnly = form1().WriteMode();
    {
        scale::BusyGuard running(ctx());
        for (QAction* item : menu->actions())
            EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
        QTest::mouseClick(form1().label(3), Qt::LeftButton);
        EXPECT_EQ(form1().WriteMode(), memoryOnly);
    }
    for (QAction* item : menu->actions())
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
}

// F5 and F2 of the hot-key and scale-settings windows (read and write) while
// a command runs: refused, and nothing reaches the scale.
TEST_F(RunningCommand, TheHotKeyAndSettingsWindowsRefuseTheirReadAndWrite)
{
    startWith(ScaleModel::LP16);
    struct Window {
        const char* className;
        QKeySequence opens;
    };
    for (const Window& window : {Window{"vendrok::app::TF_KeysPLU", QKeySequence(Qt::CTRL | Qt::Key_H)},
                                 Window{"vendrok::app::TF_Setting", QKeySequence(Qt::CTRL | Qt::Key_P)}}) {
        SCOPED_TRACE(window.className);
        bool ran = false;
        whenModal(window.className, [&](QWidget& shown) {
            ran = true;
            const std::size_t frames = sim->frames().received().size();
            const std::size_t refusedBefore = refusals();
            {
                scale::BusyGuard running(ctx());
                // Yes to the question each would ask first.
                for (int question = 0; question < 2; ++question)
                    app::ProgramDialog::setNextAnswer(app::ScopedDialogAnswers::kYes);
                for (const Qt::Key key : {Qt::Key_F5, Qt::Key_F2})
                    QTest::keyClick(&shown, key);
                app::ProgramDialog::clearNextAnswers();
                app::ProgramDialog::setDefaultAnswer(app::ScopedDialogAnswers::kEscape);
            }
            EXPECT_EQ(sim->frames().received().size(), frames);
            EXPECT_EQ(refusals(), refusedBefore + 2);
            shown.close();
        });
        activate(form1());
        QTest::keySequence(&form1(), window.opens);
        EXPECT_TRUE(ran);
    }
}

// The connection window closes the link when it is activated, so that
// changed values apply from the next command; an activation the pump of a
// running command delivers leaves the link to the command.
TEST_F(RunningCommand, AnActivationOfTheConnectionWindowLeavesTheLinkToTheCommand)
{
    startWith(ScaleModel::LP16);
    form1().N1Click();
    ASSERT_TRUE(ctx().Link.isOpen());
    {
        scale::BusyGuard running(ctx());
        activate(fParam());
        EXPECT_TRUE(ctx().Link.isOpen());
        fParam().hide();
    }
    activate(fParam());
    EXPECT_FALSE(ctx().Link.isOpen());
    fParam().hide();
}

// An option that orders the goods, changed while a command runs (the options
// window open as a command-line job runs), does not re-sort the set under
// it: the order follows when the set is next settled.
TEST_F(RunningCommand, AnOptionDoesNotReorderTheGoodsUnderACommand)
{
    startWith(ScaleModel::LP16);
    holdGoods(1, "Яблоки");
    holdGoods(2, "Абрикосы");
    auto* byName = find<QCheckBox>(fProgParam(), "CB_GoodSort");
    ASSERT_FALSE(byName->isChecked());
    {
        scale::BusyGuard running(ctx());
        byName->click();
        EXPECT_EQ(ctx().Records.goods()[0].PLU, 1);
    }
    ctx().Records.settleGoods();
    EXPECT_EQ(ctx().Records.goods()[0].PLU, 2);
}

// The goods table with each item's message text reads one message per row:
// the whole build is one running command, so nothing runs between two rows
// (the main window's busy look comes once, not once per row).
TEST_F(RunningCommand, TheGoodsTableWithMessagesIsBuiltAsOneCommand)
{
    startWith(ScaleModel::LP16);
    sim->withState([](auto&, scalesim::ScaleMemory& memory) {
        memory.messages[3] = scalesim::SimMessage{3, {"Хранить в холоде"}};
    });
    for (const std::int32_t plu : {1, 2, 3})
        holdGoods(plu, "Товар " + std::to_string(plu), 3);
    QPushButton* stop = form1().button(5);
    int busyLooks = 0;
    std::vector<std::int32_t> depthsWhileShown;
    struct ShowCounter : QObject {
        std::function<void()> onShow;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Show)
                onShow();
            return false;
        }
    } counter;
    counter.onShow = [&] { ++busyLooks; };
    stop->installEventFilter(&counter);
    bool shown = false;
    whenModal("vendrok::app::TF_Search", [&](QWidget& table) {
        shown = true;
        table.close();
    });
    trigger("N111");
    EXPECT_TRUE(shown);
    EXPECT_EQ(framesWithOpcode(0x83), 3u);
    EXPECT_EQ(busyLooks, 1);
    EXPECT_EQ(ctx().BusyDepth, 0);
}

} // namespace
} // namespace vendrok::test
