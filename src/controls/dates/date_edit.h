#pragma once

#include "controls/dates/custom_date_edit.h"

namespace vendrok::controls {

// The date field as windows use it. With DateAutoBetween off a date outside
// MinDate..MaxDate is refused with a RangeError naming the bounds, and the
// text stays as it was.
class TDateEdit : public TCustomDateEdit {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setTextProperty)
    Q_PROPERTY(QChar BlanksChar READ BlanksChar WRITE setBlanksChar)
    Q_PROPERTY(QStringList CalendarHints READ CalendarHints WRITE setCalendarHints)
    Q_PROPERTY(TCalendarStyle CalendarStyle READ CalendarStyle WRITE setCalendarStyle)
    Q_PROPERTY(bool CheckOnExit READ CheckOnExit WRITE setCheckOnExit)
    Q_PROPERTY(bool DateAutoBetween READ DateAutoBetween WRITE setDateAutoBetween)
    Q_PROPERTY(bool DefaultToday READ DefaultToday WRITE setDefaultToday)
    Q_PROPERTY(QString DialogTitle READ DialogTitle WRITE setDialogTitle)
    Q_PROPERTY(double MaxDate READ MaxDate WRITE setMaxDate)
    Q_PROPERTY(double MinDate READ MinDate WRITE setMinDate)
    Q_PROPERTY(int PopupColor READ PopupColor WRITE setPopupColor)
    Q_PROPERTY(vendrok::ui::TDayOfWeekName StartOfWeek READ StartOfWeek WRITE setStartOfWeek)
    Q_PROPERTY(vendrok::ui::TDaysOfWeek Weekends READ Weekends WRITE setWeekends)
    Q_PROPERTY(int WeekendColor READ WeekendColor WRITE setWeekendColor)
    Q_PROPERTY(TYearDigits YearDigits READ YearDigits WRITE setYearDigits)

public:
    explicit TDateEdit(QWidget* parent = nullptr);

    void SetDateValue(platform::DateTime date) override;
};

} // namespace vendrok::controls
