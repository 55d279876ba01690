// The cell editor's state, its button strip and what it takes from the grid.
// Drop-downs: dbgrid_inplace_edit_dropdown.cpp; keys and typing:
// dbgrid_inplace_edit_keys.cpp.
#include "grid/editing/dbgrid_inplace_edit.h"

#include "grid/button_paint/edit_button_paint.h"
#include "grid/dropdown/popup_data_list.h"
#include "grid/dropdown/popup_month_calendar.h"
#include "grid/edit_buttons/button_menu.h"
#include "grid/edit_buttons/edit_button_control.h"
#include "grid/editing/edit_mask_check.h"
#include "grid/editing/editable_db_grid.h"
#include "grid/editing/popup_listbox.h"
#include "grid/lookup/field_list_routines.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"
#include "platform/dataset/field_value.h"
#include "platform/ui/color.h"
#include "platform/ui/error_reporter.h"

#include <QApplication>
#include <QFrame>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace vendrok::grid {

namespace {

bool isDateType(platform::FieldType type)
{
    return type == platform::FieldType::Date || type == platform::FieldType::DateTime;
}

} // namespace

TDBGridInplaceEdit::TDBGridInplaceEdit(TEditableDBGridEx* grid) : ui::InplaceEdit(grid)
{
    setObjectName("DBGridInplaceEdit");
}

// SetEditStyle makes each list on first use, so some may still be null here, which delete accepts.
TDBGridInplaceEdit::~TDBGridInplaceEdit()
{
    delete pickList_;
    delete calendar_;
    delete dataList_;
}

// The constructor takes only a TEditableDBGridEx and hands it to the base, which is what makes
// this cast valid.
TEditableDBGridEx& TDBGridInplaceEdit::dbGrid() const
{
    return static_cast<TEditableDBGridEx&>(grid());
}

TColumnEx* TDBGridInplaceEdit::column() const
{
    return dbGrid().SelectedColumn();
}

const KeyValue& TDBGridInplaceEdit::EditKeyValue() const
{
    return dbGrid().EditKeyValue();
}

bool TDBGridInplaceEdit::isKeyPickList() const
{
    TColumnEx* c = column();
    return c != nullptr && c->ColumnKind() == ckKeyPickList;
}

bool TDBGridInplaceEdit::isLookupOrKeyList() const
{
    return isKeyPickList() || editStyle_ == esDataList;
}

int TDBGridInplaceEdit::computeEditStyle() const
{
    return EditStyleOf(dbGrid(), column());
}

// Picks the editor's kind from the column. An explicit button style wins outright; only cbsAuto
// looks at the field, testing lookup, then pick list, then date. A lookup that cannot be written
// does not stop the search but falls through to the later tests.
int TDBGridInplaceEdit::EditStyleOf(const TEditableDBGridEx& g, TColumnEx* c)
{
    if (c == nullptr) {
        return esSimple;
    }
    switch (c->ButtonStyle()) {
    case cbsEllipsis:
        return esEllipsis;
    case cbsUpDown:
        return esUpDown;
    case cbsDropDown:
        return esDropDown;
    case cbsNone:
        return esSimple;
    case cbsAuto:
        break;
    }
    platform::Field* f = c->Field();
    if (f == nullptr) {
        return esSimple;
    }
    if (c->ColumnKind() == ckLookup) {
        const auto keys = f->dataSet().fieldsByNames(f->lookup().keyFields);
        // Choosing a lookup value means writing its key fields, so one locked key field rules the
        // list out. The empty test is needed because all_of is true for an empty range.
        const bool keysModifiable =
            !keys.empty() &&
            std::all_of(keys.begin(), keys.end(), [](platform::Field* k) { return k->canModify(); });
        const bool writable = keysModifiable && !c->ReadOnly() && !g.ReadOnly() &&
                              const_cast<TEditableDBGridEx&>(g).DataLink().active() &&
                              !const_cast<TEditableDBGridEx&>(g).DataLink().readOnly();
        if (writable) {
            return esDataList;
        }
    }
    if (c->PickListCount() > 0 && !c->ReadOnly() && c->ImageList() == nullptr) {
        return esPickList;
    }
    if (isDateType(f->type()) && !c->ReadOnly()) {
        return esDateCalendar;
    }
    return esSimple;
}

