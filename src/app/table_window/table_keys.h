#pragma once

#include <QKeySequence>

#include <functional>
#include <optional>
#include <span>

namespace vendrok::app {

// The window's commands that keys and menu items run.
enum class TableCommand {
    Help,                // F1
    CountRecords,        // F2
    SumColumn,           // Alt+F2
    FocusSearch,         // F3
    ToggleInfoLine,      // F4
    ToggleHierarchy,     // F6 (tree only)
    ToggleShortTree,     // F7 (tree only)
    ClearSearch,         // F8
    SearchOptions,       // F9
    RestrictToFound,     // F10
    SearchCurrentColumn, // F11
};

struct TableKeyBinding {
    int key;
    Qt::KeyboardModifiers modifiers;
    TableCommand command;
};

// The window sees these keys before any of its controls.
std::span<const TableKeyBinding> tableKeyBindings();
std::optional<TableCommand> commandForKey(int key, Qt::KeyboardModifiers modifiers);

// The record hooks an owner installs; each empty when not installed.
struct RecordHooks {
    std::function<void()> OnRecordEnter;
    std::function<void()> OnRecordCtrlEnter;
    std::function<void()> OnRecordInsert;
    std::function<void()> OnRecordDelete;
};

// What a key pressed in the grid does, in the order the window tests it.
enum class GridKeyAction {
    None,
    CallCtrlEnterHook,
    CallEnterHook,
    CallInsertHook,
    CallDeleteHook,
    Pick,         // picked with Enter
    PickWithCtrl, // picked with Enter while Ctrl was held
    GoFirst,
    GoLast,
    GroupUp,
    GroupDown,
    CopyCell,
};

GridKeyAction gridKeyAction(int key, Qt::KeyboardModifiers modifiers, const RecordHooks& hooks,
                            bool allowPick);

} // namespace vendrok::app
