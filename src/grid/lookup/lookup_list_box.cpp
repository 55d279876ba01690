/*
 * Shows the lookup list as a box of whole text rows and turns keys, mouse, wheel and scroll bar
 * into moves of the list data set. The list link buffers as many records as there are rows, and
 * its active record is the row of the current record, so distances are counted from there.
 * Scrolling moves the list without choosing; a choice ends in SelectCurrent or SelectSpecialRow,
 * which hold lock_ while the key is written. Changes in the list come back through
 * ListLinkDataChanged, which refreshes the row state and the bar.
 */
#include "grid/lookup/lookup_list_box.h"

#include "grid/lookup/field_list_routines.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"
#include "platform/ui/timer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace vendrok::grid {

namespace {
constexpr int kTimerBaseMs = 200;
// Each pixel the pointer is outside the box takes this much off the base interval of the drag
// scrolling.
constexpr int kTimerStepMs = 15;
// Thumb positions of a list that cannot number its records: start, middle, end.
constexpr int kBarStart = 0;
constexpr int kBarMiddle = 2;
constexpr int kBarEnd = 4;
} // namespace

TDBLookupListBoxEx::TDBLookupListBoxEx(QWidget* parent) : TDBLookupControlEx(parent)
{
    bar_ = new QScrollBar(Qt::Vertical, this);
    bar_->setObjectName("LookupScrollBar");
    bar_->setFocusPolicy(Qt::NoFocus);
    connect(bar_, &QAbstractSlider::actionTriggered, this, [this](int action) { scrollAction(action); });
    connect(bar_, &QAbstractSlider::sliderMoved, this, [this] { scrollAction(QAbstractSlider::SliderMove); });
    setMouseTracking(false);
    resize(121, HeightForRows(rowCount_));
}

TDBLookupListBoxEx::~TDBLookupListBoxEx() = default;

int TDBLookupListBoxEx::GetBorderSize() const
{
    return borderSingle_ ? 2 : 0;
}

int TDBLookupListBoxEx::TitleHeight() const
{
    return showTitles_ ? GetTextHeight() + 1 : 0;
}

int TDBLookupListBoxEx::SpecialRowHeight() const
{
    // SpecRow() has no const form, so the cast is needed to ask for visibility; nothing is changed
    // through it.
    return const_cast<TDBLookupListBoxEx*>(this)->SpecRow().Visible() ? GetSpecRowHeight() : 0;
}

// The exact height for a number of rows. With text 16 high, a border of 2, titles and no special
// row, 7 rows take 112 + 2 + 17 = 131.
int TDBLookupListBoxEx::HeightForRows(int rows) const
{
    return rows * GetTextHeight() + GetBorderSize() + TitleHeight() + SpecialRowHeight();
}

int TDBLookupListBoxEx::clientWidth() const
{
    return width() - GetBorderSize() - (bar_->isVisible() ? bar_->width() : 0);
}

void TDBLookupListBoxEx::SetRowCount(int count)
{
    rowCount_ = std::clamp(count, 1, kMaxRowCount);
    resize(width(), HeightForRows(rowCount_));
}

void TDBLookupListBoxEx::SetShowTitles(bool value)
{
    if (value != showTitles_) {
        showTitles_ = value;
        resize(width(), HeightForRows(rowCount_));
    }
}

void TDBLookupListBoxEx::SetBorderSingle(bool value)
{
    if (value != borderSingle_) {
        borderSingle_ = value;
        applyHeight();
    }
}

void TDBLookupListBoxEx::applyHeight()
{
    resize(width(), HeightForRows(rowCount_));
}