// Switches the editor to a style and picks the list that goes with it. Lists are made once and
// kept for later columns. The read-only flag and the buttons are refreshed even when the style
// stays the same, because the column may be a different one.
void TDBGridInplaceEdit::SetEditStyle(int style)
{
    if (style != editStyle_) {
        // Closed before editStyle_ and activeList_ change, while both still describe the list that
        // is open.
        if (listVisible_) {
            CloseUp(false);
        }
        editStyle_ = style;
        if (style == esPickList) {
            if (pickList_ == nullptr) {
                pickList_ = new TPopupListbox(this);
                pickList_->setObjectName("PickListBox");
            }
            activeList_ = pickList_;
        } else if (style == esDateCalendar) {
            if (calendar_ == nullptr) {
                calendar_ = new TPopupMonthCalendarEx(this);
                calendar_->setObjectName("Calendar");
                calendar_->hide();
            }
            activeList_ = calendar_;
        } else if (style == esDataList) {
            if (dataList_ == nullptr) {
                dataList_ = new TPopupDataListEx(this);
                dataList_->setObjectName("DataList");
                dataList_->hide();
                // Lets this editor's eventFilter see the data list's events before the list does.
                dataList_->installEventFilter(this);
            }
            activeList_ = dataList_;
        } else {
            activeList_ = nullptr;
        }
    }
    TColumnEx* c = column();
    setReadOnlyFlag(c != nullptr && c->ReadOnly());
    UpdateEditButtons();
}

// Brings the editor in line with the current cell. The order matters: applyMask may replace the
// text, applyCellParams reads the font and text left by the steps before it, and the grid's copy
// is taken once the text is settled.
void TDBGridInplaceEdit::updateContents()
{
    SetEditStyle(computeEditStyle());
    if (TColumnEx* c = column()) {
        setFont(c->Font().qfont());
    }
    ui::InplaceEdit::updateContents();
    applyMask();
    applyCellParams();
    // The grid's copy starts as what the editor shows, so a cancelled choice
    // has something to go back to.
    dbGrid().SetCellEditText(text());
    boundsChanged();
}

void TDBGridInplaceEdit::applyCellParams()
{
    // Cleared on each load, so a lock set by the handler for one record does not carry over to the
    // next.
    readOnlyByParams_ = false;
    TColumnEx* c = column();
    if (c == nullptr) {
        return;
    }
    // The column's handler may recolour the cell, change its font or lock it
    // for this record. The editor starts in its column font's colour.
    TColCellParamsEx params;
    c->FillColCellParams(params);
    // These values overwrite what FillColCellParams put in, so the handler starts from the
    // column's own colour and from the font and text now in the editor.
    params.Background = c->Color();
    params.Font.setQFont(font());
    params.Text = text().toStdString();
    const bool computed = !c->CanModifyCell(false);
    params.ReadOnly = computed;
    c->GetColCellParams(true, params);
    setFont(params.Font.qfont());
    QPalette pal = palette();
    pal.setColor(QPalette::Base, ui::toQColor(params.Background, pal));
    // A font without a colour of its own writes in the grid's text colour.
    pal.setColor(QPalette::Text,
                 ui::toQColor(params.Font.color(), pal, grid().palette().color(QPalette::Text)));
    setPalette(pal);
    // Only a handler that changed the flag overrides the one from SetEditStyle. If computed is
    // false and the handler sets true, the editor is locked and readOnlyByParams_ records why; if
    // the handler leaves it at false, nothing is touched here.
    if (params.ReadOnly != computed) {
        setReadOnlyFlag(params.ReadOnly);
        readOnlyByParams_ = true;
    }
}

void TDBGridInplaceEdit::applyMask()
{
    const QString problem = EditMaskProblem(editMask());
    if (problem.isEmpty()) {
        return;
    }
    // The mask goes first, so that the text fetched again is not set under the rejected mask.
    setEditMask(QString());
    setText(grid().getEditText(grid().col(), grid().row()));
    ui::ErrorReporter::report(problem);
}

