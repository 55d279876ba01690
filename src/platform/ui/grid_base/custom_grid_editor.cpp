/*
 * Keeps a single-line or a multi-line editor over the current cell and passes typed input and
 * focus between it and the grid. showEditor picks the editor, loads it and shows it; updateEditor
 * and placeEditor reposition it as the current cell or the view changes. editorCell_ and
 * loadedEditor_ record what was last loaded, so a plain scroll keeps half-typed text. editorAway_
 * marks an editor hidden because its cell left the view, as opposed to one closed by hideEditor.
 */
#include "platform/ui/grid_base/custom_grid.h"

#include "platform/ui/grid_base/inplace_edit.h"
#include "platform/ui/grid_base/inplace_memo_edit.h"

#include <QCoreApplication>
#include <QInputMethodEvent>

#include <utility>

namespace vendrok::ui {

// ---- in-place editor ----

InplaceEdit* CustomGrid::createEditor()
{
    return new InplaceEdit(this);
}

// The upper bounds matter in an empty grid: current_ starts at 0,0, and with no columns 0 < 0
// fails, so no editor opens.
bool CustomGrid::canEditShow() const
{
    return (options_ & GridOption::Editing) && !(options_ & GridOption::RowSelect) &&
           current_.col >= fixedCols_ && current_.row >= fixedRows_ && current_.col < colCount() &&
           current_.row < rowCount_;
}

InplaceMemoEdit* CustomGrid::createMemoEditor()
{
    return new InplaceMemoEdit(this);
}

bool CustomGrid::editorVisible() const
{
    return (editor_ && editor_->isVisible()) || (memoEditor_ && memoEditor_->isVisible());
}

QVariant CustomGrid::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnabled)
        return canEditShow();
    return QAbstractScrollArea::inputMethodQuery(query);
}

void CustomGrid::inputMethodEvent(QInputMethodEvent* event)
{
    if (!typeIntoEditor(event))
        event->ignore();
}

bool CustomGrid::typeIntoEditor(QEvent* event)
{
    // Noted before showEditor runs, because the text is selected only on opening; in an editor
    // already open, selecting it would make the next character replace what was typed.
    const bool opening = !editorVisible();
    if (opening)
        showEditor();
    QWidget* editor = nullptr;
    if (editor_ && editor_->isVisible()) {
        editor = editor_;
        editor->setFocus();
        if (opening)
            editor_->selectAll();
    } else if (memoEditor_ && memoEditor_->isVisible()) {
        editor = memoEditor_;
        editor->setFocus();
        if (opening)
            memoEditor_->selectAll();
    } else {
        return false;
    }
    QCoreApplication::sendEvent(editor, event);
    return true;
}

bool CustomGrid::editorHolds(const QString& cellText) const
{
    if (editor_ && editor_->isVisible())
        return editor_->text() == cellText;
    return memoEditor_ && memoEditor_->isVisible() && memoEditor_->holdsText(cellText);
}

bool CustomGrid::editorHasFocus() const
{
    return (editor_ && editor_->hasFocus()) || (memoEditor_ && memoEditor_->hasFocus());
}

QWidget* CustomGrid::pickEditor()
{
    QWidget* wanted = nullptr;
    QWidget* other = nullptr;
    if (editorWrapsText()) {
        if (!memoEditor_)
            memoEditor_ = createMemoEditor();
        wanted = memoEditor_;
        other = editor_;
    } else {
        if (!editor_)
            editor_ = createEditor();
        wanted = editor_;
        other = memoEditor_;
    }
    // The focus is read before hide(), since Qt moves it off a widget being hidden.
    if (other && other->isVisible()) {
        const bool hadFocus = other->hasFocus();
        other->hide();
        wanted->show();
        if (hadFocus)
            wanted->setFocus();
    }
    return wanted;
}

void CustomGrid::showEditor()
{
    if (!canEditShow()) {
        hideEditor();
        return;
    }
    // Picked first because updateEditor does nothing until an editor exists.
    QWidget* editor = pickEditor();
    updateEditor();
    const QRect r = cellRect(current_.col, current_.row);
    if (r.isEmpty()) {
        hideEditor();
        return;
    }
    editor->show();
    if (hasFocus())
        editor->setFocus();
}

void CustomGrid::hideEditor()
{
    // Cleared ahead of the early return: an editor that is away is not visible, and a flag left
    // set would bring it back at the next placement.
    editorAway_ = false;
    if (!editorVisible())
        return;
    const bool hadFocus = editorHasFocus();
    if (editor_)
        editor_->hide();
    if (memoEditor_)
        memoEditor_->hide();
    if (hadFocus)
        setFocus();
}

void CustomGrid::updateEditor()
{
    if (!editor_ && !memoEditor_)
        return;
    // Moving onto a cell of the other kind swaps the editors.
    QWidget* editor = pickEditor();
    // With the cell out of sight nothing is loaded and editorCell_ stays as it was, so placeEditor
    // still sees the difference later and loads then.
    if (!moveEditorOntoCell(*editor))
        return;
    if (editor == memoEditor_)
        memoEditor_->updateContents();
    else
        editor_->updateContents();
    editorCell_ = current_;
    loadedEditor_ = editor;
}

void CustomGrid::placeEditor()
{
    if (!editor_ && !memoEditor_)
        return;
    QWidget* editor = pickEditor();
    if (editor != loadedEditor_ || !(current_ == editorCell_))
        updateEditor();
    else
        moveEditorOntoCell(*editor);
}

bool CustomGrid::moveEditorOntoCell(QWidget& editor)
{
    const QRect r = cellRect(current_.col, current_.row);
    if (r.isEmpty()) {
        // Left standing, it would cover the cell that took its cell's place.
        if (editor.isVisible()) {
            editorAway_ = true;
            const bool hadFocus = editorHasFocus();
            editor.hide();
            if (hadFocus)
                setFocus();
        }
        return false;
    }
    editor.setGeometry(r);
    editorPlaced(editor);
    if (std::exchange(editorAway_, false)) {
        editor.show();
        // The focus returns to the editor only if the grid still holds it, so a scroll does not
        // pull it from another widget.
        if (hasFocus())
            editor.setFocus();
    }
    return true;
}

QString CustomGrid::getEditText(int, int) const
{
    return {};
}

void CustomGrid::setEditText(int, int, const QString&) {}

QString CustomGrid::getEditMask(int, int) const
{
    return {};
}

bool CustomGrid::canEditAcceptKey(QChar key) const
{
    return key.isPrint();
}

} // namespace vendrok::ui
