#pragma once

#include <QCalendarWidget>

namespace vendrok::grid {

class IDropDownOwnerEx;

// What a click on the calendar lands on.
enum class CalendarHit {
    Nowhere,
    Day, // a day, also of the neighbouring months
    WeekNumber,
    WeekdayRow,
    TitleButtonPrev,
    TitleButtonNext,
    MonthName,
    Year,
    TitleBackground,
    CalendarBackground,
};

// Whether a click released there ends the choice (accepting it): every hit
// but nowhere, the title's background, the year, the weekday row and the
// month-stepping buttons.
bool CalendarHitAccepts(CalendarHit hit);

// The month calendar an editor drops down for date cells. Enter accepts, Esc
// closes without accepting; a click on a day accepts; a press outside it or
// the focus going to another window closes it without accepting; the wheel
// steps the date by one day.
class TPopupMonthCalendarEx : public QCalendarWidget {
    Q_OBJECT
public:
    explicit TPopupMonthCalendarEx(IDropDownOwnerEx* owner, QWidget* parent = nullptr);

    // What lies under a point of the calendar.
    CalendarHit HitTest(QPoint pos) const;
    // A key the editor passes on while the calendar is open.
    void SendKey(QKeyEvent* e);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void childEvent(QChildEvent* e) override;

private:
    void closeUp(bool accept);
    void watch(QObject* object);
    bool ownsFocusOf(const QWidget* widget) const;

    IDropDownOwnerEx* owner_;
    bool monthPressed_ = false;
};

} // namespace vendrok::grid
