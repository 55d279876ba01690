// Opening, placing and closing the cell editor's drop-downs.
#include "grid/dropdown/drop_down_placement.h"
#include "grid/dropdown/popup_data_list.h"
#include "grid/dropdown/popup_month_calendar.h"
#include "grid/dropdown/size_grip.h"
#include "grid/edit_buttons/edit_button_control.h"
#include "grid/editing/dbgrid_inplace_edit.h"
#include "grid/editing/editable_db_grid.h"
#include "grid/editing/popup_listbox.h"
#include "grid/lookup/field_list_routines.h"
#include "platform/clock.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"
#include "platform/date_parse.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <functional>

namespace vendrok::grid {

namespace {

// Opens the cell editor's active list, sizes and places it against the cell, and on closing takes
// the chosen value or puts the cell's text back. DropDown fills the pick list, lookup list or
// calendar from the column and the current value, shows it and starts watching for presses
// elsewhere. Such a press, a hidden editor or a left release reported by the lookup list leads to
// CloseUp, which reads the choice before it hides the list. Both methods test listVisible_, so a
// repeated call changes no value. Lookup choices go through acceptLookup, which sets key and text
// together.
const QDate kDayZero(1899, 12, 30);

// The whole part counts days from kDayZero and floor drops the time of day: 1.75 gives the day
// after kDayZero.
QDate toQDate(platform::DateTime value)
{
    return kDayZero.addDays(static_cast<qint64>(std::floor(value)));
}

// The result is a whole number, so a date picked in the calendar is stored without a time of day.
platform::DateTime fromQDate(const QDate& date)
{
    return static_cast<platform::DateTime>(kDayZero.daysTo(date));
}

// Tells the editor of a mouse press on any control of the program while a
// list is open, so a press elsewhere closes the list.
class PressWatcher : public QObject {
public:
    explicit PressWatcher(std::function<void(QWidget&)> pressed) : pressed_(std::move(pressed)) {}

protected:
    // The filter sits on the application object and so sees events before their receivers do.
    // Returning false lets the press go on to the control that was hit. The widget test is needed
    // for the cast, as objects that are not widgets get mouse events too.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) &&
            watched->isWidgetType())
            pressed_(*static_cast<QWidget*>(watched));
        return false;
    }

private:
    std::function<void(QWidget&)> pressed_;
};

} // namespace

// One watcher is made on first use and afterwards only installed and removed. Its lambda captures
// this; the editor owns the watcher, so the filter goes away together with the editor.
void TDBGridInplaceEdit::watchPressesElsewhere(bool on)
{
    if (!pressWatcher_) {
        pressWatcher_ = std::make_unique<PressWatcher>([this](QWidget& pressed) {
            // Presses on the editor, its child widgets or the open list are left to their own
            // handlers. Any other press closes without accepting, so text browsed to with the
            // arrow keys is dropped.
            const bool ours =
                &pressed == this || isAncestorOf(&pressed) ||
                (activeList_ && (&pressed == activeList_ || activeList_->isAncestorOf(&pressed)));
            if (!ours)
                CloseUp(false);
        });
    }
    // The watcher itself stays: the press it reports may be what closes the
    // list and stops the watching.
    if (on)
        QApplication::instance()->installEventFilter(pressWatcher_.get());
    else
        QApplication::instance()->removeEventFilter(pressWatcher_.get());
}

bool TDBGridInplaceEdit::ListTakesWheel(const QWheelEvent& event)
{
    if (!listVisible_ || !activeList_)
        return false;
    // A scroll area receives wheel events through its viewport, so the pick list is addressed
    // there.
    QWidget* target = activeList_ == pickList_ ? pickList_->viewport() : activeList_.data();
    // The position must be local to the receiver, so it is mapped again from the global one.
    QWheelEvent turn(target->mapFromGlobal(event.globalPosition()), event.globalPosition(), event.pixelDelta(),
                     event.angleDelta(), event.buttons(), event.modifiers(), event.phase(), event.inverted());
    // Events start out accepted. Clearing the flag first makes the result depend on what the
    // target does with the turn.
    turn.ignore();
    QApplication::sendEvent(target, &turn);
    return turn.isAccepted();
}

