/*
 * Drives a spin edit by calls, keys, wheel, clipboard and its buttons, and checks the text it
 * shows, the number it reads back and the signals it sends. SetValue brings a value into the range
 * at once when the checks are on, while typed text may lie outside it until the focus leaves or
 * settle() runs; then it is clamped or, with CheckOnExit, refused. Simple tests use the control
 * alone. Those that need the focus build the window, set the control up and then call show().
 * Tests of a held button create a manual timeline before the window, and time passes for it
 * through advance().
 */
#include "controls/edits/ex_spin_button.h"
#include "controls/edits/ex_spin_edit.h"
#include "platform/ui/control_error.h"
#include "platform/ui/manual_timeline.h"
#include "support/settle_events.h"
#include "support_qt/expect_soon.h"
#include "support_qt/ui_feedback_recorder.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

namespace {

using vendrok::controls::TExSpinButton;
using vendrok::controls::TExSpinEdit;

// A small dialog: the spin edit under test, a second field to move the focus
// to, and a default button that counts its clicks.
struct SpinWindow {
    QDialog dialog;
    TExSpinEdit* spin = new TExSpinEdit(&dialog);
    QLineEdit* other = new QLineEdit(&dialog);
    QPushButton* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    int okClicks = 0;

    // Builds the dialog without showing it, so that a test can still set bounds and values before
    // the edit gets the focus.
    SpinWindow()
    {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(spin);
        layout->addWidget(other);
        layout->addWidget(ok);
        spin->setObjectName(QStringLiteral("CAS_Port"));
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++okClicks; });
    }

    // To be called once the control is set up. The window has to be active before the edit can get
    // the focus, hence the wait in between.
    void show()
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        spin->setFocus(Qt::TabFocusReason);
        EXPECT_SOON(spin->hasFocus());
    }

    // Looked up by object name because the edit creates the button itself. The result is null when
    // the standard button kind is in use.
    TExSpinButton* button() const { return spin->findChild<TExSpinButton*>(QStringLiteral("SpinButton")); }
    QPoint upperHalf() const { return QPoint(2, 2); }
    // The two points lie near opposite corners of the button, so they fall into different halves.
    QPoint lowerHalf() const { return QPoint(button()->width() - 3, button()->height() - 3); }
};

TEST(SpinEdit, BoundsClampWrittenValuesAndBadTextReadsAsMinimum)
{
    TExSpinEdit spin;
    spin.setMinValue(1);
    spin.setMaxValue(99);
    EXPECT_TRUE(spin.CheckMinValue());
    EXPECT_TRUE(spin.CheckMaxValue());
    spin.SetValue(150);
    EXPECT_EQ(spin.text(), "99");
    spin.SetValue(0);
    EXPECT_EQ(spin.text(), "1");
    // An empty text is no number, and reading it gives MinValue, here 1 and not 0.
    spin.setText(QString());
    EXPECT_EQ(spin.GetIntValue(), 1);
    spin.setText(QStringLiteral("abc"));
    EXPECT_EQ(spin.GetIntValue(), 1);
}

TEST(SpinEdit, SettingOneBoundSwitchesBothChecksOnAndZeroBoundsCheckNothing)
{
    TExSpinEdit zero;
    // Both bounds are 0, which means that there is no range, so -12345 is kept.
    zero.SetValue(-12345);
    EXPECT_EQ(zero.text(), "-12345");
    EXPECT_FALSE(zero.CheckMinValue());

    TExSpinEdit spin;
    // Only the maximum is given, but the minimum of 0 is checked from now on as well. Going back
    // to 0 below switches both checks off again.
    spin.setMaxValue(999999);
    EXPECT_TRUE(spin.CheckMinValue());
    EXPECT_TRUE(spin.CheckMaxValue());
    spin.setMaxValue(0);
    EXPECT_FALSE(spin.CheckMinValue());
    EXPECT_FALSE(spin.CheckMaxValue());
}

