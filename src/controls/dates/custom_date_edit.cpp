/*
 * Keeps a date as the text of a masked edit and converts it on each read and write. Typed keys,
 * the dialog and the drop-down calendar all end in SetDateValue, which replaces unusable dates,
 * clamps, writes the text and sets the modified flag. Format and mask depend on the locale, the
 * year digits and the blank character, so a change to one of these rebuilds both around the saved
 * value. The presence of a calendar popup is itself the style setting, and changed settings are
 * passed on to that popup.
 */
#include "controls/dates/custom_date_edit.h"

#include "controls/dates/date_util.h"
#include "controls/dates/loc_calendar.h"
#include "controls/dates/popup_calendar.h"
#include "controls/dates/select_date_dlg.h"
#include "platform/control_text_routines.h"
#include "platform/date_format.h"
#include "platform/locale_settings.h"
#include "platform/ui/control_error.h"

#include <QEvent>
#include <QMetaMethod>

#include <cmath>

namespace vendrok::controls {

const QString TCustomDateEdit::defaultDialogTitle = QStringLiteral("Выбор даты");

namespace {

// A small calendar page, enabled and greyed.
QImage calendarGlyph()
{
    // Two cells of 12 x 12 side by side, the enabled picture at x 0 and the greyed one at x 12,
    // matching the glyph count of 2 set in the constructor. Each page is 10 pixels wide inside a
    // one-pixel border of the background colour.
    QImage image(24, 12, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 255));
    for (int cell = 0; cell < 2; ++cell) {
        const QRgb ink = cell == 0 ? qRgb(0, 0, 0) : qRgb(128, 128, 128);
        const QRgb top = cell == 0 ? qRgb(128, 0, 0) : qRgb(128, 128, 128);
        const int x0 = cell * 12 + 1;
        for (int x = 0; x < 10; ++x) {
            image.setPixel(x0 + x, 1, top);
            image.setPixel(x0 + x, 2, top);
            image.setPixel(x0 + x, 10, ink);
        }
        for (int y = 1; y <= 10; ++y) {
            image.setPixel(x0, y, ink);
            image.setPixel(x0 + 9, y, ink);
        }
        for (int y = 4; y <= 8; y += 2)
            for (int x = 2; x <= 7; x += 2)
                image.setPixel(x0 + x, y, ink);
    }
    return image;
}

QString dateSeparator()
{
    return QString::fromStdString(platform::programLocale().dateSeparator);
}

} // namespace

TCustomDateEdit::TCustomDateEdit(QWidget* parent)
    : TCustomComboEdit(parent), clock_(&platform::SystemClock::instance())
{
    setDefaultGlyphCount(2);
    RebuildDateFormat();
    setGlyphKind(gkDefault);
    setButtonWidth(21);
}

TCustomDateEdit::~TCustomDateEdit()
{
    // The popup can outlive this destructor's body, so its callback is cleared first; otherwise a
    // late close could call into an editor already partly destroyed.
    if (popup() != nullptr)
        popup()->setCloseNotify(nullptr);
}

void TCustomDateEdit::setClock(const platform::Clock& clock)
{
    // Only the address is kept, so the clock must live as long as the editor uses it.
    clock_ = &clock;
    if (auto* calendar = qobject_cast<TPopupCalendar*>(popup()))
        calendar->calendar()->setClock(clock);
}

platform::DateTime TCustomDateEdit::today() const
{
    // The whole part of a date value is the day and the fraction is the time, so rounding down
    // gives midnight today.
    return std::floor(clock_->now());
}

QImage TCustomDateEdit::DefaultGlyphBitmap() const
{
    static const QImage glyph = calendarGlyph();
    return glyph;
}

// ---- format and mask

bool TCustomDateEdit::usesFourDigitYear() const
{
    switch (yearDigits_) {
    case dyFour:
        return true;
    case dyTwo:
        return false;
    case dyDefault:
        break;
    }
    return YearHasFourDigits();
}

void TCustomDateEdit::RebuildDateFormat()
{
    // Ten characters are just enough for a day, a month and a four-digit year with two separators,
    // as in DD/MM/YYYY.
    dateFormat_ = DefaultDateFormatText(usesFourDigitYear()).left(10);
}

QString TCustomDateEdit::DateMaskText() const
{
    return DefaultDateEditMask(blanksChar_, usesFourDigitYear());
}

