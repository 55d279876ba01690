/*
 * Builds four buttons that step a calendar by a year or a month, and greys those the calendar's
 * bounds rule out. The constructor draws each glyph, sets a default hint and wires the click
 * straight to the calendar. Enabled states are worked out only in update, which neither the
 * constructor nor the click handlers here call, so it has to run after the date or a bound
 * changes.
 */
#include "controls/dates/calendar_navigation.h"

#include "controls/buttons/ex_timer_speed_button.h"
#include "controls/dates/ex_calendar.h"
#include "platform/date_format.h"
#include "platform/ui/hint_text.h"

#include <QImage>

namespace vendrok::controls {

namespace {

// One or two arrow heads pointing left or right, with a border of the
// transparent colour (the bottom-left pixel names it).
QImage arrowGlyph(int heads, bool forward)
{
    // Each head is 4 columns of 1, 3, 5 and 7 pixels, so the height is 7 plus a one-pixel border
    // on both sides, 9 in all; two heads make the picture 10 wide.
    const int w = heads == 1 ? 4 : 8;
    QImage image(w + 2, 9, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 255));
    for (int h = 0; h < heads; ++h)
        for (int i = 0; i < 4; ++i)
            for (int y = 3 - i; y <= 3 + i; ++y) {
                const int x = h * 4 + (forward ? i : 3 - i);
                image.setPixel(x + 1, y + 1, qRgb(0, 0, 0));
            }
    return image;
}

struct ButtonLook {
    int heads;
    bool forward;
    const char16_t* hint;
};

// The order must match prevYear to nextYear, since the constructor uses one index for the look,
// the object name and the button.
constexpr std::array<ButtonLook, 4> looks{{
    {2, false, u"Предыдущий год|"},
    {1, false, u"Предыдущий месяц|"},
    {1, true, u"Следующий месяц|"},
    {2, true, u"Следующий год|"},
}};

} // namespace

CalendarNavigation::CalendarNavigation(QWidget* parent, TExCalendar* calendar, int side) : calendar_(calendar)
{
    static const std::array<const char*, 4> names{"PrevYearBtn", "PrevMonthBtn", "NextMonthBtn",
                                                  "NextYearBtn"};
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        auto* b = new TExTimerSpeedButton(parent);
        b->setObjectName(QString::fromLatin1(names[i]));
        b->resize(side, side);
        b->setGlyph(arrowGlyph(looks[i].heads, looks[i].forward));
        b->setHint(ui::shortHint(QString::fromUtf16(looks[i].hint)));
        buttons_[i] = b;
    }
    // The calendar is the context object, so Qt drops the connection when the calendar is
    // destroyed and the captured pointer is not used after that.
    QObject::connect(buttons_[prevYear], &TExSpeedButton::OnClick, calendar,
                     [calendar] { calendar->YearBack(); });
    QObject::connect(buttons_[prevMonth], &TExSpeedButton::OnClick, calendar,
                     [calendar] { calendar->MonthBack(); });
    QObject::connect(buttons_[nextMonth], &TExSpeedButton::OnClick, calendar,
                     [calendar] { calendar->MonthForward(); });
    QObject::connect(buttons_[nextYear], &TExSpeedButton::OnClick, calendar,
                     [calendar] { calendar->YearForward(); });
}

void CalendarNavigation::update()
{
    const platform::CivilDateTime held = platform::decodeDateTime(calendar_->CalendarDate());
    bool prevY = true;
    bool prevM = true;
    bool nextY = true;
    bool nextM = true;
    // A bound of 0 means no bound, and both buttons on that side stay enabled.
    if (calendar_->MinDate() != 0) {
        const platform::CivilDateTime lo = platform::decodeDateTime(calendar_->MinDate());
        prevY = held.year > lo.year;
        // Days are not compared: with a minimum of 15 March 2025 and 10 April 2025 held, the month
        // button is enabled and the year button is not.
        prevM = held.year > lo.year || (held.year == lo.year && held.month > lo.month);
    }
    if (calendar_->MaxDate() != 0) {
        const platform::CivilDateTime hi = platform::decodeDateTime(calendar_->MaxDate());
        nextM = held.year < hi.year || (held.year == hi.year && held.month < hi.month);
        nextY = held.year < hi.year;
    }
    buttons_[prevYear]->setEnabled(prevY);
    buttons_[prevMonth]->setEnabled(prevM);
    buttons_[nextMonth]->setEnabled(nextM);
    buttons_[nextYear]->setEnabled(nextY);
}

void CalendarNavigation::setHints(const QStringList& hints)
{
    // An empty or absent line keeps the hint the button has now, which may come from an earlier
    // call and not from the defaults.
    for (qsizetype i = 0; i < std::min<qsizetype>(hints.size(), 4); ++i)
        if (!hints[i].isEmpty())
            buttons_[static_cast<std::size_t>(i)]->setHint(ui::shortHint(hints[i]));
}

QString CalendarNavigation::title(const TExCalendar& calendar)
{
    return QString::fromStdString(platform::formatDateTime("MMMM, YYYY", calendar.CalendarDate()));
}

} // namespace vendrok::controls