TEST(SpinEdit, ACheckStoredWithTheWindowKeepsItsValueAfterLoading)
{
    TExSpinEdit spin;
    // While loading, a stored check has to win over the automatic one: setMaxValue comes after
    // setCheckMinValue(false) and would otherwise switch the minimum check on again.
    spin.beginLoading();
    spin.setCheckMinValue(false);
    spin.setMaxValue(10);
    spin.setMinValue(0);
    spin.endLoading();
    EXPECT_FALSE(spin.CheckMinValue());
    EXPECT_TRUE(spin.CheckMaxValue());
    // -3 lies below the minimum of 0 and is kept, because just the maximum is checked.
    spin.SetValue(-3);
    EXPECT_EQ(spin.text(), "-3");
}

TEST(SpinEdit, WholeNumbersRoundHalvesToEvenAndSaturateBeyond32Bits)
{
    TExSpinEdit spin;
    spin.SetIntValue(2);
    EXPECT_EQ(spin.text(), "2");
    struct Case {
        long double value;
        const char* text;
    };
    // The 5e9 case has to stay last: the text it leaves is the one GetIntValue reads after the
    // loop.
    for (const Case& c :
         {Case{2.5L, "2"}, Case{3.5L, "4"}, Case{-2.5L, "-2"}, Case{-0.4L, "0"}, Case{5e9L, "5000000000"}}) {
        spin.SetValue(c.value);
        EXPECT_EQ(spin.text(), c.text) << static_cast<double>(c.value);
    }
    // The text keeps 5000000000 in full; only reading it as an int stops at the limit.
    EXPECT_EQ(spin.GetIntValue(), INT_MAX);
    spin.SetValue(-5e9L);
    EXPECT_EQ(spin.GetIntValue(), INT_MIN);
    spin.setText(QStringLiteral("99999999999999999999999"));
    EXPECT_EQ(spin.GetIntValue(), INT_MAX);
    spin.setText(QStringLiteral("-7"));
    EXPECT_EQ(spin.GetIntValue(), -7);
}

TEST(SpinEdit, FloatsShowTheirPlacesWithTheLocaleSeparator)
{
    TExSpinEdit spin;
    spin.setValueType(TExSpinEdit::vtFloat);
    spin.SetValue(1.5L);
    EXPECT_EQ(spin.text(), "1,50");
    EXPECT_DOUBLE_EQ(static_cast<double>(spin.GetValue()), 1.5);
    // The text is rebuilt at once. 1.5 is an exact half and goes to the even 2.
    spin.setDecimal(0);
    EXPECT_EQ(spin.text(), "2");
    // The display format takes precedence over the place count, which is still 0 here: 2.25 shows
    // three places.
    spin.setDisplayFormat(QStringLiteral("0.000"));
    spin.SetValue(2.25L);
    EXPECT_EQ(spin.text(), "2,250");
    // A plain space makes the text no number, whereas the no-break space below is a thousands
    // separator.
    spin.setText(QStringLiteral("1 234,5"));
    EXPECT_DOUBLE_EQ(static_cast<double>(spin.GetValue()), 0.0) << "not a number: the minimum";
    spin.setText(QString::fromUtf8("1\u00A0234,5"));
    EXPECT_DOUBLE_EQ(static_cast<double>(spin.GetValue()), 1234.5);
}

TEST(SpinEdit, HexValues)
{
    TExSpinEdit spin;
    spin.setValueType(TExSpinEdit::vtHex);
    spin.SetValue(255);
    EXPECT_EQ(spin.text(), "FF");
    // Lower-case digits are read too: 1 * 16 + 10 = 26.
    spin.setText(QStringLiteral("1a"));
    EXPECT_EQ(spin.GetIntValue(), 26);
}

TEST(SpinEdit, UpToTheMaximumRaisesOneChangeThenNone)
{
    TExSpinEdit spin;
    spin.setMinValue(1);
    spin.setMaxValue(9999);
    spin.setIncrement(100);
    spin.SetValue(9950);
    // Both spies start after SetValue, so they see the clicks alone.
    QSignalSpy changes(&spin, &TExSpinEdit::OnChange);
    QSignalSpy tops(&spin, &TExSpinEdit::OnTopClick);
    // 9950 + 100 would be 10050, so the step stops at 9999. That is still a change, while the
    // second click leaves the text as it is and only reports the top again.
    spin.UpClick();
    EXPECT_EQ(spin.text(), "9999");
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(spin.isModified());
    spin.UpClick();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(tops.count(), 2);
}

