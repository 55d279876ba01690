// The goods table and the message editor as an operator meets them in the
// real program: searching, sorting by a title, hiding a column for good, the
// editor's line cap, and the end of the session while a table shows.

#include "acceptance_fixture.h"
#include "grid_picture.h"

#include "app/table_window/grid_layout_file.h"
#include "app/table_window/search_params_record.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <utility>

namespace vendrok::test {
namespace {

// Three goods whose load order (by PLU) differs from both price orders.
const char* const kThreeGoods = "1;7;0;;Bread | ;;;2000;;;;;;;;;;\r\n"
                                "1;8;0;;Cheese | ;;;5000;;;;;;;;;;\r\n"
                                "1;9;0;;Apple | ;;;1000;;;;;;;;;;";

using Names = std::vector<std::string>;

// The goods table's settings files in the program folder.
const std::string kColumnsFile = "CAS_Goods/DBG_Товары .dat";
const std::string kParamsFile = "CAS_Goods/Prm_Товары .dat";

class TableWindow : public Acceptance {
protected:
    // Starts the program with its documents folder in the program folder,
    // loads the goods and opens their table.
    std::string startWithGoodsTable(const std::string& lines, int count)
    {
        if (!session.startProgram(programHome()))
            return {};
        openGoodsFile("data.txt", lines);
        const std::string loaded = "Загружены  Товары : записей: " + std::to_string(count);
        if (!session.waitFile("CAS_Log.html", [&](const std::string& log) { return holds(log, loaded); }))
            return {};
        return openGoodsTable(count);
    }
    std::string openGoodsTable(int count)
    {
        if (!session.keys(session.mainWindow(), {"ctrl+g"}))
            return {};
        return session.waitWindow("Товары : записей: " + std::to_string(count));
    }
    // Esc closes the table, which writes its settings files as it goes.
    bool closeTable(const std::string& table)
    {
        return session.keys(table, {"Escape"}) && session.waitWindowGone("Товары : записей: ");
    }