void TCustomDateEdit::RebuildFormatAndMask()
{
    // The value has to be read before the format is rebuilt, because the current text is still
    // written in the old format; SetDateValue at the end writes it back in the new one.
    const platform::DateTime value = GetDateValue();
    const QString oldFormat = dateFormat_;
    RebuildDateFormat();
    if (DateMaskText() != editMask() || oldFormat != dateFormat_) {
        // Clearing the mask first makes the second call a real change even when the mask text is
        // the same and only the format differs.
        setEditMask(QString());
        setEditMask(DateMaskText());
    }
    updatePopupCalendar();
    SetDateValue(value);
}

QString TCustomDateEdit::formatDate(platform::DateTime date) const
{
    return QString::fromStdString(platform::formatDateTime(dateFormat_.toStdString(), date));
}

// ---- the value

bool TCustomDateEdit::HoldsDateText() const
{
    // These are the characters an untouched mask can show: the null character, space, the date
    // separator and the blank character. Text made up of nothing else counts as empty.
    const QString set = QString(QChar(0)) + u' ' + dateSeparator() + blanksChar_;
    return !platform::AllCharsIn(displayText().toStdString(), set.toStdString());
}

platform::DateTime TCustomDateEdit::GetDateValue() const
{
    QString text = displayText();
    text.replace(blanksChar_, u' ');
    // Text that can't be parsed gives the default here instead of an error; CheckDateText is the
    // strict counterpart.
    return TextToDateOrDefault(dateFormat_, text, defaultToday_ ? today() : EmptyDate, *clock_);
}

void TCustomDateEdit::SetDateValue(platform::DateTime date)
{
    // An invalid date is treated like an empty one. The replacement is clamped as well, so with
    // DefaultToday and a maximum in the past the field gets the maximum, not today.
    if (date == EmptyDate || !IsValidDateValue(date))
        date = defaultToday_ ? today() : EmptyDate;
    const platform::DateTime old = GetDateValue();
    ClampToRange(date);
    setText(date == EmptyDate ? QString() : formatDate(date));
    // Both sides are read back from the text, so the flag tells whether the shown date changed,
    // not whether the argument differed. Setting 5 March with a minimum of 10 March already shown
    // leaves the flag off.
    setModified(GetDateValue() != old);
}

void TCustomDateEdit::ClampToRange(platform::DateTime& date) const
{
    if (!dateAutoBetween_ || date == EmptyDate)
        return;
    if (minDate_ != EmptyDate && date < minDate_)
        date = minDate_;
    if (maxDate_ != EmptyDate && date > maxDate_)
        date = maxDate_;
}

void TCustomDateEdit::ApplyDateAndSelect(platform::DateTime date)
{
    SetDateValue(date);
    SelectAllText();
}

void TCustomDateEdit::CheckDateText()
{
    if (!HoldsDateText())
        return;
    // While the flag is set, change() stays silent, so tidying the text is not reported as an
    // edit. The guard object clears the flag even when the strict parse or the range check throws.
    formatting_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{formatting_};
    QString text = displayText();
    text.replace(blanksChar_, u' ');
    // Parsing comes before any write, so text that is no date stays in the field for the user to
    // correct.
    SetDateValue(TextToDateByFormat(dateFormat_, text, *clock_));
}

// ---- bounds and settings

void TCustomDateEdit::setDateAutoBetween(bool on)
{
    if (on == dateAutoBetween_)
        return;
    dateAutoBetween_ = on;
    if (on) {
        const platform::DateTime value = GetDateValue();
        platform::DateTime clamped = value;
        ClampToRange(clamped);
        if (clamped != value)
            SetDateValue(clamped);
    }
    update();
}

void TCustomDateEdit::setMinDate(platform::DateTime date)
{
    if (date == minDate_)
        return;
    // When the bounds would cross, clamping mode drags the other bound along: a maximum of 10 May
    // and a new minimum of 20 May make both 20 May. Without clamping the call throws before either
    // bound has changed.
    if (date != EmptyDate && maxDate_ != EmptyDate && date > maxDate_) {
        if (!dateAutoBetween_)
            throw ui::RangeError("Наименьшая дата не может быть больше наибольшей \"" +
                                 formatDate(maxDate_).toStdString() + "\"");
        maxDate_ = date;
    }
    minDate_ = date;
    updatePopupCalendar();
    // Writing the value back to itself runs it through the clamp against the new bounds.
    if (dateAutoBetween_)
        SetDateValue(GetDateValue());
}

