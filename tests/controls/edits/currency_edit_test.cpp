/*
 * Checks how a numeric edit turns typed, pasted and assigned input into a long double and back
 * into text, with a comma before the decimals and a no-break space between thousands. The control
 * has two texts: the one being edited and the display text built from the format. Keys are
 * filtered as they arrive, while a number above the maximum is dealt with on leaving or settling.
 * The price window sets up one field with a range and a format, and tests that need grouping or a
 * free range loosen those settings first. Where beeps and messages matter, the feedback recorder
 * is created before the window.
 */
#include "controls/calculator/loc_calculator.h"
#include "controls/calculator/popup_calculator.h"
#include "controls/edits/currency_edit.h"
#include "platform/ui/control_error.h"
#include "support_qt/expect_soon.h"
#include "support_qt/ui_feedback_recorder.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using vendrok::controls::TCurrencyEdit;
using vendrok::controls::TCustomNumEdit;

// The thousands separator the control writes, U+00A0. It looks like a plain space in a failure
// message but does not compare equal to one.
const QString nbsp = QString(QChar(0x00A0));

// The goods editor's price field and a second field to leave it for.
struct PriceWindow {
    QDialog dialog;
    TCurrencyEdit* price = new TCurrencyEdit(&dialog);
    QLineEdit* other = new QLineEdit(&dialog);

    PriceWindow()
    {
        price->setObjectName(QStringLiteral("CurrencyEdit1"));
        price->setDisplayFormat(QStringLiteral("0.00;-0.00"));
        // The grouping tests rely on this: the format has to act on the text while it is being
        // edited, not just on the display text.
        price->setFormatOnEditing(true);
        price->setMaxTextLength(9);
        // The minimum stays at 0, so the range is 0 to 9999.99, which the messages below spell out
        // as "0,00 and 9999,99".
        price->setMaxValue(9999.99L);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(price);
        layout->addWidget(other);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        price->setFocus(Qt::TabFocusReason);
        EXPECT_SOON(price->hasFocus());
    }
    // Leaves by Tab, as a user would, so that the control's exit handling runs. Waiting for the
    // other field also proves that the value was not refused.
    void leave()
    {
        QTest::keyClick(price, Qt::Key_Tab);
        EXPECT_SOON(other->hasFocus());
    }
};

TEST(CurrencyEdit, ThePriceFieldRefusesAThirdDecimalAndClampsOnLeaving)
{
    vendrok::test::UiFeedbackRecorder feedback;
    PriceWindow w;
    // The dot key enters a comma, 2 and 3 fill the two decimals, and the 4 is refused with the one
    // beep.
    QTest::keyClicks(w.price, QStringLiteral("1.234"));
    EXPECT_EQ(w.price->text(), "1,23");
    EXPECT_EQ(feedback.beeps, 1);
    w.price->selectAll();
    // Typing does not apply the maximum: 12345 stays in the text and becomes 9999,99 when the
    // focus leaves.
    QTest::keyClicks(w.price, QStringLiteral("12345"));
    EXPECT_EQ(w.price->text(), "12345");
    w.leave();
    EXPECT_EQ(w.price->GetValue(), 9999.99L);
    EXPECT_EQ(w.price->DisplayText(), "9999,99");
    EXPECT_TRUE(feedback.messages.isEmpty()) << "clamped silently";
}

TEST(CurrencyEdit, NoNegativeNumberWithAPositiveRange)
{
    vendrok::test::UiFeedbackRecorder feedback;
    PriceWindow w;
    // The lone minus gets in. The 5 that would make it -5, below the minimum of 0, is refused with
    // the beep.
    QTest::keyClicks(w.price, QStringLiteral("-5"));
    EXPECT_EQ(w.price->text(), "-");
    EXPECT_EQ(feedback.beeps, 1);

    TCurrencyEdit free;
    EXPECT_TRUE(free.AcceptsChar(u'-'));
    free.SetValue(-123456.5L);
    EXPECT_EQ(free.GetValue(), -123456.5L) << "both bounds 0: nothing is limited";
}

