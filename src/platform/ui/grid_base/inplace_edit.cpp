/*
 * Edits the text of the grid's current cell in a single line. The grid fills the editor through
 * updateContents, and each user edit goes straight back through setEditText. Keys are sorted
 * first: those that leave the cell go to the grid's editorKey, those that change the text need the
 * grid's consent, and the rest reach MaskEdit.
 */
#include "platform/ui/grid_base/inplace_edit.h"

#include "platform/ui/grid_base/custom_grid.h"

#include <QKeyEvent>

namespace vendrok::ui {

InplaceEdit::InplaceEdit(CustomGrid* grid) : MaskEdit(grid->viewport()), grid_(grid)
{
    setObjectName("InplaceEdit");
    setFrame(false);
    hide();
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!loading_)
            grid_->setEditText(grid_->col(), grid_->row(), text);
    });
}

void InplaceEdit::updateContents()
{
    // The flag keeps the textEdited handler from writing back to the grid while the cell is being
    // loaded.
    loading_ = true;
    setEditMask(grid_->getEditMask(grid_->col(), grid_->row()));
    setMaxTextLength(grid_->getEditLimit());
    setText(grid_->getEditText(grid_->col(), grid_->row()));
    loading_ = false;
}

bool InplaceEdit::passesToGrid(const QKeyEvent* e) const
{
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    case Qt::Key_Left:
        // With a selection the key stays in the editor, even at the end of the text. In "abc"
        // without a selection, Right goes to the grid from position 3 but not from 2.
        return cursorPosition() == 0 && !hasSelectedText();
    case Qt::Key_Right:
        return cursorPosition() == text().size() && !hasSelectedText();
    default:
        return false;
    }
}

void InplaceEdit::keyPressEvent(QKeyEvent* e)
{
    if (passesToGrid(e)) {
        grid_->editorKey(e);
        return;
    }
    const QString typed = e->text();
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint();
    // Asked before canEditModify, so a character the cell does not accept never starts a change.
    if (printable && !grid_->canEditAcceptKey(typed.at(0)))
        return;
    // The grid is asked at the first change, not when the editor shows: only
    // a change puts the record into edit mode.
    const bool changes = printable || e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete ||
                         e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut);
    if (changes && !grid_->canEditModify())
        return;
    MaskEdit::keyPressEvent(e);
}

void InplaceEdit::resizeEvent(QResizeEvent* e)
{
    MaskEdit::resizeEvent(e);
    boundsChanged();
}

void InplaceEdit::moveEvent(QMoveEvent* e)
{
    MaskEdit::moveEvent(e);
    boundsChanged();
}

void InplaceEdit::inputMethodEvent(QInputMethodEvent* e)
{
    // A cell that cannot change takes no composed text either.
    if (composition_.refused(*e, [this] { return grid_->canEditModify(); }))
        return;
    MaskEdit::inputMethodEvent(e);
    composition_.follow(*e);
}

bool InplaceEdit::event(QEvent* e)
{
    // The editor still has the focus at this point, so the input method can still commit into it.
    if (e->type() == QEvent::FocusAboutToChange)
        composition_.focusLeaving(*this, *e);
    return MaskEdit::event(e);
}

void InplaceEdit::focusOutEvent(QFocusEvent* e)
{
    // Before the editor's exit, which hands the text on.
    composition_.focusLeaving(*this, *e);
    MaskEdit::focusOutEvent(e);
}

bool InplaceEdit::focusNextPrevChild(bool next)
{
    // Returning false stops Qt from moving the focus, and the Tab key then arrives in
    // keyPressEvent, which passes it to the grid.
    if (grid_->gridOptions() & GridOption::Tabs)
        return false;
    return MaskEdit::focusNextPrevChild(next);
}

} // namespace vendrok::ui