void TCustomDateEdit::setMaxDate(platform::DateTime date)
{
    if (date == maxDate_)
        return;
    if (date != EmptyDate && minDate_ != EmptyDate && date < minDate_) {
        if (!dateAutoBetween_)
            throw ui::RangeError("Наибольшая дата не может быть меньше наименьшей \"" +
                                 formatDate(minDate_).toStdString() + "\"");
        minDate_ = date;
    }
    maxDate_ = date;
    updatePopupCalendar();
    if (dateAutoBetween_)
        SetDateValue(GetDateValue());
}

void TCustomDateEdit::setBlanksChar(QChar c)
{
    // Control characters can't serve as a visible blank, so they become a space.
    if (c.unicode() < u' ')
        c = u' ';
    if (c == blanksChar_)
        return;
    blanksChar_ = c;
    RebuildFormatAndMask();
}

void TCustomDateEdit::setYearDigits(TYearDigits digits)
{
    if (digits == yearDigits_)
        return;
    yearDigits_ = digits;
    RebuildFormatAndMask();
}

void TCustomDateEdit::setCalendarHints(const QStringList& hints)
{
    calendarHints_ = hints.mid(0, 4);
    updatePopupCalendar();
}

void TCustomDateEdit::setStartOfWeek(ui::TDayOfWeekName day)
{
    if (day == startOfWeek_)
        return;
    startOfWeek_ = day;
    updatePopupCalendar();
}

void TCustomDateEdit::setWeekends(ui::TDaysOfWeek days)
{
    if (days == weekends_)
        return;
    weekends_ = days;
    updatePopupCalendar();
}

void TCustomDateEdit::setWeekendColor(ui::Color color)
{
    if (color == weekendColor_)
        return;
    weekendColor_ = color;
    updatePopupCalendar();
}

ui::Color TCustomDateEdit::PopupColor() const
{
    if (auto* calendar = qobject_cast<TPopupCalendar*>(popup()))
        return calendar->color();
    return popupColor_;
}

void TCustomDateEdit::setPopupColor(ui::Color color)
{
    // The colour is stored even without a calendar popup, so that one created later by
    // setCalendarStyle starts with it.
    popupColor_ = color;
    if (auto* calendar = qobject_cast<TPopupCalendar*>(popup()))
        calendar->setColor(color);
}

TCustomDateEdit::TCalendarStyle TCustomDateEdit::CalendarStyle() const
{
    // There is no separate style field: the popup's type decides, so replacing the popup also
    // changes the style.
    return qobject_cast<TPopupCalendar*>(popup()) != nullptr ? csPopup : csDialog;
}

void TCustomDateEdit::setCalendarStyle(TCalendarStyle style)
{
    if (style == CalendarStyle())
        return;
    if (style == csPopup) {
        auto* calendar = new TPopupCalendar(this);
        calendar->setLayoutDirection(layoutDirection());
        calendar->calendar()->setClock(*clock_);
        setPopup(calendar);
        calendar->setColor(popupColor_);
        updatePopupCalendar();
    } else {
        // The pointer is saved because popup() no longer returns it once it is detached. Closing
        // comes first, while the editor still knows the popup, and deletion last.
        TPopupWindow* old = popup();
        ClosePopup(false);
        setPopup(nullptr);
        delete old;
    }
}

void TCustomDateEdit::updatePopupCalendar()
{
    ConfigurePopupCalendar(popup(), startOfWeek_, weekends_, weekendColor_, calendarHints_, minDate_,
                           maxDate_);
}

// ---- the button and the drop-down calendar

void TCustomDateEdit::RunButtonAction()
{
    TCustomComboEdit::RunButtonAction();
    if (CalendarStyle() != csDialog)
        return;
    platform::DateTime date = GetDateValue();
    const DateDialogSettings settings{dialogTitle_,   startOfWeek_, weekends_, weekendColor_,
                                      calendarHints_, minDate_,     maxDate_};
    // The date goes in as the starting day and comes back as the chosen one.
    const bool confirmed = RunDateDialog(this, date, settings, *clock_);
    if (isEnabled() && isVisible())
        setFocus(Qt::OtherFocusReason);
    if (!confirmed)
        return;
    bool action = true;
    // Handlers get references, so they can replace the date as well as refuse it; what is stored
    // is the date they leave behind.
    emit OnAcceptDate(date, action);
    if (!action)
        return;
    SetDateValue(date);
    // The focus is back once the window is active again.
    if (window()->focusWidget() == this)
        selectAll();
}