void TDBGridInplaceEdit::DropDown()
{
    if (listVisible_ || !activeList_) {
        return;
    }
    TColumnEx* c = column();
    if (c == nullptr) {
        return;
    }
    QSize size;
    if (activeList_ == pickList_) {
        pickList_->setFont(font());
        pickList_->setPalette(palette());
        QStringList items = c->PickList();
        if (c->KeyListCount() > 0) {
            // With a key list, only lines that have a key at the same index are offered: 5 lines
            // and 3 keys show the first 3.
            items = items.mid(0, std::min(c->PickListCount(), c->KeyListCount()));
        }
        pickList_->SetItems(items);
        // As many rows as there are lines, up to DropDownRows, but at least one: 3 lines with
        // DropDownRows 7 give 3, an empty list gives 1.
        const int rows = std::max(1, std::min(static_cast<int>(items.size()), c->DropDownRows));
        const int height = pickList_->ItemHeight() * rows + 4;
        platform::Field* f = c->Field();
        // -1 leaves no row current when the field is null or the text is not a line of the list.
        // CloseUp then finds no item to take.
        const int selected = f == nullptr || f->isNull() ? -1 : static_cast<int>(items.indexOf(text()));
        pickList_->setCurrentRow(selected);
        int widest = 0;
        const QFontMetrics metrics(pickList_->font());
        for (const QString& line : items) {
            widest = std::max(widest, metrics.horizontalAdvance(line));
        }
        const int width = c->DropDownWidth > 0 ? c->DropDownWidth : std::max(this->width(), widest) + 4;
        size = QSize(width, height);
    } else if (activeList_ == dataList_) {
        size = prepareDataList(*c);
    } else if (activeList_ == calendar_) {
        calendar_->setFont(font());
        QDate date = QDate::currentDate();
        const QString shown = text().trimmed();
        // The text being edited comes before the stored value. The field is asked only when the
        // text does not parse, and its value 0 counts as no date; an empty text opens on today.
        if (!shown.isEmpty()) {
            if (const auto parsed = platform::parseDate(shown.toStdString())) {
                date = toQDate(*parsed);
            } else if (platform::Field* f = c->Field();
                       f != nullptr && !f->isNull() && f->asDateTime() != 0) {
                date = toQDate(f->asDateTime());
            }
        }
        calendar_->setSelectedDate(date);
        size = calendar_->minimumSizeHint();
    }

    const QRect cell(mapToGlobal(QPoint(0, 0)), this->size());
    const DropDownPlacement place = PlaceDropDown(cell, size, TSizeGripEx::WorkArea(*this));
    activeList_->setGeometry(place.rect);
    TSizeGripEx* grip = activeList_ == pickList_   ? &pickList_->SizeGrip()
                        : activeList_ == dataList_ ? &dataList_->SizeGrip()
                                                   : nullptr;
    if (grip != nullptr) {
        grip->ChangePosition(place.verticalSide);
        grip->ChangePosition(place.horizontalSide);
        TColumnEx* x = column();
        grip->SetGripVisible(x == nullptr || x->DropDownSizing());
    }
    // Cleared after the geometry set above, so that CloseUp writes a size back to the column only
    // when the user has changed it.
    if (activeList_ == pickList_) {
        pickList_->SetUserResized(false);
    } else if (activeList_ == dataList_) {
        dataList_->SetUserResized(false);
    }
    activeList_->show();
    listVisible_ = true;
    watchPressesElsewhere(true);
    update();
    if (!hasFocus()) {
        setFocus();
    }
    EditButton(0)->SetAlwaysDown(true);
}

// The order matters: focus is taken back, the choice and any new size are read, the list is hidden
// and the state cleared, and only then is the value taken. A nested call made while the value is
// taken therefore stops at the listVisible_ test.
void TDBGridInplaceEdit::CloseUp(bool accept)
{
    // Hiding a widget that has the focus lets Qt pass it to some other control, so the editor
    // takes it first.
    if (activeList_) {
        const QWidget* focus = QApplication::focusWidget();
        if (focus != nullptr && (focus == activeList_ || activeList_->isAncestorOf(focus))) {
            setFocus();
        }
    }
    if (!listVisible_) {
        return;
    }
    if (!buttons_.empty()) {
        EditButton(0)->SetAlwaysDown(false);
    }
    // With the lock set, the list stays open and no value is taken or restored.
    if (CloseUpLock) {
        return;
    }
    TColumnEx* c = column();
    QString picked;
    bool chosen = false;
    if (activeList_ == pickList_ && pickList_->currentItem() != nullptr) {
        picked = pickList_->currentItem()->text();
        chosen = true;
    }
    if (activeList_ == pickList_ && pickList_->UserResized() && c != nullptr) {
        // Turns the dragged height back into rows for the next DropDown: a viewport of 96 with
        // lines of 20 gives 100 / 20 = 5.
        c->DropDownRows = std::max(1, (pickList_->viewport()->height() + 4) / pickList_->ItemHeight());
        c->DropDownWidth = pickList_->width();
    }
    KeyValue lookupKey = KeyValue::null();
    QString lookupText;
    // Key and text are read while the list still has its source, which is detached below.
    if (activeList_ == dataList_) {
        lookupKey = dataList_->GetKeyValue();
        lookupText = dataList_->DisplayText();
        if (dataList_->UserResized() && c != nullptr) {
            c->DropDownRows = dataList_->RowCount();
            c->DropDownWidth = dataList_->width();
        }
    }
    watchPressesElsewhere(false);
    activeList_->hide();
    if (activeList_ == dataList_) {
        dataList_->SetListSource(nullptr);
        lookupSource_.setDataSet(nullptr);
    }
    buttonDropped_ = false;
    listVisible_ = false;
    update();

    // The lookup branch has no MayModifyCell test because acceptLookup makes it itself. Selecting
    // the whole text lets the next typed character replace it.
    if (accept) {
        if (activeList_ == dataList_) {
            acceptLookup(lookupKey, lookupText);
            selectAll();
        } else if (activeList_ == pickList_ && chosen && dbGrid().MayModifyCell()) {
            takeText(picked);
            selectAll();
        } else if (activeList_ == calendar_ && c != nullptr && c->Field() != nullptr &&
                   dbGrid().MayModifyCell()) {
            platform::Field* f = c->Field();
            // The calendar writes to the field at once, and the text is then read back so that it
            // appears in the field's own format.
            f->setAsDateTime(fromQDate(calendar_->selectedDate()));
            takeText(QString::fromStdString(f->text()));
            selectAll();
        }
        return;
    }
    // Browsing the list has changed only the editor's text, so reloading it from the grid undoes
    // that.
    setText(dbGrid().CellEditText());
}

