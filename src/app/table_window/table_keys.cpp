/*
 * Maps key presses to enum values and runs nothing itself; the caller acts on the result.
 * commandForKey searches a table of window-wide keys, while gridKeyAction tests the grid's keys in
 * a fixed order that also depends on the installed hooks. Both first drop modifier flags other
 * than Shift, Ctrl, Alt and Meta, so a keypad key matches like its main twin.
 */
#include "app/table_window/table_keys.h"

namespace vendrok::app {

namespace {

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
// Keypad flags say where a key is, not which modifier is held.
constexpr Qt::KeyboardModifiers kHeld =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// Modifiers must match exactly: F2 and Alt+F2 are separate entries, and Shift+F2 finds none.
const TableKeyBinding kBindings[] = {
    {Qt::Key_F1, kNone, TableCommand::Help},
    {Qt::Key_F2, kNone, TableCommand::CountRecords},
    {Qt::Key_F2, Qt::AltModifier, TableCommand::SumColumn},
    {Qt::Key_F3, kNone, TableCommand::FocusSearch},
    {Qt::Key_F4, kNone, TableCommand::ToggleInfoLine},
    {Qt::Key_F6, kNone, TableCommand::ToggleHierarchy},
    {Qt::Key_F7, kNone, TableCommand::ToggleShortTree},
    {Qt::Key_F8, kNone, TableCommand::ClearSearch},
    {Qt::Key_F9, kNone, TableCommand::SearchOptions},
    {Qt::Key_F10, kNone, TableCommand::RestrictToFound},
    {Qt::Key_F11, kNone, TableCommand::SearchCurrentColumn},
};

// Qt has separate codes for the main Enter key and the keypad's.
bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

std::span<const TableKeyBinding> tableKeyBindings()
{
    return kBindings;
}

std::optional<TableCommand> commandForKey(int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers held = modifiers & kHeld;
    for (const TableKeyBinding& binding : kBindings)
        if (binding.key == key && binding.modifiers == held)
            return binding.command;
    return std::nullopt;
}

GridKeyAction gridKeyAction(int key, Qt::KeyboardModifiers modifiers, const RecordHooks& hooks,
                            bool allowPick)
{
    const Qt::KeyboardModifiers held = modifiers & kHeld;
    const bool ctrlOnly = held == Qt::ControlModifier;
    if (isEnter(key) && ctrlOnly && hooks.OnRecordCtrlEnter)
        return GridKeyAction::CallCtrlEnterHook;
    // Ctrl+Enter also lands here when it has no hook of its own. Either way an installed hook
    // comes before picking.
    if (isEnter(key) && hooks.OnRecordEnter)
        return GridKeyAction::CallEnterHook;
    // Modifiers are not tested, so an installed hook takes Ctrl+Insert as well; without one that
    // key goes on to CopyCell.
    if (key == Qt::Key_Insert && hooks.OnRecordInsert)
        return GridKeyAction::CallInsertHook;
    if (key == Qt::Key_Delete && hooks.OnRecordDelete)
        return GridKeyAction::CallDeleteHook;
    // Unlike ctrlOnly, testFlag also accepts Ctrl+Shift+Enter.
    if (isEnter(key) && allowPick)
        return held.testFlag(Qt::ControlModifier) ? GridKeyAction::PickWithCtrl : GridKeyAction::Pick;
    if (key == Qt::Key_Home)
        return GridKeyAction::GoFirst;
    if (key == Qt::Key_End)
        return GridKeyAction::GoLast;
    if (key == Qt::Key_Up && ctrlOnly)
        return GridKeyAction::GroupUp;
    if (key == Qt::Key_Down && ctrlOnly)
        return GridKeyAction::GroupDown;
    if ((key == Qt::Key_Insert || key == Qt::Key_C || key == Qt::Key_X) && ctrlOnly)
        return GridKeyAction::CopyCell;
    return GridKeyAction::None;
}

} // namespace vendrok::app
