/*
 * Shows one month as a grid and keeps a single held date, date_, from which the grid is derived.
 * Clicks and navigation keys are turned into a cell, the cell into a day number, and SetDatePart
 * stores the new date; day, month and today steps reach date_ by their own paths. After date_ or
 * the first day of the week changes, RebuildMonthLayout must run, because DayCellText, DateAtCell
 * and the highlight rely on monthOffset_ and currentCell_. OnChange is raised last, so listeners
 * see the new date and layout together.
 */
#include "controls/dates/ex_calendar.h"

#include "controls/dates/date_util.h"
#include "platform/locale_settings.h"
#include "platform/ui/canvas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include <cmath>

namespace vendrok::controls {

namespace {

platform::CivilDateTime civil(platform::DateTime date)
{
    return platform::decodeDateTime(date);
}

platform::DateTime dateOf(int year, int month, int day)
{
    return platform::encodeDate(year, month, day);
}

} // namespace

void SetDialogFont(QWidget* widget)
{
    // Takes the font the application has set for message boxes, or its default font if there is
    // none.
    widget->setFont(QApplication::font("QMessageBox"));
}

TExCalendar::TExCalendar(QWidget* parent)
    : ui::CustomControl(parent), clock_(&platform::SystemClock::instance())
{
    setFocusPolicy(Qt::StrongFocus);
    setContentsMargins(1, 1, 1, 1);
    // Needs clock_, which the initializer list has already set. No OnChange is raised for this
    // first date.
    date_ = today();
    RebuildMonthLayout();
}

platform::DateTime TExCalendar::today() const
{
    // The whole part is the day; dropping the time lets the result compare equal to dates built
    // from year, month and day.
    return std::floor(clock_->now());
}

// ---- the date and its bounds

void TExCalendar::setCalendarDate(platform::DateTime date)
{
    if (minDate_ != 0 && date < minDate_)
        date = minDate_;
    else if (maxDate_ != 0 && date > maxDate_)
        date = maxDate_;
    date_ = date;
    RebuildMonthLayout();
    RaiseChange();
}

void TExCalendar::setMinDate(platform::DateTime date)
{
    if (date == minDate_)
        return;
    // Stored before the date is moved, because setCalendarDate clamps against this field. OnChange
    // is raised only if the held date lay below the new bound.
    minDate_ = date;
    if (minDate_ != 0 && date_ < minDate_)
        setCalendarDate(minDate_);
    RebuildMonthLayout();
}

void TExCalendar::setMaxDate(platform::DateTime date)
{
    if (date == maxDate_)
        return;
    maxDate_ = date;
    if (maxDate_ != 0 && date_ > maxDate_)
        setCalendarDate(maxDate_);
    RebuildMonthLayout();
}

void TExCalendar::setBounds(platform::DateTime minDate, platform::DateTime maxDate)
{
    // The held date may lie outside the new bounds until a later setCalendarDate brings it in.
    minDate_ = minDate;
    maxDate_ = maxDate;
}

bool TExCalendar::DateWithinBounds(platform::DateTime date) const
{
    // 0 stands for no date and passes whatever the bounds are, so SelectCell has to test for empty
    // cells itself.
    if (date == 0)
        return true;
    return (minDate_ == 0 || date >= minDate_) && (maxDate_ == 0 || date <= maxDate_);
}

int TExCalendar::DatePart(int index) const
{
    const platform::CivilDateTime c = civil(date_);
    switch (index) {
    case 1:
        return c.year;
    case 2:
        return c.month;
    case 3:
        return c.day;
    default:
        return -1;
    }
}

int TExCalendar::MonthLength() const
{
    const platform::CivilDateTime c = civil(date_);
    return DaysInMonthOf(c.year, c.month);
}

// Values below 1, months above 12 and days past the month's end are ignored, while values that are
// possible but out of bounds are pulled to the nearest bound. Setting the value already held does
// nothing and raises no OnChange.
void TExCalendar::SetDatePart(int index, int value)
{
    if (value < 1)
        return;
    const platform::CivilDateTime held = civil(date_);
    int year = held.year;
    int month = held.month;
    int day = held.day;
    const bool hasMin = minDate_ != 0;
    const bool hasMax = maxDate_ != 0;
    const platform::CivilDateTime lo = civil(minDate_);
    const platform::CivilDateTime hi = civil(maxDate_);
    switch (index) {
    case 1:
        year = value;
        // Reaching the bound's year can also move month and day. With MinDate 15 March 2020,
        // setting 10 February 2024 to 2020 raises the month to 3, then the day to 15.
        if (hasMin && year <= lo.year) {
            year = lo.year;
            if (month < lo.month)
                month = lo.month;
            if (month == lo.month && day < lo.day)
                day = lo.day;
        }
        if (hasMax && year >= hi.year) {
            year = hi.year;
            if (month > hi.month)
                month = hi.month;
            if (month == hi.month && day > hi.day)
                day = hi.day;
        }
        // Checked after the clamping, so a year pushed back to the held one raises no OnChange.
        if (year == held.year)
            return;
        break;
    case 2:
        if (value > 12 || value == held.month)
            return;
        // The day may not exist in the new month and is cut before the date is built: 31 January
        // 2026 set to month 2 gives 28 February.
        month = value;
        if (hasMin && year == lo.year) {
            if (month < lo.month)
                month = lo.month;
            if (month == lo.month && day < lo.day)
                day = lo.day;
        }
        if (hasMax && year == hi.year) {
            if (month > hi.month)
                month = hi.month;
            if (month == hi.month && day > hi.day)
                day = hi.day;
        }
        break;
    case 3:
        if (value > MonthLength() || value == held.day)
            return;
        day = value;
        // For a held date within the bounds, passing a bound inside the same month means the bound
        // is in that month, so its day can be used as it is.
        if (hasMin && dateOf(year, month, day) < minDate_)
            day = lo.day;
        if (hasMax && dateOf(year, month, day) > maxDate_)
            day = hi.day;
        break;
    default:
        return;
    }
    // 29 February does not exist in every year.
    day = std::min(day, DaysInMonthOf(year, month));
    date_ = dateOf(year, month, day);
    // A date picked by hand is no longer the current date.
    useCurrentDate_ = false;
    RebuildMonthLayout();
    RaiseChange();
}

void TExCalendar::StepMonth(int delta)
{
    const platform::CivilDateTime held = civil(date_);
    // Starts from the month's edge so that one day more or less lands in the neighbouring month.
    // Delta is therefore added as days, and the callers here pass 1 or -1.
    const platform::DateTime edge = delta > 0
                                        ? dateOf(held.year, held.month, DaysInMonthOf(held.year, held.month))
                                        : dateOf(held.year, held.month, 1);
    const platform::CivilDateTime next = civil(edge + delta);
    const int last = DaysInMonthOf(next.year, next.month);
    // From 31 January 2026 a step forward gives 28 February; setCalendarDate then applies the
    // bounds and raises OnChange.
    setCalendarDate(dateOf(next.year, next.month, held.day < last ? held.day : last));
}

void TExCalendar::stepYear(int delta)
{
    const platform::CivilDateTime held = civil(date_);
    // 29 February is first moved to the 28th as a change of its own, so OnChange is raised for it
    // before the year is changed.
    if (IsLeapYearOf(held.year) && held.month == 2 && held.day == 29)
        SetDatePart(3, 28);
    SetDatePart(1, held.year + delta);
}

void TExCalendar::setStartOfWeek(ui::TDayOfWeekName day)
{
    if (day == startOfWeek_)
        return;
    startOfWeek_ = day;
    RebuildMonthLayout();
}

void TExCalendar::setWeekends(ui::TDaysOfWeek days)
{
    if (days == weekends_)
        return;
    weekends_ = days;
    RebuildMonthLayout();
}

void TExCalendar::setWeekendColor(ui::Color color)
{
    if (color == weekendColor_)
        return;
    weekendColor_ = color;
    update();
}

void TExCalendar::setColor(ui::Color color)
{
    color_ = color;
    update();
}

void TExCalendar::setUseCurrentDate(bool on)
{
    if (on == useCurrentDate_)
        return;
    useCurrentDate_ = on;
    if (on) {
        date_ = today();
        RebuildMonthLayout();
    }
}

// ---- the month's layout

void TExCalendar::RebuildMonthLayout()
{
    // While this is set, SelectCell accepts every cell.
    updating_ = true;
    const platform::CivilDateTime held = civil(date_);
    const int w = platform::dayOfWeek(dateOf(held.year, held.month, 1));
    const int s = static_cast<int>(startOfWeek_);
    // The offset is the day number that falls on the first cell below the header. A remainder of 1
    // gives 1, so the month starts in the first column; 3 gives -1, so two blank cells come before
    // day 1.
    monthOffset_ = 2 - ((w - s + 7) % 7);
    // A remainder of 0 gives 2, which would leave day 1 off the grid; -5 puts it in the last
    // column of the first week.
    if (monthOffset_ == 2)
        monthOffset_ = -5;
    // Reverses the sum in DayCellText: with offset -1, day 10 is 11 cells on, which is column 4,
    // row 2. The offset is at most 1, so the difference is never negative.
    currentCell_ = QPoint((held.day - monthOffset_) % 7, (held.day - monthOffset_) / 7 + 1);
    update();
    updating_ = false;
}

QString TExCalendar::DayCellText(int col, int row) const
{
    if (row == 0)
        return QString::fromStdString(
            platform::programLocale().shortDayNames[static_cast<std::size_t>((startOfWeek_ + col) % 7)]);
    const int n = monthOffset_ + col + (row - 1) * 7;
    // Numbers before day 1 or past the month's end are blank cells; days of neighbouring months
    // are not shown.
    if (n < 1 || n > MonthLength())
        return QString();
    return QString::number(n);
}

platform::DateTime TExCalendar::DateAtCell(int col, int row) const
{
    const QString text = DayCellText(col, row);
    if (row == 0 || text.isEmpty())
        return 0;
    const platform::CivilDateTime held = civil(date_);
    return dateOf(held.year, held.month, text.toInt());
}

bool TExCalendar::IsWeekendColumn(int col) const
{
    const int day = (static_cast<int>(startOfWeek_) + col) % 7;
    return weekends_.testFlag(ui::dayOfWeekFlag(static_cast<ui::TDayOfWeekName>(day)));
}

bool TExCalendar::SelectCell(int col, int row) const
{
    if (updating_)
        return true;
    // The order matters: an empty cell has date 0, which DateWithinBounds would accept.
    return row > 0 && !readOnly_ && !DayCellText(col, row).isEmpty() &&
           DateWithinBounds(DateAtCell(col, row));
}

// ---- geometry and drawing

void TExCalendar::resizeEvent(QResizeEvent* e)
{
    ui::CustomControl::resizeEvent(e);
    const QRect client = contentsRect();
    // Six one-pixel lines lie between seven cells. A width of 220 gives columns of 30 and leaves 4
    // pixels unused at the right edge.
    colWidth_ = (client.width() - (columns - 1)) / columns;
    rowHeight_ = (client.height() - (rows - 1)) / rows;
}

QRect TExCalendar::cellRect(int col, int row) const
{
    const QRect client = contentsRect();
    return QRect(client.x() + col * (colWidth_ + 1), client.y() + row * (rowHeight_ + 1), colWidth_,
                 rowHeight_);
}

QPoint TExCalendar::cellAt(QPoint pos) const
{
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col)
            if (cellRect(col, row).contains(pos))
                return QPoint(col, row);
    // Also reached for points on the lines between cells, since cellRect leaves those out.
    return QPoint(-1, -1);
}