// Fits the row count to the new height, then snaps the height to whole rows. With text 16 high, a
// border of 2 and no title or special row, a height of 100 gives 98 / 16 = 6 rows and is cut to
// 98. At least one row is kept, so a box too low for it grows again.
void TDBLookupListBoxEx::resizeEvent(QResizeEvent* e)
{
    TDBLookupControlEx::resizeEvent(e);
    // The resize at the end of this method comes back here; the flag keeps it from fitting the
    // rows a second time.
    if (settingBounds_) {
        return;
    }
    const int h = GetTextHeight();
    const int rows = std::max(1, (height() - GetBorderSize() - TitleHeight() - SpecialRowHeight()) / h);
    rowCount_ = std::min(rows, kMaxRowCount);
    // The buffer must match the rows on screen, because row numbers and active record are used as
    // the same scale.
    if (rowCount_ != listLink_.bufferCount()) {
        listLink_.setBufferCount(rowCount_);
        ListLinkDataChanged();
    }
    const int b = GetBorderSize() / 2;
    bar_->setGeometry(width() - b - bar_->sizeHint().width(), b, bar_->sizeHint().width(), height() - 2 * b);
    const int wanted = HeightForRows(rowCount_);
    if (height() != wanted) {
        settingBounds_ = true;
        resize(width(), wanted);
        settingBounds_ = false;
    }
}

void TDBLookupListBoxEx::changeEvent(QEvent* e)
{
    TDBLookupControlEx::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        // The row count stays and the height follows the new text height.
        applyHeight();
    }
}

void TDBLookupListBoxEx::SpecRowChanged()
{
    // Showing or hiding the special row changes the height needed for the same number of rows.
    applyHeight();
    TDBLookupControlEx::SpecRowChanged();
}

void TDBLookupListBoxEx::ListLinkActiveChanged()
{
    // The base method decides listActive_ and fills the field caches, so it has to run first. An
    // active list is then placed on the key, and an inactive one has its row state reset.
    TDBLookupControlEx::ListLinkActiveChanged();
    if (listActive_) {
        listLink_.setBufferCount(rowCount_);
        KeyValueChanged();
    } else {
        ListLinkDataChanged();
    }
}

void TDBLookupListBoxEx::KeyValueChanged()
{
    // The base method settles whether the special row is chosen, which the steps below depend on.
    TDBLookupControlEx::KeyValueChanged();
    if (listActive_ && !lock_) {
        // A key with no record sends the list to its start, unless the special row stands for it.
        // With lock_ set the list is not moved, as the caller has just placed it.
        if (!LocateKey() && !SpecRow().Selected()) {
            listDataSet()->first();
        } else {
            ListLinkDataChanged();
        }
    }
    // Read after the list has been placed, since the field's text is that of the current list
    // record.
    if (SpecRow().Visible() && SpecRow().Selected()) {
        displayText_ = QString::fromStdString(SpecRow().CellText(ListFieldIndex()));
    } else if (listFieldObject_ != nullptr && listActive_) {
        displayText_ = QString::fromStdString(listFieldObject_->text());
    } else {
        displayText_.clear();
    }
    update();
}

void TDBLookupListBoxEx::ListLinkDataChanged()
{
    if (listActive_) {
        recordCount_ = listLink_.recordCount();
        activeRecord_ = listLink_.activeRecord();
        platform::DataSet* list = listDataSet();
        const bool atFirst = list->isSequenced() ? list->recNo() <= 1 : list->bof();
        // With a Null key on the first record nothing counts as chosen, so no row is marked; once
        // the list has moved off it, the row is marked even though the key is still Null.
        rowMarked_ = !GetKeyValue().isNull() || !atFirst;
    } else {
        recordCount_ = 0;
        activeRecord_ = 0;
        rowMarked_ = false;
    }
    UpdateScrollBar();
    update();
}

