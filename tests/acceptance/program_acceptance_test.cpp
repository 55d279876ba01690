// The whole program as an operator meets it: the real binary in a real X
// server, each check in a program folder of its own.

#include "acceptance_fixture.h"

#include "../app/spreadsheet/xlsx_file_reader.h"
#include "../e2e/program_run.h"
#include "../platform/ui/print/pdf_text.h"

#include "platform/code_page.h"
#include "platform/text_utils.h"
#include "scalesim/scale_memory.h"
#include "scalesim/settings_handlers.h"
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

// The hot-key window reads the scale's keys as it opens: every key is asked
// for, the goods of the keys that hold one are read for their names, and
// the numbers the window then shows are what F2 writes back.
TEST_F(Acceptance, TheHotKeysAreReadWhenTheirWindowOpens)
{
    useScale(scalesim::Generation::LP16, scale::ScaleModel::LP16);
    putGoods(2, "Хлеб");
    putGoods(4, "Сыр");
    // Keys 1, 3 and 54 hold PLU 2, 4 and 300 (four bytes each, low first).
    std::string keys(54 * 4, '\0');
    keys[0] = 2;
    keys[2 * 4] = 4;
    keys[53 * 4] = '\x2C';
    keys[53 * 4 + 1] = 1;
    sim->withState([&](auto&, scalesim::ScaleMemory& memory) {
        scalesim::settingsBlock(memory, scalesim::sim_settings::kHotKeys) = keys;
    });
    ASSERT_TRUE(session.startProgram());
    ASSERT_TRUE(session.keys(session.mainWindow(), {"ctrl+h"}));
    const std::string keysWindow = session.waitWindow("горячих клавиш весов");
    ASSERT_FALSE(keysWindow.empty());
    ASSERT_TRUE(session.waitFile("CAS_Log.html", [](const std::string& log) {
        return log.find("Green") != std::string::npos;
    })) << platform::fromCp1251(session.file("CAS_Log.html").value_or(""));
    const std::vector<std::string> received = sim->frames().received();
    const auto sent = [&](std::initializer_list<int> frame) {
        return std::ranges::find(received, bytes(frame)) != received.end();
    };
    for (int key : {1, 2, 3, 53, 54})
        EXPECT_TRUE(sent({0x96, key})) << "key " << key;
    EXPECT_TRUE(sent({0x81, 2, 0, 0, 0}));
    EXPECT_TRUE(sent({0x81, 4, 0, 0, 0}));
    EXPECT_TRUE(sent({0x81, 0x2C, 0x01, 0, 0}));
    const std::size_t goodsReads = static_cast<std::size_t>(std::ranges::count_if(
        received, [](const std::string& frame) { return !frame.empty() && frame[0] == '\x81'; }));
    EXPECT_EQ(goodsReads, 3u) << "only the keys holding a PLU read goods";

    // The scale forgets its keys; F2 writes back what the window shows.
    sim->withState([&](auto&, scalesim::ScaleMemory& memory) {
        scalesim::settingsBlock(memory, scalesim::sim_settings::kHotKeys) = std::string(54 * 4, '\0');
    });
    ASSERT_TRUE(session.keys(keysWindow, {"F2"}));
    answer("внимание", "Return");
    // Keys are written in order: the last one written, the others are in.
    std::string written;
    EXPECT_TRUE(waitUntil([&] {
        sim->withState([&](auto&, scalesim::ScaleMemory& memory) {
            written = scalesim::settingsBlock(memory, scalesim::sim_settings::kHotKeys);
        });
        return written.substr(53 * 4) == keys.substr(53 * 4);
    }));
    for (int key : {1, 3})
        EXPECT_EQ(written.substr(std::size_t(key - 1) * 4, 4), keys.substr(std::size_t(key - 1) * 4, 4))
            << key;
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
    EXPECT_GT(sim->frames().received().size(), before);
    // What the scale stored, field by field: the name typed, everything
    // else a new record's.
    scalesim::SimGoods stored;
    sim->withState([&](auto&, scalesim::ScaleMemory& memory) { stored = memory.goods.at(7); });
    EXPECT_EQ(stored.plu, 7);
    EXPECT_EQ(stored.nameLine1, "Kefir");
    EXPECT_EQ(stored.nameLine2, "");
    EXPECT_EQ(stored.code, 0);
    EXPECT_EQ(stored.price, 0);
    EXPECT_EQ(stored.tare, 0);
    EXPECT_EQ(stored.groupCode, 0);
    EXPECT_EQ(stored.messageNumber, 0);
    EXPECT_EQ(stored.lifeDays, 0);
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
