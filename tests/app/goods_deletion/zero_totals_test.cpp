// The deletion window in its zeroing mode: PLU by PLU, stopping at the first
// error or at the operator's stop.

#include "../goods_range/range_window_fixture.h"

#include "app/options/tf_prog_param.h"
#include "app/services/window_services.h"

#include "scalesim/scale_memory.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTimer>

namespace vendrok::test {
namespace {

using app::ProgramDialog;
using app::ScopedDialogAnswers;

// Zeroing goes PLU by PLU and stops at the first the scale refuses.
TEST_F(RangeWindows, ZeroingTotalsStopsAtTheFirstError)
{
    startWith(scale::ScaleModel::LP16);
    for (int plu : {3, 4, 6})
        putGoods(plu, "Товар");
    sim->withState([](auto&, scalesim::ScaleMemory& memory) { memory.goods[6].totals.summa = 500; });
    ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
    withWindow("N35", kDeletion, [&](QWidget& w) {
        setRange(w, 3, 7);
        QTest::mouseClick(button(w, "Button1"), Qt::LeftButton);
    });
    EXPECT_EQ(framesWithOpcode(0x92), 3u);
    sim->withState(
        [](auto&, scalesim::ScaleMemory& memory) { EXPECT_EQ(memory.goods[6].totals.summa, 500); });
    EXPECT_NE(logHtml().find("<FONT COLOR=Red>"), std::string::npos);
    EXPECT_EQ(program().context().BusyDepth, 0);
}

// The stop button ends the zeroing at the next PLU, and the log says after
// which one. The deletion window's stop button works even when the option
// hides the others.
TEST_F(RangeWindows, EscStopsTheZeroingAndTheLogSaysWhereItEnded)
{
    startWith(scale::ScaleModel::LP16);
    find<QCheckBox>(fProgParam(), "CB_Break")->setChecked(true);
    ASSERT_TRUE(program().services().options().CB_Break);
    for (int plu = 1; plu <= 200; ++plu)
        putGoods(plu, "Товар");
    sim->setFaults({.kind = scalesim::Faults::Kind::Slow, .delayMs = 5});
    bool pressed = false;
    ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
    withWindow("N35", kDeletion, [&](QWidget& w) {
        setRange(w, 1, 200);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (pressed || framesWithOpcode(0x92) < 3)
                return;
            pressed = true;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        poll.start(5);
        QTest::mouseClick(button(w, "Button1"), Qt::LeftButton);
    });
    ASSERT_TRUE(pressed);
    const std::size_t zeroed = framesWithOpcode(0x92);
    EXPECT_LT(zeroed, 200u);
    EXPECT_TRUE(loggedRed("Обнуление прервано пользователем после PLU " + std::to_string(zeroed) + "."))
        << logHtml();
    EXPECT_EQ(program().context().AbortFlag, 0);
}

// The zeroing mode lasts one showing: the next "Удалить несколько товаров"
// opens the window for deletion.
TEST_F(RangeWindows, TheZeroingModeLastsOneShowing)
{
    startWith(scale::ScaleModel::LP16);
    withWindow("N35", kDeletion, [&](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Обнуление продаж товаров"));
        EXPECT_EQ(button(w, "Button1")->text(), QStringLiteral("Обнулить"));
    });
    withWindow("N37", kDeletion, [&](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Удаление товаров"));
        EXPECT_EQ(w.findChild<QLabel*>("Label1")->text(),
                  QStringLiteral("Удаление товаров из указанного диапазона"));
        EXPECT_EQ(button(w, "Button1")->text(), QStringLiteral("Удалить"));
    });
}

} // namespace
} // namespace vendrok::test
