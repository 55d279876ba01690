/*
 * Builds the drop-down date window and ties its parts together: the calendar holds the date, while
 * the title and the navigation buttons follow it. A change comes back through OnChange to
 * CalendarChange, which refreshes both. The edit writes its value in, passes keys on while the
 * window is open and reads the calendar's date back; a click on a day ends the choice through
 * FinishPopup.
 */
#include "controls/dates/popup_calendar.h"

#include "controls/buttons/ex_timer_speed_button.h"
#include "controls/dates/loc_calendar.h"
#include "platform/locale_settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/error_reporter.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace vendrok::controls {

namespace {

constexpr int popupWidth = 187;
constexpr int popupHeight = 124;
constexpr int topHeight = 18;
constexpr int buttonSide = 14;

} // namespace

TPopupCalendar::TPopupCalendar(QWidget* editor)
    : TPopupWindow(editor), calendar_(new TLocCalendar(this)), title_(new QLabel(this)),
      navigation_(this, calendar_, buttonSide)
{
    resize(popupWidth, popupHeight);
    SetDialogFont(this);
    const int top = 2;
    // Margins of 2 leave 187 - 4 = 183 pixels. The buttons step by 13 against a side of 14, so
    // neighbours share a pixel column: the right pair starts at 2 + 183 - 26 = 159 and at 172.
    const int panelWidth = popupWidth - 4;
    navigation_.button(CalendarNavigation::prevYear)->move(2 - 1, top - 1);
    navigation_.button(CalendarNavigation::prevMonth)->move(2 + 12, top - 1);
    navigation_.button(CalendarNavigation::nextMonth)->move(2 + panelWidth - 26, top - 1);
    navigation_.button(CalendarNavigation::nextYear)->move(2 + panelWidth - 13, top - 1);
    title_->setObjectName(QStringLiteral("TitleLabel"));
    title_->setGeometry(2 + 29, top + 1, panelWidth - 58, 14);
    title_->setAlignment(Qt::AlignCenter);
    title_->installEventFilter(this);
    calendar_->setObjectName(QStringLiteral("Calendar"));
    calendar_->setGeometry(2, top + topHeight, panelWidth, popupHeight - top - topHeight - 2);
    calendar_->installEventFilter(this);
    connect(calendar_, &TExCalendar::OnChange, this, [this] { CalendarChange(); });
    CalendarChange();
}

void TPopupCalendar::setColor(ui::Color color)
{
    color_ = color;
    QPalette p = palette();
    // TLocCalendar reads its parent's Window colour on a palette change, so the colour has to be
    // in the palette too; otherwise the next such change would bring the old one back.
    p.setColor(QPalette::Window, ui::toQColor(color, p));
    setPalette(p);
    calendar_->setColor(color);
    update();
}

void TPopupCalendar::paint(QPainter& painter)
{
    QRect r = rect();
    ui::frame3D(painter, r, ui::clWindowFrame, ui::clWindowFrame);
    ui::fillRect(painter, r, color_);
}

void TPopupCalendar::CalendarChange()
{
    title_->setText(CalendarNavigation::title(*calendar_));
    navigation_.update();
}

QVariant TPopupCalendar::ReadValue()
{
    return calendar_->CalendarDate();
}

void TPopupCalendar::WriteValue(const QVariant& value)
{
    const QString separator = QString::fromStdString(platform::programLocale().dateSeparator);
    bool ok = false;
    const double date = value.toDouble(&ok);
    // Null, a value that is no number, and a text of separators and blanks alone show today.
    if (value.isNull() || !ok || QString(value.toString()).remove(separator).trimmed().isEmpty())
        calendar_->setCalendarDate(calendar_->today());
    else
        calendar_->setCalendarDate(date);
    // Called directly, so the title and buttons are right whether or not the calendar reported a
    // change.
    CalendarChange();
}

void TPopupCalendar::popupKeyPress(QChar& key)
{
    if (calendar_->CalendarKeyPress(key))
        key = QChar();
}

bool TPopupCalendar::popupKeyDown(int key, Qt::KeyboardModifiers shift)
{
    const bool ctrl = shift & Qt::ControlModifier;
    if (key == Qt::Key_PageUp) {
        ctrl ? calendar_->YearBack() : calendar_->MonthBack();
        return true;
    }
    if (key == Qt::Key_PageDown) {
        ctrl ? calendar_->YearForward() : calendar_->MonthForward();
        return true;
    }
    return calendar_->CalendarKeyDown(key, shift);
}

bool TPopupCalendar::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == title_ && e->type() == QEvent::MouseButtonDblClick) {
        ui::guarded([this] { calendar_->setCalendarDate(calendar_->today()); });
        return true;
    }
    if (watched == calendar_ && e->type() == QEvent::MouseButtonRelease) {
        const auto* m = static_cast<QMouseEvent*>(e);
        const QPoint cell = calendar_->cellAt(m->position().toPoint());
        // The release ends the choice, and this filter runs before the calendar's own handling of
        // it. Row 0 and cells without a day text are passed over, so a release there does not end
        // it.
        if (m->button() == Qt::LeftButton && !ui::shiftKeysHeld(m->modifiers()) && cell.y() > 0 &&
            !calendar_->DayCellText(cell.x(), cell.y()).isEmpty())
            ui::guarded([this] { FinishPopup(true); });
    }
    return TPopupWindow::eventFilter(watched, e);
}

void ConfigurePopupCalendar(TPopupWindow* window, ui::TDayOfWeekName startOfWeek, ui::TDaysOfWeek weekends,
                            ui::Color weekendColor, const QStringList& hints, double minDate, double maxDate)
{
    // A null window or one of another type is left as it is.
    auto* popup = qobject_cast<TPopupCalendar*>(window);
    if (popup == nullptr)
        return;
    popup->calendar()->setBounds(minDate, maxDate);
    popup->calendar()->setStartOfWeek(startOfWeek);
    popup->calendar()->setWeekendColor(weekendColor);
    popup->calendar()->setWeekends(weekends);
    popup->navigation().setHints(hints);
}

} // namespace vendrok::controls