void TCustomDateEdit::PutPopupValue(const QVariant&)
{
    QString text = displayText();
    text.replace(blanksChar_, u' ');
    // The incoming value is ignored and the text is read again. The fallback is today whatever
    // DefaultToday says, so an empty field opens the calendar on the current day.
    TCustomComboEdit::PutPopupValue(TextToDateOrDefault(dateFormat_, text, today(), *clock_));
}

bool TCustomDateEdit::CanAcceptPopupValue(QVariant& value)
{
    // With no handler connected the value passes through as it is, without the conversion below.
    if (!isSignalConnected(QMetaMethod::fromSignal(&TCustomDateEdit::OnAcceptDate)))
        return true;
    bool ok = false;
    // A null value leaves ok false, so it ends as the empty date just like one that can't be
    // converted.
    double date = value.isNull() ? EmptyDate : value.toDouble(&ok);
    if (!ok)
        date = EmptyDate;
    bool action = true;
    emit OnAcceptDate(date, action);
    if (action)
        value = date;
    return action;
}

void TCustomDateEdit::TakePopupValue(const QVariant& value)
{
    SetDateValue(value.toDouble());
    // Picking the date already shown leaves the modified flag off, so no change is reported.
    if (isModified())
        FireChange();
}

// ---- keys

void TCustomDateEdit::keyDown(int& key, Qt::KeyboardModifiers shift)
{
    const bool keypadSign = (shift & Qt::KeypadModifier) && (key == Qt::Key_Plus || key == Qt::Key_Minus);
    if (auto* calendar = qobject_cast<TPopupCalendar*>(popup()); calendar && popupVisible()) {
        switch (key) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            calendar->popupKeyDown(key, shift);
            // A key of 0 marks the key as handled. While the calendar is open these keys move its
            // selection and not the text cursor.
            key = 0;
            return;
        default:
            if (keypadSign) {
                calendar->popupKeyDown(key, shift);
                key = 0;
                return;
            }
        }
    }
    if (keypadSign && !ui::shiftKeysHeld(shift) && DirectInput()) {
        const platform::DateTime value = GetDateValue();
        // An empty field counts from now, so plus gives tomorrow and minus yesterday. The time of
        // day in the sum is lost when the date is written as text.
        const platform::DateTime from = value == EmptyDate ? clock_->now() : value;
        ApplyDateAndSelect(from + (key == Qt::Key_Plus ? 1 : -1));
        key = 0;
        return;
    }
    TCustomComboEdit::keyDown(key, shift);
}

void TCustomDateEdit::keyPress(QChar& key)
{
    const bool today = key == u'T' || key == u't';
    const bool sign = key == u'+' || key == u'-';
    // An open popup takes these characters before the field does, whether or not direct input is
    // allowed.
    if ((today || sign) && popup() != nullptr && popupVisible()) {
        popup()->popupKeyPress(key);
        key = QChar();
        return;
    }
    if (DirectInput() && today) {
        // The local variable hides the method of the same name, hence the explicit this.
        ApplyDateAndSelect(this->today());
        key = QChar();
        return;
    }
    if (DirectInput() && sign) {
        // The signs act only from the numeric pad.
        key = QChar();
        return;
    }
    TCustomComboEdit::keyPress(key);
}

void TCustomDateEdit::change()
{
    if (!formatting_)
        TCustomComboEdit::change();
}

void TCustomDateEdit::settleValue()
{
    // Checked whatever CheckOnExit says: a text that is no date gives one
    // message and keeps the focus, and is never taken for the default.
    CheckDateText();
}

void TCustomDateEdit::changeEvent(QEvent* e)
{
    TCustomComboEdit::changeEvent(e);
    // A new locale can change the order of the date parts and the separator, so format and mask
    // are rebuilt after the base class has handled the event.
    if (e->type() == QEvent::LocaleChange)
        RebuildFormatAndMask();
}

} // namespace vendrok::controls
