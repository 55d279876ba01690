#pragma once

#include "controls/dates/ex_calendar.h"

namespace vendrok::controls {

// The calendar inside a date edit's drop-down window: it never takes the
// keyboard focus (the edit keeps it and passes its keys on) but takes clicks;
// it has no frame, takes its parent's colour, draws only the line under the
// day names, and frames today's cell.
class TLocCalendar : public TExCalendar {
    Q_OBJECT

public:
    explicit TLocCalendar(QWidget* parent = nullptr);

protected:
    void DrawCell(QPainter& painter, int col, int row, const QRect& rect) override;
    bool drawsDayLines() const override { return false; }
    void changeEvent(QEvent* e) override;
};

} // namespace vendrok::controls