TEST(CurrencyEdit, LimitValueRoundsAndLimits)
{
    TCurrencyEdit edit;
    edit.setDecimalPlaceRound(true);
    // Both sides go through the same rounding to two places, so they can be compared exactly. The
    // comparisons with 2.35 go through double, where EXPECT_DOUBLE_EQ allows for the last bits.
    EXPECT_EQ(edit.LimitValue(2.345L, false), edit.LimitValue(2.35L, false));
    EXPECT_DOUBLE_EQ(static_cast<double>(edit.LimitValue(2.345L, false)), 2.35);
    EXPECT_DOUBLE_EQ(static_cast<double>(edit.LimitValue(-2.345L, false)), -2.35);
    edit.setDecimalPlaceRound(false);

    struct Case {
        long double min, max, in, out;
    };
    // A bound of 0 is open when the other one leaves no range with it: {5, 0} has just a lower
    // limit, so 1 becomes 5 and 100 stays, and {0, -5} has just an upper one, so 100 becomes -5
    // and -10 stays. Crossed bounds such as {7, 3} limit nothing, and neither do two zeros.
    for (const Case& c :
         {Case{0, 10, 12, 10}, Case{0, 10, -1, 0}, Case{5, 0, 1, 5}, Case{5, 0, 100, 100},
          Case{0, -5, 100, -5}, Case{0, -5, -10, -10}, Case{7, 3, 1, 1}, Case{0, 0, -9, -9}}) {
        // Both bounds go back to 0 first, so that a new minimum does not meet the maximum of the
        // case before.
        edit.setMinValue(0);
        edit.setMaxValue(0);
        edit.setMinValue(c.min);
        edit.setMaxValue(c.max);
        EXPECT_EQ(edit.LimitValue(c.in, false), c.out)
            << static_cast<double>(c.min) << " " << static_cast<double>(c.max);
    }
    edit.setMinValue(0);
    edit.setMaxValue(9999.99L);
    try {
        // The second argument asks for an exception instead of a silent limit.
        edit.LimitValue(12345, true);
        ADD_FAILURE() << "no range error";
    } catch (const vendrok::ui::RangeError& e) {
        EXPECT_STREQ(e.what(), "Value must be between 0,00 and 9999,99");
    }
}

TEST(CurrencyEdit, ZeroLeavesTheTextEmptyButShowsThroughTheFormat)
{
    TCurrencyEdit edit;
    edit.setDisplayFormat(QStringLiteral("0.00;-0.00"));
    edit.SetValue(0);
    EXPECT_TRUE(edit.text().isEmpty());
    EXPECT_EQ(edit.DisplayText(), "0,00");
    // Switching this off rewrites the text at once, without another SetValue.
    edit.setZeroEmpty(false);
    EXPECT_EQ(edit.text(), "0");
    edit.SetValue(1.5L);
    EXPECT_EQ(edit.text(), "1,5");
    edit.setDecimalPlaces(3);
    edit.setDisplayFormat(QStringLiteral("0.000;-0.000"));
    edit.SetValue(9.999L);
    EXPECT_EQ(edit.DisplayText(), "9,999");
}

TEST(CurrencyEdit, TheDefaultFormatQuotesTheCurrencyString)
{
    TCurrencyEdit edit;
    // The quotes make the dot of the currency string literal text, so it is not taken for the
    // decimal point of the pattern. 1234.5 therefore ends in "234,50р." with its dot intact.
    EXPECT_EQ(edit.GetDisplayFormat(), QString::fromUtf8(",0.00р'.';-,0.00р'.'"));
    edit.SetValue(1234.5L);
    EXPECT_EQ(edit.DisplayText(), QString::fromUtf8("1") + nbsp + QString::fromUtf8("234,50р."));
    edit.SetValue(-3);
    EXPECT_EQ(edit.DisplayText(), QString::fromUtf8("-3,00р."));
    EXPECT_EQ(edit.ButtonWidth(), 0);
    // The base class has no currency string, and its decimals are optional, at most two.
    EXPECT_EQ(TCustomNumEdit().GetDisplayFormat(), ",0.##");
}