    // The goods table's columns as its last closing kept them.
    std::vector<app::GridColumnRecord> keptColumns()
    {
        const auto bytes = session.file(kColumnsFile);
        const auto columns = bytes ? app::decodeGridLayout(*bytes) : std::nullopt;
        return columns.value_or(std::vector<app::GridColumnRecord>{});
    }
    std::optional<app::SearchParamsRecord> keptParams()
    {
        const auto bytes = session.file(kParamsFile);
        return bytes ? app::decodeSearchParams(*bytes) : std::nullopt;
    }
    // Puts the price column first, and wide among the columns the grid fits
    // to its width, so that the first title is the price's.
    void putPriceFirst()
    {
        std::vector<app::GridColumnRecord> columns = keptColumns();
        const auto price =
            std::ranges::find(columns, std::string("PRICE"), &app::GridColumnRecord::fieldName);
        ASSERT_NE(price, columns.end());
        app::GridColumnRecord first = *price;
        first.width = 300;
        first.visible = true;
        columns.erase(price);
        columns.insert(columns.begin(), first);
        std::ofstream(session.home() / kColumnsFile, std::ios::binary) << app::encodeGridLayout(columns);
    }
    // Where a window's top left corner is on the screen.
    std::optional<std::pair<int, int>> windowPosition(const std::string& id)
    {
        const std::string out = session.xdotool({"getwindowgeometry", id}).out;
        int x = 0;
        int y = 0;
        const auto at = out.find("Position: ");
        if (at == std::string::npos || std::sscanf(out.c_str() + at, "Position: %d,%d", &x, &y) != 2)
            return std::nullopt;
        return std::pair{x, y};
    }
    // A click on the first column's title, found in the window's picture.
    // Gives the clicked point on the screen.
    std::optional<std::pair<int, int>> clickFirstTitle(const std::string& table, int button)
    {
        std::optional<std::pair<int, int>> title;
        waitUntil([&] {
            const std::optional<WindowImage> image = session.windowImage(table);
            title = image ? firstTitleCentre(*image) : std::nullopt;
            return title.has_value();
        });
        const auto origin = windowPosition(table);
        if (!origin || !title ||
            session.xdotool({"mousemove", "--window", table, std::to_string(title->first),
                             std::to_string(title->second)})
                    .code != 0 ||
            session.xdotool({"click", std::to_string(button)}).code != 0)
            return std::nullopt;
        return std::pair{origin->first + title->first, origin->second + title->second};
    }
    // The column menu a click on the title opened: it pops up above the
    // point, where the sorting hint shows below it.
    std::string waitColumnMenu(const std::set<std::string>& before, std::pair<int, int> clicked)
    {
        std::string menu;
        waitUntil([&] {
            for (const std::string& id : visibleWindows())
                if (const auto at = windowPosition(id);
                    !before.contains(id) && at && at->second < clicked.second)
                    menu = id;
            return !menu.empty();
        });
        return menu;
    }
    // A left click on the first title sorts and then opens the column menu,
    // which Esc closes; the pointer leaves the window and the sorting hint is
    // waited out, so that neither is taken for a later menu.
    bool sortByFirstTitle(const std::string& table)
    {
        const std::set<std::string> before = visibleWindows();
        const auto clicked = clickFirstTitle(table, 1);
        if (!clicked || !session.parkMouse() || waitColumnMenu(before, *clicked).empty())
            return false;
        return session.xdotool({"key", "Escape"}).code == 0 &&
               waitUntil([&] { return visibleWindows() == before; });
    }
    // Sorts by the first column through the table's menu: the Menu key,
    // "со&ртировать по...", then "&1." in its sub-menu.
    bool sortFromTableMenu(const std::string& table)
    {
        const std::set<std::string> before = visibleWindows();
        const auto opened = [&] {
            std::set<std::string> menus;
            for (const std::string& id : visibleWindows())
                if (!before.contains(id))
                    menus.insert(id);
            return menus;
        };
        if (!session.keys(table, {"Menu"}) || !waitUntil([&] { return opened().size() == 1; }))
            return false;
        // A remapped (Cyrillic) key is lost now and then: it is sent again
        // until the sub-menu shows.
        int attempt = 0;
        if (!waitUntil([&] {
                if (opened().size() >= 2)
                    return true;
                if (++attempt > 1)
                    logRetry("menu key Cyrillic_er not taken within 5 s, sent again", attempt);
                session.xdotool({"key", "Cyrillic_er"});
                return waitUntilFor(std::chrono::seconds(5), [&] { return opened().size() >= 2; });
            }))
            return false;
        return session.xdotool({"key", "1"}).code == 0 && waitUntil([&] { return opened().empty(); });
    }
    // The goods table shown the second time, the price column first (the
    // first showing wrote the columns' file this rewrites).
    std::string showWithPriceFirst()
    {
        const std::string first = startWithGoodsTable(kThreeGoods, 3);
        EXPECT_FALSE(first.empty());
        EXPECT_TRUE(closeTable(first));
        putPriceFirst();
        const std::string table = openGoodsTable(3);
        EXPECT_FALSE(table.empty());
        return table;
    }
    // The title row of the newest workbook in the documents folder.
    std::vector<std::string> newestExportTitles()
    {
        std::filesystem::path newest;
        auto newestTime = std::filesystem::file_time_type::min();
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(session.home() / "Documents", error))
            if (entry.path().extension() == ".xlsx" && entry.last_write_time() >= newestTime) {
                newest = entry.path();
                newestTime = entry.last_write_time();
            }
        return XlsxFile::rowTexts(XlsxFile(newest.string()).cells(), 1);
    }
    // What the exported workbook holds once it differs from `before`.
    Names exportedOnceChanged(const std::string& table, const Names& before)
    {
        Names names;
        waitUntil([&] {
            names = exportedNames(table);
            return names != before;
        });
        return names;
    }
};

// The operator types in the table: the search runs as typing pauses, and the
// table (so its export) then holds only what was found. The letter is a
// Latin one, which every keyboard layout xdotool may meet has, so it never
// goes astray on the way.
TEST_F(TableWindow, AContextSearchKeepsOnlyTheFoundGoods)
{
    const std::string table = startWithGoodsTable(kThreeGoods, 3);
    ASSERT_FALSE(table.empty());
    ASSERT_EQ(exportedNames(table), (Names{"Bread", "Cheese", "Apple"}));
    ASSERT_TRUE(session.keys(table, {"c"}));
    EXPECT_EQ(exportedOnceChanged(table, {"Bread", "Cheese", "Apple"}), Names{"Cheese"});
    // The window keeps the search text for the next time it shows.
    ASSERT_TRUE(closeTable(table));
    const auto params = keptParams();
    ASSERT_TRUE(params);
    EXPECT_EQ(params->searchText, "c");
    session.endProgram();
    EXPECT_EQ(session.waitProgramExit(), 0);
}

// A column hidden through the title row's menu stays hidden the next time
// the table shows, and the window's files hold it.
TEST_F(TableWindow, AColumnHiddenFromTheTitleMenuStaysHiddenAfterAReopen)
{
    std::string table;
    ASSERT_NO_FATAL_FAILURE(table = showWithPriceFirst());

    // The right button on the title opens the column menu; its first item
    // hides the column.
    const std::set<std::string> before = visibleWindows();
    const auto clicked = clickFirstTitle(table, 3);
    ASSERT_TRUE(clicked);
    const std::string menu = waitColumnMenu(before, *clicked);
    ASSERT_FALSE(menu.empty());
    ASSERT_TRUE(session.xdotool({"key", "Down", "Return"}).code == 0);
    ASSERT_TRUE(waitUntil([&] { return !visibleWindows().contains(menu); }));
    ASSERT_TRUE(closeTable(table));
    const auto hidden = [this] {
        for (const app::GridColumnRecord& column : keptColumns())
            if (column.fieldName == "PRICE")
                return !column.visible;
        return false;
    };
    EXPECT_TRUE(hidden());

    // Shown again, the table has no price column: neither on screen nor in
    // its export, whose title row lists the columns shown.
    table = openGoodsTable(3);
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(exportedNames(table), (Names{"Bread", "Cheese", "Apple"}));
    const std::vector<std::string> titles = newestExportTitles();
    EXPECT_NE(std::ranges::find(titles, "Наименование"), titles.end());
    EXPECT_EQ(std::ranges::find(titles, "Цена"), titles.end());
    ASSERT_TRUE(closeTable(table));
    EXPECT_TRUE(hidden());
    session.endProgram();
    EXPECT_EQ(session.waitProgramExit(), 0);
}

// Clicks on the price title go round: descending, ascending, then the order
// the goods were loaded in.
TEST_F(TableWindow, ThreeClicksOnThePriceTitleSortDownThenUpThenAsLoaded)
{
    std::string table;
    ASSERT_NO_FATAL_FAILURE(table = showWithPriceFirst());
    const Names loaded{"Bread", "Cheese", "Apple"};
    ASSERT_EQ(exportedNames(table), loaded);

    ASSERT_TRUE(sortByFirstTitle(table));
    const Names down = exportedOnceChanged(table, loaded);
    EXPECT_EQ(down, (Names{"Cheese", "Bread", "Apple"}));
    ASSERT_TRUE(sortByFirstTitle(table));
    const Names up = exportedOnceChanged(table, down);
    EXPECT_EQ(up, (Names{"Apple", "Bread", "Cheese"}));
    ASSERT_TRUE(sortByFirstTitle(table));
    EXPECT_EQ(exportedOnceChanged(table, up), loaded);
    session.endProgram();
    EXPECT_EQ(session.waitProgramExit(), 0);
}

// The end of the session while the table shows, after sorting from its menu
// (the Menu key, "сортировать по...", then a column) and with the menu open
// again, ends the program with every settings file written: the open menu
// used to stay on the screen with the program still running.
TEST_F(TableWindow, TheSessionsEndClosesTheProgramWithTheTablesMenuOpen)
{
    const std::string table = startWithGoodsTable(kThreeGoods, 3);
    ASSERT_FALSE(table.empty());
    for (int sort = 0; sort < 3; ++sort) {
        SCOPED_TRACE(sort);
        ASSERT_TRUE(sortFromTableMenu(table));
    }
    const std::set<std::string> before = visibleWindows();
    ASSERT_TRUE(session.keys(table, {"Menu"}));
    ASSERT_TRUE(waitUntil([&] { return visibleWindows().size() > before.size(); }));
    std::filesystem::remove(session.home() / "FormINI" / "Vendrok.INI");
    session.endProgram();
    EXPECT_EQ(session.waitProgramExit(), 0);
    EXPECT_TRUE(session.file("FormINI/Vendrok.INI"));
    // The table, shown for the first time, closed with the program.
    EXPECT_TRUE(keptParams());
}

// A command run from the table (Delete on a row, here in memory only) ends
// by bringing the program to the front: the table the operator works in
// stays in front and keeps the keyboard, not the main window under it.
TEST_F(TableWindow, ACommandFromTheTableLeavesTheTableInFront)
{
    ASSERT_TRUE(session.startProgram(programHome()));
    ASSERT_TRUE(session.keys(session.mainWindow(), {"ctrl+r"}));
    answer("внимание", "Return");
    openGoodsFile("data.txt", kThreeGoods);
    ASSERT_TRUE(session.waitFile(
        "CAS_Log.html", [](const std::string& log) { return holds(log, "Загружены  Товары : записей: 3"); }));
    const std::string table = openGoodsTable(3);
    ASSERT_FALSE(table.empty());
    // "встать на таблицу" in the table's menu moves the keyboard from the
    // search line to the grid, where Delete deletes the current row (the
    // last one loaded, where a first showing stands).
    ASSERT_TRUE(chooseFromTableMenu(table, "Cyrillic_te"));
    ASSERT_TRUE(session.keys(table, {"Delete"}));
    EXPECT_EQ(exportedOnceChanged(table, {"Bread", "Cheese", "Apple"}), (Names{"Bread", "Cheese"}));
    const std::string focus = session.xdotool({"getwindowfocus"}).out;
    EXPECT_EQ(focus.substr(0, focus.find('\n')), table);
    session.endProgram();
    EXPECT_EQ(session.waitProgramExit(), 0);
}

// The goods table a range read shows is the window in front with the
// keyboard, over the goods window behind it and the main window; the
// session's end then closes all three and the program.
TEST_F(TableWindow, TheTableARangeReadShowsIsInFrontAndTheSessionsEndClosesAll)
{
    ASSERT_NO_FATAL_FAILURE(readTwoGoodsOfFive());
    const std::string table = session.waitWindow("^  Товары : записей: 2,");
    ASSERT_FALSE(table.empty());
    std::string focus;
    EXPECT_TRUE(waitUntil([&] {
        focus = session.xdotool({"getwindowfocus"}).out;
        focus = focus.substr(0, focus.find('\n'));
        return focus == table;
    })) << session.xdotool({"getwindowname", focus}).out;
    session.endProgram();
    EXPECT_EQ(session.waitProgramExit(), 0);
    EXPECT_TRUE(holds(session.file("Tables.dat").value_or(""), "Сыр"));
}

// The message editor keeps at most eight displayed lines: Enter at the end
// of the eighth goes at once, so what is typed next stays on the eighth
// line, and the message written to memory has eight lines.
TEST_F(Acceptance, TheMessageEditorKeepsEightLines)
{
    ASSERT_TRUE(session.startProgram());
    ASSERT_TRUE(session.keys(session.mainWindow(), {"ctrl+r"}));
    answer("внимание", "Return");
    ASSERT_TRUE(session.keys(session.mainWindow(), {"alt+m"}));
    const std::string editor = session.waitWindow("Ввод, изменение сообщений");
    ASSERT_FALSE(editor.empty());
    ASSERT_TRUE(session.keys(editor, {"alt+h"}));
    for (int line = 1; line <= 9; ++line) {
        std::vector<std::string> keys{"l", "n", std::to_string(line)};
        if (line < 9)
            keys.emplace_back("Return");
        // One key at a time: xdotool now and then loses one of a quick run.
        for (const std::string& key : keys)
            ASSERT_TRUE(session.keys(editor, {key}));
    }
    ASSERT_TRUE(session.keys(editor, {"F2"}));
    answer("внимание", "Return");
    session.endProgram();
    EXPECT_EQ(session.waitProgramExit(), 0);
    const std::string tables = session.file("Tables.dat").value_or("");
    EXPECT_TRUE(holds(tables, "ln7;ln8ln9")) << platform::fromCp1251(tables);
}

} // namespace
} // namespace vendrok::test