// Works in three passes: make missing buttons, set each one up from the current column, then place
// the visible ones. Pair 0 is the built-in button and pair i shows the column's extra button i -
// 1. This method only adds pairs: after a column with two extras there are three, and a column
// with none hides the last two.
void TDBGridInplaceEdit::UpdateEditButtons()
{
    TColumnEx* extras = column();
    const int extraCount = extras != nullptr ? extras->EditButtons().Count() : 0;
    const std::size_t wanted = static_cast<std::size_t>(extraCount) + 1;
    while (buttons_.size() < wanted) {
        auto* button = new TEditButtonControlEx(this);
        auto* separator = new QFrame(this);
        separator->setAutoFillBackground(true);
        separator->setBackgroundRole(QPalette::Button);
        const std::size_t index = buttons_.size();
        button->setObjectName(index == 0 ? QStringLiteral("EditButton")
                                         : QStringLiteral("EditButton%1").arg(index));
        button->setCursor(Qt::ArrowCursor);
        if (index == 0) {
            button->OnDown = [this](QObject*, bool top, bool& autoRepeat, bool&) {
                builtInButtonDown(top, autoRepeat);
            };
            // The press that opens the list sets buttonDropPending_, so the click ending that same
            // press leaves the list open and only clears the flag. On the next press the list is
            // already showing, the default action does nothing, and the click closes it without
            // taking a choice.
            button->OnClick = [this](QObject*) {
                if (editStyle_ == esEllipsis || editStyle_ == esDropDown) {
                    if (dbGrid().OnEditButtonClick) {
                        dbGrid().OnEditButtonClick();
                    }
                }
                if (TColumnEx* x = column(); x != nullptr && x->OnEditButtonClick) {
                    bool handled = false;
                    x->OnEditButtonClick(*column(), handled);
                }
                if (listVisible_ && !buttonDropPending_) {
                    CloseUp(false);
                }
                buttonDropPending_ = false;
            };
            // Dragging from the button onto the open list chooses there;
            // letting go over the list takes that choice.
            button->OnMouseMove = [this](TEditButtonControlEx&, QMouseEvent& e) {
                // While the mouse is held, Qt sends its moves to the button, so the list has to be
                // given them. The copy carries no pressed button, so the list sees plain hovering.
                if (QWidget* target = listUnder(e.globalPosition().toPoint())) {
                    const QPointF local = target->mapFromGlobal(e.globalPosition());
                    QMouseEvent hover(QEvent::MouseMove, local, e.globalPosition(), Qt::NoButton,
                                      Qt::NoButton, e.modifiers());
                    QApplication::sendEvent(target, &hover);
                }
            };
            button->OnMouseUp = [this](TEditButtonControlEx& b, QMouseEvent& e) {
                if (!b.rect().contains(e.position().toPoint())) {
                    // No click follows a release outside the button, so the flag that OnClick
                    // would clear is cleared here.
                    buttonDropPending_ = false;
                    if (listUnder(e.globalPosition().toPoint()) != nullptr) {
                        CloseUp(true);
                    }
                }
            };
        } else {
            // The column is looked up at each press, not captured, since one button serves
            // whichever column is being edited. The index test covers a column with fewer extras
            // than there are buttons.
            button->OnDown = [this, index](QObject* sender, bool top, bool& autoRepeat, bool& handled) {
                TColumnEx* x = column();
                if (x != nullptr && static_cast<int>(index) <= x->EditButtons().Count()) {
                    TEditButtonEx& item = x->EditButtons()[static_cast<int>(index) - 1];
                    if (item.OnDown) {
                        item.OnDown(sender, top, autoRepeat, handled);
                    }
                    if (QMenu* menu = item.DropdownMenu) {
                        // A press while the button's menu is open closes it.
                        auto* b = static_cast<TEditButtonControlEx*>(sender);
                        if (menu->isVisible())
                            menu->hide();
                        else
                            PopupButtonMenu(*menu, *b);
                        // The button is shown up again, and a false autoRepeat keeps an up-down
                        // button from starting its repeat timer.
                        b->SetDown(false);
                        autoRepeat = false;
                    }
                }
            };
            button->OnClick = [this, index](QObject* sender) {
                TColumnEx* x = column();
                if (x != nullptr && static_cast<int>(index) <= x->EditButtons().Count()) {
                    TEditButtonEx& item = x->EditButtons()[static_cast<int>(index) - 1];
                    bool handled = false;
                    if (item.OnClick) {
                        item.OnClick(sender, handled);
                    }
                }
            };
        }
        buttons_.emplace_back(button, separator);
    }
    const bool flat = dbGrid().Flat();
    const int clientHeight = height();
    // A width of 0 marks a hidden button, which the placing loop skips.
    std::vector<int> widths(buttons_.size(), 0);
    int buttonHeight = clientHeight;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        TEditButtonControlEx* b = buttons_[i].first;
        bool visible = false;
        int width = 0;
        if (i == 0) {
            // Pair 0 shows for each style but esSimple; the list styles and esDropDown share the
            // arrow.
            visible = editStyle_ != esSimple;
            b->SetStyle(editStyle_ == esEllipsis ? ebsEllipsisEx
                        : editStyle_ == esUpDown ? ebsUpDownEx
                                                 : ebsDropDownEx);
            b->SetGlyph(QPixmap());
            b->setToolTip(QString());
        } else if (static_cast<int>(i) <= extraCount) {
            const TEditButtonEx& item = extras->EditButtons()[static_cast<int>(i) - 1];
            visible = item.Visible();
            width = item.Width();
            b->SetStyle(item.Style());
            b->SetGlyph(item.Glyph());
            b->SetNumGlyphs(item.NumGlyphs());
            b->setToolTip(item.Hint());
        }
        b->SetFlat(flat);
        b->SetActive(true);
        if (visible) {
            widths[i] = width > 0 ? width : DefaultEditButtonWidth(flat);
            // A button is full height unless the editor is taller than one and a half times the
            // button's width; then it is square. A width of 16 gives a limit of 24: an editor 20
            // high gets a button 20 high, one 30 high gets 16. The smallest result is used for
            // all, so the strip has one height.
            const int h = std::lround(1.5 * widths[i]) < clientHeight ? widths[i] : clientHeight;
            buttonHeight = std::min(buttonHeight, h);
        }
        b->setVisible(visible);
        buttons_[i].second->setVisible(visible && flat);
    }
    // From the last button to the first, each with its separator on its left.
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    // Left to right, with an editor 100 wide, a flat grid and two buttons 10 wide, the last button
    // lands at 90 with its separator at 89, the first at 79 with its separator at 78, and the
    // total is 22.
    int edge = rightToLeft ? 0 : width();
    int total = 0;
    for (std::size_t n = buttons_.size(); n-- > 0;) {
        if (widths[n] == 0) {
            continue;
        }
        const int separator = flat ? 1 : 0;
        if (rightToLeft) {
            buttons_[n].first->setGeometry(edge + separator, 0, widths[n], buttonHeight);
            buttons_[n].second->setGeometry(edge, 0, separator, clientHeight);
            edge += widths[n] + separator;
        } else {
            edge -= widths[n];
            buttons_[n].first->setGeometry(edge, 0, widths[n], buttonHeight);
            edge -= separator;
            buttons_[n].second->setGeometry(edge, 0, separator, clientHeight);
        }
        total += widths[n] + separator;
    }
    buttonWidth_ = total;
}

