/*
 * Runs a drop-down calendar and tells its owner when the choice ends. The inner widgets of
 * QCalendarWidget receive most of the input, so the calendar filters their events, besides
 * handling its own and the keys an editor passes to SendKey. HitTest turns a point into a part of
 * the calendar, and CalendarHitAccepts decides whether a release there accepts. Each way of ending
 * the choice goes through closeUp; the date itself is not passed on and stays in selectedDate.
 */
#include "grid/dropdown/popup_month_calendar.h"

#include "grid/dropdown/drop_down_owner.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>
#include <QWheelEvent>

namespace vendrok::grid {

namespace {

// The parts of the calendar, by the names Qt gives them.
constexpr const char* kPrevMonth = "qt_calendar_prevmonth";
constexpr const char* kNextMonth = "qt_calendar_nextmonth";
constexpr const char* kMonthButton = "qt_calendar_monthbutton";
constexpr const char* kYearButton = "qt_calendar_yearbutton";
constexpr const char* kYearEdit = "qt_calendar_yearedit";
constexpr const char* kNavigationBar = "qt_calendar_navigationbar";
constexpr const char* kCalendarView = "qt_calendar_calendarview";

bool isEnterOrEsc(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

bool CalendarHitAccepts(CalendarHit hit)
{
    // There is no default case, so a compiler that checks enum switches can point out a new hit
    // that was not sorted here. The return after the switch serves values outside the enum.
    switch (hit) {
    case CalendarHit::Nowhere:
    case CalendarHit::TitleBackground:
    case CalendarHit::Year:
    case CalendarHit::WeekdayRow:
    case CalendarHit::TitleButtonPrev:
    case CalendarHit::TitleButtonNext:
        return false;
    case CalendarHit::Day:
    case CalendarHit::WeekNumber:
    case CalendarHit::MonthName:
    case CalendarHit::CalendarBackground:
        return true;
    }
    return false;
}

TPopupMonthCalendarEx::TPopupMonthCalendarEx(IDropDownOwnerEx* owner, QWidget* parent)
    : QCalendarWidget(parent), owner_(owner)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The base constructor has already made its inner widgets, before childEvent of this class
    // could see them, so they are picked up here. The search is recursive and reaches nested parts
    // such as the title buttons.
    for (QObject* child : findChildren<QObject*>()) {
        watch(child);
    }
    resize(minimumSizeHint());
    // Qt sends this signal for a mouse click on a valid day, after the date has been selected, so
    // the owner can already read the new date.
    connect(this, &QCalendarWidget::clicked, this, [this] { closeUp(true); });
}

void TPopupMonthCalendarEx::watch(QObject* object)
{
    // Called from childEvent, the child may still be under construction; isWidgetType is
    // dependable even then, while a cast to its final class is not.
    if (object->isWidgetType()) {
        object->installEventFilter(this);
    }
}

void TPopupMonthCalendarEx::childEvent(QChildEvent* e)
{
    QCalendarWidget::childEvent(e);
    if (e->added()) {
        watch(e->child());
    }
}

// Finds the deepest widget under the point and climbs towards the calendar until a known name
// turns up. The inner parts are met first, so a title button is recognized before the navigation
// bar that holds it.
CalendarHit TPopupMonthCalendarEx::HitTest(QPoint pos) const
{
    if (!rect().contains(pos)) {
        return CalendarHit::Nowhere;
    }
    QWidget* child = childAt(pos);
    for (QWidget* w = child; w != nullptr && w != this; w = w->parentWidget()) {
        const QString name = w->objectName();
        if (name == QLatin1String(kPrevMonth)) {
            return CalendarHit::TitleButtonPrev;
        }
        if (name == QLatin1String(kNextMonth)) {
            return CalendarHit::TitleButtonNext;
        }
        if (name == QLatin1String(kMonthButton)) {
            return CalendarHit::MonthName;
        }
        if (name == QLatin1String(kYearButton) || name == QLatin1String(kYearEdit)) {
            return CalendarHit::Year;
        }
        if (name == QLatin1String(kNavigationBar)) {
            return CalendarHit::TitleBackground;
        }
        if (name == QLatin1String(kCalendarView)) {
            const auto* view = static_cast<const QTableView*>(w);
            // The view's indexAt expects viewport coordinates, while pos is relative to the
            // calendar.
            const QModelIndex index = view->indexAt(view->viewport()->mapFrom(this, pos));
            if (!index.isValid()) {
                return CalendarHit::CalendarBackground;
            }
            // The weekday names and week numbers are ordinary cells of the model, in row 0 and
            // column 0 when shown. The row is tested first, so with both shown the corner cell (0,
            // 0) counts as the weekday row.
            if (horizontalHeaderFormat() != QCalendarWidget::NoHorizontalHeader && index.row() == 0) {
                return CalendarHit::WeekdayRow;
            }
            if (verticalHeaderFormat() != QCalendarWidget::NoVerticalHeader && index.column() == 0) {
                return CalendarHit::WeekNumber;
            }
            return CalendarHit::Day;
        }
    }
    return CalendarHit::CalendarBackground;
}

void TPopupMonthCalendarEx::closeUp(bool accept)
{
    // The owner may be null; the choice then ends without a notice.
    if (owner_ != nullptr) {
        owner_->CloseUp(accept);
    }
}

void TPopupMonthCalendarEx::SendKey(QKeyEvent* e)
{
    if (isEnterOrEsc(e->key())) {
        closeUp(isEnter(e->key()));
        e->accept();
        return;
    }
    // The day grid moves the date with the arrows and page keys.
    QWidget* view = findChild<QWidget*>(QLatin1String(kCalendarView));
    // The day grid gets a copy, so whatever it does to the event's accepted flag does not reach
    // the caller's event.
    QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->text());
    QApplication::sendEvent(view != nullptr ? view : static_cast<QWidget*>(this), &copy);
}

void TPopupMonthCalendarEx::keyPressEvent(QKeyEvent* e)
{
    if (isEnterOrEsc(e->key())) {
        closeUp(isEnter(e->key()));
        e->accept();
        return;
    }
    QCalendarWidget::keyPressEvent(e);
}

void TPopupMonthCalendarEx::mousePressEvent(QMouseEvent* e)
{
    if (!rect().contains(e->position().toPoint())) {
        closeUp(false);
        return;
    }
    QCalendarWidget::mousePressEvent(e);
}

void TPopupMonthCalendarEx::wheelEvent(QWheelEvent* e)
{
    // Only the direction counts: a delta of -120 or -240 moves one day forward, 120 one day back.
    // Setting the date this way sends no clicked signal, so the drop-down stays open.
    const int step = e->angleDelta().y() < 0 ? 1 : -1;
    setSelectedDate(selectedDate().addDays(step));
    e->accept();
}

bool TPopupMonthCalendarEx::ownsFocusOf(const QWidget* widget) const
{
    // Null, meaning that no widget of the application has the focus, counts as outside.
    // isAncestorOf is false for the widget itself, hence the separate comparison.
    return widget != nullptr && (widget == this || isAncestorOf(widget));
}

// Sees the inner widgets' events before they do. Returning true keeps an event from its widget;
// the rest go on to the base class, which filters some of its own parts too.
bool TPopupMonthCalendarEx::eventFilter(QObject* watched, QEvent* e)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget == this) {
        return QCalendarWidget::eventFilter(watched, e);
    }
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* me = static_cast<QMouseEvent*>(e);
        // The event's own position is relative to the inner widget, so the global one is mapped to
        // the calendar.
        const QPoint pos = mapFromGlobal(me->globalPosition().toPoint());
        if (!rect().contains(pos)) {
            closeUp(false);
            return true;
        }
        // The month name accepts; its own menu would only get in the way.
        if (HitTest(pos) == CalendarHit::MonthName) {
            // The press is swallowed, so the month button never opens its menu; the flag lets the
            // matching release know where the click began.
            monthPressed_ = true;
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(e);
        const QPoint pos = mapFromGlobal(me->globalPosition().toPoint());
        const CalendarHit hit = HitTest(pos);
        // Read and cleared before any branch, so the mark cannot outlive this release and turn a
        // later one into a month click.
        const bool monthClick = monthPressed_;
        monthPressed_ = false;
        if (hit == CalendarHit::Day) {
            break; // the day grid takes the date and reports the click
        }
        // The month name accepts only if the press began there too: a press on the next-month
        // button released over the name is swallowed below without closing.
        if (CalendarHitAccepts(hit) && (hit != CalendarHit::MonthName || monthClick)) {
            closeUp(true);
            return true;
        }
        if (hit == CalendarHit::MonthName) {
            return true;
        }
        break;
    }
    case QEvent::Wheel:
        // Swallowed after the step, so the inner widget does not scroll on the same turn of the
        // wheel.
        wheelEvent(static_cast<QWheelEvent*>(e));
        return true;
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (isEnterOrEsc(ke->key())) {
            closeUp(isEnter(ke->key()));
            return true;
        }
        break;
    }
    case QEvent::FocusOut:
        if (!ownsFocusOf(QApplication::focusWidget())) {
            // Decided once the focus has settled: closing from inside the
            // focus change would pull the window away under it.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Asked again because the focus may have returned by the time the queued call
                    // runs. Passing this as the context drops the call if the calendar is
                    // destroyed first.
                    if (!ownsFocusOf(QApplication::focusWidget()))
                        closeUp(false);
                },
                Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
    return QCalendarWidget::eventFilter(watched, e);
}

} // namespace vendrok::grid
