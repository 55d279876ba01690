// Highlighting of data cells and the bridge between the in-place editor and
// the fields. The table windows keep their grids read-only, so the editor
// never opens there; a grid that allows editing goes through here.
#include "grid/core/active_record_guard.h"
#include "grid/core/db_grid_ex.h"
#include "grid/input/grid_key_input.h"
#include "grid/lookup/field_list_routines.h"
#include "grid/selection/grid_selection.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"
#include "platform/ui/grid_base/inplace_edit.h"

#include <QApplication>

namespace vendrok::grid {

namespace {

bool hasKeyLines(TColumnEx& c)
{
    return c.KeyListCount() > 0;
}

// Memo texts go to the editor with CR LF line breaks.
std::string withCrLf(const std::string& text)
{
    std::string out;
    for (char ch : text) {
        if (ch == '\n' && (out.empty() || out.back() != '\r'))
            out += '\r';
        out += ch;
    }
    return out;
}

} // namespace

bool TCustomDBGridEx::CellIsHighlighted(int dataCol, int dataRow, bool isCurrentCell)
{
    if ((options_ & dgMultiSelect) && dataLink_->active() && SelectionContains &&
        SelectionContains(dataCol, dataRow))
        return true;
    bool focused = (hasFocus() || editorHasFocus()) && (optionsEx_ & dghHighlightFocus);
    // The grid's current row: while a row is drawn the link's active record
    // stands on that row, so it cannot say which row is current.
    const bool currentRow = dataLink_->active() && dataRow == row() - titleOffset_;
    const bool nothingSelected = !selection_ || selection_->IsEmpty();
    if ((optionsEx_ & dghRowHighlight) && currentRow && !isCurrentCell && nothingSelected) {
        isCurrentCell = true;
        focused = true;
    }
    if (!isCurrentCell && !(currentRow && (options_ & dgRowSelect)))
        return false;
    if (!(options_ & dgAlwaysShowSelection) && !focused)
        return false;
    return updateLock_ == 0 || (options_ & dgRowSelect);
}

bool TCustomDBGridEx::canEditShow() const
{
    if (layoutLock_ != 0 || !ui::CustomGrid::canEditShow())
        return false;
    TColumnEx* c = columnAtRaw(col());
    if (!c)
        return false;
    const TColumnKind kind = c->ColumnKind();
    if (kind == ckKeyImageList || kind == ckCheckboxes)
        return false;
    // A selection that the next click or key clears keeps the editor away,
    // as does a search being typed into the grid.
    if ((optionsEx_ & dghClearSelection) && selection_ && selection_->SelectionType() != gstNon)
        return false;
    return !incSearchInProgress();
}

bool TCustomDBGridEx::incSearchInProgress() const
{
    return keyInput_ && keyInput_->IncSearchActive();
}

bool TCustomDBGridEx::cellTextLocked() const
{
    TColumnEx* c = columnAtRaw(col());
    return (c && c->ColumnKind() == ckCheckboxes) || incSearchInProgress();
}

bool TCustomDBGridEx::canEditAcceptKey(QChar key) const
{
    TColumnEx* c = columnAtRaw(col());
    platform::Field* f = c ? c->Field() : nullptr;
    if (!dataLink_->active() || !f)
        return false;
    if (hasKeyLines(*c))
        return true;
    return f->isValidChar(key.unicode());
}

bool TCustomDBGridEx::canEditModify() const
{
    TColumnEx* c = columnAtRaw(col());
    if (!c || cellTextLocked())
        return false;
    platform::Field* f = c->Field();
    if (readOnly_ || !dataLink_->active() || dataLink_->readOnly() || c->ReadOnly() || !f)
        return false;
    if (!c->CanModifyCell(false))
        return false;
    dataLink_->edit();
    if (dataLink_->editing())
        dataLink_->Modified = true;
    return dataLink_->editing();
}

int TCustomDBGridEx::getEditLimit() const
{
    TColumnEx* c = columnAtRaw(col());
    platform::Field* f = c ? c->Field() : nullptr;
    if (!f || hasKeyLines(*c))
        return 0;
    return f->type() == platform::FieldType::String ? f->size() : 0;
}

QString TCustomDBGridEx::getEditMask(int rawCol, int) const
{
    TColumnEx* c = columnAtRaw(rawCol);
    platform::Field* f = c && dataLink_->active() ? c->Field() : nullptr;
    if (!f || hasKeyLines(*c))
        return {};
    return QString::fromStdString(f->editMask());
}

QString TCustomDBGridEx::getEditText(int rawCol, int rawRow) const
{
    TColumnEx* c = columnAtRaw(rawCol);
    platform::Field* f = c && dataLink_->active() ? c->Field() : nullptr;
    if (!f)
        return {};
    ActiveRecordGuard guard(*dataLink_);
    dataLink_->setActiveRecord(rawRow - titleOffset_);
    if (f->isLookup()) {
        const platform::LookupDefinition& def = f->lookup();
        const KeyValue key = FieldsKeyValue(f->dataSet().fieldsByNames(def.keyFields));
        if (rawCol == col() && rawRow == row())
            editKeyValue_ = key;
        const auto notFound = [&def, &key] {
            const std::vector<platform::FieldValue> values = key.values();
            platform::DataSet* list = def.lookupDataSet;
            return list != nullptr && list->active() &&
                   (values.empty() || !list->Locate(def.lookupKeyFields, values, {}));
        };
        if (!def.keyFields.empty() && c->SpecRowStandsFor(key, notFound))
            return QString::fromStdString(c->SpecRowText());
    }
    if (hasKeyLines(*c)) {
        const int i = static_cast<int>(c->KeyList().indexOf(QString::fromStdString(f->text())));
        return i >= 0 && i < c->PickListCount() ? c->PickList()[i] : QString();
    }
    if (f->type() == platform::FieldType::Memo && drawMemoText_)
        return QString::fromStdString(withCrLf(f->asString()));
    return QString::fromStdString(f->text());
}

void TCustomDBGridEx::setEditText(int, int, const QString& text)
{
    editText_ = text.toStdString();
}

void TCustomDBGridEx::WriteEditTextToField()
{
    if (!dataLink_->Modified)
        return;
    TColumnEx* c = columnAtRaw(col());
    if (!c)
        return;
    if (c->Field() && !c->Field()->isLookup())
        askNotInPickList(*c);
    if (!c->Field()) {
        c->UpdateDataValues(editText_, {}, true);
    } else if (c->ColumnKind() == ckKeyPickList) {
        const int i = static_cast<int>(c->PickList().indexOf(QString::fromStdString(editText_)));
        platform::FieldValue key;
        if (i >= 0 && i < c->KeyListCount())
            key = c->KeyList()[i].toStdString();
        c->UpdateDataValues(editText_, key, false);
    } else if (c->Field()->isLookup()) {
        writeLookupKey(*c);
    } else {
        c->UpdateDataValues(editText_, {}, true);
    }
    dataLink_->Modified = false;
}

// Leaving the grid for another control of its window is its exit; a
// dialog, a pop-up list or another window taking the focus is none.
void TCustomDBGridEx::watchFocusLeaving()
{
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (!old || !now || now->window() != window())
            return;
        const auto inGrid = [this](const QWidget* w) { return w == this || isAncestorOf(w); };
        if (inGrid(old) && !inGrid(now))
            DoExit();
    });
}

