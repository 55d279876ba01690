#pragma once

// What the acceptance checks share: the session, the simulated scale chosen
// as "Весы №1", and the operator's ways through files, dialogs and the
// table's menu.

#include "desktop_session.h"

#include "../app/spreadsheet/xlsx_file_reader.h"
#include "../e2e/program_run.h"

#include "platform/code_page.h"
#include "platform/text_utils.h"
#include "scalesim/scale_memory.h"
#include "scalesim/simulator.h"
#include "support/sim_port.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vendrok::test {

inline bool holds(const std::string& bytes, const std::string& utf8)
{
    return platform::fromCp1251(bytes).find(utf8) != std::string::npos;
}

// Closes the main window as an operator with the keyboard does: the first Esc
// goes to "Закрыть", the second presses it.
inline bool closeWithEscape(DesktopSession& session)
{
    return session.keys(session.mainWindow(), {"Escape", "Escape"});
}

class Acceptance : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.serverUp()) << "Xvfb did not start"; }

    // Chooses a goods file through "Открыть файл " (Ctrl+O), typing its path
    // into the file dialog.
    void openGoodsFile(const std::string& name, const std::string& line)
    {
        const std::filesystem::path data = session.home() / name;
        ASSERT_TRUE(writeCp1251(data, line + "\r\n"));
        // The dialog reads its folder in the background. On a loaded machine
        // the path typed while it reads can come to nothing: the dialog
        // stays after Return with its name line empty. It is then closed
        // with Esc (the first may only close the name's completion list) and
        // opened again.
        const auto shows = [this](const std::string& window) { return visibleWindows().contains(window); };
        for (int attempt = 1; attempt <= 3; ++attempt) {
            if (attempt > 1)
                logRetry("the file dialog still showed 15 s after the path and Return, opened again",
                         attempt);
            ASSERT_TRUE(session.keys(session.mainWindow(), {"ctrl+o"}));
            const std::string dialog = session.waitWindow("считать файл с товарами");
            ASSERT_FALSE(dialog.empty());
            ASSERT_TRUE(session.type(dialog, data.string()));
            ASSERT_TRUE(session.keys(dialog, {"Return"}));
            if (waitUntilFor(std::chrono::seconds(15), [&] { return !shows(dialog); }))
                return;
            for (int escape = 0; escape < 3 && shows(dialog); ++escape) {
                ASSERT_TRUE(session.keys(dialog, {"Escape"}));
                waitUntilFor(std::chrono::seconds(5), [&] { return !shows(dialog); });
            }
            ASSERT_FALSE(shows(dialog)) << "the file dialog did not close with Esc";
        }
        FAIL() << "the file dialog did not take the path " << data.string() << " in three attempts";
    }
    // Loads one goods item and waits for the log to say it was loaded.
    void loadGoodsFile()
    {
        openGoodsFile("data.txt", "1;7;0;;Хлеб | ;;;;;;;;;;;;;;");
        ASSERT_TRUE(session.waitFile("CAS_Log.html", [](const std::string& log) {
            return holds(log, "Загружены  Товары : записей: 1");
        }));
    }

    // The simulated scale, chosen in the program folder as "Весы №1".
    void useScale(scalesim::Generation generation, scale::ScaleModel model)
    {
        sim = std::make_unique<scalesim::Simulator>(generation);
        ASSERT_TRUE(writeScaleFile(session.home(), "Весы №1", model, listenOnWindowPort(*sim)));
    }
    void putGoods(int plu, const char* name)
    {
        sim->withState([&](auto&, scalesim::ScaleMemory& memory) {
            scalesim::SimGoods goods;
            goods.plu = plu;
            goods.nameLine1 = name;
            memory.goods[plu] = goods;
        });
    }
    // The numbers the goods window kept from the last time.
    void keepGoodsRange(int first, int last)
    {
        std::filesystem::create_directories(session.home() / "FormINI");
        ASSERT_TRUE(
            writeCp1251(session.home() / "FormINI" / "F_ReadGoods.INI",
                        "[TF_ReadGoods]\r\nFormVersion=0\r\nExSpinEdit1_Value=" + std::to_string(first) +
                            "\r\nExSpinEdit2_Value=" + std::to_string(last) + "\r\n"));
    }
    // Opens the goods window (Shift+Ctrl+G) and starts its read with Enter,
    // which presses "Считать", the focused button.
    std::string startGoodsRead()
    {
        if (!session.keys(session.mainWindow(), {"shift+ctrl+g"}))
            return {};
        const std::string range = session.waitWindow("^Чтение товаров");
        if (range.empty() || !session.keys(range, {"Return"}))
            return {};
        return range;
    }
    // Waits for a dialog and answers it with the key.
    void answer(const std::string& titlePattern, const std::string& key)
    {
        const std::string dialog = session.waitWindow(titlePattern);
        ASSERT_FALSE(dialog.empty()) << titlePattern;
        ASSERT_TRUE(session.keys(dialog, {key}));
        ASSERT_TRUE(session.waitWindowGone(titlePattern));
    }

    // A visible window whose title matches, looked for once.
    std::string visibleWindow(const std::string& titlePattern)
    {
        const DesktopSession::Result found =
            session.xdotool({"search", "--onlyvisible", "--name", titlePattern});
        std::istringstream lines(found.out);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
                return line;
        return {};
    }

    // Reads PLU 1..5 from a scale holding 2 and 4, and waits for the log to
    // count them.
    void readTwoGoodsOfFive()
    {
        useScale(scalesim::Generation::LP16, scale::ScaleModel::LP16);
        putGoods(2, "Хлеб");
        putGoods(4, "Сыр");
        keepGoodsRange(1, 5);
        ASSERT_TRUE(session.startProgram());
        ASSERT_FALSE(startGoodsRead().empty());
        ASSERT_TRUE(session.waitFile("CAS_Log.html", [](const std::string& log) {
            return holds(log, "Считано данных 2, нет данных у 3.");
        })) << platform::fromCp1251(session.file("CAS_Log.html").value_or(""));
    }

    // The visible windows of the program, menus included.
    std::set<std::string> visibleWindows()
    {
        std::set<std::string> ids;
        std::istringstream lines(session.xdotool({"search", "--onlyvisible", "--class", "."}).out);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
                ids.insert(line);
        return ids;
    }
    // Opens the table's menu with the Menu key and, once it shows, chooses
    // the item by its accelerator (an xdotool key name).
    bool chooseFromTableMenu(const std::string& table, const std::string& accelerator)
    {
        const std::set<std::string> before = visibleWindows();
        if (!session.keys(table, {"Menu"}))
            return false;
        std::set<std::string> menus;
        if (!waitUntil([&] {
                for (const std::string& id : visibleWindows())
                    if (!before.contains(id))
                        menus.insert(id);
                return !menus.empty();
            }))
            return false;
        // The open menu holds the keyboard: its accelerator needs no window.
        // xdotool loses a remapped (Cyrillic) key now and then: while the
        // menu still shows, the key did not arrive, so it is sent again.
        for (int attempt = 1; attempt <= 5; ++attempt) {
            if (attempt > 1)
                logRetry("menu key " + accelerator + " not taken within 10 s, sent again", attempt);
            if (session.xdotool({"key", accelerator}).code != 0)
                return false;
            const bool closed = waitUntilFor(std::chrono::seconds(10), [&] {
                const std::set<std::string> now = visibleWindows();
                return std::ranges::none_of(menus, [&](const std::string& id) { return now.contains(id); });
            });
            if (closed)
                return true;
        }
        return false;
    }

    // Exports the table through its menu (the Menu key, then the export
    // item's accelerator) and gives the new workbook once it can be read with
    // rows, or an empty path. HOME must be the program folder: the workbook
    // goes to its documents folder.
    std::filesystem::path exportWorkbook(const std::string& table)
    {
        const std::filesystem::path documents = session.home() / "Documents";
        std::set<std::filesystem::path> earlier;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(documents, error))
            earlier.insert(entry.path());
        if (!chooseFromTableMenu(table, "Cyrillic_e"))
            return {};
        std::filesystem::path workbook;
        if (!waitUntil([&] {
                for (const auto& entry : std::filesystem::directory_iterator(documents, error))
                    if (entry.path().extension() == ".xlsx" && !earlier.contains(entry.path()))
                        workbook = entry.path();
                return !workbook.empty();
            }))
            return {};
        // The file is complete once it can be read as a workbook with rows.
        if (!waitUntil([&] { return XlsxFile::lastRow(XlsxFile(workbook.string()).cells()) > 1; }))
            return {};
        return workbook;
    }
    // The goods names of the exported workbook.
    std::vector<std::string> exportedNames(const std::string& table)
    {
        const std::filesystem::path workbook = exportWorkbook(table);
        if (workbook.empty())
            return {"no workbook"};
        const auto cells = XlsxFile(workbook.string()).cells();
        const std::vector<std::string> titles = XlsxFile::rowTexts(cells, 1);
        const auto index = static_cast<std::size_t>(std::find(titles.begin(), titles.end(), "Наименование") -
                                                    titles.begin());
        std::vector<std::string> names;
        for (int r = 2; r <= XlsxFile::lastRow(cells); ++r) {
            const std::vector<std::string> row = XlsxFile::rowTexts(cells, r);
            if (index < row.size() && !platform::trimView(row[index]).empty())
                names.emplace_back(platform::trimView(row[index]));
        }
        return names;
    }
    std::vector<std::string> programHome()
    {
        return {"HOME=" + session.home().string(),
                "XDG_CONFIG_HOME=" + (session.home() / ".config").string()};
    }

    DesktopSession session;
    std::unique_ptr<scalesim::Simulator> sim;
};

} // namespace vendrok::test
