#pragma once

#include <QString>
#include <QStringList>

#include <array>

class QWidget;

namespace vendrok::controls {

class TExCalendar;
class TExTimerSpeedButton;

// The four buttons that move a calendar back a year, back a month, on a
// month and on a year (in that order), held down to keep moving; a button
// that would leave the calendar's bounds is disabled.
class CalendarNavigation {
public:
    static constexpr int prevYear = 0;
    static constexpr int prevMonth = 1;
    static constexpr int nextMonth = 2;
    static constexpr int nextYear = 3;

    // Buttons of side x side pixels on `parent`, placed by the caller.
    CalendarNavigation(QWidget* parent, TExCalendar* calendar, int side);

    TExTimerSpeedButton* button(int index) const { return buttons_[static_cast<std::size_t>(index)]; }

    // Enables the buttons by the calendar's bounds.
    void update();
    // Non-empty lines among the first four replace the buttons' hints.
    void setHints(const QStringList& hints);

    // The title above a calendar: month name and year ("Март, 2026").
    static QString title(const TExCalendar& calendar);

private:
    TExCalendar* calendar_;
    std::array<TExTimerSpeedButton*, 4> buttons_{};
};

} // namespace vendrok::controls
