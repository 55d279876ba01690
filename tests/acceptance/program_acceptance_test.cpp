// The whole program as an operator meets it: the real binary in a real X
// server, each check in a program folder of its own.

#include "desktop_session.h"

#include "../app/spreadsheet/xlsx_file_reader.h"
#include "../e2e/program_run.h"
#include "../platform/ui/print/pdf_text.h"

#include "platform/code_page.h"
#include "platform/text_utils.h"
#include "scale/codecs/goods_name_wrap.h"
#include "scale/commands/cmd_write_plu.h"
#include "scalesim/scale_memory.h"
#include "scalesim/simulator.h"
#include "support/sim_fixture.h"
#include "support/sim_port.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <sstream>
#include <thread>

namespace vendrok::test {
namespace {

bool holds(const std::string& bytes, const std::string& utf8)
{
    return platform::fromCp1251(bytes).find(utf8) != std::string::npos;
}

// Closes the main window as an operator with the keyboard does: the first Esc
// goes to "Закрыть", the second presses it.
bool closeWithEscape(DesktopSession& session)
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
        ASSERT_TRUE(session.keys(session.mainWindow(), {"ctrl+o"}));
        const std::string dialog = session.waitWindow("считать файл с товарами");
        ASSERT_FALSE(dialog.empty());
        ASSERT_TRUE(session.type(dialog, data.string()));
        ASSERT_TRUE(session.keys(dialog, {"Return"}));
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
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (session.xdotool({"key", accelerator}).code != 0)
                return false;
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (std::chrono::steady_clock::now() < end) {
                const std::set<std::string> now = visibleWindows();
                if (std::ranges::none_of(menus, [&](const std::string& id) { return now.contains(id); }))
                    return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
        return false;
    }

