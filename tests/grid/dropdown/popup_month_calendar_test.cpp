/*
 * Drives the drop-down calendar with real key, mouse, wheel and focus events and checks what it
 * tells its owner. The owner only records the accept flag of each CloseUp call and hides nothing,
 * so one test can cause several closes in a row and compare the whole sequence. Events mostly go
 * to Qt's inner day table rather than to the calendar widget itself, because that is where a
 * user's input lands. The last tests cover a calendar without an owner and a press outside it.
 */
#include "grid/dropdown/drop_down_owner.h"
#include "grid/dropdown/popup_month_calendar.h"
#include "support_qt/expect_soon.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <vector>

namespace vendrok::grid {
namespace {

struct RecordingOwner : IDropDownOwnerEx {
    void CloseUp(bool accept) override { closes.push_back(accept); }
    std::vector<bool> closes;
};

class CalendarTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The fixed date makes the expected months and days below independent of the day the test
        // runs.
        calendar.setSelectedDate(QDate(2026, 3, 15));
        calendar.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&calendar));
        // Qt gives its inner day table this object name. The fatal assertion matters, since the
        // helpers below use the pointer without checking it.
        view = calendar.findChild<QTableView*>("qt_calendar_calendarview");
        ASSERT_NE(view, nullptr);
    }

    // The centre of the calendar cell at (row, column) in the day grid.
    QPoint cell(int row, int column) const
    {
        // The result is in viewport coordinates, as the clicks need; HitTest takes calendar
        // coordinates, so its callers map the point first.
        return view->visualRect(view->model()->index(row, column)).center();
    }
    void clickView(QPoint pos) { QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, pos); }
    void wheel(int delta)
    {
        // The pointer rests over a day cell. The delta is in eighths of a degree, so 120 is one
        // notch of an ordinary wheel.
        const QPointF pos(cell(3, 3));
        QWheelEvent e(pos, view->viewport()->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &e);
    }

    // Declared before the calendar, which holds its address, so that it is destroyed after it.
    RecordingOwner owner;
    TPopupMonthCalendarEx calendar{&owner};
    QTableView* view = nullptr;
};

TEST_F(CalendarTest, EnterAcceptsAndEscDoesNot)
{
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_EQ(owner.closes, (std::vector<bool>{true, false}));
}

TEST_F(CalendarTest, ClicksCloseByWhereTheyLand)
{
    // Row 0 is the weekday row, column 0 the week numbers.
    EXPECT_EQ(calendar.HitTest(view->viewport()->mapTo(&calendar, cell(0, 3))), CalendarHit::WeekdayRow);
    EXPECT_EQ(calendar.HitTest(view->viewport()->mapTo(&calendar, cell(2, 0))), CalendarHit::WeekNumber);
    EXPECT_EQ(calendar.HitTest(view->viewport()->mapTo(&calendar, cell(3, 4))), CalendarHit::Day);

    clickView(cell(0, 3));
    EXPECT_TRUE(owner.closes.empty()) << "the weekday row keeps it open";

    auto* next = calendar.findChild<QToolButton*>("qt_calendar_nextmonth");
    ASSERT_NE(next, nullptr);
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_TRUE(owner.closes.empty()) << "the next-month button keeps it open";
    EXPECT_EQ(calendar.monthShown(), 4);

    // Row 3 lies mid-month, clear of the neighbouring months' days at the edges of the table, so
    // the click picks a day in April, the month now shown.
    clickView(cell(3, 4));
    EXPECT_EQ(owner.closes, std::vector<bool>{true});
    EXPECT_EQ(calendar.selectedDate().month(), 4);

    clickView(cell(2, 0));
    EXPECT_EQ(owner.closes, (std::vector<bool>{true, true})) << "the week numbers accept";
}

TEST_F(CalendarTest, TheWheelStepsOneDay)
{
    // Turning towards the user moves forward: 15 becomes 16, then two notches the other way give
    // 14. Choosing a day by wheel must not close the calendar.
    wheel(-120);
    EXPECT_EQ(calendar.selectedDate(), QDate(2026, 3, 16));
    wheel(120);
    wheel(120);
    EXPECT_EQ(calendar.selectedDate(), QDate(2026, 3, 14));
    EXPECT_TRUE(owner.closes.empty());
}

TEST_F(CalendarTest, TheFocusGoingToAnotherWindowClosesWithoutAccepting)
{
    // The calendar must really hold the focus first, or there would be no focus to lose when the
    // other window is activated.
    calendar.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&calendar));
    view->setFocus();
    ASSERT_TRUE(view->hasFocus());
    QLineEdit other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // The close arrives through the event queue, so the test waits for it, then checks that it
    // came once and did not accept.
    EXPECT_SOON(!owner.closes.empty());
    EXPECT_EQ(owner.closes, std::vector<bool>{false});
}

TEST_F(CalendarTest, TheFocusMovingInsideTheCalendarKeepsItOpen)
{
    calendar.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&calendar));
    view->setFocus();
    auto* next = calendar.findChild<QToolButton*>("qt_calendar_nextmonth");
    next->setFocusPolicy(Qt::StrongFocus);
    next->setFocus();
    // A close would be posted while the focus changes; let posted events run.
    QApplication::processEvents();
    EXPECT_TRUE(owner.closes.empty());
}

} // namespace
} // namespace vendrok::grid

namespace vendrok::grid {
namespace {

// A null owner is allowed: Return is still consumed through SendKey, but with nobody to call
// CloseUp on, the calendar stays visible.
TEST(CalendarWithoutOwnerTest, StaysOpenAndStillTakesTheKeys)
{
    TPopupMonthCalendarEx calendar(nullptr);
    calendar.setSelectedDate(QDate(2026, 3, 15));
    calendar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&calendar));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    calendar.SendKey(&enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_TRUE(calendar.isVisible());
}

TEST_F(CalendarTest, APressOutsideClosesWithoutAccepting)
{
    // The point is 5 pixels left of and above the corner, both in the viewport and on the screen,
    // yet the event is sent to the viewport, so the calendar has to judge by position and not by
    // receiver.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(-5, -5), calendar.mapToGlobal(QPointF(-5, -5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &press);
    EXPECT_EQ(owner.closes, std::vector<bool>{false});
}

} // namespace
} // namespace vendrok::grid
