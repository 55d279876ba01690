/*
 * Supplies the grid with its in-place editor and answers the questions that depend on that
 * editor's state or on the selected column. Key and modify requests first look at whether cell
 * parameters decided the read-only state. If they did not, the base grid's rules apply. Wrapping
 * and the shown button both follow from the editor style of a column.
 */
#include "grid/editing/editable_db_grid.h"

#include "grid/editing/dbgrid_inplace_edit.h"
#include "platform/dataset/field.h"

#include <QFontMetrics>

namespace vendrok::grid {

TEditableDBGridEx::TEditableDBGridEx(QWidget* parent) : TCustomDBGridEx(parent) {}

TEditableDBGridEx::~TEditableDBGridEx() = default;

TColumnEx* TEditableDBGridEx::SelectedColumn() const
{
    const int index = SelectedIndex();
    const TColumnsExList& columns = VisibleColumns();
    // The index counts visible columns, so it is checked against that list; callers must expect
    // null.
    if (index < 0 || index >= static_cast<int>(columns.size())) {
        return nullptr;
    }
    return columns[static_cast<std::size_t>(index)];
}

TDBGridInplaceEdit* TEditableDBGridEx::Editor() const
{
    // The cast relies on createEditor, which makes this editor type. The result can be null, as
    // the callers check.
    return static_cast<TDBGridInplaceEdit*>(inplaceEditor());
}

ui::InplaceEdit* TEditableDBGridEx::createEditor()
{
    return new TDBGridInplaceEdit(this);
}

bool TEditableDBGridEx::editorWrapsText() const
{
    TColumnEx* c = SelectedColumn();
    if (c == nullptr || !c->WordWrap()) {
        return false;
    }
    const int lineHeight = QFontMetrics(font()).height();
    // Wrapping needs room for two text lines: at a line height of 16, rows under 32 stay
    // single-line.
    if (lineHeight <= 0 || defaultRowHeight() < 2 * lineHeight) {
        return false;
    }
    return TDBGridInplaceEdit::EditStyleOf(*this, c) == TDBGridInplaceEdit::esSimple;
}

bool TEditableDBGridEx::editorListTakesWheel(QWheelEvent& event)
{
    TDBGridInplaceEdit* editor = Editor();
    return editor != nullptr && editor->isVisible() && editor->ListTakesWheel(event);
}

bool TEditableDBGridEx::canEditAcceptKey(QChar key) const
{
    const TDBGridInplaceEdit* editor = Editor();
    const bool byParams = editor != nullptr && editor->ReadOnlyByParams();
    // False just when the cell parameters decided and left the editor read-only.
    const bool allowed = !byParams || !editor->isReadOnly();
    TColumnEx* c = SelectedColumn();
    platform::Field* f = c != nullptr ? c->Field() : nullptr;
    // The link is only read here; the accessor is the non-const one.
    if (!const_cast<TEditableDBGridEx*>(this)->DataLink().active() || f == nullptr) {
        // Without live data or a field the base rules are not asked, and a key passes solely when
        // the cell parameters unlocked the cell.
        return byParams && allowed;
    }
    if (!allowed) {
        return false;
    }
    return TCustomDBGridEx::canEditAcceptKey(key);
}

bool TEditableDBGridEx::canEditModify() const
{
    const TDBGridInplaceEdit* editor = Editor();
    if (editor == nullptr || !editor->ReadOnlyByParams()) {
        return TCustomDBGridEx::canEditModify();
    }
    // The cell parameters cannot unlock a check box or a typed search.
    if (cellTextLocked() || editor->isReadOnly()) {
        return false;
    }
    // Unlocked by the cell parameters: the record goes into edit mode even
    // where the column alone would refuse.
    if (TCustomDBGridEx::canEditModify()) {
        return true;
    }
    auto& link = const_cast<TEditableDBGridEx*>(this)->DataLink();
    if (!link.active()) {
        // No record can be put into edit mode here, so the unlocked cell may simply change.
        return true;
    }
    link.edit();
    // The edit request can fail, so the link's state is read again and decides both the modified
    // mark and the answer.
    if (link.editing()) {
        link.Modified = true;
    }
    return link.editing();
}

// The editor's style of the column decides: lists and calendars drop down.
TColumnButtonStyleEx TEditableDBGridEx::ShownButtonStyle(TColumnEx& column) const
{
    switch (TDBGridInplaceEdit::EditStyleOf(*this, &column)) {
    case TDBGridInplaceEdit::esSimple:
        return cbsNone;
    case TDBGridInplaceEdit::esEllipsis:
        return cbsEllipsis;
    case TDBGridInplaceEdit::esUpDown:
        return cbsUpDown;
    default:
        return cbsDropDown;
    }
}

} // namespace vendrok::grid
