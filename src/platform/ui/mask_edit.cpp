/*
 * Routes the typing, pasting, cutting and focus changes of a line edit through overridable hooks,
 * and translates classic edit masks into Qt's notation. A typed character passes keyDown(), the
 * paste and cut shortcuts, keyPress() and the length check before QLineEdit's own key handling
 * gets it. Entering and leaving hang on active_, which stays set while another window or a menu
 * has the focus. Leaving runs settle() and then doExit(), and an exception from either sends the
 * focus back.
 */
#include "platform/ui/mask_edit.h"

#include "platform/locale_settings.h"
#include "platform/ui/control_error.h"
#include "platform/ui/error_reporter.h"
#include "platform/ui/focus_return.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScopeGuard>

#include <climits>
#include <utility>

namespace vendrok::ui {

namespace {

// The focus leaves because another window (a message box, a menu) takes it;
// the control stays its own window's active control.
bool windowLosesFocus(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

// A single-line edit takes a pasted text up to its first line break.
QString firstLine(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'\r' || text[i] == u'\n')
            return text.left(i);
    return text;
}

} // namespace

MaskEdit::MaskEdit(QWidget* parent) : QLineEdit(parent)
{
    setAcceptDrops(false);
    connect(this, &QLineEdit::textChanged, this, [this] { guarded([this] { change(); }); });
}

// Splits the mask into its fields, then translates it character by character. With "." as the date
// separator, "!99/99/9999;1;_" becomes "00.00.0000;_". An empty mask gives an empty string, which
// switches masking off in Qt.
QString toQtInputMask(const QString& editMask)
{
    if (editMask.isEmpty())
        return QString();
    // The fields: the mask itself, whether literals are kept, the blank.
    QStringList fields;
    QString field;
    for (qsizetype i = 0; i < editMask.size(); ++i) {
        // An escaped character stays with its backslash, so "\;" does not end a field; the second
        // loop resolves the escape.
        if (editMask[i] == u'\\' && i + 1 < editMask.size()) {
            field += editMask.mid(i, 2);
            ++i;
        } else if (editMask[i] == u';') {
            fields.append(field);
            field.clear();
        } else {
            field += editMask[i];
        }
    }
    fields.append(field);
    // With three or more fields the last two are options, and semicolons before them belong to the
    // mask: "a;b;1;_" gives "a;b". With two fields the second is ignored.
    const QString mask = fields.size() > 2 ? fields.mid(0, fields.size() - 2).join(u';') : fields[0];
    const QChar blank = fields.size() > 2 && !fields.back().isEmpty() ? fields.back().front() : QChar(u'_');

    const auto& locale = platform::programLocale();
    // Characters with a meaning in Qt masks; literal() escapes them, so a plain "N" comes out as
    // "\N" and not as a letter-or-digit place.
    const QString meta = QStringLiteral("AaNnXx90Dd#HhBb><!\\;[]{}");
    QString out;
    const auto literal = [&](QChar c) {
        if (meta.contains(c))
            out += u'\\';
        out += c;
    };
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        switch (c.unicode()) {
        // Dropped, because in a Qt mask "!" would switch case conversion off.
        case u'!':
            break;
        case u'<':
            if (i + 1 < mask.size() && mask[i + 1] == u'>') {
                out += u'!';
                ++i;
            } else {
                out += u'<';
            }
            break;
        case u'>':
            out += u'>';
            break;
        case u'\\':
            if (i + 1 < mask.size())
                literal(mask[++i]);
            break;
        case u'L':
            out += u'A';
            break;
        case u'l':
            out += u'a';
            break;
        case u'A':
            out += u'N';
            break;
        case u'a':
            out += u'n';
            break;
        case u'C':
            out += u'X';
            break;
        case u'c':
            out += u'x';
            break;
        // The two digits swap roles: in Qt 9 is the required digit and 0 the optional one.
        case u'0':
            out += u'9';
            break;
        case u'9':
            out += u'0';
            break;
        case u'#':
            out += u'#';
            break;
        case u'/':
            for (const QChar s : QString::fromStdString(locale.dateSeparator))
                literal(s);
            break;
        case u':':
            for (const QChar s : QString::fromStdString(locale.timeSeparator))
                literal(s);
            break;
        case u'_':
            literal(u' ');
            break;
        default:
            literal(c);
        }
    }
    return out + u';' + blank;
}

void MaskEdit::setEditMask(const QString& mask)
{
    editMask_ = mask;
    setInputMask(toQtInputMask(mask));
}

void MaskEdit::setReadOnlyFlag(bool on)
{
    readOnly_ = on;
    applyReadOnly();
}

void MaskEdit::endLoading()
{
    // Cleared first, so that isLoading() is already false inside loaded().
    loading_ = false;
    loaded();
}

bool MaskEdit::event(QEvent* e)
{
    // An exception skips the assignment, and the event then counts as handled.
    bool result = true;
    guarded([&] { result = QLineEdit::event(e); });
    return result;
}

