#include "app/spreadsheet/spreadsheet_errors.h"
#include "app/spreadsheet/spreadsheet_fixture.h"
#include "app/spreadsheet/xlsx_file_reader.h"
#include "app/table_export/table_export_feed.h"
#include "fake_table_window.h"

#include <gtest/gtest.h>

namespace {

using namespace vendrok::app;
using vendrok::test::FakeTableWindow;
using vendrok::test::XlsxFile;
using Texts = std::vector<std::string>;

constexpr const char* kFile = "Товары 2026-12-12 21-30-05.xlsx";

class TableExportFeedTest : public vendrok::test::SpreadsheetDesktopFixture {
protected:
    TableExportFeedTest()
    {
        window.add({0, "001", "Молоко 3,2%", "45,50", true});
        window.add({1, "002", "Хлеба", "", false});           // a group
        window.add({4, "003", "Хлеб белый", "30,00", false}); // marked
        window.add({0, "004", "Кефир", "52,00", false});
        window.add({5, "005", "Молочные", "", true}); // a marked group
    }

    // Only records whose name holds the text pass, as the context search does.
    void filterNames(const std::string& part)
    {
        window.table.setOnFilterRecord([part](vendrok::platform::DataSet& t, bool& accept) {
            accept = t.fieldByName("NAME").asString().find(part) != std::string::npos;
        });
        window.table.setFiltered(true);
    }

    std::string written() const { return (folder / kFile).string(); }

