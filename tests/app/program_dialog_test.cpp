/*
 * Shows ProgramDialog's modal window for real and checks how it answers, counts down, lays itself
 * out and places itself. ShowDialog blocks until the window is gone, so run() queues the test's
 * action beforehand and the dialog's own event loop carries it out. What comes back is judged
 * twice, by the returned bool and by DialogResultCode(). The last test alone shows no window:
 * prepared answers stand in for the operator.
 */
#include "app/dialog/program_dialog.h"
#include "app/dialog/tf_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

using vendrok::app::DialogRequest;
using vendrok::app::ProgramDialog;
using vendrok::app::TF_Dialog;
using vendrok::scale::DialogButtons;
using vendrok::scale::DialogIcon;
using vendrok::scale::DialogResultCode;

DialogRequest request(DialogButtons buttons, QString text = QStringLiteral("Удалить \"Весы №1\" ?"))
{
    DialogRequest r;
    r.title = QStringLiteral("внимание");
    r.text = std::move(text);
    r.icon = DialogIcon::Question;
    r.buttons = buttons;
    r.centredText = true;
    return r;
}

// Both values are kept because neither tells the endings apart alone: false comes with No, Escape
// or Shown, and true with Yes or Shown.
struct Outcome {
    bool result;
    DialogResultCode code;
};

// Shows the dialog and, once it is on the screen, acts on it.
Outcome run(ProgramDialog& dialog, const DialogRequest& r, const std::function<void(TF_Dialog&)>& act)
{
    // Queued before ShowDialog because that call blocks; the zero timer fires once the dialog's
    // event loop runs. Capturing by reference holds, as run() stays on the stack until the window
    // has gone. The action must therefore close the window, or the call waits on.
    QTimer::singleShot(0, [&] {
        TF_Dialog* window = dialog.F_Dialog();
        // A failed ASSERT leaves only this lambda, not run(), so ShowDialog goes on waiting with
        // nobody to act on the window.
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        act(*window);
    });
    const bool result = dialog.ShowDialog(r);
    return {result, dialog.DialogResultCode()};
}

QPushButton* button(TF_Dialog& window, const char* name)
{
    return window.findChild<QPushButton*>(QString::fromLatin1(name));
}

void key(TF_Dialog& window, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Keys go to the child that has the focus, so Enter and Space act on the focused button; with
    // no focused child, as may be when no buttons show, the window itself takes them.
    QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
    QTest::keyClick(target, k, modifiers);
}

struct ResultCase {
    const char* name;
    DialogButtons buttons;
    std::function<void(TF_Dialog&)> act;
    bool result;
    DialogResultCode code;
};