// The buttons are laid out first because that sets buttonWidth_, which then becomes the text
// margin on the buttons' side and keeps the text from running under them.
void TDBGridInplaceEdit::boundsChanged()
{
    UpdateEditButtons();
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    setTextMargins(rightToLeft ? buttonWidth_ : 0, 0, rightToLeft ? 0 : buttonWidth_, 0);
    // Without visible buttons the default width stands in, so buttonHeight_ does not become 0.
    const int base = buttonWidth_ > 0 ? buttonWidth_ : DefaultEditButtonWidth(dbGrid().Flat());
    buttonHeight_ = height() <= std::lround(1.5 * base) ? height() : base;
}

// Finds the widget that should get mouse events at a screen position. For the pick list that is
// its viewport, where a scrolling view takes its mouse input. The calendar is not looked for, so
// dragging from the button onto it chooses nothing.
QWidget* TDBGridInplaceEdit::listUnder(QPoint global) const
{
    if (!listVisible_) {
        return nullptr;
    }
    if (activeList_ == pickList_ && pickList_->geometry().contains(global)) {
        return pickList_->viewport();
    }
    if (activeList_ == dataList_ && dataList_->geometry().contains(global)) {
        return dataList_;
    }
    return nullptr;
}

// The column's handler comes first and can replace the default action by setting handled. What it
// leaves in autoRepeat goes back to the button, which decides from it whether to repeat.
void TDBGridInplaceEdit::builtInButtonDown(bool topButton, bool& autoRepeat)
{
    bool handled = false;
    if (TColumnEx* x = column(); x != nullptr && x->OnEditButtonDown) {
        x->OnEditButtonDown(*column(), topButton, autoRepeat, handled);
    }
    if (!handled) {
        EditButtonDefaultAction(topButton);
    }
}