void TDBLookupListBoxEx::UpdateScrollBar()
{
    int max = 0;
    int page = 0;
    int pos = 0;
    platform::DataSet* list = listActive_ ? listDataSet() : nullptr;
    if (list != nullptr && list->isSequenced()) {
        page = rowCount_;
        // The bar counts top rows: 100 records in 10 rows give a maximum of 90, and with record 41
        // on top the position is 40.
        max = std::max(0, list->recordCount() - rowCount_);
        if (!platform::insertingOrLater(list->state())) {
            const int kept = listLink_.activeRecord();
            // recNo() reports the active record, so the top row is made active for the moment of
            // reading and the old one is put back. While a record is being inserted this is
            // skipped and the position stays 0.
            listLink_.setActiveRecord(0);
            pos = list->recNo() - 1;
            listLink_.setActiveRecord(kept);
        }
    } else if (list != nullptr && recordCount_ == rowCount_) {
        // Without record numbers the bar just tells start, middle and end. A buffer that is not
        // full leaves the maximum at 0, as there is nothing to scroll.
        max = kBarEnd;
        pos = list->bof() ? kBarStart : list->eof() ? kBarEnd : kBarMiddle;
    }
    // Touch the bar only when something changed, so it does not flicker.
    if (bar_->maximum() != max || bar_->pageStep() != std::max(1, page) || bar_->value() != pos) {
        // Moving a slider that is held down emits sliderMoved, which would lead back into
        // scrollAction.
        const QSignalBlocker block(bar_);
        bar_->setRange(0, max);
        bar_->setPageStep(std::max(1, page));
        bar_->setValue(pos);
    }
}

int TDBLookupListBoxEx::moveList(int distance)
{
    platform::DataSet* list = listDataSet();
    return list != nullptr ? list->moveBy(distance) : 0;
}

// Moves the list for one action of the bar and leaves the key alone. The steps aim at a record
// just outside the window, so the distance to the edge is part of each move.
void TDBLookupListBoxEx::scrollAction(int action)
{
    clearSearchText();
    platform::DataSet* list = listDataSet();
    if (!listActive_ || list == nullptr) {
        return;
    }
    const int active = listLink_.activeRecord();
    const int count = listLink_.recordCount();
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        // With 10 records shown and row 3 active, this moves by -4 to the record above the top
        // row; the step down moves by 7 to the one below the last.
        moveList(-active - 1);
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        moveList(count - active);
        break;
    case QAbstractSlider::SliderPageStepSub:
        // With 10 records and row 3 active, this moves by -12, nine records above the top row, so
        // the old top row can stay in view as the last. Paging down moves by 15 and keeps the old
        // last row in the same way.
        moveList(-active - count + 1);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        moveList(2 * count - active - 2);
        break;
    case QAbstractSlider::SliderToMinimum:
        list->first();
        break;
    case QAbstractSlider::SliderToMaximum:
        list->last();
        break;
    case QAbstractSlider::SliderMove: {
        const int t = bar_->sliderPosition();
        if (list->isSequenced()) {
            const int kept = listLink_.activeRecord();
            listLink_.setActiveRecord(0);
            const int first = list->recNo() - 1;
            listLink_.setActiveRecord(kept);
            if (t < first) {
                moveList(t - first);
            } else if (t > first) {
                moveList(count + (t - first) - 1);
            }
        } else if (t == kBarStart) {
            // The thumb acts at the two ends only; at positions 1 to 3 the list stays where it is.
            list->first();
        } else if (t == kBarEnd) {
            list->last();
        }
        break;
    }
    default:
        break;
    }
    // The list may have moved less than asked, so the bar is set from where it really stands.
    UpdateScrollBar();
}

// Makes the current list record the choice. An unchanged key is not written again, so OnClick does
// not run for it.
void TDBLookupListBoxEx::SelectCurrent()
{
    // Writing the key can call KeyValueChanged, which would search the list and move it in the
    // middle of the choice. The lock holds that off, and the call at the end does it once with
    // everything in place.
    lock_ = true;
    const KeyValue current = currentListKey();
    if (!VarEquals(current, GetKeyValue())) {
        SelectKeyValue(current);
    }
    SpecRow().SetSelected(false);
    lock_ = false;
    KeyValueChanged();
}

void TDBLookupListBoxEx::SelectSpecialRow()
{
    lock_ = true;
    if (!VarEquals(SpecRow().Value(), GetKeyValue())) {
        SelectKeyValue(SpecRow().Value());
    }
    // Set after the key is written, because KeyValueChanged works the flag out again from the key
    // on the way.
    SpecRow().SetSelected(true);
    lock_ = false;
    // KeyValueChanged is not called after the lock is released, so the list keeps its place and
    // the text has to be set here.
    displayText_ = QString::fromStdString(SpecRow().CellText(ListFieldIndex()));
    update();
}