TEST(ProgramDialog, ResultTable)
{
    // Three rows expect the code Shown: the accelerator and the click with Ctrl held, both with a
    // true result, and the close box with false. There the bool alone carries the answer.
    const std::vector<ResultCase> cases = {
        {"mouse on Да", DialogButtons::YesNo,
         [](TF_Dialog& w) { QTest::mouseClick(button(w, "BitBtn1"), Qt::LeftButton); }, true,
         DialogResultCode::Yes},
        {"mouse on Нет", DialogButtons::YesNo,
         [](TF_Dialog& w) { QTest::mouseClick(button(w, "BitBtn2"), Qt::LeftButton); }, false,
         DialogResultCode::No},
        {"Enter, Да is the default", DialogButtons::YesNo, [](TF_Dialog& w) { key(w, Qt::Key_Return); }, true,
         DialogResultCode::Yes},
        {"Enter, Нет is the default", DialogButtons::YesNoDefaultNo,
         [](TF_Dialog& w) { key(w, Qt::Key_Return); }, false, DialogResultCode::No},
        {"Space on Да", DialogButtons::YesNo, [](TF_Dialog& w) { key(w, Qt::Key_Space); }, true,
         DialogResultCode::Yes},
        {"Esc", DialogButtons::YesNo, [](TF_Dialog& w) { key(w, Qt::Key_Escape); }, false,
         DialogResultCode::Escape},
        {"Esc without buttons", DialogButtons::None, [](TF_Dialog& w) { key(w, Qt::Key_Escape); }, false,
         DialogResultCode::Escape},
        {"Enter on Ok", DialogButtons::Ok, [](TF_Dialog& w) { key(w, Qt::Key_Return); }, true,
         DialogResultCode::Yes},
        {"Ok by its accelerator", DialogButtons::Ok,
         [](TF_Dialog& w) {
             // Qt matches a button's accelerator only in the active window, so being exposed is
             // not enough here.
             ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
             QTest::keyClick(&w, Qt::Key_O, Qt::AltModifier);
         },
         true, DialogResultCode::Shown},
        {"Код by mouse", DialogButtons::CodeOrBarcode,
         [](TF_Dialog& w) { QTest::mouseClick(button(w, "BitBtn1"), Qt::LeftButton); }, true,
         DialogResultCode::Yes},
        {"Штрих-код by mouse", DialogButtons::CodeOrBarcode,
         [](TF_Dialog& w) { QTest::mouseClick(button(w, "BitBtn2"), Qt::LeftButton); }, false,
         DialogResultCode::No},
        {"Ctrl held on the mouse press", DialogButtons::YesNo,
         [](TF_Dialog& w) { QTest::mouseClick(button(w, "BitBtn1"), Qt::LeftButton, Qt::ControlModifier); },
         true, DialogResultCode::Shown},
        {"title-bar close box", DialogButtons::YesNo, [](TF_Dialog& w) { w.close(); }, false,
         DialogResultCode::Shown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each row, so that a code left by the row before cannot pass for this
        // one's.
        ProgramDialog dialog;
        const Outcome outcome = run(dialog, request(c.buttons), c.act);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.code, c.code);
        // The window does not outlive the call; a pointer to it taken inside an action must not be
        // kept.
        EXPECT_EQ(dialog.F_Dialog(), nullptr);
    }
}

TEST(ProgramDialog, CountsDownInItsCaptionAndClosesAfter180Seconds)
{
    ProgramDialog dialog;
    QStringList captions;
    const Outcome outcome = run(dialog, request(DialogButtons::YesNo), [&](TF_Dialog& w) {
        captions << w.windowTitle();
        // Ticks are made by hand instead of waiting three minutes; the loop ends when a tick takes
        // the window off the screen.
        while (w.isVisible()) {
            w.Timer1Timer();
            captions << w.windowTitle();
        }
    });
    // Running out of time gives the same pair as the close box.
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.code, DialogResultCode::Shown);
    // One caption from before the first tick and one for each tick: caption n reads 180 - n, so
    // index 1 holds 179 and index 180 holds 0, which makes 181 in all.
    ASSERT_EQ(captions.size(), TF_Dialog::kSeconds + 1);
    EXPECT_EQ(captions[0], QStringLiteral(" внимание"));
    EXPECT_EQ(captions[1], QStringLiteral("179  внимание"));
    EXPECT_EQ(captions[2], QStringLiteral("178  внимание"));
    EXPECT_EQ(captions.last(), QStringLiteral("0  внимание"));
}

TEST(ProgramDialog, RefusesASecondCallWhileOneShowsButStillRestoresFromTheTray)
{
    int restores = 0;
    ProgramDialog dialog([&] { ++restores; });
    // Starts as true, so the false expected below can only come from the refused call.
    bool nested = true;
    const Outcome outcome = run(dialog, request(DialogButtons::YesNo), [&](TF_Dialog& w) {
        nested = dialog.ShowDialog(request(DialogButtons::Ok));
        EXPECT_TRUE(w.isVisible());
        key(w, Qt::Key_Escape);
    });
    EXPECT_FALSE(nested);
    EXPECT_EQ(outcome.code, DialogResultCode::Escape);
    // One restore for the outer call and one for the refused call.
    EXPECT_EQ(restores, 2);
    EXPECT_FALSE(dialog.isShowing());
}

