/*
 * Checks the calculator by typing: characters go into a TCalculatorPanel and the display text is
 * compared after the last one. The panel keeps its operand, pending operation and error state
 * between keys, so the order of keys matters and a later run on the same panel carries on from the
 * earlier one. Other tests reach the same logic through mouse clicks, the clipboard and the
 * drop-down window that edits a field's value. Tests that provoke errors or refused digits hold a
 * feedback recorder, which counts the beeps.
 */
#include "controls/calculator/calc_button.h"
#include "controls/calculator/calculator_panel.h"
#include "controls/calculator/loc_calculator.h"
#include "controls/calculator/popup_calculator.h"
#include "support_qt/ui_feedback_recorder.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using vendrok::controls::TCalcButton;
using vendrok::controls::TCalculatorPanel;

// Feeds a key sequence; "\b" is backspace, "\r" Enter, "\x1b" Esc.
QString run(TCalculatorPanel& panel, const QString& keys)
{
    // The panel is not reset first, so a second call continues from whatever the first one left.
    for (const QChar k : keys)
        panel.ProcessCalcKey(k);
    return panel.displayText();
}

// Keys are read as Latin-1 and the display as UTF-8.
struct SequenceCase {
    const char* keys;
    const char* display;
};

TEST(Calculator, KeySequences)
{
    vendrok::test::UiFeedbackRecorder feedback;
    // Percent depends on the pending operation: 50+10% adds a tenth of 50 to give 55, while
    // 200*10% multiplies by 0.1 to give 20. Q takes the square root, R the reciprocal and _ flips
    // the sign. Point and comma both enter the separator, which is shown as a comma. Deleting the
    // last digit leaves 0, even after a minus sign. In the error state Esc does nothing, but C
    // clears.
    const SequenceCase cases[] = {
        {"2+3=", "5"},     {"50+10%", "55"},     {"200*10%", "20"}, {"7-10=", "-3"},       {"1/4=", "0,25"},
        {"1.5*2=", "3"},   {"1,5+,25=", "1,75"}, {"9Q", "3"},       {"4R", "0,25"},        {"5_", "-5"},
        {"12\b", "1"},     {"1\b", "0"},         {"5_\b", "0"},     {"2+3\r", "5"},        {"2+3+4=", "9"},
        {"1/0=", "Error"}, {"1/0=5+", "Error"},  {"1/0=C", "0"},    {"1/0=\x1b", "Error"}, {"0R", "Error"},
        {"4_Q", "Error"},  {"2+3=C7", "7"},
    };
    for (const SequenceCase& c : cases) {
        // A fresh panel per case keeps an error or a pending operation from leaking into the next
        // one.
        TCalculatorPanel panel;
        EXPECT_EQ(run(panel, QString::fromLatin1(c.keys)), QString::fromUtf8(c.display)) << c.keys;
    }
}

// The default limit is 15 digits. Of the 17 typed here the last two are dropped, with one beep for
// each.
TEST(Calculator, ADigitBeyondThePrecisionIsRefusedWithABeep)
{
    vendrok::test::UiFeedbackRecorder feedback;
    TCalculatorPanel panel;
    run(panel, QStringLiteral("12345678901234567"));
    EXPECT_EQ(panel.displayText(), "123456789012345");
    EXPECT_EQ(feedback.beeps, 2);

    TCalculatorPanel signedPanel;
    // Sixteen digits with a sign change after the first: 15 are kept beside the minus, and the
    // last is refused.
    run(signedPanel, QStringLiteral("1_234567890123456"));
    EXPECT_EQ(signedPanel.displayText(), "-123456789012345") << "the minus sign is not counted";

    TCalculatorPanel decimals;
    // With a limit of 4, "1,23" is already full because the comma takes one place, so 4 and 5 are
    // refused.
    decimals.setPrecision(4);
    run(decimals, QStringLiteral("1.2345"));
    EXPECT_EQ(decimals.displayText(), "1,23") << "the separator is counted";
}

TEST(Calculator, OnlyClearLeavesTheErrorState)
{
    vendrok::test::UiFeedbackRecorder feedback;
    TCalculatorPanel panel;
    QSignalSpy errors(&panel, &TCalculatorPanel::OnError);
    run(panel, QStringLiteral("1/0="));
    EXPECT_EQ(panel.state(), TCalculatorPanel::State::Error);
    EXPECT_EQ(errors.count(), 1);
    EXPECT_EQ(feedback.beeps, 1);
    // The numeric value reads as 0 while the text says Error, so callers must look at the state to
    // tell this from a real zero.
    EXPECT_EQ(panel.displayValue(), 0.0);
    // Digits, root, sign, separator and backspace are all ignored here. The lower-case c below
    // clears just as the capital does.
    run(panel, QStringLiteral("123Q_.\b"));
    EXPECT_EQ(panel.displayText(), "Error");
    run(panel, QStringLiteral("c"));
    EXPECT_EQ(panel.displayText(), "0");
    EXPECT_EQ(panel.state(), TCalculatorPanel::State::First);
}