void TExCalendar::paint(QPainter& painter)
{
    QRect r = rect();
    if (contentsMargins().left() > 0)
        ui::frame3D(painter, r, ui::clWindowFrame, ui::clWindowFrame);
    ui::fillRect(painter, r, color_);
    const QRect client = contentsRect();
    // The pixel row between the day names and the first week. The day lines below start at row 2
    // so as not to paint over it.
    const int lineY = client.y() + rowHeight_;
    ui::fillRect(painter, QRect(client.x(), lineY, client.width(), 1), ui::clBtnShadow);
    if (drawsDayLines()) {
        for (int col = 1; col < columns; ++col)
            ui::fillRect(painter, QRect(cellRect(col, 0).x() - 1, client.y(), 1, client.height()),
                         ui::clBtnFace);
        for (int row = 2; row < rows; ++row)
            ui::fillRect(painter, QRect(client.x(), cellRect(0, row).y() - 1, client.width(), 1),
                         ui::clBtnFace);
    }
    painter.setFont(font());
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col)
            DrawCell(painter, col, row, cellRect(col, row));
}

void TExCalendar::DrawCell(QPainter& painter, int col, int row, const QRect& rect)
{
    const QString text = DayCellText(col, row);
    const bool selected = row > 0 && currentCell_ == QPoint(col, row);
    if (selected)
        ui::fillRect(painter, rect, ui::clHighlight);
    ui::Color ink = selected ? ui::clHighlightText : ui::clWindowText;
    // Applies to the header row too, so the names of weekend days take the same colour.
    if (IsWeekendColumn(col) && !selected)
        ink = weekendColor_;
    if (text.isEmpty())
        return;
    const bool bounded = minDate_ != 0 || maxDate_ != 0;
    // Comes after the selection and weekend colours and replaces them, so a day that cannot be
    // picked looks disabled in any case.
    if (row > 0 && bounded && !DateWithinBounds(DateAtCell(col, row))) {
        if (color_ == ui::clBtnFace) {
            painter.setPen(ui::toQColor(ui::clBtnHighlight, palette()));
            // On a button-face background the text is drawn twice, light and one pixel down and
            // right, then dark on top, for the engraved look of disabled text.
            painter.drawText(rect.translated(1, 1), Qt::AlignCenter, text);
            ink = ui::clBtnShadow;
        } else {
            ink = ui::clBtnFace;
        }
    }
    painter.setPen(ui::toQColor(ink, palette()));
    painter.drawText(rect, Qt::AlignCenter, text);
}