TEST(SpinEdit, ArrowKeysStepAndReadOnlyBeeps)
{
    vendrok::test::UiFeedbackRecorder feedback;
    SpinWindow w;
    w.spin->setMaxValue(10);
    w.spin->SetValue(5);
    w.show();
    QTest::keyClick(w.spin, Qt::Key_Up);
    QTest::keyClick(w.spin, Qt::Key_Up);
    EXPECT_EQ(w.spin->text(), "7");
    QTest::keyClick(w.spin, Qt::Key_Down);
    EXPECT_EQ(w.spin->text(), "6");
    // Read-only refuses the step with a beep instead of ignoring the key in silence.
    w.spin->setReadOnlyFlag(true);
    QTest::keyClick(w.spin, Qt::Key_Up);
    EXPECT_EQ(w.spin->text(), "6");
    EXPECT_EQ(feedback.beeps, 1);
}

TEST(SpinEdit, TypingFiltersKeysAndEnterPressesTheDefaultButton)
{
    vendrok::test::UiFeedbackRecorder feedback;
    SpinWindow w;
    w.show();
    // Selecting the text makes the first key replace whatever the field shows at the start.
    w.spin->selectAll();
    QTest::keyClicks(w.spin, QStringLiteral("1x2"));
    EXPECT_EQ(w.spin->text(), "12");
    EXPECT_EQ(feedback.beeps, 1);
    // The edit does not keep Enter for itself: the key reaches the dialog's default button, and
    // the text stays.
    QTest::keyClick(w.spin, Qt::Key_Return);
    EXPECT_EQ(w.okClicks, 1);
    EXPECT_EQ(w.spin->text(), "12");
}

TEST(SpinEdit, TheDecimalKeyEntersTheLocaleSeparatorOnce)
{
    vendrok::test::UiFeedbackRecorder feedback;
    SpinWindow w;
    w.spin->setValueType(TExSpinEdit::vtFloat);
    w.show();
    w.spin->selectAll();
    QTest::keyClicks(w.spin, QStringLiteral("3.5"));
    EXPECT_EQ(w.spin->text(), "3,5");
    // The number already has its separator, so the dot and the comma are both refused, one beep
    // each.
    QTest::keyClicks(w.spin, QStringLiteral(".,"));
    EXPECT_EQ(w.spin->text(), "3,5");
    EXPECT_EQ(feedback.beeps, 2);
    // The first e starts an exponent, and the second one is refused. 3,5e1 reads as 35.
    QTest::keyClicks(w.spin, QStringLiteral("e1E"));
    EXPECT_EQ(w.spin->text(), "3,5e1");
    EXPECT_DOUBLE_EQ(static_cast<double>(w.spin->GetValue()), 35.0);
}

TEST(SpinEdit, ATypedValueOutsideTheRangeIsClampedOnLeaving)
{
    vendrok::test::UiFeedbackRecorder feedback;
    SpinWindow w;
    w.spin->setMaxValue(999999);
    w.show();
    w.spin->selectAll();
    QTest::keyClicks(w.spin, QStringLiteral("-5"));
    // Typed text is read as it stands, even below the minimum of 0. Tab then clamps it without a
    // message.
    EXPECT_EQ(w.spin->GetIntValue(), -5);
    QTest::keyClick(w.spin, Qt::Key_Tab);
    ASSERT_SOON(w.other->hasFocus());
    EXPECT_EQ(w.spin->text(), "0");
    EXPECT_TRUE(feedback.messages.isEmpty());
}

// A window about to write settles the field being typed in: what was typed
// is brought into the range as leaving would bring it, the focus stays, and
// the field is not left (no exit).
TEST(SpinEdit, SettlingBringsWhatWasTypedIntoTheRangeAndKeepsTheFocus)
{
    struct Case {
        int min, max;
        const char* typed;
        const char* settled;
    };
    // The cases lie on the bounds and just beyond them. An empty text settles to the minimum, and
    // "007", though in the range, is written anew as "7".
    for (const Case& c :
         {Case{0, 999999, "-5", "0"}, Case{0, 999999, "999999", "999999"}, Case{1, 99, "0", "1"},
          Case{1, 99, "100", "99"}, Case{1, 99, "99", "99"}, Case{1, 99, "", "1"}, Case{1, 99, "007", "7"}}) {
        SCOPED_TRACE(c.typed);
        // A new window for each case, so that no text, bound or focus is carried over.
        SpinWindow w;
        w.spin->setMinValue(c.min);
        w.spin->setMaxValue(c.max);
        w.show();
        w.spin->selectAll();
        QTest::keyClick(w.spin, Qt::Key_Delete);
        QTest::keyClicks(w.spin, QString::fromLatin1(c.typed));
        QSignalSpy exits(w.spin, &TExSpinEdit::OnExit);
        w.spin->settle();
        EXPECT_EQ(w.spin->text(), QString::fromLatin1(c.settled));
        EXPECT_TRUE(w.spin->hasFocus());
        EXPECT_EQ(exits.count(), 0);
    }
}

