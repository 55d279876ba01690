#pragma once

#include "controls/edits/custom_combo_edit.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/ui/color.h"
#include "platform/ui/enums.h"

#include <QStringList>

namespace vendrok::controls {

// A date field: a masked edit whose text is a date in the locale's order and
// separator with two- or four-digit years. Its value is read from the text
// each time (a text that is no date reads as today with DefaultToday, else as
// the null date 0) and written as text, kept within MinDate..MaxDate (0: no
// bound) while DateAutoBetween is on. "T" types today, the numeric pad's
// "+"/"-" step a day; the button (Alt+Down) opens the date dialog, or with
// CalendarStyle csPopup a drop-down calendar. Leaving the field with a text
// that is no date shows why and keeps the focus.
class TCustomDateEdit : public TCustomComboEdit {
    Q_OBJECT

public:
    enum TCalendarStyle { csPopup, csDialog };
    Q_ENUM(TCalendarStyle)
    enum TYearDigits { dyDefault, dyFour, dyTwo };
    Q_ENUM(TYearDigits)

    static const QString defaultDialogTitle;

    explicit TCustomDateEdit(QWidget* parent = nullptr);
    ~TCustomDateEdit() override;

    // Where "today" comes from (the system clock unless set; not owned).
    void setClock(const platform::Clock& clock);
    const platform::Clock& clock() const { return *clock_; }

    // The text parsed with the date format; the default when it is no date.
    platform::DateTime GetDateValue() const;
    virtual void SetDateValue(platform::DateTime date);

    // The whole text as shown, blanks and separators included.
    QString Text() const { return displayText(); }

    platform::DateTime MinDate() const { return minDate_; }
    void setMinDate(platform::DateTime date);
    platform::DateTime MaxDate() const { return maxDate_; }
    void setMaxDate(platform::DateTime date);
    QString DialogTitle() const { return dialogTitle_; }
    void setDialogTitle(const QString& title) { dialogTitle_ = title; }
    bool DefaultToday() const { return defaultToday_; }
    void setDefaultToday(bool on) { defaultToday_ = on; }
    ui::Color PopupColor() const;
    void setPopupColor(ui::Color color);
    bool CheckOnExit() const { return checkOnExit_; }
    void setCheckOnExit(bool on) { checkOnExit_ = on; }
    QChar BlanksChar() const { return blanksChar_; }
    void setBlanksChar(QChar c);
    QStringList CalendarHints() const { return calendarHints_; }
    void setCalendarHints(const QStringList& hints);
    ui::TDayOfWeekName StartOfWeek() const { return startOfWeek_; }
    void setStartOfWeek(ui::TDayOfWeekName day);
    ui::TDaysOfWeek Weekends() const { return weekends_; }
    void setWeekends(ui::TDaysOfWeek days);
    ui::Color WeekendColor() const { return weekendColor_; }
    void setWeekendColor(ui::Color color);
    TYearDigits YearDigits() const { return yearDigits_; }
    void setYearDigits(TYearDigits digits);
    bool DateAutoBetween() const { return dateAutoBetween_; }
    virtual void setDateAutoBetween(bool on);
    TCalendarStyle CalendarStyle() const;
    void setCalendarStyle(TCalendarStyle style);

    // The date format ("DD/MM/YY" and the like; "/" is the locale's
    // separator).
    QString dateFormat() const { return dateFormat_; }
    // Whether a digit has been typed: anything but blanks and separators.
    bool HoldsDateText() const;
    // Reads the text strictly; a text that is no date raises a
    // ConversionError.
    void CheckDateText();

signals:
    // A date chosen in the calendar, before it is taken: a handler may change
    // it or refuse it. Connect directly: the arguments are references.
    void OnAcceptDate(double& date, bool& action);

protected:
    QImage DefaultGlyphBitmap() const override;
    virtual void ClampToRange(platform::DateTime& date) const;
    virtual void ApplyDateAndSelect(platform::DateTime date);
    virtual void RebuildFormatAndMask();

    void RunButtonAction() override;
    bool CanAcceptPopupValue(QVariant& value) override;
    void TakePopupValue(const QVariant& value) override;
    void PutPopupValue(const QVariant& value) override;
    void keyDown(int& key, Qt::KeyboardModifiers shift) override;
    void keyPress(QChar& key) override;
    void change() override;
    void settleValue() override;
    void changeEvent(QEvent* e) override;

    // The date formatted as the field shows it.
    QString formatDate(platform::DateTime date) const;
    bool usesFourDigitYear() const;
    platform::DateTime today() const;

private:
    void RebuildDateFormat();
    QString DateMaskText() const;
    void updatePopupCalendar();

    const platform::Clock* clock_;
    platform::DateTime minDate_ = 0;
    platform::DateTime maxDate_ = 0;
    QString dialogTitle_ = defaultDialogTitle;
    bool defaultToday_ = false;
    ui::Color popupColor_ = ui::clBtnFace;
    bool checkOnExit_ = false;
    QChar blanksChar_ = u' ';
    QStringList calendarHints_;
    ui::TDayOfWeekName startOfWeek_ = ui::Mon;
    ui::TDaysOfWeek weekends_ = ui::TDayOfWeek::Sun;
    ui::Color weekendColor_ = ui::clRed;
    TYearDigits yearDigits_ = dyDefault;
    QString dateFormat_;
    bool formatting_ = false;
    bool dateAutoBetween_ = true;
};

} // namespace vendrok::controls