void TCustomDBGridEx::DoExit()
{
    platform::DataSet* ds = DataSet();
    if (!dataLink_->active() || !ds)
        return;
    if ((options_ & dgCancelOnExit) && ds->state() == platform::DataSetState::Insert && !ds->modified() &&
        !dataLink_->Modified)
        ds->cancel();
    else
        dataLink_->updateRecord();
}

void TCustomDBGridEx::rowHeightsChanged()
{
    // A data row dragged to a new height gives every row that height; the
    // footers and the row above them keep theirs.
    const int dataEnd = rowCount() - (footerRowCount_ > 0 ? footerRowCount_ + 1 : 0);
    for (int r = titleOffset_; r < dataEnd; ++r) {
        if (rowHeight(r) != defaultRowHeight()) {
            const int height = rowHeight(r);
            rowLines_ = 0;
            rowHeightExtra_ = 0;
            SetRowHeight(height);
            break;
        }
    }
    updateVertScrollBar();
}

void TCustomDBGridEx::SetImeMode(ui::TImeMode mode)
{
    if (mode == imeMode_)
        return;
    imeMode_ = mode;
    InvalidateEditor();
}

// The grid takes no composed text itself: typing shows the editor, which
// composes as the current column asks.
void TCustomDBGridEx::editorPlaced(QWidget& editor)
{
    TColumnEx* column = columnAtRaw(col());
    ui::applyImeMode(editor, column ? column->ImeMode() : imeMode_);
}

} // namespace vendrok::grid
