/*
 * Drives the month calendar and the date dialog built around it with real key and mouse events,
 * then compares the resulting dates. CalendarWindow shows a calendar in an active window with a
 * fixed clock, so today is 15 March 2026 in each run. Row 0 of the grid holds the weekday names
 * and the days start in row 1, which the cell searches and expected positions depend on. In the
 * dialog test the calendar's bounds decide where navigation may go and which of its buttons are
 * enabled.
 */
#include "controls/buttons/ex_timer_speed_button.h"
#include "controls/dates/calendar_navigation.h"
#include "controls/dates/ex_calendar.h"
#include "controls/dates/select_date_dlg.h"
#include "date_window.h"
#include "support_qt/expect_soon.h"

#include <QLabel>
#include <QSignalSpy>

namespace {

using vendrok::controls::CalendarNavigation;
using vendrok::controls::TExCalendar;
using vendrok::controls::TSelectDateDlg;
using vendrok::test::ymd;

// Shared setup for the calendar tests. Member order matters: the window owns the calendar as its
// child and is destroyed before the clock, so the clock outlives the calendar using it. The window
// is made active before the calendar is given the focus.
struct CalendarWindow {
    vendrok::platform::ManualClock clock{vendrok::test::testNow()};
    QWidget window;
    TExCalendar* calendar = new TExCalendar(&window);
    CalendarWindow()
    {
        calendar->setClock(clock);
        calendar->setGeometry(0, 0, 218, 113);
        window.resize(220, 120);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        calendar->setFocus();
    }
    // Finds a day by its displayed text, so tests need not know which weekday a month begins on. A
    // day that is not shown is reported as a failure and gives a null point.
    QPoint centreOfDay(int day) const
    {
        for (int row = 1; row < TExCalendar::rows; ++row)
            for (int col = 0; col < TExCalendar::columns; ++col)
                if (calendar->DayCellText(col, row) == QString::number(day))
                    return calendar->cellRect(col, row).center();
        ADD_FAILURE() << "no cell for day " << day;
        return QPoint();
    }
};

TEST(Calendar, TheFirstDayLiesInTheFirstWeekRow)
{
    CalendarWindow w;
    TExCalendar& c = *w.calendar;
    c.setCalendarDate(ymd(2024, 4, 10)); // April 2024 begins on a Monday
    EXPECT_EQ(c.DayCellText(0, 1), "1");
    EXPECT_EQ(c.DayCellText(0, 0), "Пн");
    // The point holds column and row. The 10th lies nine days after the 1st at (0, 1): one row
    // down and two columns on.
    EXPECT_EQ(c.currentCell(), QPoint(2, 2));
    c.setCalendarDate(ymd(2024, 9, 10)); // September 2024 begins on a Sunday
    EXPECT_EQ(c.DayCellText(6, 1), "1");
    EXPECT_EQ(c.DayCellText(5, 1), "");
    // With Sunday first, the 1st moves from column 6 to column 0. The 11th, ten days later, is
    // then one row down and three columns on, at (3, 2). A heading cell has no date and gives 0.
    c.setStartOfWeek(vendrok::ui::Sun);
    EXPECT_EQ(c.DayCellText(0, 1), "1");
    EXPECT_EQ(c.DayCellText(0, 0), "Вс");
    EXPECT_TRUE(c.IsWeekendColumn(0));
    EXPECT_EQ(c.DateAtCell(3, 2), ymd(2024, 9, 11));
    EXPECT_EQ(c.DateAtCell(3, 0), 0);
}

TEST(Calendar, MonthsAndYearsKeepTheDayWhereItExists)
{
    CalendarWindow w;
    TExCalendar& c = *w.calendar;
    QSignalSpy changes(&c, &TExCalendar::OnChange);
    struct Case {
        double from;
        void (TExCalendar::*step)();
        double to;
    };
    // A day missing in the target month becomes that month's last: 31 January gives 29 February in
    // 2024 and 28 in 2025. December steps into the next year.
    for (const Case& k : {Case{ymd(2024, 1, 31), &TExCalendar::MonthForward, ymd(2024, 2, 29)},
                          Case{ymd(2025, 1, 31), &TExCalendar::MonthForward, ymd(2025, 2, 28)},
                          Case{ymd(2025, 3, 31), &TExCalendar::MonthBack, ymd(2025, 2, 28)},
                          Case{ymd(2025, 12, 15), &TExCalendar::MonthForward, ymd(2026, 1, 15)},
                          Case{ymd(2004, 2, 29), &TExCalendar::YearForward, ymd(2005, 2, 28)},
                          Case{ymd(2004, 2, 29), &TExCalendar::YearBack, ymd(2003, 2, 28)}}) {
        c.setCalendarDate(k.from);
        (c.*k.step)();
        EXPECT_EQ(c.CalendarDate(), k.to) << k.from;
    }
    // Six cases with two changes each, the setting and the step, make 12; further notices are
    // tolerated.
    EXPECT_GE(changes.count(), 12);
}

TEST(Calendar, KeysMoveByDayAndWeekAndTToToday)
{
    CalendarWindow w;
    TExCalendar& c = *w.calendar;
    // A Wednesday, so the first week row starts with two empty cells. The Home and Up checks below
    // rely on that and on the row being the top one.
    c.setCalendarDate(ymd(2026, 4, 1));
    QTest::keyClick(&c, Qt::Key_Left);
    EXPECT_EQ(c.CalendarDate(), ymd(2026, 3, 31)) << "day 1 back to the last of the previous month";
    QTest::keyClick(&c, Qt::Key_Right);
    QTest::keyClick(&c, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(c.CalendarDate(), ymd(2026, 4, 2));
    QTest::keyClick(&c, Qt::Key_Down);
    EXPECT_EQ(c.CalendarDate(), ymd(2026, 4, 9));
    QTest::keyClick(&c, Qt::Key_Up);
    QTest::keyClick(&c, Qt::Key_Up);
    EXPECT_EQ(c.CalendarDate(), ymd(2026, 4, 2)) << "no week above the first";
    QTest::keyClick(&c, Qt::Key_End);
    EXPECT_EQ(c.CalendarDate(), ymd(2026, 4, 5)) << "the week's last day";
    QTest::keyClick(&c, Qt::Key_Home);
    EXPECT_EQ(c.CalendarDate(), ymd(2026, 4, 5)) << "the week's first cell is empty";
    QTest::keyClick(&c, Qt::Key_T);
    // Today comes from the window's fixed clock.
    EXPECT_EQ(c.CalendarDate(), ymd(2026, 3, 15));
    c.setCalendarDate(ymd(2026, 4, 30));
    QTest::keyClick(&c, Qt::Key_Right);
    EXPECT_EQ(c.CalendarDate(), ymd(2026, 5, 1));
}

TEST(Calendar, AClickPicksADayWithinTheBounds)
{
    CalendarWindow w;
    TExCalendar& c = *w.calendar;
    c.setCalendarDate(ymd(2005, 3, 20));
    c.setMinDate(ymd(2005, 3, 10));
    QTest::mouseClick(&c, Qt::LeftButton, Qt::NoModifier, w.centreOfDay(12));
    EXPECT_EQ(c.CalendarDate(), ymd(2005, 3, 12));
    QTest::mouseClick(&c, Qt::LeftButton, Qt::NoModifier, w.centreOfDay(5));
    EXPECT_EQ(c.CalendarDate(), ymd(2005, 3, 12)) << "a day before the minimum cannot be picked";
    // Setting a day below the bound moves the date to the bound, while the click on the same day
    // above was ignored.
    c.setDay(5);
    EXPECT_EQ(c.CalendarDate(), ymd(2005, 3, 10)) << "set to the bound's day";
    QTest::keyClick(&c, Qt::Key_Left);
    EXPECT_EQ(c.CalendarDate(), ymd(2005, 3, 10));
    c.setYear(2004);
    EXPECT_EQ(c.CalendarDate(), ymd(2005, 3, 10));
    c.setMonth(1);
    EXPECT_EQ(c.CalendarDate(), ymd(2005, 3, 10));
    c.setCalendarDate(ymd(2001, 1, 1));
    EXPECT_EQ(c.CalendarDate(), ymd(2005, 3, 10)) << "lifted to the minimum";

    c.setMaxDate(ymd(2005, 3, 25));
    // 10 March 2006 lies past the maximum, and the date stays at the 10th instead of moving to the
    // 25th. Setting day 28 below does go to the bound.
    c.setYear(2006);
    EXPECT_EQ(c.CalendarDate(), ymd(2005, 3, 10));
    c.setDay(28);
    EXPECT_EQ(c.CalendarDate(), ymd(2005, 3, 25));
    c.setMaxDate(0);
    EXPECT_EQ(c.CalendarDate(), ymd(2005, 3, 25)) << "dropping a bound leaves the date";
    c.setReadOnly(true);
    // The 20th lies within the bounds, so only the read-only state can hold the click back.
    QTest::mouseClick(&c, Qt::LeftButton, Qt::NoModifier, w.centreOfDay(20));
    EXPECT_EQ(c.CalendarDate(), ymd(2005, 3, 25));
}

TEST(Calendar, WeekendsAndDaysOutOfRangeAreDrawnApart)
{
    CalendarWindow w;
    TExCalendar& c = *w.calendar;
    // A white ground, so that the coloured pixels counted below come from what is drawn in the
    // cells.
    c.setColor(vendrok::ui::clWhite);
    c.setCalendarDate(ymd(2005, 3, 20)); // a Sunday, the current cell
    c.setMinDate(ymd(2005, 3, 10));
    const QImage image = c.grab().toImage();
    const auto countInk = [&](int day, QRgb ink) {
        // Moves the rectangle of cell (0, 0) onto the day's cell by the distance between their
        // centres.
        const QRect r = c.cellRect(0, 0).translated(w.centreOfDay(day) - c.cellRect(0, 0).center());
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += image.pixel(x, y) == ink;
        return n;
    };
    const QRgb red = qRgb(255, 0, 0);
    // The 13th is tested and not the 20th, because the current cell may be drawn in its own
    // colours. Exact colour matches are counted, so any number above 0 will do.
    EXPECT_GT(countInk(13, red), 0) << "a Sunday in the weekend colour";
    EXPECT_EQ(countInk(14, red), 0) << "a Monday not";
    EXPECT_EQ(countInk(6, red), 0) << "a Sunday before the minimum is drawn disabled";
    const QRgb face = vendrok::ui::toQColor(vendrok::ui::clBtnFace).rgb();
    EXPECT_GT(countInk(6, face), 0);
}

TEST(DateDialog, NavigationFollowsTheBoundsAndTheKeys)
{
    // Declared before the dialog, which refers to it, and so destroyed after it.
    vendrok::platform::ManualClock clock{vendrok::test::testNow()};
    TSelectDateDlg dialog(nullptr, clock);
    dialog.Calendar()->setMinDate(ymd(2025, 11, 5));
    dialog.Calendar()->setMaxDate(ymd(2026, 5, 20));
    dialog.setDate(0);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    ASSERT_SOON(dialog.Calendar()->hasFocus());
    EXPECT_EQ(dialog.date(), ymd(2026, 3, 15)) << "no date: today";
    EXPECT_EQ(dialog.TitleLabel()->text(), QStringLiteral("Март, 2026"));
    const auto enabled = [&](int b) { return dialog.navigation().button(b)->isEnabled(); };
    // The year buttons go by whole years: 2025 still holds allowed dates, although 15 March 2025
    // itself is before the minimum, while 2027 holds none.
    EXPECT_TRUE(enabled(CalendarNavigation::prevYear));
    EXPECT_FALSE(enabled(CalendarNavigation::nextYear)) << "a year on lies past the maximum";

    QTest::keyClick(dialog.Calendar(), Qt::Key_PageDown);
    QTest::keyClick(dialog.Calendar(), Qt::Key_PageDown);
    EXPECT_EQ(dialog.date(), ymd(2026, 5, 15));
    EXPECT_EQ(dialog.TitleLabel()->text(), QStringLiteral("Май, 2026"));
    EXPECT_FALSE(enabled(CalendarNavigation::nextMonth));
    // May 2025 lies before the minimum, so the step ends in November 2025, the first allowed
    // month, and keeps day 15.
    QTest::keyClick(dialog.Calendar(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(dialog.date(), ymd(2025, 11, 15)) << "a year back, into the minimum's month";
    EXPECT_FALSE(enabled(CalendarNavigation::prevMonth));
    EXPECT_FALSE(enabled(CalendarNavigation::prevYear));
    // 2026 holds allowed dates up to 20 May, so the button is enabled even though November 2026 is
    // past the maximum.
    EXPECT_TRUE(enabled(CalendarNavigation::nextYear));

    QTest::mouseClick(dialog.navigation().button(CalendarNavigation::nextMonth), Qt::LeftButton);
    EXPECT_EQ(dialog.date(), ymd(2025, 12, 15));
    QTest::mouseDClick(dialog.TitleLabel(), Qt::LeftButton);
    EXPECT_EQ(dialog.date(), ymd(2026, 3, 15)) << "a double click on the title: today";
    QTest::keyClick(dialog.Calendar(), Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

} // namespace