void MaskEdit::keyPressEvent(QKeyEvent* e)
{
    // A copy for the hook: only 0 has an effect here, as QLineEdit gets the code from the event
    // itself.
    int key = e->key();
    keyDown(key, e->modifiers());
    if (key == 0) {
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Paste)) {
        pasteFromClipboard();
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Cut)) {
        cutToClipboard();
        e->accept();
        return;
    }
    const QString text = e->text();
    const bool chord = (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    // Keys without a single character, such as arrows, and printable characters with Ctrl, Alt or
    // Meta bypass keyPress(). Control characters such as Backspace (8) do reach it.
    if (text.size() != 1 || (chord && text.front().unicode() >= 32)) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QChar typed = text.front();
    QChar ch = typed;
    keyPress(ch);
    if (ch.isNull()) {
        e->accept();
        return;
    }
    // Control characters and 127 pass even in a full field, so text can still be erased. With an
    // input mask, the mask sets the length.
    if (ch.unicode() >= 32 && ch.unicode() != 127 && inputMask().isEmpty() && roomForTyping() <= 0) {
        e->accept();
        return;
    }
    if (ch == typed) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    // The replaced character needs an event of its own; its accepted state is copied back because
    // Qt looks at the original.
    QKeyEvent changed(e->type(), e->key(), e->modifiers(), QString(ch), e->isAutoRepeat(), e->count());
    QLineEdit::keyPressEvent(&changed);
    e->setAccepted(changed.isAccepted());
}

void MaskEdit::keyDown(int&, Qt::KeyboardModifiers) {}

void MaskEdit::keyPress(QChar& key)
{
    emit OnKeyPress(key);
}

int MaskEdit::roomForTyping() const
{
    if (maxLength_ == 0)
        return INT_MAX;
    // Selected text counts as room, since typing replaces it: limit 10, 10 characters, 3 selected
    // leaves 3. The result is negative when the program has set a longer text.
    return maxLength_ - static_cast<int>(text().size() - selectedText().size());
}

void MaskEdit::pasteFromClipboard()
{
    if (isReadOnly())
        return;
    // QLineEdit fits the clipboard to the mask's places itself; MaxLength is not applied.
    if (!inputMask().isEmpty()) {
        paste();
        return;
    }
    QString clip = firstLine(QGuiApplication::clipboard()->text());
    const int room = roomForTyping();
    if (clip.size() > room)
        clip.truncate(std::max(0, room));
    // insert() replaces the selection, so even an empty clip has to go through when something is
    // selected.
    if (!clip.isEmpty() || hasSelectedText())
        insert(clip);
}

void MaskEdit::cutToClipboard()
{
    if (!isReadOnly())
        cut();
}

void MaskEdit::focusInEvent(QFocusEvent* e)
{
    if (!active_) {
        active_ = true;
        doEnter();
    }
    QLineEdit::focusInEvent(e);
}

void MaskEdit::focusOutEvent(QFocusEvent* e)
{
    if (active_ && !windowLosesFocus(e->reason())) {
        if (focusReturnPending()) {
            // Passed through on the way back to a field that refused to be left.
            active_ = false;
        } else {
            try {
                // active_ is cleared last: if either call throws it stays set, and the returning
                // focus does not run doEnter() again.
                settle();
                doExit();
                active_ = false;
            } catch (const std::exception& error) {
                returnFocusAfterError(this, QString::fromUtf8(error.what()), [this] { selectAll(); });
            }
        }
    }
    QLineEdit::focusOutEvent(e);
}

void MaskEdit::doEnter()
{
    // With the left button down the focus comes from a click, which places the cursor itself.
    if (autoSelect_ && !(QGuiApplication::mouseButtons() & Qt::LeftButton))
        selectOnEnter();
    emit OnEnter();
}

void MaskEdit::settle()
{
    // The guard puts the former value back even after a throw, and a nested call leaves the flag
    // set for the outer one.
    const bool wasSettling = std::exchange(settling_, true);
    const auto restore = qScopeGuard([&] { settling_ = wasSettling; });
    emit OnSettle();
    settleValue();
}

void MaskEdit::doExit()
{
    emit OnExit();
}

void MaskEdit::change()
{
    emit OnChange();
}

void MaskEdit::mouseReleaseEvent(QMouseEvent* e)
{
    // No pasting of the X11 selection with the middle button: every paste
    // goes through pasteFromClipboard().
    if (e->button() == Qt::MiddleButton) {
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void MaskEdit::contextMenuEvent(QContextMenuEvent* e)
{
    // Our own menu, so that cut and paste go through the same hooks as the
    // keyboard's.
    QMenu menu(this);
    const bool writable = !isReadOnly();
    menu.addAction(QStringLiteral("Отменить"), this, &QLineEdit::undo)
        ->setEnabled(writable && isUndoAvailable());
    menu.addSeparator();
    // The menu calls this from its own event handling, so it needs its own guard; the one in
    // event() would catch a throw only after it had crossed Qt's code.
    menu.addAction(QStringLiteral("Вырезать"), this, [this] { guarded([this] { cutToClipboard(); }); })
        ->setEnabled(writable && hasSelectedText());
    menu.addAction(QStringLiteral("Копировать"), this, &QLineEdit::copy)->setEnabled(hasSelectedText());
    menu.addAction(QStringLiteral("Вставить"), this, [this] { guarded([this] { pasteFromClipboard(); }); })
        ->setEnabled(writable && !QGuiApplication::clipboard()->text().isEmpty());
    menu.addAction(QStringLiteral("Удалить"), this, &QLineEdit::del)
        ->setEnabled(writable && hasSelectedText());
    menu.addSeparator();
    menu.addAction(QStringLiteral("Выделить все"), this, &QLineEdit::selectAll)
        ->setEnabled(!text().isEmpty());
    // Blocks until the menu closes, so the menu can live on the stack. focusOutEvent() ignores the
    // popup's focus change.
    menu.exec(e->globalPos());
}

} // namespace vendrok::ui
