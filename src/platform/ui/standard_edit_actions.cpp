/*
 * Builds the window's edit actions from one table and routes them to whichever widget has the
 * focus. No target is stored: focusedTarget() looks it up anew for each update and each run, so a
 * control that has gone away is not called. UpdateActions() asks the target about each action; it
 * runs on focus changes, from the application-wide event filter and after an action has run.
 */
#include "platform/ui/standard_edit_actions.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

namespace vendrok::ui {

namespace {

struct ActionLook {
    StandardEditAction which;
    const char* name;
    const char* text;
    QKeySequence::StandardKey keys;
};

// The texts are UTF-8 with & before the mnemonic letter. Rows may stand in any order, as actions_
// is indexed by the enum value, but a further action also needs a larger actions_ array, which has
// five places.
constexpr ActionLook kActions[] = {
    {StandardEditAction::Copy, "EditCopy", "&Копировать", QKeySequence::Copy},
    {StandardEditAction::Cut, "EditCut", "&Вырезать", QKeySequence::Cut},
    {StandardEditAction::Paste, "EditPaste", "Вст&авить", QKeySequence::Paste},
    {StandardEditAction::SelectAll, "EditSelectAll", "Выделить &всё", QKeySequence::SelectAll},
    {StandardEditAction::Delete, "EditDelete", "&Удалить", QKeySequence::Delete},
};

EditActionTarget* focusedTarget()
{
    // EditActionTarget is no QWidget, so the cast crosses to another base of the same object. It
    // gives null both without a focused widget and for one that is no target.
    return dynamic_cast<EditActionTarget*>(QApplication::focusWidget());
}

bool isEditKey(const QKeyEvent& key)
{
    for (const ActionLook& look : kActions)
        if (key.matches(look.keys))
            return true;
    return false;
}

} // namespace

StandardEditActions::StandardEditActions(QWidget* window) : QObject(window)
{
    for (const ActionLook& look : kActions) {
        auto* action = new QAction(QString::fromUtf8(look.text), this);
        action->setObjectName(QString::fromLatin1(look.name));
        action->setShortcuts(look.keys);
        action->setEnabled(false);
        // The enum value is captured by copy, so the slot does not depend on the loop variable.
        connect(action, &QAction::triggered, this, [this, which = look.which] { run(which); });
        actions_[static_cast<std::size_t>(look.which)] = action;
        window->addAction(action);
    }
    connect(qApp, &QApplication::focusChanged, this, &StandardEditActions::UpdateActions);
    // Keys reach the shortcuts as overrides first: the actions are brought up
    // to date before Qt decides whether one of them takes the key.
    qApp->installEventFilter(this);
}

StandardEditActions::~StandardEditActions()
{
    qApp->removeEventFilter(this);
}

void StandardEditActions::UpdateActions()
{
    EditActionTarget* target = focusedTarget();
    for (const ActionLook& look : kActions) {
        bool enabled = false;
        // `enabled` starts false for each action, so a target that answers true without setting it
        // leaves the action disabled.
        const bool answered = target && target->UpdateEditAction(look.which, enabled);
        action(look.which)->setEnabled(answered && enabled);
    }
}

bool StandardEditActions::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // The filter sees the events of the whole application; this test keeps ordinary typing
        // from querying the target at each key.
        if (isEditKey(*static_cast<QKeyEvent*>(event)))
            UpdateActions();
        break;
    case QEvent::Show:
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            const QList<QAction*> shown = menu->actions();
            // Only entries of the menu itself are compared; a submenu is checked when its own Show
            // event comes.
            if (std::any_of(actions_.begin(), actions_.end(), [&](QAction* a) { return shown.contains(a); }))
                UpdateActions();
        }
        break;
    default:
        break;
    }
    // The base filter returns false, so the event goes on to its receiver.
    return QObject::eventFilter(watched, event);
}

void StandardEditActions::run(StandardEditAction which)
{
    if (EditActionTarget* target = focusedTarget())
        target->RunEditAction(which);
    // Running an action can change what is possible next: after a cut there may be no selection
    // left to copy.
    UpdateActions();
}

} // namespace vendrok::ui
