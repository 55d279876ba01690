#pragma once

#include "controls/dates/calendar_navigation.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/ui/color.h"
#include "platform/ui/enums.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace vendrok::controls {

class TExCalendar;

// The modal date dialog of a date edit: a month title between the four
// navigation buttons, a calendar, OK and Cancel. Enter or a double click on
// a day confirms, Esc cancels; Page Up/Down move a month (with Ctrl a year),
// Tab and Shift+Tab a month; a double click on the title goes to today.
class TSelectDateDlg : public QDialog {
    Q_OBJECT

public:
    explicit TSelectDateDlg(QWidget* parent = nullptr,
                            const platform::Clock& clock = platform::SystemClock::instance());

    TExCalendar* Calendar() const { return calendar_; }
    QLabel* TitleLabel() const { return title_; }
    CalendarNavigation& navigation() { return navigation_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    platform::DateTime date() const;
    // The null date shows today.
    void setDate(platform::DateTime date);

    void PrevYearBtnClick();
    void NextYearBtnClick();
    void PrevMonthBtnClick();
    void NextMonthBtnClick();
    void TopPanelDblClick();
    void CalendarChange();
    void CalendarDblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Keys the dialog sees before its controls; true when consumed.
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift);

private:
    QWidget* topPanel_;
    QWidget* middlePanel_;
    TExCalendar* calendar_;
    QLabel* title_;
    CalendarNavigation navigation_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

// What the date dialog starts with, besides the date.
struct DateDialogSettings {
    QString title;
    ui::TDayOfWeekName startOfWeek = ui::Mon;
    ui::TDaysOfWeek weekends = ui::TDayOfWeek::Sun;
    ui::Color weekendColor = ui::clRed;
    QStringList hints;
    platform::DateTime minDate = 0;
    platform::DateTime maxDate = 0;
};

// Runs the date dialog below `control` (right edges aligned; above it when
// there is no room below). On OK `date` becomes the chosen date and the
// result is true; otherwise `date` stays.
bool RunDateDialog(QWidget* control, platform::DateTime& date, const DateDialogSettings& settings,
                   const platform::Clock& clock = platform::SystemClock::instance());

} // namespace vendrok::controls
