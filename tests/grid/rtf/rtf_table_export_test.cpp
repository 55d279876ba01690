#include "clipboard/clipboard_test_grid.h"
#include "grid/clipboard/db_grid_ex_clipboard.h"
#include "grid/rtf/rtf_table_export.h"
#include "grid/rtf/rtf_title_levels.h"
#include "grid_fixture.h"
#include "support/paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace vendrok::grid::test {
namespace {

using platform::FieldType;

std::string rtfOf(ClipboardGrid& grid, bool allRows = false)
{
    std::string out;
    TDBGridExExportAsRTF e(grid);
    e.ExportStream(out, allRows);
    return out;
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Two records under a two-level title: the group "Товар {шт}" over "Имя" and
// "Цена", columns 96 pixels wide at 96 pixels per inch.
TEST(RtfTableExport, TwoLevelTitleMatchesTheGoldenDocument)
{
    controls::TExMemoryData table;
    table.addField("S", FieldType::String, 20);
    table.addField("P", FieldType::String, 20);
    table.open();
    for (auto [s, p] : {std::pair{"Сыр", "1,50"}, {"x{y}\\", "2"}}) {
        table.append();
        table.fieldByName("S").setAsString(s);
        table.fieldByName("P").setAsString(p);
        table.post();
    }
    TestGrid grid(table);
    TestColumn& name = grid.add("S", "Имя", 96);
    TestColumn& price = grid.add("P", "Цена", 96);
    price.alignment = ui::taRightJustify;
    price.font.setBold(true);
    grid.multiTitle = true;
    static int root = 0, group = 0, leaf1 = 0, leaf2 = 0;
    grid.paths[&name] = {{&leaf1, "Имя", 1}, {&group, "Товар {шт}", 1}, {&root, "", 0}};
    grid.paths[&price] = {{&leaf2, "Цена", 1}, {&group, "Товар {шт}", 1}, {&root, "", 0}};

    const std::string rtf = rtfOf(grid, true);
    EXPECT_EQ(rtf.rfind("{\\rtf", 0), 0u);
    EXPECT_NE(rtf.find("\\cellx1440\r\n"), std::string::npos);
    EXPECT_NE(rtf.find("\\cellx2880\r\n"), std::string::npos);
    EXPECT_NE(rtf.find("\\u1057?\\u1099?\\u1088?"), std::string::npos); // "Сыр"
    EXPECT_NE(rtf.find("x\\{y\\}\\\\"), std::string::npos);
    EXPECT_EQ(rtf.back(), '}');
    const auto golden = vendrok::test::dataPath("grid/rtf_two_level_title.rtf");
    if (std::getenv("VENDROK_WRITE_GOLDEN") != nullptr)
        std::ofstream(golden, std::ios::binary) << rtf;
    EXPECT_EQ(rtf, readFile(golden));
}

TEST(RtfTableExport, EmptyRunAndNoSelection)
{
    controls::TExMemoryData table;
    table.addField("S", FieldType::String, 20);
    table.open();
    TestGrid grid(table);
    grid.add("S", "S");
    grid.titles = false;
    EXPECT_EQ(rtfOf(grid, true),
              "{\\rtf0\\ansi\r\n{\\colortbl\\red0\\green0\\blue0;\\red255\\green255\\blue255;"
              "\\red240\\green240\\blue240;}\r\n{\\fonttbl}\r\n}");
    // Without a selection nothing is written: half a document is none.
    EXPECT_EQ(rtfOf(grid, false), "");
}

TEST(RtfTableExport, CellTextWordsFontsAndSpacing)
{
    controls::TExMemoryData table;
    table.addField("S", FieldType::String, 20);
    table.addField("T", FieldType::String, 20);
    table.open();
    table.append();
    table.fieldByName("S").setAsString("a");
    table.fieldByName("T").setAsString("b");
    table.post();
    TestGrid grid(table);
    TestColumn& s = grid.add("S", "S", 48);
    TestColumn& t = grid.add("T", "T", 48);
    s.font.setBold(true);
    s.font.setItalic(true);
    t.font = QFont("ARIAL", 12);
    t.font.setUnderline(true);
    t.color = ui::rgbColor(1, 2, 3);
    grid.titles = false;
    grid.isFlat = true;
    const std::string rtf = rtfOf(grid, true);
    EXPECT_NE(rtf.find("{\\fonttbl\\f0\\fnil Arial;}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\pard\\intbl{\\ql\\sb12\\sa12\\fs20\\b\\i\\f0\\cf0\\cb1 a\\cell}"),
              std::string::npos);
    EXPECT_NE(rtf.find("\\red1\\green2\\blue3;"), std::string::npos);
    EXPECT_NE(rtf.find("\\fs24\\ul\\f0\\cf0\\cb3 b\\cell}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\clshdng10000\\clcfpat3\\cellx1440"), std::string::npos);
}

// A column whose one-level caption spans both title rows beside a group of
// two: the upper cell of the lone column has no bottom border, the lower no
// top one; the group has no inner line in the upper row.
TEST(RtfTitleLevels, MergesSpansAndSuppressesInnerBorders)
{
    static int root = 0, group = 0, x = 0, y = 0, z = 0;
    const std::vector<std::vector<ClipboardTitleNode>> paths = {
        {{&x, "X", 2}, {&root, "", 0}},
        {{&y, "Y", 1}, {&group, "G", 1}, {&root, "", 0}},
        {{&z, "Z", 1}, {&group, "G", 1}, {&root, "", 0}},
    };
    RtfTitleLevels levels(paths);
    ASSERT_EQ(levels.levelCount(), 2);
    using B = RtfTitleLevels;
    int w = 0, d = 0;
    levels.mergeAt(1, 0, w, d);
    EXPECT_EQ(std::pair(w, d), std::pair(1, 2));
    levels.mergeAt(1, 1, w, d);
    EXPECT_EQ(std::pair(w, d), std::pair(2, 1));
    levels.mergeAt(1, 2, w, d);
    EXPECT_EQ(levels.borders(1, 0), B::Left | B::Top | B::Right);
    EXPECT_EQ(levels.borders(1, 1), B::Left | B::Top | B::Bottom);
    EXPECT_EQ(levels.borders(1, 2), B::Top | B::Bottom | B::Right);
    EXPECT_EQ(levels.borders(0, 0), B::Left | B::Bottom | B::Right);
    EXPECT_EQ(levels.entry(0, 0), nullptr);
    EXPECT_EQ(levels.entry(1, 2), nullptr);
    EXPECT_EQ(levels.entry(0, 1)->text, "Y");
}

// A data grid's cell is written in its column font's colour; a column that
// sets none in black, the window text's colour.
// The colour-table entry ("\\redR\\greenG\\blueB") a cell of the given plain
// text is written in; empty when there is no such cell.
std::string colourOfCellText(const std::string& rtf, const std::string& text)
{
    std::smatch table;
    std::smatch cell;
    if (!std::regex_search(rtf, table, std::regex(R"(\{\\colortbl([^}]*)\})")) ||
        !std::regex_search(rtf, cell, std::regex("\\\\cf(\\d+)\\\\cb\\d+ " + text + "\\\\cell\\}")))
        return {};
    std::vector<std::string> colours;
    std::stringstream entries(table[1].str());
    for (std::string entry; std::getline(entries, entry, ';');)
        colours.push_back(entry);
    const auto index = std::stoul(cell[1].str());
    return index < colours.size() ? colours[index] : std::string();
}

TEST(RtfTableExport, ACellOfTheDataGridIsWrittenInItsColumnFontsColour)
{
    GridFixture f(1);
    f.add("A", 64).SetFontColor(ui::rgbColor(0x12, 0x34, 0x56));
    f.add("B", 64);
    f.grid->SetDataSource(&f.source);
    DBGridExClipboard adapter(*f.grid);
    const std::string rtf = rtfOf(adapter, true);
    EXPECT_EQ(colourOfCellText(rtf, "a1"), "\\red18\\green52\\blue86") << rtf;
    EXPECT_EQ(colourOfCellText(rtf, "b1"), "\\red0\\green0\\blue0") << rtf;
}

// A title is written in its title font's colour, or black when it sets none.
TEST(RtfTableExport, ATitleOfTheDataGridIsWrittenInItsFontsColour)
{
    GridFixture f(1);
    f.add("A", 64).Title().SetFontColor(ui::rgbColor(0x65, 0x43, 0x21));
    f.add("B", 64);
    f.grid->Columns()[0].Title().SetTitleCaption("First");
    f.grid->Columns()[1].Title().SetTitleCaption("Second");
    f.grid->SetDataSource(&f.source);
    DBGridExClipboard adapter(*f.grid);
    const std::string rtf = rtfOf(adapter, true);
    EXPECT_EQ(colourOfCellText(rtf, "First"), "\\red101\\green67\\blue33") << rtf;
    EXPECT_EQ(colourOfCellText(rtf, "Second"), "\\red0\\green0\\blue0") << rtf;
}

TEST(RtfTableExport, EscapesBracesAndWritesUnicode)
{
    EXPECT_EQ(rtfEscaped("{a}\\b"), "\\{a\\}\\\\b");
    EXPECT_EQ(rtfEscaped("Я"), "\\u1071?");
    EXPECT_EQ(rtfEscaped("\xE2\x82\xAC"), "\\u8364?");
    EXPECT_EQ(rtfEscaped("\xEF\xBF\xBD"), "\\u-3?"); // units above 0x7FFF are signed
}

} // namespace
} // namespace vendrok::grid::test
