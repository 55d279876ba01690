/*
 * Edits the text of the grid's current cell over several wrapped lines. Typing, pasting and
 * composing come in by separate handlers, yet each checks the length limit through room or fits
 * and asks canEditModify before changing the text. Whatever gets in raises textChanged, which
 * sends the whole text to the grid; updateContents holds that back with loading_ while it loads.
 */
#include "platform/ui/grid_base/inplace_memo_edit.h"

#include "platform/ui/grid_base/custom_grid.h"

#include <QKeyEvent>
#include <QMimeData>

#include <algorithm>
#include <limits>

namespace vendrok::ui {

namespace {

// Stored texts break lines with CR LF; the editor holds bare line feeds.
QString editorTextOf(QString cellText)
{
    cellText.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return cellText;
}

} // namespace

InplaceMemoEdit::InplaceMemoEdit(CustomGrid* grid) : QPlainTextEdit(grid->viewport()), grid_(grid)
{
    setObjectName("InplaceMemoEdit");
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    document()->setDocumentMargin(1);
    hide();
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // textChanged also fires for setPlainText, so without this check loading a cell would
        // write it straight back to the grid.
        if (!loading_)
            grid_->setEditText(grid_->col(), grid_->row(), toPlainText());
    });
}

bool InplaceMemoEdit::holdsText(const QString& cellText) const
{
    return toPlainText() == editorTextOf(cellText);
}

void InplaceMemoEdit::updateContents()
{
    loading_ = true;
    // A limit of 0 or less means no limit, see room. The limit holds for what is added later; a
    // longer stored text is loaded whole.
    maxLength_ = std::max(0, grid_->getEditLimit());
    setPlainText(editorTextOf(grid_->getEditText(grid_->col(), grid_->row())));
    moveCursor(QTextCursor::End);
    loading_ = false;
}

bool InplaceMemoEdit::wholeTextSelected() const
{
    const QTextCursor c = textCursor();
    return c.hasSelection() && c.selectionStart() == 0 &&
           c.selectionEnd() == document()->characterCount() - 1;
}

bool InplaceMemoEdit::passesToGrid(const QKeyEvent* e) const
{
    // skip
    const QTextCursor c = textCursor();
    switch (e->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return !(e->modifiers() & Qt::ControlModifier);
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (!(grid_->gridOptions() & GridOption::AlwaysShowEditor))
            return false;
        if (wholeTextSelected())
            return true;
        // Whether the caret can still move a line that way.
        QTextCursor probe = c;
        // The probe is a copy, so trying the move leaves the visible caret and selection alone.
        probe.clearSelection();
        return !probe.movePosition(e->key() == Qt::Key_Up ? QTextCursor::Up : QTextCursor::Down);
    }
    case Qt::Key_Left:
        return c.position() == 0 && !c.hasSelection();
    case Qt::Key_Right:
        // characterCount includes the final paragraph separator: "abc" counts 4, and its last
        // caret position is 3.
        return c.position() == document()->characterCount() - 1 && !c.hasSelection();
    default:
        return false;
    }
}

qsizetype InplaceMemoEdit::room() const
{
    if (maxLength_ <= 0)
        return std::numeric_limits<qsizetype>::max();
    const QTextCursor c = textCursor();
    // The selection counts as free because new text replaces it. With limit 10, "abcdef" and two
    // characters selected, 4 are kept and 6 fit.
    const qsizetype kept = document()->characterCount() - 1 - (c.selectionEnd() - c.selectionStart());
    // A loaded text may already exceed the limit, which would make the difference negative.
    return std::max<qsizetype>(0, maxLength_ - kept);
}

bool InplaceMemoEdit::fits(qsizetype adding) const
{
    return adding <= room();
}

void InplaceMemoEdit::keyPressEvent(QKeyEvent* e)
{
    if (passesToGrid(e)) {
        grid_->editorKey(e);
        return;
    }
    // Only Ctrl+Enter gets this far; passesToGrid has already sent plain Enter to the grid.
    const bool newLine = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const QString typed = e->text();
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint();
    if (printable && !grid_->canEditAcceptKey(typed.at(0)))
        return;
    const bool changes = printable || newLine || e->key() == Qt::Key_Backspace ||
                         e->key() == Qt::Key_Delete || e->matches(QKeySequence::Paste) ||
                         e->matches(QKeySequence::Cut);
    // Checked before canEditModify, so a key that finds no room does not put the cell into edit
    // mode.
    if ((printable || newLine) && !fits(1))
        return;
    if (changes && !grid_->canEditModify())
        return;
    if (newLine) {
        textCursor().insertText(QStringLiteral("\n"));
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void InplaceMemoEdit::insertFromMimeData(const QMimeData* source)
{
    QString text = source->text();
    // Converted before measuring, so a line break takes one character of the room instead of two.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (text.isEmpty() || !grid_->canEditModify())
        return;
    // What does not fit is cut from the end: with room for 2, "abc" goes in as "ab".
    text.truncate(std::min(text.size(), room()));
    textCursor().insertText(text);
}

void InplaceMemoEdit::inputMethodEvent(QInputMethodEvent* e)
{
    // A cell that cannot change takes no composed text either.
    if (composition_.refused(*e, [this] { return grid_->canEditModify(); }))
        return;
    // Only committed text counts against the limit; the preedit text is not yet part of the
    // document.
    if (!fits(e->commitString().size())) {
        // As much as the room takes, as a paste does.
        QInputMethodEvent cut(e->preeditString(), e->attributes());
        cut.setCommitString(e->commitString().left(room()), e->replacementStart(), e->replacementLength());
        QPlainTextEdit::inputMethodEvent(&cut);
    } else {
        QPlainTextEdit::inputMethodEvent(e);
    }
    // The cut event carries the same preedit text, so following the original one is equivalent.
    composition_.follow(*e);
}

bool InplaceMemoEdit::event(QEvent* e)
{
    if (e->type() == QEvent::FocusAboutToChange)
        composition_.focusLeaving(*this, *e);
    return QPlainTextEdit::event(e);
}

void InplaceMemoEdit::focusOutEvent(QFocusEvent* e)
{
    // When the composition was already finished at FocusAboutToChange, this call finds nothing
    // open and does nothing.
    composition_.focusLeaving(*this, *e);
    QPlainTextEdit::focusOutEvent(e);
}

bool InplaceMemoEdit::focusNextPrevChild(bool next)
{
    if (grid_->gridOptions() & GridOption::Tabs)
        return false;
    return QPlainTextEdit::focusNextPrevChild(next);
}

} // namespace vendrok::ui