// The window's own rule for the field (OnSettle) comes before the field's
// range, on leaving and on settling alike; a change the settling makes is
// marked as such. With CheckOnExit a value outside the range is refused and
// the text stays.
TEST(SpinEdit, TheWindowsRuleComesFirstAndCheckOnExitRefuses)
{
    SpinWindow w;
    w.spin->setMinValue(1);
    w.spin->setMaxValue(9999);
    w.show();
    // Without this rule an empty text would read as the minimum and settle to 1. Since the rule
    // runs before the range is applied, the result is 1000.
    QObject::connect(w.spin, &TExSpinEdit::OnSettle, [&] {
        if (w.spin->text().isEmpty())
            w.spin->SetIntValue(1000);
    });
    QStringList changes;
    // Notes the text together with the settling state at the moment of the change, because the
    // state is gone once settle() has returned.
    QObject::connect(w.spin, &TExSpinEdit::OnChange, [&] {
        changes << w.spin->text() + (w.spin->isSettling() ? QStringLiteral(" settling") : QString());
    });
    w.spin->clear();
    w.spin->settle();
    EXPECT_EQ(w.spin->text(), "1000");
    w.spin->clear();
    QTest::keyClick(w.spin, Qt::Key_Tab);
    ASSERT_SOON(w.other->hasFocus());
    EXPECT_EQ(w.spin->text(), "1000");
    // Each clear() gives an unmarked empty entry, and each settling a marked 1000. The first pair
    // comes from settle(), the second from leaving by Tab.
    EXPECT_EQ(changes, (QStringList{"", "1000 settling", "", "1000 settling"}));

    w.spin->setCheckOnExit(true);
    w.spin->setText(QStringLiteral("10000"));
    try {
        w.spin->settle();
        ADD_FAILURE() << "no error";
    } catch (const vendrok::ui::RangeError& e) {
        EXPECT_STREQ(e.what(), "Value must be between 1 and 9999");
    }
    EXPECT_EQ(w.spin->text(), "10000");
    // The settling state has to end even when settle() throws, or later changes would be taken for
    // its own.
    EXPECT_FALSE(w.spin->isSettling());
}

TEST(SpinEdit, AnOutOfRangeValueWithCheckOnExitShowsOneMessageAndKeepsTheFocusOnce)
{
    vendrok::test::UiFeedbackRecorder feedback;
    SpinWindow w;
    auto* second = new TExSpinEdit(&w.dialog);
    w.dialog.layout()->addWidget(second);
    for (TExSpinEdit* s : {w.spin, second}) {
        s->setMinValue(1);
        s->setMaxValue(99);
        s->setCheckOnExit(true);
    }
    // Makes Tab go from the first spin edit straight to the second, past the plain field.
    QWidget::setTabOrder(w.spin, second);
    w.show();
    // Both fields hold a value out of range; leaving the first must not make
    // the second, which the focus passes through on its way back, complain too.
    second->setText(QStringLiteral("500"));
    w.spin->selectAll();
    QTest::keyClicks(w.spin, QStringLiteral("150"));
    QTest::keyClick(w.spin, Qt::Key_Tab);
    ASSERT_SOON(!feedback.messages.isEmpty());
    ASSERT_SOON(w.spin->hasFocus());
    // Runs the events still waiting, so that a late second message would be seen before the
    // messages are compared.
    vendrok::test::settleEvents();
    EXPECT_EQ(feedback.messages, QStringList{QStringLiteral("Value must be between 1 and 99")});
    EXPECT_TRUE(w.spin->hasFocus());
    EXPECT_EQ(w.spin->selectedText(), "150");
    EXPECT_EQ(second->text(), "500");
}