TEST(CurrencyEdit, DecimalKeysAndPasting)
{
    vendrok::test::UiFeedbackRecorder feedback;
    PriceWindow w;
    QTest::keyClicks(w.price, QStringLiteral("3,"));
    EXPECT_EQ(w.price->text(), "3,");
    w.price->selectAll();
    QTest::keyClicks(w.price, QStringLiteral("4."));
    EXPECT_EQ(w.price->text(), "4,");

    w.price->setMaxValue(0);
    // The leading comma of the pattern asks for grouping. The pasted no-break space then belongs
    // in the text, while reading the value skips it.
    w.price->setDisplayFormat(QStringLiteral(",0.00"));
    w.price->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("1") + nbsp + QStringLiteral("234,5"));
    QTest::keyClick(w.price, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.price->GetValue(), 1234.5L);
    EXPECT_EQ(w.price->text(), QStringLiteral("1") + nbsp + QStringLiteral("234,5"))
        << "grouped while editing";

    // Remembered here so that the check below counts the beep of the bad paste alone.
    const int beeps = feedback.beeps;
    w.price->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("junk"));
    QTest::keyClick(w.price, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.price->GetValue(), 1234.5L) << "a bad paste puts the old text back";
    EXPECT_EQ(feedback.beeps, beeps + 1);
    EXPECT_TRUE(feedback.messages.isEmpty());
}

TEST(CurrencyEdit, GroupingWhileTyping)
{
    PriceWindow w;
    w.price->setMaxValue(0);
    // The grouped result has 11 characters, two of them separators, which is more than the
    // window's limit of 9.
    w.price->setMaxTextLength(0);
    w.price->setDisplayFormat(QStringLiteral(",0.00"));
    QTest::keyClicks(w.price, QStringLiteral("1234567,5"));
    EXPECT_EQ(w.price->text(), QStringLiteral("1") + nbsp + "234" + nbsp + "567,5");
    // Each separator put in shifts the text behind it. If the cursor did not move along, the next
    // key would land inside the number.
    EXPECT_EQ(w.price->cursorPosition(), w.price->text().size());
    w.leave();
    EXPECT_EQ(w.price->GetValue(), 1234567.5L);
}

TEST(CurrencyEdit, EscRebuildsTheTextFromTheValue)
{
    PriceWindow w;
    w.price->SetValue(12.5L);
    w.price->selectAll();
    QTest::keyClicks(w.price, QStringLiteral("99"));
    // Esc writes the text again from the stored 12.5, so the typed 99 is lost, and selects it
    // whole, so that the next key replaces it.
    QTest::keyClick(w.price, Qt::Key_Escape);
    EXPECT_EQ(w.price->text(), "12,5");
    EXPECT_EQ(w.price->selectedText(), "12,5");
}

TEST(CurrencyEdit, LeavingWithANonNumberOrARefusedRangeKeepsTheFocusOnce)
{
    vendrok::test::UiFeedbackRecorder feedback;
    PriceWindow w;
    // An exponent without digits is no number, so Tab has to report it and keep the focus.
    w.price->setText(QStringLiteral("1e"));
    QTest::keyClick(w.price, Qt::Key_Tab);
    ASSERT_SOON(feedback.messages.size() == 1);
    EXPECT_EQ(feedback.messages.front(), "'1e' is not a valid floating point value");
    EXPECT_TRUE(w.price->hasFocus());
    // MinValue is 0 here because the window sets only the maximum.
    EXPECT_EQ(w.price->GetValue(), 0.0L) << "reading the value of a bad text gives MinValue";

    // Without this the 12345 would be clamped silently, as in the first test. With it the value is
    // refused with a message, and the text stays selected for typing over.
    w.price->setCheckOnExit(true);
    w.price->setText(QStringLiteral("12345"));
    QTest::keyClick(w.price, Qt::Key_Tab);
    ASSERT_SOON(feedback.messages.size() == 2);
    EXPECT_EQ(feedback.messages.back(), "Value must be between 0,00 and 9999,99");
    EXPECT_TRUE(w.price->hasFocus());
    EXPECT_EQ(w.price->selectedText(), "12345");
}

