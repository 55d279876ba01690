// Opening, placing and closing the cell editor's drop-downs.
#include "grid/dropdown/drop_down_placement.h"
#include "grid/dropdown/popup_month_calendar.h"
#include "grid/dropdown/size_grip.h"
#include "grid/edit_buttons/edit_button_control.h"
#include "grid/editing/dbgrid_inplace_edit.h"
#include "grid/editing/editable_db_grid.h"
#include "grid/editing/popup_listbox.h"
#include "platform/clock.h"
#include "platform/date_parse.h"
#include "platform/field.h"

#include <QApplication>
#include <QFontMetrics>

#include <algorithm>

namespace vendrok::grid {

namespace {

const QDate kDayZero(1899, 12, 30);

QDate toQDate(platform::DateTime value)
{
    return kDayZero.addDays(static_cast<qint64>(std::floor(value)));
}

platform::DateTime fromQDate(const QDate& date)
{
    return static_cast<platform::DateTime>(kDayZero.daysTo(date));
}

} // namespace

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
            items = items.mid(0, std::min(c->PickListCount(), c->KeyListCount()));
        }
        pickList_->SetItems(items);
        const int rows = std::max(1, std::min(static_cast<int>(items.size()), c->DropDownRows));
        const int height = pickList_->ItemHeight() * rows + 4;
        platform::Field* f = c->Field();
        const int selected = f == nullptr || f->isNull() ? -1 : static_cast<int>(items.indexOf(text()));
        pickList_->setCurrentRow(selected);
        int widest = 0;
        const QFontMetrics metrics(pickList_->font());
        for (const QString& line : items) {
            widest = std::max(widest, metrics.horizontalAdvance(line));
        }
        const int width = c->DropDownWidth > 0 ? c->DropDownWidth : std::max(this->width(), widest) + 4;
        size = QSize(width, height);
    } else if (activeList_ == calendar_) {
        calendar_->setFont(font());
        QDate date = QDate::currentDate();
        const QString shown = text().trimmed();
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
    if (activeList_ == pickList_) {
        TSizeGripEx& grip = pickList_->SizeGrip();
        grip.ChangePosition(place.verticalSide);
        grip.ChangePosition(place.horizontalSide);
        TColumnEditingEx* x = editing();
        grip.SetGripVisible(x == nullptr || x->DropDownSizing);
        pickList_->SetUserResized(false);
    }
    activeList_->show();
    listVisible_ = true;
    update();
    if (!hasFocus()) {
        setFocus();
    }
    EditButton(0)->SetAlwaysDown(true);
}

void TDBGridInplaceEdit::CloseUp(bool accept)
{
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
        c->DropDownRows = std::max(1, (pickList_->viewport()->height() + 4) / pickList_->ItemHeight());
        c->DropDownWidth = pickList_->width();
    }
    activeList_->hide();
    buttonDropped_ = false;
    listVisible_ = false;
    update();

    if (accept) {
        if (activeList_ == pickList_ && chosen && dbGrid().MayModifyCell()) {
            takeText(picked);
            selectAll();
        } else if (activeList_ == calendar_ && c != nullptr && c->Field() != nullptr &&
                   dbGrid().MayModifyCell()) {
            platform::Field* f = c->Field();
            f->setAsDateTime(fromQDate(calendar_->selectedDate()));
            takeText(QString::fromStdString(f->text()));
            selectAll();
        }
        return;
    }
    setText(dbGrid().CellEditText());
}

void TDBGridInplaceEdit::hideEvent(QHideEvent* e)
{
    if (listVisible_) {
        CloseUp(false);
    }
    ui::InplaceEdit::hideEvent(e);
}

} // namespace vendrok::grid