TEST(SpinEdit, TheMessageBoxOfARefusedValueAppearsOnceAndGivesTheFocusBack)
{
    // No feedback recorder here, so a real message box appears and has to be answered.
    SpinWindow w;
    w.spin->setMinValue(1);
    w.spin->setMaxValue(99);
    w.spin->setCheckOnExit(true);
    w.show();
    int boxes = 0;
    QString shown;
    QTimer answer;
    // The box is modal and may hold up the test until it is closed. The timer ticks within the
    // box's event loop as well, and there it counts the box, keeps its text and accepts it.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++boxes;
            shown = box->text();
            box->accept();
        }
    });
    answer.start(5);
    w.spin->selectAll();
    QTest::keyClicks(w.spin, QStringLiteral("0"));
    QTest::keyClick(w.spin, Qt::Key_Tab);
    ASSERT_SOON(boxes == 1);
    vendrok::test::settleEvents();
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(shown, "Value must be between 1 and 99");
    // The box had taken the activation. The dialog must be active again before the edit can have
    // the focus.
    QApplication::setActiveWindow(&w.dialog);
    EXPECT_SOON(w.spin->hasFocus());
    EXPECT_EQ(w.spin->text(), "0");
}

TEST(SpinEdit, AFailingChangeHandlerIsReportedAndTheRepeatStops)
{
    vendrok::test::UiFeedbackRecorder feedback;
    vendrok::ui::ManualTimeline timeline;
    SpinWindow w;
    w.show();
    int calls = 0;
    QObject::connect(w.spin, &TExSpinEdit::OnChange, [&] {
        // The typed 5 is call 1 and throws, the press on the button is call 2 and passes, and the
        // first repeat is call 3 and throws again.
        if (++calls != 2)
            throw std::runtime_error("обработчик упал");
    });
    QTest::keyClicks(w.spin, QStringLiteral("5"));
    EXPECT_EQ(feedback.messages.size(), 1) << "a failure while typing is reported";
    QTest::mousePress(w.button(), Qt::LeftButton, {}, w.upperHalf());
    EXPECT_EQ(calls, 2);
    // A held button waits 400 ms before it repeats for the first time.
    timeline.advance(400);
    EXPECT_EQ(calls, 3);
    // At one step every 100 ms this would be time for ten more calls; none may come after the
    // failure.
    timeline.advance(1000);
    QTest::mouseRelease(w.button(), Qt::LeftButton, {}, w.upperHalf());
    EXPECT_EQ(calls, 3) << "the failed repeat stopped the timer";
    EXPECT_EQ(feedback.messages.size(), 2);
    EXPECT_EQ(feedback.messages.back(), "обработчик упал");
}

TEST(SpinEdit, SpinButtonHalvesStepAndRepeatWhileHeld)
{
    vendrok::ui::ManualTimeline timeline;
    SpinWindow w;
    w.spin->setMaxValue(1000);
    w.spin->SetValue(500);
    w.show();
    TExSpinButton* button = w.button();
    ASSERT_NE(button, nullptr);

    QTest::mouseClick(button, Qt::LeftButton, {}, w.lowerHalf());
    EXPECT_EQ(w.spin->text(), "499");

    QTest::mousePress(button, Qt::LeftButton, {}, w.upperHalf());
    EXPECT_EQ(w.spin->text(), "500") << "a press steps at once";
    // One millisecond short of the first repeat, so nothing may happen yet.
    timeline.advance(399);
    EXPECT_EQ(w.spin->text(), "500");
    timeline.advance(1);
    EXPECT_EQ(w.spin->text(), "501");
    // After the first repeat a step follows every 100 ms, so 300 ms take the value from 501 to
    // 504.
    timeline.advance(300);
    EXPECT_EQ(w.spin->text(), "504");
    // Sliding off stops the steps until the pointer returns to the same half.
    QTest::mouseMove(button, QPoint(-20, -20));
    timeline.advance(300);
    EXPECT_EQ(w.spin->text(), "504");
    // The press began on the upper half, so the lower half neither steps down nor continues the
    // upward steps.
    QTest::mouseMove(button, w.lowerHalf());
    timeline.advance(300);
    EXPECT_EQ(w.spin->text(), "504");
    QTest::mouseMove(button, w.upperHalf());
    // Back on the upper half, the steps go on at the 100 ms pace without a new 400 ms wait.
    timeline.advance(100);
    EXPECT_EQ(w.spin->text(), "505");
    QTest::mouseRelease(button, Qt::LeftButton, {}, w.upperHalf());
    timeline.advance(1000);
    EXPECT_EQ(w.spin->text(), "505");
}

