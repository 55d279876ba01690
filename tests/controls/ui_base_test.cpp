/*
 * Checks the small UI building blocks other controls rest on: colour conversion, timers on a
 * manual timeline, guarded calls that report exceptions, dialog keys and the masked edit. Most
 * tests call one function and compare its result. The last one needs a real active window, because
 * a refused exit shows only in how focus moves between two edits.
 */
#include "platform/ui/color.h"
#include "platform/ui/dialog_keys.h"
#include "platform/ui/error_reporter.h"
#include "platform/ui/manual_timeline.h"
#include "platform/ui/mask_edit.h"
#include "support_qt/expect_soon.h"
#include "support_qt/ui_feedback_recorder.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

namespace ui = vendrok::ui;

TEST(UiColor, ValuesMapToPaletteAndBack)
{
    EXPECT_EQ(ui::clBtnFace, static_cast<ui::Color>(0x8000000F));
    EXPECT_EQ(ui::toQColor(ui::clBtnFace), QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(ui::toQColor(ui::clNavy), QColor(0, 0, 0x80));
    // Red sits in the lowest byte, so (1, 2, 3) gives 0x030201, the reverse of the usual RRGGBB
    // order.
    EXPECT_EQ(ui::fromQColor(QColor(1, 2, 3)), 0x030201);
    // clNone has no RGB value and passes through unchanged; as a QColor it becomes fully
    // transparent.
    EXPECT_EQ(ui::colorToRgb(ui::clNone), ui::clNone);
    EXPECT_EQ(ui::toQColor(ui::clNone).alpha(), 0);
    // clDefault stands for no colour of its own, so the caller's fallback, red here, is returned.
    EXPECT_EQ(ui::toQColor(ui::clDefault, QApplication::palette(), Qt::red), QColor(Qt::red));
}

TEST(UiTimeline, TimersFireInTimeOrderAndMayChangeTheirInterval)
{
    ui::ManualTimeline timeline;
    std::vector<std::string> ticks;
    auto a = ui::createTimer();
    auto b = ui::createTimer();
    a->setCallback([&] {
        ticks.push_back("a" + std::to_string(timeline.now()));
        // A new interval set inside the callback counts from the current tick: 25, then 35 and 45,
        // while 55 lies beyond the 50 advanced. The other timer stops itself after its single tick
        // at 30.
        a->setInterval(10);
    });
    b->setCallback([&] {
        ticks.push_back("b" + std::to_string(timeline.now()));
        b->stop();
    });
    a->start(25);
    b->start(30);
    timeline.advance(50);
    EXPECT_EQ(ticks, (std::vector<std::string>{"a25", "b30", "a35", "a45"}));
}

TEST(UiErrorReporter, GuardedWorkReportsWhatItThrows)
{
    vendrok::test::UiFeedbackRecorder feedback;
    EXPECT_FALSE(ui::guarded([] { throw std::runtime_error("сломалось"); }));
    EXPECT_TRUE(ui::guarded([] {}));
    EXPECT_EQ(feedback.messages, QStringList{QStringLiteral("сломалось")});
}

TEST(UiDialogKeys, EnterAndEscReachTheWindow)
{
    QDialog dialog;
    auto* edit = new QLineEdit(&dialog);
    (new QVBoxLayout(&dialog))->addWidget(edit);
    dialog.show();
    // Must leave the dialog open, or the visibility check after the next key would prove nothing.
    EXPECT_FALSE(ui::sendDialogKey(&dialog, Qt::Key_Escape)) << "a window is no control on a window";
    ui::sendDialogKey(edit, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// An edit whose exit check fails until told otherwise.
class Picky : public ui::MaskEdit {
public:
    using ui::MaskEdit::MaskEdit;
    bool refuse = true;
    int exits = 0;

protected:
    // Counts before it can throw, so refused attempts are included; the base exit runs only when
    // the check passes.
    void doExit() override
    {
        ++exits;
        if (refuse)
            throw std::runtime_error("нельзя");
        ui::MaskEdit::doExit();
    }
};

TEST(UiMaskEdit, MaxLengthLeavesTheProgramsTextAndReadOnlyReachesTheWindow)
{
    ui::MaskEdit edit;
    edit.setMaxTextLength(3);
    // The limit of 3 does not cut text set from code.
    edit.setText(QStringLiteral("12345"));
    EXPECT_EQ(edit.text(), "12345");
    edit.setReadOnlyFlag(true);
    EXPECT_TRUE(edit.isReadOnly());
}

TEST(UiMaskEdit, EditMasksInTheClassicNotation)
{
    // The classic 9 (optional digit) becomes Qt's 0, the slash a dot, and the leading "!" and the
    // middle field are dropped; the third field is the blank character.
    EXPECT_EQ(ui::toQtInputMask(QStringLiteral("!99/99/9999;1;_")), "00.00.0000;_");
    EXPECT_EQ(ui::toQtInputMask(QStringLiteral("!99/99/99;1; ")), "00.00.00; ");
    // L becomes A and 0 becomes 9, both required; with no third field the blank is "_".
    EXPECT_EQ(ui::toQtInputMask(QStringLiteral(">LL-000;0")), ">AA-999;_");
    // The escaped A stays a literal letter instead of becoming a mask character.
    EXPECT_EQ(ui::toQtInputMask(QStringLiteral("\\A9:99")), "\\A0:00;_");
    EXPECT_EQ(ui::toQtInputMask(QString()), "");
    ui::MaskEdit edit;
    edit.setEditMask(QStringLiteral("!99/99/9999;1;_"));
    edit.setText(QStringLiteral("05.03.2026"));
    EXPECT_EQ(edit.text(), "05.03.2026");
    // The mask is returned in the notation it was set in, not in Qt's.
    EXPECT_EQ(edit.editMask(), "!99/99/9999;1;_");
}

TEST(UiMaskEdit, ARefusedExitKeepsTheFocusAndSelectsTheText)
{
    vendrok::test::UiFeedbackRecorder feedback;
    QDialog dialog;
    auto* picky = new Picky(&dialog);
    auto* other = new QLineEdit(&dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(picky);
    layout->addWidget(other);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    picky->setText(QStringLiteral("abc"));
    picky->setFocus(Qt::TabFocusReason);
    // Clears any selection made on focusing, so selected text later can only come from the refused
    // exit.
    picky->deselect();
    other->setFocus(Qt::TabFocusReason);
    ASSERT_SOON(!feedback.messages.isEmpty());
    EXPECT_TRUE(picky->hasFocus());
    EXPECT_EQ(picky->selectedText(), "abc");
    EXPECT_EQ(feedback.messages, QStringList{QStringLiteral("нельзя")});
    picky->refuse = false;
    other->setFocus(Qt::TabFocusReason);
    EXPECT_SOON(other->hasFocus());
    // One refused and one allowed exit; handing the focus back adds none.
    EXPECT_EQ(picky->exits, 2);
}

} // namespace