    FakeTableWindow window;
    TableExportFeed feed{window};
};

TEST_F(TableExportFeedTest, FilteredTableExportsFoundRowsAndVisibleColumnsToTheFile)
{
    filterNames("Мол");
    window.table.SortRecords("CODE", false, true); // shown newest code first
    feed.Excel1Click();

    ASSERT_EQ(opened, Texts{written()});
    XlsxFile file(written());
    EXPECT_EQ(file.sheetNames(), Texts{"Товары"});
    const auto cells = file.cells();
    // Titles in row 1 (an empty title takes the field name), no hidden
    // column, row 2 empty, exactly the found rows from row 3 in the table's
    // order; "V" for a true logo, "X" for a marked record.
    EXPECT_EQ(XlsxFile::rowTexts(cells, 1), (Texts{"STYLE", "Код", "Наименование", "Цена", "Логотип"}));
    EXPECT_EQ(XlsxFile::rowTexts(cells, 2), Texts{});
    EXPECT_EQ(XlsxFile::rowTexts(cells, 3), (Texts{"X", "005", "Молочные", "", "V"}));
    EXPECT_EQ(XlsxFile::rowTexts(cells, 4), (Texts{"", "001", "Молоко 3,2%", "45,50", "V"}));
    EXPECT_EQ(XlsxFile::lastRow(cells), 4);

    // Every data cell is text: the codes keep their zeros, prices stay as shown.
    const auto formats = file.formats();
    for (int column = 1; column <= 5; ++column) {
        const auto& cell = cells.at({4, column});
        EXPECT_EQ(formats.at(std::size_t(cell.style)).numFmtId, 49) << column;
        if (!cell.value.empty()) {
            EXPECT_EQ(cell.type, "inlineStr") << column;
        }
    }
    // Titles: bold Arial 12 points (16 pixels), centred and wrapped.
    const auto& title = formats.at(std::size_t(cells.at({1, 2}).style));
    EXPECT_EQ(file.fonts().at(std::size_t(title.fontId)).name, "Arial");
    EXPECT_EQ(file.fonts().at(std::size_t(title.fontId)).size, 12);
    EXPECT_TRUE(file.fonts().at(std::size_t(title.fontId)).bold);
    // Every exported column is fitted to its texts.
    EXPECT_EQ(file.columnWidths().size(), 5u);

    ASSERT_EQ(window.log.size(), 1u);
    EXPECT_EQ(window.log.front(), "Экспорт таблицы \"Товары\": 2 записей, файл " + written());
}

TEST_F(TableExportFeedTest, GroupAndMarkedRowsAreColouredAndOutlined)
{
    feed.Excel1Click();
    XlsxFile file(written());
    const auto cells = file.cells();
    const auto formats = file.formats();
    const auto fonts = file.fonts();
    const auto fills = file.fills();
    const auto borders = file.borders();
    auto look = [&](int row, int column) { return formats.at(std::size_t(cells.at({row, column}).style)); };

    // Row 4 is the group: light-yellow fill, 10 points, a medium outline.
    EXPECT_EQ(fills.at(std::size_t(look(4, 2).fillId)), "FFFEFED6");
    EXPECT_EQ(fonts.at(std::size_t(look(4, 2).fontId)).size, 10);
    EXPECT_EQ(borders.at(std::size_t(look(4, 2).borderId)).top, "medium");
    EXPECT_EQ(borders.at(std::size_t(look(4, 1).borderId)).left, "medium");
    EXPECT_EQ(borders.at(std::size_t(look(4, 2).borderId)).left, ""); // no lines inside the row
    // Row 5 is marked: maroon, 8 points, a thin outline, no fill.
    EXPECT_EQ(fonts.at(std::size_t(look(5, 3).fontId)).color, "FF800000");
    EXPECT_EQ(fonts.at(std::size_t(look(5, 3).fontId)).size, 8);
    EXPECT_EQ(borders.at(std::size_t(look(5, 3).borderId)).bottom, "thin");
    EXPECT_EQ(fills.at(std::size_t(look(5, 3).fillId)), "");
    // Row 3 is plain: the default (black) text.
    const std::string plain = fonts.at(std::size_t(look(3, 3).fontId)).color;
    EXPECT_TRUE(plain.empty() || plain == "FF000000") << plain;
    EXPECT_EQ(XlsxFile::rowTexts(cells, 7), (Texts{"X", "005", "Молочные", "", "V"}));
}

TEST_F(TableExportFeedTest, MarkGoesToTheStyleColumnWhereverItStands)
{
    // The user moved the STYLE column to the third place.
    std::swap(window.columns[0], window.columns[2]);
    std::swap(window.columns[0], window.columns[1]);
    feed.Excel1Click();
    const auto cells = XlsxFile(written()).cells();
    EXPECT_EQ(XlsxFile::rowTexts(cells, 1), (Texts{"Код", "Наименование", "STYLE", "Цена", "Логотип"}));
    EXPECT_EQ(XlsxFile::rowTexts(cells, 5), (Texts{"003", "Хлеб белый", "X", "30,00"}));
    EXPECT_EQ(XlsxFile::rowTexts(cells, 3), (Texts{"001", "Молоко 3,2%", "", "45,50", "V"}));
}

TEST_F(TableExportFeedTest, ProgressShowsInTheCaptionsWhichComeBackAfterwards)
{
    for (int i = 6; i <= 25; ++i)
        window.add({0, std::to_string(i), "товар", "1,00", false});
    feed.Excel1Click();
    EXPECT_EQ(feed.ExportedCount(), 25);
    ASSERT_EQ(window.captions.size(), 26u);
    EXPECT_EQ(window.captions[0], "  1 записей экспортировано в Excel (Esc - прервать)");
    EXPECT_EQ(window.captions[24], "  25 записей экспортировано в Excel (Esc - прервать)");
    EXPECT_EQ(window.titles[24], " 25 экспорт");
    EXPECT_EQ(window.statusTexts.back(), " 25 экспорт");
    EXPECT_EQ(window.repaints, 2); // every tenth record
    // One cell format per distinct look, not one per cell.
    EXPECT_LT(XlsxFile(written()).formats().size(), 30u);
    EXPECT_EQ(window.windowCaption, "Товары в памяти программы");
    EXPECT_EQ(window.title, "Vendrok");
    EXPECT_FALSE(window.table.controlsDisabled());
}

TEST_F(TableExportFeedTest, EscAfterTwentyFiveRecordsKeepsThoseRows)
{
    for (int i = 6; i <= 40; ++i)
        window.add({0, std::to_string(i), "товар " + std::to_string(i), "1,00", false});
    bool pressed = true; // a press before the export is forgotten
    window.escapeRule = [&](int) { return std::exchange(pressed, false); };
    window.onCaption = [&](const std::string& caption) {
        if (caption.rfind("  25 записей", 0) == 0)
            pressed = true;
    };
    feed.Excel1Click();

    EXPECT_TRUE(feed.stopped());
    const auto cells = XlsxFile(written()).cells();
    EXPECT_EQ(XlsxFile::lastRow(cells), 2 + 25);
    EXPECT_EQ(XlsxFile::rowTexts(cells, 27).at(2), "товар 25");
    EXPECT_EQ(window.windowCaption, "Товары в памяти программы");
    EXPECT_EQ(window.title, "Vendrok");
    EXPECT_EQ(window.log.back(), "Экспорт таблицы \"Товары\": 25 записей (прерван Esc), файл " + written());
}

TEST_F(TableExportFeedTest, AFailedExportRestoresTheWindowAndPassesTheErrorOn)
{
    SpreadsheetDesktop desktop = SpreadsheetApplication::desktop();
    desktop.folder = (folder / "removed").string();
    SpreadsheetApplication::setDesktop(desktop);
    EXPECT_THROW(feed.Excel1Click(), ESpreadsheetWrite);
    EXPECT_EQ(window.windowCaption, "Товары в памяти программы");
    EXPECT_EQ(window.title, "Vendrok");
    EXPECT_FALSE(window.table.controlsDisabled());
    EXPECT_TRUE(window.log.empty());
    EXPECT_TRUE(filesInFolder().empty());

    // The next export shows its own workbook only.
    desktop.folder = folder.path().string();
    SpreadsheetApplication::setDesktop(desktop);
    feed.Excel1Click();
    EXPECT_EQ(opened, Texts{written()});
    EXPECT_EQ(filesInFolder(), Texts{kFile});
}

TEST_F(TableExportFeedTest, SheetNameOfTheTableIsCleanedAndCut)
{
    window.name = "Сообщения: весы [CL5000J] в памяти программы";
    feed.Excel1Click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(XlsxFile(opened.front()).sheetNames(), Texts{"Сообщения_ весы _CL5000J_ в пам"});

    // The file takes the sheet's name, never hidden behind a leading dot.
    window.name = "..Товары";
    feed.Excel1Click();
    EXPECT_EQ(opened.back(), written());
}

} // namespace