TEST(SpinEdit, TheStandardButtonKindStepsToo)
{
    SpinWindow w;
    w.spin->setButtonKind(TExSpinEdit::bkStandard);
    w.spin->SetValue(7);
    w.show();
    EXPECT_EQ(w.button(), nullptr);
    auto* upDown = w.spin->findChild<QWidget*>(QStringLiteral("UpDown"));
    ASSERT_NE(upDown, nullptr);
    // The order matters below: the first arrow steps up, the second down.
    const auto arrows = upDown->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    QTest::mouseClick(arrows[0], Qt::LeftButton);
    EXPECT_EQ(w.spin->text(), "8");
    QTest::mouseClick(arrows[1], Qt::LeftButton);
    QTest::mouseClick(arrows[1], Qt::LeftButton);
    EXPECT_EQ(w.spin->text(), "6");
}

TEST(SpinEdit, TheWheelStepsOnlyTheFieldThatHasTheFocus)
{
    SpinWindow w;
    w.spin->SetValue(10);
    w.show();
    const QPoint centre = w.spin->rect().center();
    // Sends the event straight to the spin edit, whoever has the focus. The refusal further down
    // therefore comes from the control itself and not from the way Qt routes events.
    const auto wheel = [&](int delta) {
        QWheelEvent event(centre, w.spin->mapToGlobal(centre), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w.spin, &event);
    };
    // A delta of 120 is one notch and 240 are two, so the value rises by 3 in total.
    wheel(120);
    wheel(240);
    EXPECT_EQ(w.spin->text(), "13");
    wheel(-120);
    EXPECT_EQ(w.spin->text(), "12");
    w.other->setFocus();
    ASSERT_SOON(w.other->hasFocus());
    wheel(120);
    EXPECT_EQ(w.spin->text(), "12");
}

TEST(SpinEdit, EditorDisabledRefusesTypingButTheButtonsStillStep)
{
    vendrok::test::UiFeedbackRecorder feedback;
    SpinWindow w;
    w.spin->setEditorEnabled(false);
    w.spin->SetValue(3);
    w.show();
    // Typing, Backspace, Delete and pasting are tried one after the other, and a single comparison
    // afterwards covers the four.
    QTest::keyClicks(w.spin, QStringLiteral("7"));
    QTest::keyClick(w.spin, Qt::Key_Backspace);
    QTest::keyClick(w.spin, Qt::Key_Delete);
    QApplication::clipboard()->setText(QStringLiteral("42"));
    QTest::keyClick(w.spin, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.spin->text(), "3");
    // A step changes the value rather than editing the text, so the disabled editor does not stop
    // it.
    QTest::mouseClick(w.button(), Qt::LeftButton, {}, w.upperHalf());
    EXPECT_EQ(w.spin->text(), "4");
}

TEST(SpinEdit, MaxLengthLimitsTypingOnlyAndPasteKeepsANumber)
{
    SpinWindow w;
    w.spin->setMaxTextLength(2);
    w.spin->setMaxValue(250);
    w.spin->SetValue(250);
    EXPECT_EQ(w.spin->text(), "250") << "the program's value is not cut";
    w.show();
    w.spin->setText(QStringLiteral("1"));
    w.spin->end(false);
    // From "1" with the cursor at the end there is room for the 2 alone; the 3 and the 4 exceed
    // the length of 2.
    QTest::keyClicks(w.spin, QStringLiteral("234"));
    EXPECT_EQ(w.spin->text(), "12");

    // Lifts the length limit, so that the pastes below are judged by their content alone.
    w.spin->setMaxTextLength(0);
    w.spin->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    QTest::keyClick(w.spin, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.spin->text(), "12") << "a paste that is no number puts the value back";
    w.spin->selectAll();
    // Just the first line of the clipboard text is used, so the paste still gives a number.
    QApplication::clipboard()->setText(QStringLiteral("77\nrest"));
    QTest::keyClick(w.spin, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.spin->text(), "77");
}

} // namespace
