/*
 * Fits the calendar into a host window: the background follows the parent's Window palette colour,
 * read at construction and again on a parent or palette change, and today's cell gets a two-tone
 * frame over the inherited drawing.
 */
#include "controls/dates/loc_calendar.h"

#include "platform/ui/canvas.h"

#include <QEvent>

namespace vendrok::controls {

namespace {

ui::Color parentColor(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    return parent ? ui::fromQColor(parent->palette().color(QPalette::Window)) : ui::clBtnFace;
}

} // namespace

TLocCalendar::TLocCalendar(QWidget* parent) : TExCalendar(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setContentsMargins(0, 0, 0, 0);
    setColor(parentColor(this));
    setUseCurrentDate(false);
    setCalendarDate(today());
}

void TLocCalendar::changeEvent(QEvent* e)
{
    TExCalendar::changeEvent(e);
    if (e->type() == QEvent::ParentChange || e->type() == QEvent::PaletteChange)
        setColor(parentColor(this));
}

void TLocCalendar::DrawCell(QPainter& painter, int col, int row, const QRect& rect)
{
    TExCalendar::DrawCell(painter, col, row, rect);
    // Row 0 is left out before a date is asked for, as it holds the day names.
    if (row > 0 && DateAtCell(col, row) == today()) {
        QRect r = rect;
        ui::frame3D(painter, r, ui::clBtnShadow, ui::clBtnHighlight);
    }
}

} // namespace vendrok::controls
