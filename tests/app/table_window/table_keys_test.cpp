/*
 * Checks the table window's decisions about keys and menu items as plain functions, with no window
 * or event loop. A function key maps to an optional command, a key in the grid maps to an action
 * that depends on the hooks set and on whether picking is allowed, and the menu's hidden items
 * follow from the focus and the presence of the tree. Each test feeds the inputs in and compares
 * the value returned, so no command or hook has to run.
 */
#include "app/table_window/table_keys.h"
#include "app/table_window/table_menu_items.h"

#include <gtest/gtest.h>

namespace vendrok::app {
namespace {

TEST(TableKeys, FunctionKeysRunTheirCommands)
{
    // Modifiers count, except the keypad one: Alt+F2 sums the column with or without it, while
    // Ctrl+F2 has no command although F2 alone has one.
    const std::tuple<int, Qt::KeyboardModifiers, std::optional<TableCommand>> cases[] = {
        {Qt::Key_F1, Qt::NoModifier, TableCommand::Help},
        {Qt::Key_F2, Qt::NoModifier, TableCommand::CountRecords},
        {Qt::Key_F2, Qt::AltModifier, TableCommand::SumColumn},
        {Qt::Key_F2, Qt::AltModifier | Qt::KeypadModifier, TableCommand::SumColumn},
        {Qt::Key_F2, Qt::ControlModifier, std::nullopt},
        {Qt::Key_F3, Qt::NoModifier, TableCommand::FocusSearch},
        {Qt::Key_F4, Qt::NoModifier, TableCommand::ToggleInfoLine},
        {Qt::Key_F5, Qt::NoModifier, std::nullopt},
        {Qt::Key_F8, Qt::NoModifier, TableCommand::ClearSearch},
        {Qt::Key_F9, Qt::NoModifier, TableCommand::SearchOptions},
        {Qt::Key_F10, Qt::NoModifier, TableCommand::RestrictToFound},
        {Qt::Key_F11, Qt::NoModifier, TableCommand::SearchCurrentColumn},
    };
    for (const auto& [key, modifiers, command] : cases)
        EXPECT_EQ(commandForKey(key, modifiers), command) << key << " " << modifiers;
}

// The grid's keys, tested in the window's order: the hooks first, then the pick.
TEST(TableKeys, GridKeysCallHooksPickOrMove)
{
    const auto hook = [] {};
    // With no OnRecordCtrlEnter set, Ctrl+Enter falls back to the Enter hook. The picker below is
    // the reverse: it has no OnRecordEnter, so a plain Enter gets as far as the pick.
    RecordHooks table; // not a picker: the owner edits, inserts and deletes
    table.OnRecordEnter = hook;
    table.OnRecordInsert = hook;
    table.OnRecordDelete = hook;
    RecordHooks picker; // a picker: Enter picks, Ctrl+Enter edits
    picker.OnRecordCtrlEnter = hook;
    picker.OnRecordInsert = hook;
    picker.OnRecordDelete = hook;
    const RecordHooks none;
    const auto ctrl = Qt::ControlModifier;
    const auto shift = Qt::ShiftModifier;
    // A hook wins over the pick: the table's rows allow picking and Enter still calls the hook.
    // Shift with Ctrl+Enter passes by the picker's Ctrl+Enter hook and picks. Ctrl+Insert copies
    // only when no insert hook claims it, and Ctrl+X copies just as Ctrl+C does.
    const struct {
        const char* what;
        // Refers to one of the hook sets above, which therefore have to outlive the table of
        // cases.
        const RecordHooks& hooks;
        bool allowPick;
        int key;
        Qt::KeyboardModifiers modifiers;
        GridKeyAction action;
    } cases[] = {
        {"Enter edits", table, true, Qt::Key_Return, Qt::NoModifier, GridKeyAction::CallEnterHook},
        {"keypad Enter edits", table, true, Qt::Key_Enter, Qt::KeypadModifier, GridKeyAction::CallEnterHook},
        {"Ctrl+Enter edits too", table, true, Qt::Key_Return, ctrl, GridKeyAction::CallEnterHook},
        {"Insert", table, true, Qt::Key_Insert, Qt::NoModifier, GridKeyAction::CallInsertHook},
        {"Ctrl+Insert goes to the hook", table, true, Qt::Key_Insert, ctrl, GridKeyAction::CallInsertHook},
        {"Delete", table, true, Qt::Key_Delete, shift, GridKeyAction::CallDeleteHook},
        {"picker Enter picks", picker, true, Qt::Key_Return, Qt::NoModifier, GridKeyAction::Pick},
        {"picker Ctrl+Enter edits", picker, true, Qt::Key_Return, ctrl, GridKeyAction::CallCtrlEnterHook},
        {"picker Shift+Ctrl+Enter picks", picker, true, Qt::Key_Return, ctrl | shift,
         GridKeyAction::PickWithCtrl},
        {"no pick, no hook", none, false, Qt::Key_Return, Qt::NoModifier, GridKeyAction::None},
        {"Home", none, false, Qt::Key_Home, Qt::NoModifier, GridKeyAction::GoFirst},
        {"End", none, false, Qt::Key_End, Qt::NoModifier, GridKeyAction::GoLast},
        {"Ctrl+Up", none, false, Qt::Key_Up, ctrl, GridKeyAction::GroupUp},
        {"Up alone is the grid's", none, false, Qt::Key_Up, Qt::NoModifier, GridKeyAction::None},
        {"Ctrl+Down", none, false, Qt::Key_Down, ctrl, GridKeyAction::GroupDown},
        {"Ctrl+C copies", table, true, Qt::Key_C, ctrl, GridKeyAction::CopyCell},
        {"Ctrl+X copies", table, true, Qt::Key_X, ctrl, GridKeyAction::CopyCell},
        {"Ctrl+Insert copies without a hook", none, false, Qt::Key_Insert, ctrl, GridKeyAction::CopyCell},
        {"Shift+Ctrl+C is no copy", none, false, Qt::Key_C, ctrl | shift, GridKeyAction::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gridKeyAction(c.key, c.modifiers, c.hooks, c.allowPick), c.action) << c.what;
}

TEST(TableMenu, ItemsShowByFocusAndTree)
{
    // An item counts as shown when the hidden set lacks its name, so the name has to be spelled
    // exactly: a mistyped one would count as shown.
    const auto visible = [](TableFocus focus, bool tree, const std::string& name) {
        return !hiddenMenuItems(focus, tree).contains(name);
    };
    EXPECT_TRUE(visible(TableFocus::SearchBox, false, "N12"));
    EXPECT_TRUE(visible(TableFocus::SearchBox, false, "N13"));
    EXPECT_FALSE(visible(TableFocus::Grid, false, "N12"));
    EXPECT_FALSE(visible(TableFocus::Grid, false, "N15"));
    EXPECT_FALSE(visible(TableFocus::Grid, false, "N13"));
    // N13 shows in the search box and in the tree but not in the grid. N16 needs the focus in the
    // tree: having a tree is not enough. GroupedMenu is the other way round, as it shows over the
    // grid once there is a tree.
    EXPECT_TRUE(visible(TableFocus::Tree, true, "N13"));
    EXPECT_TRUE(visible(TableFocus::Tree, true, "N16"));
    EXPECT_FALSE(visible(TableFocus::Grid, true, "N16"));
    EXPECT_FALSE(visible(TableFocus::Grid, false, "GroupedMenu"));
    EXPECT_TRUE(visible(TableFocus::Grid, true, "GroupedMenu"));
    EXPECT_FALSE(visible(TableFocus::SearchBox, true, "N11"));
    EXPECT_TRUE(visible(TableFocus::Grid, false, "Action61"));
    // The items keep the window's own captions, misspellings included.
    std::vector<std::string> captions;
    for (const TableMenuItem& item : tableMenuItems())
        captions.emplace_back(item.caption);
    // The position checked next counts from zero, so it is the eleventh item: one added before it
    // moves the caption and changes the count as well.
    EXPECT_EQ(captions.size(), 26u);
    EXPECT_EQ(captions[10], "посчитать эе&лементы");
    EXPECT_EQ(captions.back(), "парметры формы");
}

} // namespace
} // namespace vendrok::app