TEST(ProgramDialog, LaysTheTextOutWithItsMinimumSizes)
{
    ProgramDialog dialog;
    // A text this short needs less room than the minimum, so the sizes checked are the label's
    // floor of 200 by 40.
    run(dialog, request(DialogButtons::YesNo, QStringLiteral("Да?")), [](TF_Dialog& w) {
        const auto* label = w.findChild<QLabel*>(QStringLiteral("Label1"));
        EXPECT_GE(label->width(), 200);
        EXPECT_GE(label->height(), 40);
        EXPECT_TRUE(button(w, "BitBtn2")->isVisible());
        // The two buttons stand side by side, inside the window.
        EXPECT_LT(button(w, "BitBtn1")->geometry().right(), button(w, "BitBtn2")->geometry().left());
        // Maps the point just past the button's right edge into window coordinates, since
        // geometry() is relative to the button's parent; touching the window's edge still passes.
        EXPECT_LE(button(w, "BitBtn2")->mapTo(&w, QPoint(button(w, "BitBtn2")->width(), 0)).x(), w.width());
        key(w, Qt::Key_Escape);
    });

    // Each carriage return is to become a line feed and the \x03 is to vanish, leaving three
    // lines.
    const QString text = QStringLiteral("первая\rвторая\x03\rтретья");
    run(dialog, request(DialogButtons::None, text), [](TF_Dialog& w) {
        const auto* label = w.findChild<QLabel*>(QStringLiteral("Label1"));
        EXPECT_EQ(label->text(), QStringLiteral("первая\nвторая\nтретья"));
        EXPECT_GE(label->height(), 3 * label->fontMetrics().lineSpacing());
        EXPECT_FALSE(button(w, "BitBtn1")->isVisible());
        EXPECT_FALSE(button(w, "BitBtn2")->isVisible());
        const auto* hint = w.findChild<QLabel*>(QStringLiteral("Label2"));
        EXPECT_TRUE(hint->isVisible());
        EXPECT_EQ(hint->text(), QStringLiteral("Esc - продолжить работу."));
        key(w, Qt::Key_Escape);
    });
}

TEST(ProgramDialog, StaysInsideTheScreenWhenCentredOnAWindowAtItsEdge)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QWidget owner;
    owner.resize(100, 80);
    // The owner's centre falls at (-60 + 50, -50 + 40) = (-10, -10), so a dialog truly centred
    // there would begin off the screen.
    owner.move(-60, -50);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));

    ProgramDialog dialog;
    DialogRequest r = request(DialogButtons::Ok);
    r.centreOn = &owner;
    run(dialog, r, [](TF_Dialog& w) {
        EXPECT_EQ(w.pos(), QPoint(12, 12));
        key(w, Qt::Key_Escape);
    });

    // Now the owner's centre lies beyond the bottom right corner.
    owner.move(screen.width() - 20, screen.height() - 20);
    run(dialog, r, [&](TF_Dialog& w) {
        // The margin is 12 at the right but 32 at the bottom: on a 1920 by 1080 screen a 300 by
        // 150 dialog would stand at (1608, 898).
        EXPECT_EQ(w.x(), screen.width() - w.width() - 12);
        EXPECT_EQ(w.y(), screen.height() - w.height() - 32);
        key(w, Qt::Key_Escape);
    });
}

TEST(ProgramDialog, TheSeamAnswersWithoutShowing)
{
    // While this object lives, ShowDialog answers yes at once, so no run() and no queued action
    // are needed.
    vendrok::app::ScopedDialogAnswers answers{vendrok::app::ScopedDialogAnswers::kYes};
    ProgramDialog dialog;
    EXPECT_TRUE(dialog.ShowDialog(request(DialogButtons::YesNo)));
    EXPECT_EQ(dialog.DialogResultCode(), DialogResultCode::Yes);
    // An ASSERT, as the next line reads element 0.
    ASSERT_EQ(ProgramDialog::answeredRequests().size(), 1u);
    EXPECT_EQ(ProgramDialog::answeredRequests()[0].text, QStringLiteral("Удалить \"Весы №1\" ?"));
}

} // namespace