void TDBLookupListBoxEx::keyPressEvent(QKeyEvent* e)
{
    int step = 0;
    bool toFirst = false;
    bool toLast = false;
    switch (e->key()) {
    case Qt::Key_PageUp:
        // A page is one row less than the window: with 10 rows the step is 9.
        step = 1 - rowCount_;
        break;
    case Qt::Key_PageDown:
        step = rowCount_ - 1;
        break;
    case Qt::Key_Home:
        toFirst = true;
        break;
    case Qt::Key_End:
        toLast = true;
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        step = -1;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        step = 1;
        break;
    default: {
        const QString text = e->text();
        // Backspace and Escape also arrive as one character, and so they reach the search and can
        // clear its text.
        if (text.size() == 1) {
            ProcessSearchKey(text.front());
            e->accept();
            return;
        }
        TDBLookupControlEx::keyPressEvent(e);
        return;
    }
    }
    e->accept();
    // The key is already accepted, so a read-only list swallows it and does not pass it to the
    // parent. The base CanModify() also demands an active list, on which the steps below rely.
    if (!CanModify()) {
        return;
    }
    clearSearchText();
    platform::DataSet* list = listDataSet();
    const bool specVisible = SpecRow().Visible();
    const bool atFirst = list->isSequenced() ? list->recNo() <= 1 : list->bof();
    // The special row lies above the first record, so moving up from there chooses it. Once it is
    // chosen, further moves up stay on it.
    if (specVisible && (step < 0 || toFirst) && (atFirst || SpecRow().Selected())) {
        SelectSpecialRow();
        list->first();
        return;
    }
    if (specVisible && SpecRow().Selected() && step > 0) {
        // Moving down from the special row lands on the first record whatever the step, so Page
        // Down does not skip the records in between.
        list->first();
        step = 0;
    } else if (toFirst) {
        list->first();
    } else if (toLast) {
        list->last();
    } else {
        // Wheel or bar may have moved the list away from the chosen record, so it goes back there
        // before the step is taken. If the key has no record, KeyValueChanged places the list anew
        // and the step is dropped. A Null key has no place to return to, so the step starts from
        // the current record.
        if (!GetKeyValue().isNull() && !VarEquals(currentListKey(), GetKeyValue()) && !LocateKey()) {
            KeyValueChanged();
            step = 0;
        }
        moveList(step);
    }
    SelectCurrent();
}

// Takes y without the upper border. With a title of 17, text 16 high and no special row, y = 60
// gives row 43 / 16 = 2; if row 5 is active, the list moves by -3.
void TDBLookupListBoxEx::SelectItemAt(int, int y)
{
    const int titleH = TitleHeight();
    const int specH = SpecialRowHeight();
    if (SpecRow().Visible() && y > titleH && y <= titleH + specH) {
        SelectSpecialRow();
        return;
    }
    if (y < titleH + specH || !listActive_) {
        return;
    }
    const int clientH = height() - GetBorderSize();
    // A pointer dragged below the box counts as being on its last pixel line, which picks the
    // bottom row.
    y = std::min(y, clientH - 1);
    const int row = (y - titleH - specH) / GetTextHeight();
    moveList(row - listLink_.activeRecord());
    SelectCurrent();
}

void TDBLookupListBoxEx::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        TDBLookupControlEx::mousePressEvent(e);
        return;
    }
    clearSearchText();
    if (!popup_) {
        setFocus(Qt::MouseFocusReason);
        // The focus may have been refused, and then the press chooses nothing. A popup list does
        // not ask for focus.
        if (!hasFocus()) {
            return;
        }
    }
    if (!CanModify()) {
        return;
    }
    const int y = e->position().toPoint().y() - GetBorderSize() / 2;
    // Tracking starts even on the title, so a drag that begins there can still choose rows further
    // down.
    tracking_ = true;
    lastY_ = y;
    if (y >= TitleHeight()) {
        SelectItemAt(e->position().toPoint().x(), y);
    }
}