// ---- mouse and keys

void TExCalendar::mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos, bool doubleClick)
{
    ui::CustomControl::mouseDown(button, shift, pos, doubleClick);
    if (button != Qt::LeftButton)
        return;
    if (focusPolicy() != Qt::NoFocus)
        setFocus(Qt::MouseFocusReason);
    const QPoint cell = cellAt(pos);
    // cellAt gives -1 outside the cells, which must be ruled out before the cell is tested. The
    // header, blank cells and days out of bounds are refused by SelectCell.
    if (cell.x() >= 0 && SelectCell(cell.x(), cell.y()))
        SetDatePart(3, DayCellText(cell.x(), cell.y()).toInt());
}

void TExCalendar::moveToCell(int col, int row)
{
    // Navigation stays within the shown month: a target that is blank or off the grid leaves the
    // date alone.
    if (col < 0 || col >= columns || row < 1 || row >= rows || !SelectCell(col, row))
        return;
    SetDatePart(3, DayCellText(col, row).toInt());
}

void TExCalendar::dayStep(int delta)
{
    // Unlike moveToCell this can cross into the next or previous month: one day on from 31 January
    // is 1 February. A step past a bound is refused, not clamped.
    const platform::DateTime next = std::floor(date_) + delta;
    if (!DateWithinBounds(next))
        return;
    date_ = next;
    useCurrentDate_ = false;
    RebuildMonthLayout();
    RaiseChange();
}