void TDBGridInplaceEdit::EditButtonDefaultAction(bool topButton)
{
    if (editStyle_ == esUpDown) {
        TColumnEx* c = column();
        const double increment = c != nullptr ? c->Increment : 1.0;
        // On a plain column the top half lowers the number; on a list it
        // moves to the line before, which the list kinds count upwards.
        const bool listKind = c != nullptr && c->ColumnKind() != ckPlain;
        // With an Increment of 5, the top half steps a plain column by -5 and a list column by +5;
        // the bottom half does the opposite.
        const double sign = (topButton != listKind) ? -1.0 : 1.0;
        stepValue(sign * increment);
        return;
    }
    // With the list already open the press does nothing; closing is left to OnClick on the
    // release.
    if (!listVisible_) {
        DropDown();
        buttonDropPending_ = true;
    }
}

// Moves the cell's value by a signed step. The grid is asked first whether the cell may change,
// and on refusal both field and text stay as they were.
void TDBGridInplaceEdit::stepValue(double step)
{
    TColumnEx* c = column();
    if (c == nullptr) {
        return;
    }
    if (!dbGrid().MayModifyCell()) {
        return;
    }
    // The column steps its field from what the editor shows; the editor then
    // reloads, so the grid's pending text is the stepped value.
    const std::string current = text().toStdString();
    c->StepFieldValue(step, &current);
    dbGrid().updateEditor();
    selectAll();
}

// Writes the value to the editor and to the grid's pending copy together, so that the two do not
// drift apart.
void TDBGridInplaceEdit::takeText(const QString& value)
{
    setText(value);
    dbGrid().SetCellEditText(value);
}

void TDBGridInplaceEdit::mouseDoubleClickEvent(QMouseEvent* e)
{
    TColumnEx* x = column();
    if (x != nullptr && x->DblClickNextVal()) {
        // The step here is 1, or -1 with Shift, whatever the column's Increment. The base class
        // does not see this double click.
        stepValue((e->modifiers() & Qt::ShiftModifier) ? -1.0 : 1.0);
        e->accept();
        return;
    }
    ui::InplaceEdit::mouseDoubleClickEvent(e);
}

void TDBGridInplaceEdit::wheelEvent(QWheelEvent* e)
{
    if (listVisible_) {
        // Accepting the event keeps it from passing on to the grid behind while the list is open.
        e->accept();
        return;
    }
    ui::InplaceEdit::wheelEvent(e);
}

void TDBGridInplaceEdit::focusOutEvent(QFocusEvent* e)
{
    ui::InplaceEdit::focusOutEvent(e);
    if (!listVisible_) {
        return;
    }
    // Focus that moved to the open list or a widget inside it leaves the list open. Anywhere else,
    // including no focused widget at all, closes it without taking a choice.
    const QWidget* now = QApplication::focusWidget();
    const bool inList =
        now != nullptr && activeList_ && (now == activeList_ || activeList_->isAncestorOf(now));
    if (!inList) {
        CloseUp(false);
    }
}

} // namespace vendrok::grid