void TDBLookupListBoxEx::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !CanModify()) {
        return;
    }
    const int y = e->position().toPoint().y() - GetBorderSize() / 2;
    const int row = (y - TitleHeight() - SpecialRowHeight()) / GetTextHeight();
    // The first press has already made the clicked row active, so a different row means the double
    // click fell outside the records.
    if (row == listLink_.activeRecord() && OnDoubleClick) {
        OnDoubleClick();
    }
}

void TDBLookupListBoxEx::mouseMoveEvent(QMouseEvent* e)
{
    if (!tracking_) {
        TDBLookupControlEx::mouseMoveEvent(e);
        return;
    }
    const int y = e->position().toPoint().y() - GetBorderSize() / 2;
    SelectItemAt(e->position().toPoint().x(), y);
    lastY_ = y;
    // Called for each move of a drag: outside the box it starts or adjusts the scrolling, and back
    // inside it stops the timer.
    TimerScroll();
}

void TDBLookupListBoxEx::mouseReleaseEvent(QMouseEvent* e)
{
    if (!tracking_) {
        return;
    }
    // The timer is stopped before the last choice, so that it does not scroll on after the button
    // is up.
    StopTracking();
    const int y = e->position().toPoint().y() - GetBorderSize() / 2;
    if (y >= TitleHeight()) {
        SelectItemAt(e->position().toPoint().x(), y);
    }
}

// Moves the choice by one record while a drag is above or below the box, then arranges for the
// next call. It is run by mouse moves as well as by its own timer, and lastY_ carries the
// pointer's place between them.
void TDBLookupListBoxEx::TimerScroll()
{
    const int clientH = height() - GetBorderSize();
    int direction = 0;
    int distance = 0;
    if (lastY_ < 0) {
        direction = -1;
        distance = -lastY_;
    } else if (lastY_ >= clientH) {
        direction = 1;
        distance = lastY_ - clientH + 1;
    }
    if (direction == 0) {
        if (scrollTimer_) {
            scrollTimer_->stop();
        }
        return;
    }
    platform::DataSet* list = listDataSet();
    const bool atFirst = list != nullptr && (list->isSequenced() ? list->recNo() <= 1 : list->bof());
    if (direction < 0 && SpecRow().Visible() && atFirst) {
        SelectSpecialRow();
    } else if (moveList(direction) != 0) {
        // At either end nothing moves, so the current record is not chosen again.
        SelectCurrent();
    }
    if (!scrollTimer_) {
        scrollTimer_ = ui::createTimer();
        scrollTimer_->setCallback([this] { TimerScroll(); });
    }
    // Further out means faster: with 98 lines inside the border and the pointer at 105, the
    // distance is 8 and the interval 200 - 120 = 80 ms. From a distance of 14 it is 0.
    const int interval = std::max(0, kTimerBaseMs - kTimerStepMs * distance);
    // A mouse move at an unchanged distance leaves the running timer alone and does not start its
    // wait over.
    if (!scrollTimer_->isActive() || scrollTimer_->interval() != interval) {
        scrollTimer_->start(interval);
    }
}

void TDBLookupListBoxEx::StopTracking()
{
    if (scrollTimer_) {
        scrollTimer_->stop();
    }
    tracking_ = false;
}

void TDBLookupListBoxEx::wheelEvent(QWheelEvent* e)
{
    if (!listActive_ || listDataSet() == nullptr) {
        TDBLookupControlEx::wheelEvent(e);
        return;
    }
    // Each wheel event brings in one record beyond the edge of the window, however far the wheel
    // turned. The key stays, so the chosen record can scroll out of view.
    const int active = listLink_.activeRecord();
    if (e->angleDelta().y() < 0) {
        moveList(listLink_.recordCount() - active);
    } else {
        moveList(-active - 1);
    }
    e->accept();
}

} // namespace vendrok::grid