bool TExCalendar::CalendarKeyDown(int key, Qt::KeyboardModifiers shift)
{
    const bool keypad = shift & Qt::KeypadModifier;
    if (!ui::shiftKeysHeld(shift)) {
        if (key == Qt::Key_Left || (keypad && key == Qt::Key_Minus)) {
            dayStep(-1);
            return true;
        }
        if (key == Qt::Key_Right || (keypad && key == Qt::Key_Plus)) {
            dayStep(1);
            return true;
        }
    }
    const QPoint cell = currentCell_;
    const bool ctrl = shift & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Up:
        // The key counts as handled even when the move is refused, so it is not passed on at the
        // edge of the month.
        moveToCell(cell.x(), cell.y() - 1);
        return true;
    case Qt::Key_Down:
        moveToCell(cell.x(), cell.y() + 1);
        return true;
    case Qt::Key_Home:
        ctrl ? moveToCell(0, 1) : moveToCell(0, cell.y());
        return true;
    case Qt::Key_End:
        ctrl ? moveToCell(columns - 1, rows - 1) : moveToCell(columns - 1, cell.y());
        return true;
    case Qt::Key_PageUp:
        moveToCell(cell.x(), 1);
        return true;
    case Qt::Key_PageDown:
        moveToCell(cell.x(), rows - 1);
        return true;
    default:
        return false;
    }
}

bool TExCalendar::CalendarKeyPress(QChar key)
{
    if (key == u'T' || key == u't') {
        // If today lies outside the bounds, the nearer bound is taken instead.
        setCalendarDate(today());
        return true;
    }
    return false;
}

void TExCalendar::keyPressEvent(QKeyEvent* e)
{
    // Navigation is tried first; the typed character is looked at only if the key was not used,
    // and keys neither one takes go to the base class.
    if (CalendarKeyDown(e->key(), e->modifiers()) ||
        (e->text().size() == 1 && CalendarKeyPress(e->text().front()))) {
        e->accept();
        return;
    }
    ui::CustomControl::keyPressEvent(e);
}

} // namespace vendrok::controls
