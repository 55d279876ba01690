/*
 * Holds the window's context menu as a constant table and works out which of its items to hide.
 * The two parts are tied together by item name alone, so a renamed item must be renamed in
 * hiddenMenuItems too.
 */
#include "app/table_window/table_menu_items.h"

namespace vendrok::app {

namespace {

using C = TableCommand;

// The numbers are table_image indices, for example 8 for Hierarchy. Items with nullopt, separators
// among them, have no TableCommand to run.
const TableMenuItem kItems[] = {
    {"N12", "копировать в буфер", -1, std::nullopt},
    {"N14", "вставить из буфера", -1, std::nullopt},
    {"N15", "выделить все", -1, std::nullopt},
    {"N17", "свернуть все дерево", -1, std::nullopt},
    {"N16", "развернуть все дерево", -1, std::nullopt},
    {"N13", "-", -1, std::nullopt},
    {"N18", "поиск по текущему столбцу", -1, C::SearchCurrentColumn},
    {"SearchColumn", "столбе&ц для поиска...", -1, std::nullopt, " F11 "},
    {"GroupedMenu", "иерар&хический список", 8, C::ToggleHierarchy},
    {"N5", "со&кращенное дерево", 9, C::ToggleShortTree},
    {"Action61", "посчитать эе&лементы", 10, C::CountRecords},
    {"N20", "просуммировать элементы", 10, C::SumColumn},
    {"N6", "-", -1, std::nullopt},
    {"N1", "обновлять \"Инфо &Строку\"", 18, C::ToggleInfoLine},
    {"N11", "п&еречитать базу данных", 12, std::nullopt},
    {"SortMenu", "со&ртировать по...", 11, std::nullopt},
    {"N2", "-", -1, std::nullopt},
    {"N9", "встать на по&иск текста", 13, C::FocusSearch},
    {"N8", "встать на &таблицу", 14, std::nullopt},
    {"N7", "встать на &дерево", 15, std::nullopt},
    {"N3", "&очистить строку поиска", 16, C::ClearSearch},
    {"N10", "-", -1, std::nullopt},
    {"N4", "&печать таблицы", 17, std::nullopt},
    {"Excel1", "&экспортировать в Excel", 20, std::nullopt},
    {"N22", "-", -1, std::nullopt},
    {"N21", "парметры формы", -1, C::SearchOptions},
};

} // namespace

std::span<const TableMenuItem> tableMenuItems()
{
    // The span views a static array, so it stays valid while the program runs.
    return kItems;
}

std::set<std::string> hiddenMenuItems(TableFocus focus, bool treeAvailable)
{
    // N11 is in the set from the start, so it is hidden whatever the arguments.
    std::set<std::string> hidden{"N11"};
    if (focus != TableFocus::SearchBox)
        hidden.insert({"N12", "N14", "N15"});
    // This separator ends the block of clipboard and tree items. With the focus elsewhere the
    // whole block is hidden, and the separator would be left standing first in the menu.
    if (focus != TableFocus::SearchBox && focus != TableFocus::Tree)
        hidden.insert("N13");
    if (!treeAvailable)
        hidden.insert({"GroupedMenu", "N5", "N7"});
    if (focus != TableFocus::Tree)
        hidden.insert({"N16", "N17"});
    return hidden;
}

} // namespace vendrok::app