TEST(Calculator, AnOverflowShowsErrorNotInfinity)
{
    vendrok::test::UiFeedbackRecorder feedback;
    TCalculatorPanel panel;
    // The number is set directly because it has far more digits than can be typed. Ten times 1e308
    // exceeds the range of a double and becomes infinity, which must end up as an error.
    panel.ShowNumber(1e308);
    run(panel, QStringLiteral("*10="));
    EXPECT_EQ(panel.displayText(), "Error");
}

TEST(Calculator, ClipboardCopyAndPaste)
{
    TCalculatorPanel panel;
    run(panel, QStringLiteral("12.5"));
    // Characters 3 and 22 are what Ctrl+C and Ctrl+V produce as key text.
    panel.ProcessCalcKey(QChar(3));
    EXPECT_EQ(QApplication::clipboard()->text(), "12,5");
    // Pasting strips the surrounding blanks, the currency suffix and the line break. Text without
    // a number gives 0, not the error state.
    QApplication::clipboard()->setText(QString::fromUtf8(" 7,25р.\n"));
    panel.ProcessCalcKey(QChar(22));
    EXPECT_EQ(panel.displayText(), "7,25");
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    panel.ProcessCalcKey(QChar(22));
    EXPECT_EQ(panel.displayText(), "0");
}

TEST(Calculator, KeysByMouseAndByKeyboard)
{
    TCalculatorPanel panel;
    panel.show();
    const auto click = [&](int tag) { QTest::mouseClick(panel.button(tag), Qt::LeftButton); };
    click(7);  // 7
    click(15); // +
    click(8);  // 8
    // Attached just before the equals key, so the single signal counted belongs to that key.
    QSignalSpy results(&panel, &TCalculatorPanel::OnResult);
    click(19); // =
    EXPECT_EQ(panel.displayText(), "15");
    EXPECT_EQ(results.count(), 1);
    EXPECT_EQ(panel.button(11)->caption(), ",");
    EXPECT_EQ(panel.button(16)->caption(), "sqrt");
    EXPECT_EQ(panel.button(15)->geometry(), QRect(75, 75, 21, 44));

    // The 9 starts a new number instead of extending the 15 on display, because a result has just
    // been shown.
    for (const QChar k : QStringLiteral("9.5*2\r"))
        panel.CalcKeyPress(k);
    EXPECT_EQ(panel.displayText(), "19");
    // Through CalcKeyPress, Esc clears an ordinary result to 0.
    panel.CalcKeyPress(QChar(27));
    EXPECT_EQ(panel.displayText(), "0");
}

TEST(Calculator, TheDropDownWindowTakesTheEditorsValueAndFinishesOnEquals)
{
    QWidget editor;
    vendrok::controls::TPopupCalculator popup(&editor);
    // A requested precision of 1 is raised to 2. It is then set to 15, as the six characters of
    // "1234,5" would not fit into two.
    vendrok::controls::ConfigurePopupCalculator(&popup, 1, false);
    EXPECT_EQ(popup.calculator()->precision(), 2);
    vendrok::controls::ConfigurePopupCalculator(&popup, 15, true);

    // The no-break space between thousands is dropped. A null value and unreadable text both
    // become 0.
    popup.WriteValue(QStringLiteral("1\u00A0234,5"));
    EXPECT_EQ(popup.ValueText(), "1234,5");
    popup.WriteValue(QVariant());
    EXPECT_EQ(popup.ValueText(), "0");
    popup.WriteValue(QStringLiteral("junk"));
    EXPECT_EQ(popup.ValueText(), "0");

    int finished = 0;
    bool accepted = false;
    // Equals closes the drop-down as accepted and must notify exactly once. The result stays
    // readable afterwards, as the last check shows.
    popup.setCloseNotify([&](vendrok::controls::TPopupWindow*, bool accept) {
        ++finished;
        accepted = accept;
    });
    popup.WriteValue(QStringLiteral("10"));
    for (const QChar k : QStringLiteral("*3="))
        popup.calculator()->CalcKeyPress(k);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(accepted);
    EXPECT_DOUBLE_EQ(popup.ReadValue().toDouble(), 30.0);
}

} // namespace