    // Exports the table through its menu (the Menu key, then the export
    // item's accelerator) and gives the goods names the workbook holds. HOME
    // must be the program folder: the workbook goes to its documents folder.
    std::vector<std::string> exportedNames(const std::string& table)
    {
        std::vector<std::string> names;
        const std::filesystem::path documents = session.home() / "Documents";
        std::set<std::filesystem::path> earlier;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(documents, error))
            earlier.insert(entry.path());
        if (!chooseFromTableMenu(table, "Cyrillic_e"))
            return {"no export"};
        std::filesystem::path workbook;
        if (!waitUntil([&] {
                for (const auto& entry : std::filesystem::directory_iterator(documents, error))
                    if (entry.path().extension() == ".xlsx" && !earlier.contains(entry.path()))
                        workbook = entry.path();
                return !workbook.empty();
            }))
            return {"no workbook"};
        // The file is complete once it can be read as a workbook with rows.
        waitUntil([&] {
            const auto cells = XlsxFile(workbook.string()).cells();
            const int last = XlsxFile::lastRow(cells);
            names.clear();
            const std::vector<std::string> titles = XlsxFile::rowTexts(cells, 1);
            const auto column = std::find(titles.begin(), titles.end(), "Наименование");
            for (int r = 2; r <= last; ++r) {
                const std::vector<std::string> row = XlsxFile::rowTexts(cells, r);
                const auto index = static_cast<std::size_t>(column - titles.begin());
                if (index < row.size() && !platform::trimView(row[index]).empty())
                    names.emplace_back(platform::trimView(row[index]));
            }
            return !names.empty();
        });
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

TEST_F(Acceptance, AFirstStartMakesTheFirstScaleAndClosesSavingTheSettings)
{
    ASSERT_TRUE(session.startProgram());
    EXPECT_TRUE(session.file("CAS_NAME_Весы №1.ini"));
    ASSERT_TRUE(closeWithEscape(session));
    EXPECT_EQ(session.waitProgramExit(), 0);
    EXPECT_TRUE(session.file("FormINI/Vendrok.INI"));
    EXPECT_TRUE(session.file("FormINI/F_ProgParam.INI"));
}

TEST_F(Acceptance, TheWriteModeIsKeptOverARestart)
{
    ASSERT_TRUE(session.startProgram());
    ASSERT_TRUE(session.keys(session.mainWindow(), {"ctrl+r"}));
    // Switching explains the new mode.
    answer("внимание", "Return");
    ASSERT_TRUE(closeWithEscape(session));
    ASSERT_EQ(session.waitProgramExit(), 0);
    ASSERT_TRUE(holds(session.file("FormINI/F_ProgParam.INI").value_or(""), "ModeProg=1"));

    ASSERT_TRUE(session.startProgram());
    ASSERT_TRUE(closeWithEscape(session));
    ASSERT_EQ(session.waitProgramExit(), 0);
    EXPECT_TRUE(holds(session.file("FormINI/F_ProgParam.INI").value_or(""), "ModeProg=1"));
}

// A goods range whose first number is above its last is refused before
// anything goes to the scale.
TEST_F(Acceptance, ARangeReadBackwardsIsRefusedWithNoFrameSent)
{
    useScale(scalesim::Generation::LP16, scale::ScaleModel::LP16);
    keepGoodsRange(7, 3);
    ASSERT_TRUE(session.startProgram());
    ASSERT_FALSE(startGoodsRead().empty());
    answer("Ошибка!", "Return");
    // The goods window closes after its refusal.
    ASSERT_TRUE(session.waitWindowGone("^Чтение товаров"));
    ASSERT_TRUE(closeWithEscape(session));
    EXPECT_EQ(session.waitProgramExit(), 0);
    EXPECT_TRUE(sim->frames().received().empty());
}

// An LP 1.5 has no hot keys, scale settings or totals clearing: their
// shortcuts, pressed before any menu was opened, are refused with a message
// and nothing is sent.
TEST_F(Acceptance, AnLp15RefusesTheHotKeysAndTheSettingsByShortcut)
{
    useScale(scalesim::Generation::LP15, scale::ScaleModel::LP15);
    ASSERT_TRUE(session.startProgram());
    for (const char* key : {"ctrl+h", "ctrl+p"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(session.keys(session.mainWindow(), {key}));
        answer("Внимание", "Return");
    }
    ASSERT_TRUE(closeWithEscape(session));
    EXPECT_EQ(session.waitProgramExit(), 0);
    EXPECT_TRUE(sim->frames().received().empty());
}

// The hot-key window reads the scale's keys as it opens.
TEST_F(Acceptance, TheHotKeysAreReadWhenTheirWindowOpens)
{
    useScale(scalesim::Generation::LP16, scale::ScaleModel::LP16);
    ASSERT_TRUE(session.startProgram());
    ASSERT_TRUE(session.keys(session.mainWindow(), {"ctrl+h"}));
    const std::string keysWindow = session.waitWindow("горячих клавиш весов");
    ASSERT_FALSE(keysWindow.empty());
    EXPECT_TRUE(session.waitFile("CAS_Log.html", [](const std::string& log) {
        return log.find("Green") != std::string::npos;
    })) << platform::fromCp1251(session.file("CAS_Log.html").value_or(""));
    EXPECT_FALSE(sim->frames().received().empty());
    ASSERT_TRUE(session.keys(keysWindow, {"Escape", "Escape"}));
    ASSERT_TRUE(session.waitWindowGone("горячих клавиш весов"));
    ASSERT_TRUE(closeWithEscape(session));
    EXPECT_EQ(session.waitProgramExit(), 0);
}

// Without autosave, goods in memory are lost only after the operator said
// so; a "no" keeps the program running.
TEST_F(Acceptance, WithoutAutosaveTheCloseAsksBeforeLosingTheGoods)
{
    std::filesystem::create_directories(session.home() / "FormINI");
    ASSERT_TRUE(writeCp1251(session.home() / "FormINI" / "F_ProgParam.INI",
                            "[TF_ProgParam]\r\nFormVersion=0\r\nCB_AutoSave_Checked=False\r\n"));
    ASSERT_TRUE(session.startProgram());
    loadGoodsFile();
    ASSERT_TRUE(closeWithEscape(session));
    answer("внимание", "Escape");
    EXPECT_TRUE(session.programRunning());

    // "Закрыть" kept the focus: one Esc presses it.
    ASSERT_TRUE(session.keys(session.mainWindow(), {"Escape"}));
    const std::string question = session.waitWindow("внимание");
    ASSERT_FALSE(question.empty());
    ASSERT_TRUE(session.keys(question, {"Return"}));
    EXPECT_EQ(session.waitProgramExit(), 0);
    EXPECT_FALSE(session.file("Tables.dat"));
}

TEST_F(Acceptance, WithAutosaveTheCloseWritesTheGoodsWithoutAsking)
{
    ASSERT_TRUE(session.startProgram());
    loadGoodsFile();
    ASSERT_TRUE(closeWithEscape(session));
    EXPECT_EQ(session.waitProgramExit(), 0);
    EXPECT_TRUE(holds(session.file("Tables.dat").value_or(""), "Хлеб"));
}

// A goods range read from the scale fills memory: the log counts what was
// found, and the exit autosave writes it out.
TEST_F(Acceptance, AGoodsRangeIsReadIntoMemory)
{
    ASSERT_NO_FATAL_FAILURE(readTwoGoodsOfFive());
    // The goods table shows what was read; Esc closes it and the goods
    // window closes after it.
    const std::string table = session.waitWindow("^  Товары : записей: 2,");
    ASSERT_FALSE(table.empty());
    ASSERT_TRUE(session.keys(table, {"Escape"}));
    ASSERT_TRUE(session.waitWindowGone("^  Товары : записей"));
    ASSERT_TRUE(session.waitWindowGone("^Чтение товаров"));
    // The read brought the main window to the front as it ended: the
    // session's end closes the program instead of keys whose window could
    // change under them.
    session.endProgram();
    EXPECT_EQ(session.waitProgramExit(), 0);
    const std::string tables = session.file("Tables.dat").value_or("");
    EXPECT_TRUE(holds(tables, "Хлеб"));
    EXPECT_TRUE(holds(tables, "Сыр"));
}

// Opening a second file while goods are held asks first; a "no" keeps the
// goods held.
TEST_F(Acceptance, DecliningTheOverwriteQuestionKeepsTheGoodsHeld)
{
    ASSERT_TRUE(session.startProgram());
    loadGoodsFile();
    openGoodsFile("other.txt", "1;8;0;;Сыр | ;;;;;;;;;;;;;;");
    answer("внимание", "Escape");
    ASSERT_TRUE(closeWithEscape(session));
    EXPECT_EQ(session.waitProgramExit(), 0);
    const std::string tables = session.file("Tables.dat").value_or("");
    EXPECT_TRUE(holds(tables, "Хлеб"));
    EXPECT_FALSE(holds(tables, "Сыр"));
}

std::size_t goodsReads(scalesim::Simulator& sim)
{
    std::size_t reads = 0;
    for (const std::string& frame : sim.frames().received())
        reads += !frame.empty() && static_cast<unsigned char>(frame[0]) == 0x81;
    return reads;
}

// Esc during a long goods read presses "прервать": the read ends, keeps what
// it read, and the log names the last number asked for.
TEST_F(Acceptance, EscStopsALongRangeRead)
{
    useScale(scalesim::Generation::LP16, scale::ScaleModel::LP16);
    putGoods(2, "Хлеб");
    sim->setFaults({.kind = scalesim::Faults::Kind::Slow, .delayMs = 5});
    keepGoodsRange(1, 90000);
    ASSERT_TRUE(session.startProgram());
    const std::string range = startGoodsRead();
    ASSERT_FALSE(range.empty());
    ASSERT_TRUE(waitUntil([&] { return goodsReads(*sim) >= 5; }));
    ASSERT_TRUE(session.keys(range, {"Escape"}));
    ASSERT_TRUE(session.waitFile("CAS_Log.html", [](const std::string& log) {
        return holds(log, "Чтение прервано пользователем после PLU ");
    }));
    const std::size_t reads = goodsReads(*sim);
    EXPECT_LT(reads, 90000u);
    EXPECT_TRUE(holds(session.file("CAS_Log.html").value_or(""),
                      "Чтение прервано пользователем после PLU " + std::to_string(reads) + "."));
    // The read winds down and shows the goods table of what it read.
    const std::string table = session.waitWindow("^  Товары : записей: 1,");
    ASSERT_FALSE(table.empty());
    ASSERT_TRUE(session.keys(table, {"Escape"}));
    ASSERT_TRUE(session.waitWindowGone("^  Товары : записей"));
    // The session's end closes the program instead of keys whose window
    // could change under them.
    session.endProgram();
    // What was read stays in memory: the exit autosave writes it out.
    EXPECT_EQ(session.waitProgramExit(), 0);
    EXPECT_TRUE(holds(session.file("Tables.dat").value_or(""), "Хлеб"));
}

// After a range read the goods table shows what memory holds: its caption is
// the goods status line.
TEST_F(Acceptance, AGoodsRangeReadShowsInTheTableCaption)
{
    ASSERT_NO_FATAL_FAILURE(readTwoGoodsOfFive());
    // The goods window shows the table after its read, its caption a blank
    // and the status line; PLU 3 between the two is the empty one.
    const std::string caption = "^  Товары : записей: 2, пустых: 1 PLU: 2\\.\\.4$";
    const std::string table = session.waitWindow(caption);
    ASSERT_FALSE(table.empty()) << session.xdotool({"getwindowname", visibleWindow("Товар")}).out;
    // The goods window waits behind the table and closes once it closed.
    EXPECT_FALSE(visibleWindow("^Чтение товаров").empty());
    ASSERT_TRUE(session.keys(table, {"Escape"}));
    EXPECT_TRUE(session.waitWindowGone(caption));
    EXPECT_TRUE(session.waitWindowGone("^Чтение товаров"));
    session.endProgram();
    EXPECT_EQ(session.waitProgramExit(), 0);
}

// The goods editor (Alt+G) opens on the number it showed last time: the
// name is typed one character at a time, since xdotool now and then loses
// one of a quick run.
class EditorWrite : public Acceptance {
protected:
    void openEditorOnPlu(int plu)
    {
        std::filesystem::create_directories(session.home() / "FormINI");
        ASSERT_TRUE(writeCp1251(session.home() / "FormINI" / "F_ChnGoods.INI",
                                "[TF_ChnGoods]\r\nFormVersion=0\r\nExSpinEdit1_Value=" + std::to_string(plu) +
                                    "\r\n"));
    }
    std::string writeFromEditor(const std::string& name)
    {
        if (!session.keys(session.mainWindow(), {"alt+g"}))
            return {};
        const std::string editor = session.waitWindow("Ввод, изменение товаров");
        if (editor.empty() || !session.keys(editor, {"alt+y"}))
            return {};
        for (const char c : name)
            if (!session.keys(editor, {std::string(1, c)}))
                return {};
        if (!session.keys(editor, {"F2"}))
            return {};
        return editor;
    }
};

TEST_F(EditorWrite, InMemoryOnlyModeTheRecordGoesToMemoryAndNoFrameIsSent)
{
    useScale(scalesim::Generation::LP16, scale::ScaleModel::LP16);
    openEditorOnPlu(7);
    ASSERT_TRUE(session.startProgram());
    ASSERT_TRUE(session.keys(session.mainWindow(), {"ctrl+r"}));
    answer("внимание", "Return");
    const std::string editor = writeFromEditor("Kefir");
    ASSERT_FALSE(editor.empty());
    answer("внимание", "Return");
    // The exit autosave writes what memory holds.
    session.endProgram();
    EXPECT_EQ(session.waitProgramExit(), 0);
    EXPECT_TRUE(holds(session.file("Tables.dat").value_or(""), "Kefir"));
    EXPECT_TRUE(sim->frames().received().empty());
    EXPECT_EQ(sim->connectionCount(), 0);
}

TEST_F(EditorWrite, InScaleModeTheExactRecordFrameIsSent)
{
    useScale(scalesim::Generation::LP16, scale::ScaleModel::LP16);
    openEditorOnPlu(7);
    ASSERT_TRUE(session.startProgram());
    const std::string editor = writeFromEditor("Kefir");
    ASSERT_FALSE(editor.empty());
    // Opening the editor read PLU 7 from the scale; the write follows the
    // question.
    const std::size_t before = sim->frames().received().size();
    answer("внимание", "Return");
    ASSERT_TRUE(waitUntil([&] {
        bool stored = false;
        sim->withState([&](auto&, scalesim::ScaleMemory& memory) { stored = memory.goods.count(7) == 1; });
        return stored;
    }));
    const std::vector<std::string> all = sim->frames().received();
    const std::vector<std::string> written(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());

    scale::GoodsRecord expected;
    expected.PLU = 7;
    expected.NameLine1 = scale::PadNameLine("Kefir", 28);
    expected.NameLine2 = scale::PadNameLine("", 28);
    expected.Name = expected.NameLine1.str() + expected.NameLine2.str();
    SimFixture direct(scale::ScaleModel::LP16);
    scale::GoodsRecord result;
    scale::CmdWritePLU(direct.ctx(), expected, result);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written, direct.sim.frames().received());
    session.endProgram();
    EXPECT_EQ(session.waitProgramExit(), 0);
}

// The goods table's menu (the Menu key) exports the table to a workbook in
// the person's documents folder.
TEST_F(Acceptance, TheGoodsTableIsExportedToAWorkbook)
{
    ASSERT_TRUE(session.startProgram(programHome()));
    loadGoodsFile();
    ASSERT_TRUE(session.keys(session.mainWindow(), {"ctrl+g"}));
    const std::string table = session.waitWindow("Товары : записей: 1");
    ASSERT_FALSE(table.empty());
    const auto names = exportedNames(table);
    EXPECT_EQ(names, std::vector<std::string>{"Хлеб"});
    session.endProgram();
    EXPECT_EQ(session.waitProgramExit(), 0);
}

// Text typed into the goods table searches the names: the table, and so its
// export, then holds only what was found.
// Off until it is reliable: on a heavily loaded machine it failed once in
// eighty runs (a typed key or the menu's item key lost on the way). The
// search itself is checked in-process with real keys in
// tests/app/table_window/goods_search_export_test.cpp.
TEST_F(Acceptance, DISABLED_AContextSearchKeepsOnlyTheFoundGoods)
{
    ASSERT_TRUE(session.startProgram(programHome()));
    openGoodsFile("data.txt", "1;7;0;;Bread | ;;;;;;;;;;;;;;\r\n1;8;0;;Cheese | ;;;;;;;;;;;;;;");
    ASSERT_TRUE(session.waitFile("CAS_Log.html", [](const std::string& log) {
        return holds(log, "Загружены  Товары : записей: 2");
    })) << platform::fromCp1251(session.file("CAS_Log.html").value_or(""));
    ASSERT_TRUE(session.keys(session.mainWindow(), {"ctrl+g"}));
    const std::string table = session.waitWindow("Товары : записей: 2");
    ASSERT_FALSE(table.empty());
    // One key at a time: either letter alone still finds only the cheese.
    for (const char* key : {"F3", "C", "h"})
        ASSERT_TRUE(session.keys(table, {key}));
    // The search runs once typing pauses; each export shows the table as it
    // is then, until the search has run.
    std::vector<std::string> names;
    EXPECT_TRUE(waitUntil([&] {
        names = exportedNames(table);
        return names == std::vector<std::string>{"Cheese"};
    })) << names.size();
    session.endProgram();
    EXPECT_EQ(session.waitProgramExit(), 0);
}

// The goods table's menu prints the table through the preview; with
// VENDROK_PRINT_PDF set, every printed document also goes to that PDF.
TEST_F(Acceptance, TheGoodsTableIsPrintedToAPdf)
{
    const std::filesystem::path pdf = session.home() / "table.pdf";
    ASSERT_TRUE(session.startProgram({"VENDROK_PRINT_PDF=" + pdf.string()}));
    loadGoodsFile();
    ASSERT_TRUE(session.keys(session.mainWindow(), {"ctrl+g"}));
    const std::string table = session.waitWindow("Товары : записей: 1");
    ASSERT_FALSE(table.empty());
    ASSERT_TRUE(chooseFromTableMenu(table, "Cyrillic_pe"));
    // A PDF is complete once its end marker is written.
    ASSERT_TRUE(session.waitFile("table.pdf", [](const std::string& bytes) {
        return bytes.starts_with("%PDF-") && bytes.find("%%EOF") != std::string::npos;
    }));
    const QStringList pages = pdfPages(QString::fromStdString(pdf.string()));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages.front().contains(QStringLiteral("Хлеб"))) << pages.front().toStdString();
    session.endProgram();
    EXPECT_EQ(session.waitProgramExit(), 0);
}

} // namespace
} // namespace vendrok::test