// Binds the lookup list to the field's lookup data set and returns the size to place it with. The
// column must have a field. CloseUp undoes the binding.
QSize TDBGridInplaceEdit::prepareDataList(TColumnEx& c)
{
    platform::Field* f = c.Field();
    const platform::LookupDefinition& def = f->lookup();
    dataList_->setFont(font());
    dataList_->setPalette(palette());
    TColumnEx* x = column();
    dataList_->SetShowTitles(x != nullptr && x->DropDownShowTitles());
    int rows = c.DropDownRows;
    // A record count is used only from a sequenced data set. Fewer records than DropDownRows
    // shrink the list, while a count of 0 leaves the rows as they are.
    if (def.lookupDataSet != nullptr && def.lookupDataSet->isSequenced()) {
        const int count = def.lookupDataSet->recordCount();
        if (count >= 1 && count < rows) {
            rows = count;
        }
    }
    lookupSource_.setDataSet(def.lookupDataSet);
    dataList_->SetKeyField(def.lookupKeyFields);
    std::string shown = c.LookupDisplayFields();
    if (shown.empty()) {
        shown = def.lookupResultField;
    }
    const int resultIndex = c.LookupResultCell();
    if (x != nullptr) {
        dataList_->SetSpecRow(x->DropDownSpecRow());
    }
    dataList_->SetListFieldIndex(resultIndex);
    dataList_->SetListField(shown);
    dataList_->SetListSource(&lookupSource_);
    dataList_->SetRowCount(rows);
    // A width above 0 is fixed, -1 fits the fields, and other values keep the cell's width. For
    // -1, display widths 10 and 20 with a digit of 7 add up to 74 + 144 = 218, plus the scroll bar
    // and 2.
    int width = this->width();
    if (c.DropDownWidth > 0) {
        width = c.DropDownWidth;
    } else if (c.DropDownWidth == -1) {
        // As wide as the shown fields, never narrower than the cell.
        const QFontMetrics metrics(font());
        const int digit = metrics.horizontalAdvance(QLatin1Char('0'));
        int sum = 0;
        for (const platform::Field* listField : dataList_->ListFields()) {
            sum += listField->displayWidth() * digit + 4;
        }
        width = std::max(width, sum + dataList_->VerticalBar().sizeHint().width() + 2);
    }
    dataList_->resize(width, dataList_->height());
    dataList_->SetKeyValue(EditKeyValue());
    return dataList_->size();
}

// A lookup key may span several fields, and one that cannot be modified refuses the whole choice.
// The empty test is needed because all_of is true for no fields. The grid is asked last, so it is
// not put into edit mode for a key that cannot be written.
void TDBGridInplaceEdit::acceptLookup(const KeyValue& key, const QString& shownText)
{
    TColumnEx* c = column();
    platform::Field* f = c != nullptr ? c->Field() : nullptr;
    if (f == nullptr) {
        return;
    }
    const std::string& keyNames = f->lookup().keyFields;
    const auto keys = f->dataSet().fieldsByNames(keyNames);
    const bool modifiable = !keys.empty() && std::all_of(keys.begin(), keys.end(),
                                                         [](platform::Field* k) { return k->canModify(); });
    if (!modifiable || !dbGrid().MayModifyCell()) {
        return;
    }
    // The grid writes the key fields when the record is updated.
    dbGrid().SetEditKeyValue(key);
    takeText(shownText);
}

bool TDBGridInplaceEdit::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == dataList_ && e->type() == QEvent::MouseButtonRelease && listVisible_) {
        auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() == Qt::LeftButton) {
            const bool inside = dataList_->rect().contains(me->position().toPoint());
            // The filter runs before the list handles the release. Queuing the call lets the list
            // finish with the event before CloseUp hides it and takes away its source. A release
            // outside the list closes without accepting.
            QMetaObject::invokeMethod(
                this, [this, inside] { CloseUp(inside); }, Qt::QueuedConnection);
        }
    }
    return ui::InplaceEdit::eventFilter(watched, e);
}

void TDBGridInplaceEdit::hideEvent(QHideEvent* e)
{
    if (listVisible_) {
        CloseUp(false);
    }
    ui::InplaceEdit::hideEvent(e);
}

} // namespace vendrok::grid
