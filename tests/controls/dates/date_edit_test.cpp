/*
 * Tests the date field from typing to leaving, and the two calendars that can fill it. Typed text
 * goes through the mask and is read with the field's format. GetDateValue answers 0 for a text
 * that is no date, unless DefaultToday is on, while leaving the field or calling settle refuses
 * such a text with a message. The dialog is modal and needs its answer armed beforehand, whereas
 * the drop-down calendar stays under the field, which keeps receiving the keys. Today is 15 March
 * 2026 throughout, and the focus checks wait, since focus moves through the event loop.
 */
#include "controls/dates/date_edit.h"
#include "controls/dates/ex_calendar.h"
#include "controls/dates/loc_calendar.h"
#include "controls/dates/popup_calendar.h"
#include "controls/dates/select_date_dlg.h"
#include "date_window.h"
#include "modal_answer.h"
#include "platform/ui/control_error.h"
#include "support_qt/ui_feedback_recorder.h"

#include "controls/edits/edit_button.h"
#include "support/settle_events.h"
#include "support_qt/expect_soon.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

namespace {

using vendrok::controls::TDateEdit;
using vendrok::controls::TSelectDateDlg;
using vendrok::platform::DateTime;
using vendrok::test::DateWindow;
using vendrok::test::ymd;

TEST(DateEdit, TypedDatesReadByTheFieldsFormat)
{
    DateWindow w;
    struct Case {
        const char* keys;
        const char* shown;
        DateTime value; // 0: no date
    };
    // A typed dot moves on to the next part of the mask, so 1.2.3 leaves a blank after each digit.
    // An impossible date stays visible as typed and only its value becomes 0. Two-digit years
    // follow the window seen from 2026: 65 gives 2065 and 66 gives 1966.
    const Case cases[] = {
        {"010203", "01.02.03", ymd(2003, 2, 1)},
        {"1.2.3", "1 .2 .3 ", ymd(2003, 2, 1)},
        {"0102", "01.02.  ", ymd(2026, 2, 1)}, // no year: this year, not 1999
        {"010165", "01.01.65", ymd(2065, 1, 1)},
        {"010166", "01.01.66", ymd(1966, 1, 1)},
        {"311299", "31.12.99", ymd(1999, 12, 31)},
        {"290224", "29.02.24", ymd(2024, 2, 29)},
        {"290225", "29.02.25", 0},
        {"310426", "31.04.26", 0},
        {"011326", "01.13.26", 0},
        {"000126", "00.01.26", 0},
        {"", "  .  .  ", 0},
        {"  0326", "  .03.26", 0}, // no day
    };
    for (const Case& c : cases) {
        w.type(QString::fromLatin1(c.keys));
        EXPECT_EQ(w.edit->displayText(), QString::fromLatin1(c.shown)) << c.keys;
        EXPECT_EQ(w.edit->GetDateValue(), c.value) << c.keys;
    }

    // With four year digits the mask has room for 2003, but two typed digits are still widened, so
    // 03 and two blanks read as 2003.
    w.edit->setYearDigits(TDateEdit::dyFour);
    for (const Case& c :
         {Case{"01022003", "01.02.2003", ymd(2003, 2, 1)}, Case{"0102", "01.02.    ", ymd(2026, 2, 1)},
          Case{"010203", "01.02.03  ", ymd(2003, 2, 1)}}) {
        w.type(QString::fromLatin1(c.keys));
        EXPECT_EQ(w.edit->displayText(), QString::fromLatin1(c.shown)) << c.keys;
        EXPECT_EQ(w.edit->GetDateValue(), c.value) << c.keys;
    }
}

TEST(DateEdit, AFieldWithoutADateReadsAsTodayOnlyWithDefaultToday)
{
    DateWindow w;
    w.type(QStringLiteral("310226"));
    EXPECT_EQ(w.edit->GetDateValue(), 0);
    // The text is still 31.02.26. With DefaultToday on, reading it gives today and no longer 0,
    // and no message appears, so a caller cannot tell from the value that the text was wrong.
    w.edit->setDefaultToday(true);
    EXPECT_EQ(w.edit->GetDateValue(), ymd(2026, 3, 15));
    w.edit->SetDateValue(0);
    EXPECT_EQ(w.edit->displayText(), QStringLiteral("15.03.26")) << "the null date shows today";
    w.edit->setDefaultToday(false);
    w.edit->SetDateValue(0);
    EXPECT_EQ(w.edit->displayText(), QStringLiteral("  .  .  "));
    // The mask's separators alone do not count as a date text.
    EXPECT_FALSE(w.edit->HoldsDateText());
    w.edit->SetDateValue(ymd(2005, 3, 12));
    EXPECT_EQ(w.edit->Text(), QStringLiteral("12.03.05"));
    EXPECT_TRUE(w.edit->HoldsDateText());
}

TEST(DateEdit, ALocaleChangeRebuildsTheFormatAndKeepsTheDate)
{
    DateWindow w;
    w.edit->SetDateValue(ymd(2005, 3, 12));
    // Kept from before the locale change, to show that the mask is the same afterwards.
    const QString mask = w.edit->editMask();
    // The program's date format is its own, whatever the desktop's locale says.
    w.edit->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(w.edit->editMask(), mask);
    EXPECT_EQ(w.edit->Text(), QStringLiteral("12.03.05"));
    EXPECT_EQ(w.edit->GetDateValue(), ymd(2005, 3, 12));
    // The field is refilled from its date and not from its old characters, so the year appears as
    // 2005 in the longer mask.
    w.edit->setYearDigits(TDateEdit::dyFour);
    EXPECT_EQ(w.edit->Text(), QStringLiteral("12.03.2005")) << "a new format keeps the date";
}

TEST(DateEdit, ATextReadBackFromASettingsFileFillsTheMask)
{
    DateWindow w;
    // A settings file keeps an empty field's text without its outer blanks.
    for (const char* stored : {".  .", "  .  .  ", ""}) {
        // The trimmed, the full and the empty form must all end as the same blank mask with no
        // date.
        w.edit->setTextProperty(QString::fromLatin1(stored));
        EXPECT_EQ(w.edit->Text(), QStringLiteral("  .  .  ")) << stored;
        EXPECT_EQ(w.edit->GetDateValue(), 0) << stored;
    }
    w.edit->setTextProperty(QStringLiteral("12.03.05"));
    EXPECT_EQ(w.edit->GetDateValue(), ymd(2005, 3, 12));
}

TEST(DateEdit, LeavingWithAnInvalidDateShowsOneMessageAndKeepsTheFocusOnce)
{
    DateWindow w;
    vendrok::test::UiFeedbackRecorder feedback;
    // Counts real departures from the field; a refused one must not be reported.
    QSignalSpy exits(w.edit, &TDateEdit::OnExit);
    // The next field holds no date either; the focus passes through it.
    w.second->setText(QStringLiteral("31.02.26"));

    w.type(QStringLiteral("310226"));
    // The refusal is not finished when the key call returns, so both the message and the returning
    // focus are waited for.
    QTest::keyClick(w.edit, Qt::Key_Tab);
    ASSERT_SOON(!feedback.messages.isEmpty());
    EXPECT_SOON(w.edit->hasFocus()) << "the focus comes back";
    // Lets whatever is still queued run first; otherwise a second message arriving late would slip
    // past the count.
    vendrok::test::settleEvents();
    EXPECT_EQ(feedback.messages, QStringList({"'31.02.26' is not a valid date"}))
        << "one message, none from the second field the focus passed through";
    EXPECT_EQ(exits.count(), 0) << "the field was not left";
    EXPECT_EQ(w.edit->selectedText(), w.edit->displayText()) << "ready to be typed over";

    // A corrected date leaves normally and is shown in full.
    w.type(QStringLiteral("1.2.3"));
    // The focus is set directly on another field and not moved by Tab, because the next field
    // still holds 31.02.26 and would raise its own message.
    w.other->setFocus(Qt::TabFocusReason);
    EXPECT_SOON(w.other->hasFocus());
    EXPECT_EQ(w.edit->displayText(), QStringLiteral("01.02.03"));
    EXPECT_EQ(exits.count(), 1);
    EXPECT_EQ(feedback.messages.size(), 1);
}

// A window about to write settles the field being typed in: a text that is
// no date is refused with the message leaving it would give (never read as
// today), the text and the focus staying; a date is shown in full; a field
// without a digit is left to its default.
TEST(DateEdit, SettlingRefusesATextThatIsNoDateAndKeepsTheFocus)
{
    DateWindow w;
    // Switched on so that a wrong text could be read as today; the refusals below show that settle
    // does not do that.
    w.edit->setDefaultToday(true);
    struct Case {
        const char* keys;
        const char* refusal; // or none
        const char* shown;
    };
    // 2023 is no leap year, so 29.02.23 is refused while 29.02.24 passes. Day and month alone get
    // the clock's year, giving 01.02.26. The empty field stays blank even with DefaultToday on.
    for (const Case& c : {Case{"290223", "'29.02.23' is not a valid date", "29.02.23"},
                          Case{"320105", "'32.01.05' is not a valid date", "32.01.05"},
                          Case{"  0326", "'  .03.26' is not a valid date", "  .03.26"},
                          Case{"0102", nullptr, "01.02.26"}, Case{"290224", nullptr, "29.02.24"},
                          Case{"1.2.3", nullptr, "01.02.03"}, Case{"", nullptr, "  .  .  "}}) {
        SCOPED_TRACE(c.keys);
        w.type(QString::fromLatin1(c.keys));
        // Made anew for each case after the typing, so it counts what settle causes and nothing
        // earlier.
        QSignalSpy exits(w.edit, &TDateEdit::OnExit);
        try {
            w.edit->settle();
            // Reached only when settle did not throw, so a case that expects a refusal fails here.
            EXPECT_EQ(c.refusal, nullptr) << "not refused";
        } catch (const vendrok::ui::ConversionError& e) {
            // An unexpected refusal fails here as well, since no text equals a null expectation.
            EXPECT_STREQ(e.what(), c.refusal);
        }
        EXPECT_EQ(w.edit->displayText(), QString::fromLatin1(c.shown));
        EXPECT_TRUE(w.edit->hasFocus());
        EXPECT_EQ(exits.count(), 0);
    }
}

TEST(DateEdit, BoundsClampOrRefuse)
{
    DateWindow w;
    vendrok::test::UiFeedbackRecorder feedback;
    w.edit->setMinDate(ymd(2005, 1, 1));
    // With the automatic bounds still on, a date set too early is moved up to the minimum without
    // an error.
    w.edit->SetDateValue(ymd(2004, 1, 1));
    EXPECT_EQ(w.edit->displayText(), QStringLiteral("01.01.05"));

    w.type(QStringLiteral("010104"));
    w.other->setFocus(Qt::TabFocusReason);
    EXPECT_SOON(w.other->hasFocus());
    EXPECT_EQ(w.edit->displayText(), QStringLiteral("01.01.05")) << "a typed date is brought into the bounds";

    // From here on a date outside the bounds is refused, not moved, both when set by code and when
    // typed.
    w.edit->setDateAutoBetween(false);
    try {
        w.edit->SetDateValue(ymd(2004, 1, 1));
        ADD_FAILURE() << "no error";
    } catch (const vendrok::ui::RangeError& e) {
        // Only a minimum is set so far, so the message names one bound. Once the maximum is set
        // too, the message further down names both.
        EXPECT_STREQ(e.what(), "\"01.01.04\" - неверная дата. Значение должно быть не меньше \"01.01.05\"");
    }
    EXPECT_EQ(w.edit->displayText(), QStringLiteral("01.01.05")) << "the text stays";
    w.edit->setMaxDate(ymd(2006, 1, 1));
    EXPECT_THROW(w.edit->SetDateValue(ymd(2007, 1, 1)), vendrok::ui::RangeError);
    EXPECT_THROW(w.edit->setMinDate(ymd(2007, 1, 1)), vendrok::ui::RangeError)
        << "a minimum above the maximum";
    // The refused call left the earlier minimum in force.
    EXPECT_EQ(w.edit->MinDate(), ymd(2005, 1, 1));

    // The focus went to the other field above, and leaving by Tab can only be tested once it is
    // back.
    w.edit->setFocus();
    ASSERT_SOON(w.edit->hasFocus());
    w.type(QStringLiteral("010107"));
    QTest::keyClick(w.edit, Qt::Key_Tab);
    ASSERT_SOON(!feedback.messages.isEmpty());
    EXPECT_EQ(feedback.messages.front(),
              "\"01.01.07\" - неверная дата. Значение должно быть между \"01.01.05\" и \"01.01.06\"");
    EXPECT_SOON(w.edit->hasFocus());

    // The switch changes the bounds' treatment of each other too: a minimum of 2008 above the
    // maximum of 2006 was an error before and now pulls the maximum up to it.
    w.edit->setDateAutoBetween(true);
    w.edit->setMinDate(ymd(2008, 1, 1));
    EXPECT_EQ(w.edit->MaxDate(), ymd(2008, 1, 1)) << "with DateAutoBetween the maximum follows";
}

TEST(DateEdit, KeysForTodayAndTheNextAndPreviousDay)
{
    DateWindow w;
    w.type(QString());
    // An empty field counts as 15 March, so the first step gives the 16th and the two steps back
    // give the 14th. The keypad modifier is what makes these keys count.
    QTest::keyClick(w.edit, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(w.edit->GetDateValue(), ymd(2026, 3, 16)) << "an empty field steps from today";
    EXPECT_EQ(w.edit->selectedText(), w.edit->displayText());
    QTest::keyClick(w.edit, Qt::Key_Minus, Qt::KeypadModifier);
    QTest::keyClick(w.edit, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(w.edit->GetDateValue(), ymd(2026, 3, 14));
    QTest::keyClick(w.edit, Qt::Key_Plus);
    EXPECT_EQ(w.edit->GetDateValue(), ymd(2026, 3, 14)) << "the main keyboard's + does nothing";
    w.type(QStringLiteral("010203"));
    QTest::keyClick(w.edit, Qt::Key_T);
    EXPECT_EQ(w.edit->displayText(), QStringLiteral("15.03.26"));
    // Without a year this reads as 31 December 2026. The change to four digits keeps that date, so
    // a single step crosses into 2027 and shows the whole year.
    w.type(QStringLiteral("3112"));
    w.edit->setYearDigits(TDateEdit::dyFour);
    w.edit->setCursorPosition(0);
    QTest::keyClick(w.edit, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(w.edit->displayText(), QStringLiteral("01.01.2027")) << "over the year's end";
}

// Answers the date dialog: checks what it shows, presses the keys, then
// confirms or cancels with a key.
void answerDateDialog(std::function<void(TSelectDateDlg*)> keys)
{
    vendrok::test::answerNextModal<TSelectDateDlg>(std::move(keys));
}

TEST(DateEdit, AltDownOpensTheDateDialogWhoseChoiceFillsTheField)
{
    DateWindow w;
    w.edit->SetDateValue(ymd(2005, 3, 12));
    QString title;
    DateTime shown = 0;
    answerDateDialog([&](TSelectDateDlg* dialog) {
        title = dialog->windowTitle();
        shown = dialog->date();
        // Page Down goes from 12.03.05 to 12.04.05, Right to the 13th, and Return confirms it.
        QTest::keyClick(dialog->Calendar(), Qt::Key_PageDown);
        QTest::keyClick(dialog->Calendar(), Qt::Key_Right);
        QTest::keyClick(dialog->Calendar(), Qt::Key_Return);
    });
    QTest::keyClick(w.edit, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(title, QStringLiteral("Выбор даты"));
    EXPECT_EQ(shown, ymd(2005, 3, 12));
    EXPECT_EQ(w.edit->displayText(), QStringLiteral("13.04.05"));
    EXPECT_EQ(w.edit->selectedText(), w.edit->displayText());

    answerDateDialog([](TSelectDateDlg* dialog) {
        // Moves the dialog's date first, so that the unchanged field shows that Esc drops the
        // choice.
        QTest::keyClick(dialog->Calendar(), Qt::Key_Left);
        QTest::keyClick(dialog->Calendar(), Qt::Key_Escape);
    });
    QTest::mouseClick(w.edit->button(), Qt::LeftButton);
    EXPECT_EQ(w.edit->displayText(), QStringLiteral("13.04.05")) << "Esc leaves the field";

    bool accept = false;
    // The handler gets the flag by reference, and the field reads it after the signal returns.
    // This works because a connection within one thread calls the handler directly.
    QObject::connect(w.edit, &TDateEdit::OnAcceptDate, w.edit,
                     [&](double&, bool& action) { action = accept; });
    answerDateDialog([](TSelectDateDlg* dialog) {
        QTest::keyClick(dialog->Calendar(), Qt::Key_Left);
        // The dialog itself is confirmed here, so what keeps 12.04.05 out of the field is the
        // handler's answer.
        dialog->okButton()->click();
    });
    QTest::mouseClick(w.edit->button(), Qt::LeftButton);
    EXPECT_EQ(w.edit->displayText(), QStringLiteral("13.04.05")) << "the handler refused the date";
}

TEST(DateEdit, TheDateDialogStartsAtTodayForAnEmptyFieldAndConfirmsByDoubleClick)
{
    DateWindow w;
    w.type(QString());
    QString heading;
    answerDateDialog([&](TSelectDateDlg* dialog) {
        heading = dialog->TitleLabel()->text();
        vendrok::controls::TExCalendar* calendar = dialog->Calendar();
        // Day 20 of March 2026 (a Friday), clicked twice.
        for (int row = 1; row < 7; ++row)
            for (int col = 0; col < 7; ++col)
                if (calendar->DayCellText(col, row) == QStringLiteral("20"))
                    QTest::mouseDClick(calendar, Qt::LeftButton, Qt::NoModifier,
                                       calendar->cellRect(col, row).center());
    });
    QTest::mouseClick(w.edit->button(), Qt::LeftButton);
    EXPECT_EQ(heading, QStringLiteral("Март, 2026"));
    EXPECT_EQ(w.edit->GetDateValue(), ymd(2026, 3, 20));
}

TEST(DateEdit, TheDropDownCalendarTakesTheKeysWhileOpen)
{
    DateWindow w;
    w.edit->setCalendarStyle(TDateEdit::csPopup);
    ASSERT_EQ(w.edit->CalendarStyle(), TDateEdit::csPopup);
    w.edit->SetDateValue(ymd(2005, 3, 12));
    QTest::keyClick(w.edit, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(w.edit->popupVisible());
    auto* popup = qobject_cast<vendrok::controls::TPopupCalendar*>(w.edit->popup());
    // The cast gives null for a popup of another type, so this stops the test before the pointer
    // is used.
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->calendar()->CalendarDate(), ymd(2005, 3, 12));
    // The keys go to the field, which hands them to the open calendar: Ctrl+Page Down gives
    // 12.03.06, Right the 13th and Down the 20th.
    QTest::keyClick(w.edit, Qt::Key_PageDown, Qt::ControlModifier);
    QTest::keyClick(w.edit, Qt::Key_Right);
    QTest::keyClick(w.edit, Qt::Key_Down);
    EXPECT_EQ(popup->calendar()->CalendarDate(), ymd(2006, 3, 20));
    EXPECT_EQ(popup->titleLabel()->text(), QStringLiteral("Март, 2006"));
    // Moving in the calendar changes its own date only; the field takes it on Return.
    EXPECT_EQ(w.edit->displayText(), QStringLiteral("12.03.05")) << "nothing taken yet";
    QTest::keyClick(w.edit, Qt::Key_Return);
    EXPECT_FALSE(w.edit->popupVisible());
    EXPECT_EQ(w.edit->displayText(), QStringLiteral("20.03.06"));

    // A click on a day takes it at once.
    QTest::keyClick(w.edit, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(w.edit->popupVisible());
    // The popup pointer from the first opening is used again, so this test relies on the field
    // keeping one popup for later openings.
    vendrok::controls::TLocCalendar* calendar = popup->calendar();
    // The whole cell text is compared, so 17 and 27 do not match.
    for (int row = 1; row < 7; ++row)
        for (int col = 0; col < 7; ++col)
            if (calendar->DayCellText(col, row) == QStringLiteral("7"))
                QTest::mouseClick(calendar, Qt::LeftButton, Qt::NoModifier,
                                  calendar->cellRect(col, row).center());
    EXPECT_FALSE(w.edit->popupVisible());
    EXPECT_EQ(w.edit->displayText(), QStringLiteral("07.03.06"));

    // Esc closes without taking; "T" in the open calendar goes to today.
    QTest::keyClick(w.edit, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(w.edit, Qt::Key_T);
    // The calendar has moved to today, which makes the field's unchanged text after Esc a real
    // check.
    EXPECT_EQ(popup->calendar()->CalendarDate(), ymd(2026, 3, 15));
    QTest::keyClick(w.edit, Qt::Key_Escape);
    EXPECT_EQ(w.edit->displayText(), QStringLiteral("07.03.06"));
}

} // namespace
