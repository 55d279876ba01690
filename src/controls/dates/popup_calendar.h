#pragma once

#include "controls/dates/calendar_navigation.h"
#include "controls/edits/popup_window.h"
#include "platform/ui/color.h"
#include "platform/ui/enums.h"

class QLabel;

namespace vendrok::controls {

class TLocCalendar;

// The drop-down window of a date edit: a month title between the four
// navigation buttons, over a calendar. A click on a day takes it; while it is
// open the edit passes its keys on (Page Up/Down move a month, with Ctrl a
// year; the rest go to the calendar); a double click on the title goes to
// today.
class TPopupCalendar : public TPopupWindow {
    Q_OBJECT

public:
    explicit TPopupCalendar(QWidget* editor);

    TLocCalendar* calendar() const { return calendar_; }
    QLabel* titleLabel() const { return title_; }
    CalendarNavigation& navigation() { return navigation_; }

    // The calendar's date.
    QVariant ReadValue() override;
    // A date (or a text that is none: today).
    void WriteValue(const QVariant& value) override;
    void popupKeyPress(QChar& key) override;
    // A key the edit passes on; false when left alone.
    bool popupKeyDown(int key, Qt::KeyboardModifiers shift);

    void setColor(ui::Color color);
    ui::Color color() const { return color_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paint(QPainter& painter) override;

private:
    void CalendarChange();

    TLocCalendar* calendar_;
    QLabel* title_;
    CalendarNavigation navigation_;
    ui::Color color_ = ui::clBtnFace;
};

// Passes a date edit's calendar settings to its drop-down window (bounds
// as they are, without moving the date).
void ConfigurePopupCalendar(TPopupWindow* window, ui::TDayOfWeekName startOfWeek, ui::TDaysOfWeek weekends,
                            ui::Color weekendColor, const QStringList& hints, double minDate, double maxDate);

} // namespace vendrok::controls
