#pragma once

#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/ui/color.h"
#include "platform/ui/custom_control.h"
#include "platform/ui/enums.h"

#include <QPoint>

namespace vendrok::controls {

// A month calendar: a grid of 7 columns and 7 rows (the day names, then six
// weeks) that holds one date and moves it by day, month and year, never
// outside MinDate..MaxDate (0 for no bound). Arrows and the numeric-pad
// "+"/"-" step a day, the other navigation keys move within the grid, "T"
// goes to today, a click picks a day.
class TExCalendar : public ui::CustomControl {
    Q_OBJECT
    Q_PROPERTY(double CalendarDate READ CalendarDate WRITE setCalendarDate)
    Q_PROPERTY(int Day READ Day WRITE setDay STORED false)
    Q_PROPERTY(int Month READ Month WRITE setMonth STORED false)
    Q_PROPERTY(int Year READ Year WRITE setYear STORED false)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE setReadOnly)
    Q_PROPERTY(vendrok::ui::TDayOfWeekName StartOfWeek READ StartOfWeek WRITE setStartOfWeek)
    Q_PROPERTY(bool UseCurrentDate READ UseCurrentDate WRITE setUseCurrentDate)
    Q_PROPERTY(vendrok::ui::TDaysOfWeek Weekends READ Weekends WRITE setWeekends)
    Q_PROPERTY(int WeekendColor READ WeekendColor WRITE setWeekendColor)

public:
    static constexpr int columns = 7;
    static constexpr int rows = 7;

    explicit TExCalendar(QWidget* parent = nullptr);

    // Where "today" comes from (the system clock unless set; not owned).
    void setClock(const platform::Clock& clock) { clock_ = &clock; }
    platform::DateTime today() const;

    platform::DateTime CalendarDate() const { return date_; }
    // Brought into the bounds; OnChange is raised even when nothing changed.
    void setCalendarDate(platform::DateTime date);
    platform::DateTime MinDate() const { return minDate_; }
    void setMinDate(platform::DateTime date);
    platform::DateTime MaxDate() const { return maxDate_; }
    void setMaxDate(platform::DateTime date);
    // Bounds as they are, without moving the date or repainting.
    void setBounds(platform::DateTime minDate, platform::DateTime maxDate);

    int Day() const { return DatePart(3); }
    void setDay(int day) { SetDatePart(3, day); }
    int Month() const { return DatePart(2); }
    void setMonth(int month) { SetDatePart(2, month); }
    int Year() const { return DatePart(1); }
    void setYear(int year) { SetDatePart(1, year); }
    // Year (1), month (2) or day (3) of the date; -1 for another index.
    int DatePart(int index) const;
    // Sets one element within the bounds (see the rules in the source).
    void SetDatePart(int index, int value);

    bool ReadOnly() const { return readOnly_; }
    void setReadOnly(bool on) { readOnly_ = on; }
    ui::TDayOfWeekName StartOfWeek() const { return startOfWeek_; }
    void setStartOfWeek(ui::TDayOfWeekName day);
    bool UseCurrentDate() const { return useCurrentDate_; }
    void setUseCurrentDate(bool on);
    ui::TDaysOfWeek Weekends() const { return weekends_; }
    void setWeekends(ui::TDaysOfWeek days);
    ui::Color WeekendColor() const { return weekendColor_; }
    void setWeekendColor(ui::Color color);
    // The grid's own colour (white in the date dialog).
    ui::Color color() const { return color_; }
    void setColor(ui::Color color);

    void MonthForward() { StepMonth(1); }
    void MonthBack() { StepMonth(-1); }
    void YearForward() { stepYear(1); }
    void YearBack() { stepYear(-1); }

    int MonthLength() const;
    QString DayCellText(int col, int row) const;
    // The date of a day cell; 0 for an empty cell or the header row.
    platform::DateTime DateAtCell(int col, int row) const;
    bool DateWithinBounds(platform::DateTime date) const;
    bool IsWeekendColumn(int col) const;
    // The cell that shows the held day.
    QPoint currentCell() const { return currentCell_; }
    QRect cellRect(int col, int row) const;
    // The cell under a point; (-1, -1) outside the grid.
    QPoint cellAt(QPoint pos) const;

    // Keys the calendar handles; false when it left the key alone. Also
    // called with the keys a date edit passes on while its calendar is open.
    bool CalendarKeyDown(int key, Qt::KeyboardModifiers shift);
    bool CalendarKeyPress(QChar key);

signals:
    void OnChange();
    void OnDblClick();

protected:
    virtual void RebuildMonthLayout();
    virtual void RaiseChange() { emit OnChange(); }
    // Whether the grid may move its current cell to this cell.
    virtual bool SelectCell(int col, int row) const;
    // Draws one cell; the grid's own colours are set on the painter.
    virtual void DrawCell(QPainter& painter, int col, int row, const QRect& rect);
    // Whether grid lines are drawn between the day cells (the line under the
    // header row is always drawn).
    virtual bool drawsDayLines() const { return true; }

    void paint(QPainter& painter) override;
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos,
                   bool doubleClick) override;
    void dblClick() override { emit OnDblClick(); }
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

    void StepMonth(int delta);

private:
    void stepYear(int delta);
    // Moves the current cell and picks its day, as the grid's own
    // navigation does.
    void moveToCell(int col, int row);
    void dayStep(int delta);

    const platform::Clock* clock_;
    platform::DateTime date_ = 0;
    platform::DateTime minDate_ = 0;
    platform::DateTime maxDate_ = 0;
    int monthOffset_ = 1;
    bool readOnly_ = false;
    ui::TDayOfWeekName startOfWeek_ = ui::Mon;
    bool updating_ = false;
    bool useCurrentDate_ = true;
    ui::TDaysOfWeek weekends_ = ui::TDayOfWeek::Sun;
    ui::Color weekendColor_ = ui::clRed;
    ui::Color color_ = ui::clWindow;
    QPoint currentCell_;
    int colWidth_ = 0;
    int rowHeight_ = 0;
};

// The dialog font of the calendars: the desktop's message font.
void SetDialogFont(QWidget* widget);

} // namespace vendrok::controls
