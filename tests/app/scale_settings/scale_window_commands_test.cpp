// The main window's items that open the settings, hot-key, range and
// deletion windows: what each model may do, from the menu or its shortcut.

#include "scale_window_fixture.h"

#include "app/dialog/program_dialog.h"
#include "app/main_window/tform1.h"
#include "app/program/program.h"
#include "app/services/window_services.h"

#include <QMenu>
#include <QTest>

namespace vendrok::test {
namespace {

using app::ProgramDialog;
using app::ScopedDialogAnswers;
using scale::ScaleModel;

// These helpers drive the main window itself, by real key presses and opened menus, because an
// item's shortcut and its enabled state are separate ways in and a model's limits have to hold in
// both.
class ScaleWindowCommands : public ScaleWindowFixture {
protected:
    // Whether a window of the class showed while act ran (it is closed at once).
    bool showsWindow(const char* className, const std::function<void()>& act)
    {
        // Shared: a watch for a window that never shows outlives this call.
        auto shown = std::make_shared<bool>(false);
        whenModal(className, [shown](QWidget& window) {
            *shown = true;
            // A modal window keeps act() from returning, so it is closed as soon as it has been
            // noted.
            window.close();
        });
        act();
        return *shown;
    }
    void press(QKeySequence key)
    {
        // Qt delivers a window shortcut only while its window is active, so the main window is
        // activated before each key.
        activate(form1());
        QTest::keySequence(&form1(), key);
    }
    bool enabledInMenu(const char* menu, const char* item)
    {
        auto* top = find<QMenu>(form1(), menu);
        // popup() returns at once, unlike exec(), and emits aboutToShow first, so the item is read
        // while its menu is up.
        top->popup(QPoint(0, 0));
        const bool enabled = find<QAction>(form1(), item)->isEnabled();
        top->hide();
        return enabled;
    }
};

TEST_F(ScaleWindowCommands, AnLp15IsRefusedTheHotKeysTheSettingsAndTheTotalsEvenByShortcut)
{
    startWith(ScaleModel::LP15);
    const QString refusal = QStringLiteral("Ошибка! Не реализовано в данной версии весов.");
    for (const auto& run : std::vector<std::function<void()>>{
             [&] { press(QKeySequence(Qt::CTRL | Qt::Key_H)); },
             [&] { press(QKeySequence(Qt::CTRL | Qt::Key_P)); },
             [&] { trigger("N36"); },
         }) {
        // Counting from here shows that each run asks exactly one thing; the ASSERT also keeps
        // back() off an empty list.
        const std::size_t asked = dialogCount();
        run();
        ASSERT_EQ(dialogCount(), asked + 1);
        const app::DialogRequest& request = ProgramDialog::answeredRequests().back();
        EXPECT_EQ(request.text, refusal);
        EXPECT_EQ(request.title, QStringLiteral("Внимание"));
        EXPECT_EQ(request.centreOn, &form1());
    }
    // All three refusals came before anything was sent to the scale.
    EXPECT_TRUE(sim->frames().received().empty());
    EXPECT_FALSE(enabledInMenu("N25", "N32"));
    EXPECT_FALSE(enabledInMenu("N25", "N4"));
    for (const char* item : {"N34", "N36", "N35"})
        EXPECT_FALSE(enabledInMenu("N330", item)) << item;
    // N37 and N14 stay enabled, so the limits apply to single items and not to whole menus.
    EXPECT_TRUE(enabledInMenu("N330", "N37"));
    EXPECT_TRUE(enabledInMenu("N25", "N14"));
}

TEST_F(ScaleWindowCommands, AnLp16HasEveryItem)
{
    startWith(ScaleModel::LP16);
    for (const auto& [menu, item] :
         {std::pair{"N25", "N14"}, std::pair{"N25", "N4"}, std::pair{"N25", "N32"}, std::pair{"N330", "N34"},
          std::pair{"N330", "N36"}, std::pair{"N330", "N35"}, std::pair{"N330", "N37"}})
        EXPECT_TRUE(enabledInMenu(menu, item)) << item;
    // These are the two shortcuts an LP15 is refused.
    EXPECT_TRUE(showsWindow("vendrok::app::TF_KeysPLU", [&] { press(QKeySequence(Qt::CTRL | Qt::Key_H)); }));
    EXPECT_TRUE(showsWindow("vendrok::app::TF_Setting", [&] { press(QKeySequence(Qt::CTRL | Qt::Key_P)); }));
}

TEST_F(ScaleWindowCommands, TheCl5000JFamilyIsToldItsMessagesComeWithTheGoods)
{
    startWith(ScaleModel::CL3000);
    press(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_M));
    EXPECT_EQ(
        lastDialogText(),
        QStringLiteral("Данные по товару (сообщениям) загружаются для CL5000J(R), CL3000 вместе с товаром,\r"
                       "для загрузки сообщений выполните загрузку товара."));
}

// Reading goods from the scale always writes to the scale and memory; the
// operator's write mode is back afterwards.
TEST_F(ScaleWindowCommands, TheGoodsReadRunsInTheScaleWriteModeAndPutsTheModeBack)
{
    startWith(ScaleModel::LP16);
    scale::AppServices& services = program().services();
    // Passing true selects MemoryOnly, the mode expected back at the end.
    form1().setWriteMode(true);
    // Starting from MemoryOnly makes the check below fail if the window never shows and the
    // callback never runs.
    scale::WriteMode during = scale::WriteMode::MemoryOnly;
    whenModal("vendrok::app::TF_ReadGoods", [&](QWidget& window) {
        during = form1().commandWriteMode();
        window.close();
    });
    press(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_G));
    EXPECT_EQ(during, scale::WriteMode::ScaleAndMemory);
    EXPECT_EQ(form1().commandWriteMode(), scale::WriteMode::MemoryOnly);
}

TEST_F(ScaleWindowCommands, ClearingTheTotalsAsksFirst)
{
    startWith(ScaleModel::LP16);
    // The answer is queued before the trigger, since the question takes it while the action runs.
    ProgramDialog::setNextAnswer(ScopedDialogAnswers::kNo);
    trigger("N36");
    EXPECT_EQ(lastDialogText(), QStringLiteral("Обнулить суммарный итог продаж по всем товарам ?"));
    EXPECT_EQ(framesWithOpcode(0x86), 0u);
    ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
    trigger("N36");
    // The frames are not cleared between the two tries, so a count of one covers both the refused
    // and the accepted one.
    EXPECT_EQ(framesWithOpcode(0x86), 1u);
}

} // namespace
} // namespace vendrok::test