// A window about to write settles the field being typed in: the value is
// taken as leaving would take it and the text, still edited, shows it; a
// text that is no number is refused and stays.
TEST(CurrencyEdit, SettlingTakesTheValueAndShowsItWhileTheFocusStays)
{
    PriceWindow w;
    struct Case {
        const char* typed;
        long double value;
        const char* shown;
    };
    // The text is rebuilt from the value, so "12,50" loses its last zero. A lone minus counts as
    // 0, and 0 leaves the text empty.
    for (const Case& c : {Case{"12345", 9999.99L, "9999,99"}, Case{"9999,99", 9999.99L, "9999,99"},
                          Case{"12,50", 12.5L, "12,5"}, Case{"-", 0.0L, ""}}) {
        SCOPED_TRACE(c.typed);
        w.price->selectAll();
        QTest::keyClick(w.price, Qt::Key_Delete);
        QTest::keyClicks(w.price, QString::fromUtf8(c.typed));
        w.price->settle();
        EXPECT_EQ(w.price->GetValue(), c.value);
        EXPECT_EQ(w.price->text(), QString::fromUtf8(c.shown));
        EXPECT_TRUE(w.price->hasFocus());
    }
    w.price->setText(QStringLiteral("1e"));
    EXPECT_THROW(w.price->settle(), vendrok::ui::ConversionError);
    EXPECT_EQ(w.price->text(), "1e");
}

TEST(CurrencyEdit, AFieldWithoutTheFocusShowsTheFormattedValueRightAligned)
{
    PriceWindow w;
    w.price->SetValue(5);
    w.price->resize(200, w.price->height());
    w.other->setFocus(Qt::TabFocusReason);
    ASSERT_SOON(w.other->hasFocus());
    const QImage image = w.price->grab().toImage();
    // The middle of the field serves as the background colour. At a width of 200 the short text at
    // the right edge does not reach it.
    const QRgb background = image.pixel(image.width() / 2, image.height() / 2);
    int leftmostInk = image.width();
    // Three pixels on each side are left out, so that the frame is not taken for text.
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x)
            if (image.pixel(x, y) != background)
                leftmostInk = std::min(leftmostInk, x);
    EXPECT_GT(leftmostInk, image.width() / 2) << "right-aligned display text";
    EXPECT_EQ(w.price->text(), "5");
    EXPECT_EQ(w.price->DisplayText(), "5,00");
}

// A numeric edit with a drop-down calculator attached, as the control allows.
class CalcEdit : public TCustomNumEdit {
public:
    explicit CalcEdit(QWidget* parent) : TCustomNumEdit(parent)
    {
        setPopup(new vendrok::controls::TPopupCalculator(this));
        // Comes after setPopup, as it needs the calculator to be attached.
        ConfigurePopup();
    }
};

TEST(CurrencyEdit, AnAttachedCalculatorGetsTheTypedKeysAndGivesItsResult)
{
    QDialog dialog;
    auto* edit = new CalcEdit(&dialog);
    (new QVBoxLayout(&dialog))->addWidget(edit);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    edit->setFocus(Qt::TabFocusReason);
    edit->SetValue(12);
    QSignalSpy changes(edit, &TCustomNumEdit::OnChange);
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(edit->popupVisible());
    // The keys are sent to the edit, which passes them on: the star takes the 12 as the first
    // operand and the 3 starts the second, so the equals key gives 36.
    QTest::keyClicks(edit, QStringLiteral("*3"));
    auto* calculator = edit->popup()->findChild<vendrok::controls::TLocCalculator*>();
    ASSERT_NE(calculator, nullptr);
    EXPECT_EQ(calculator->displayText(), "3");
    EXPECT_TRUE(edit->text() == "12") << "the edit's text waits";
    QTest::keyClick(edit, Qt::Key_Equal);
    EXPECT_FALSE(edit->popupVisible());
    EXPECT_EQ(edit->GetValue(), 36.0L);
    EXPECT_EQ(edit->text(), "36");
    // At least one change is required; the test leaves the exact number open.
    EXPECT_GE(changes.count(), 1);
}

} // namespace
