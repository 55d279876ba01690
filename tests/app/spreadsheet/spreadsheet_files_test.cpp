/*
 * Runs exports against a temporary folder and reads the written files back to check names, cells,
 * formats and error messages. An EventTable feeds the records to the export through its events,
 * and the desktop fixture records each file that would have been opened. Tests of visible exports
 * look at that record, while the hidden ones call SaveAs or PrintPreview after ExportDataset,
 * which has to come first because it makes the workbook they write.
 */
#include "app/spreadsheet/excel_export.h"
#include "app/spreadsheet/spreadsheet_errors.h"
#include "app/spreadsheet/workbook.h"
#include "platform/atomic_file.h"
#include "spreadsheet_fixture.h"
#include "support/file_size_limit.h"
#include "xlsx_file_reader.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace vendrok::app;
using vendrok::platform::FieldType;
using vendrok::test::XlsxFile;

class SpreadsheetFilesTest : public vendrok::test::SpreadsheetDesktopFixture {
protected:
    SpreadsheetFilesTest()
    {
        source.names = {"CODE", "NAME", "PRICE"};
        source.types = {FieldType::String, FieldType::String, FieldType::Float};
        source.rows = {{std::string("001"), std::string("Молоко \"Весна\", 1 л"), 45.5},
                       {std::string("002"), std::string("Хлеб & батон <белый>"), 30.0}};
        // The handlers stored in e refer to source itself, so a test may change the rows
        // afterwards without binding again.
        source.bind(e);
        e.WorksheetName = "Товары";
        e.SummarySelection = ssValues;
    }

    std::string pathIn(const std::string& name) const { return (folder / name).string(); }
    void writeOld(const std::string& path) const { std::ofstream(path) << "old contents"; }

    TExcelExport e;
    vendrok::test::EventTable source;
};

TEST_F(SpreadsheetFilesTest, VisibleExportWritesAnXlsxIntoTheDesktopFolderAndOpensIt)
{
    e.ExportDataset();
    // The name is made of the worksheet name and the time of the fixture's clock, with dashes
    // where the time would have colons. As that clock stands still, the whole name can be
    // foretold.
    const std::string expected = pathIn("Товары 2026-12-12 21-30-05.xlsx");
    ASSERT_EQ(opened, std::vector<std::string>{expected});

    XlsxFile file(expected);
    EXPECT_EQ(file.sheetNames(), std::vector<std::string>{"Товары"});
    const auto cells = file.cells();
    EXPECT_EQ(XlsxFile::rowTexts(cells, 1), (std::vector<std::string>{"CODE", "NAME", "PRICE"}));
    EXPECT_EQ(XlsxFile::rowTexts(cells, 2),
              (std::vector<std::string>{"001", "Молоко \"Весна\", 1 л", "45.5"}));
    EXPECT_EQ(XlsxFile::rowTexts(cells, 3), (std::vector<std::string>{"002", "Хлеб & батон <белый>", "30"}));
    // One title row, two records and the summary row make four.
    EXPECT_EQ(XlsxFile::lastRow(cells), 4);
    const auto& sum = cells.at({4, 3});
    EXPECT_EQ(sum.formula, "SUM(C2:C3)");
    EXPECT_EQ(sum.value, "75.5"); // worked out, so a reader that does not recalculate shows it
    // The code is stored as text, which keeps the leading zeros of 001; the price has no type,
    // which marks a number.
    EXPECT_EQ(cells.at({2, 1}).type, "inlineStr");
    EXPECT_EQ(cells.at({2, 3}).type, "");
    // The style of a cell is an index into the list of formats, which then gives the number
    // format.
    EXPECT_EQ(file.formats().at(std::size_t(cells.at({2, 1}).style)).numFmtId, 49); // "@"

    // A second export never replaces the first file.
    TExcelExport second;
    source.bind(second);
    second.WorksheetName = "Товары";
    second.ExportDataset();
    // The clock has not moved, so both exports ask for the same name and the second gets a number
    // added.
    EXPECT_EQ(opened.back(), pathIn("Товары 2026-12-12 21-30-05 (2).xlsx"));
}

TEST_F(SpreadsheetFilesTest, SaveAsWritesEachFormatAndReplacesAnExistingFile)
{
    e.ExcelVisible = false;
    e.ExportDataset();

    const std::string csv = pathIn("goods.csv");
    writeOld(csv);
    e.SaveAs(csv, 2);
    // The text starts with the UTF-8 byte order mark and each line ends with CR LF. The first name
    // is quoted because it holds a comma and quotes, and its inner quotes are doubled; the second
    // needs none. The last line holds the worked out sum, 45.5 + 30 = 75.5, and not the formula.
    EXPECT_EQ(vendrok::platform::readFile(csv), "\xEF\xBB\xBF"
                                                "CODE,NAME,PRICE\r\n"
                                                "001,\"Молоко \"\"Весна\"\", 1 л\",45.5\r\n"
                                                "002,Хлеб & батон <белый>,30\r\n"
                                                ",,75.5\r\n");

    const std::string html = pathIn("goods.html");
    e.SaveAs(html, 1);
    const std::string page = vendrok::platform::readFile(html).value_or("");
    EXPECT_NE(page.find("<caption>Товары</caption>"), std::string::npos);
    // Markup characters in the data must be escaped, or the browser would take them for tags.
    EXPECT_NE(page.find("Хлеб &amp; батон &lt;белый&gt;"), std::string::npos);

    const std::string xlsx = pathIn("goods.xlsx");
    writeOld(xlsx);
    e.SaveAs(xlsx, 0);
    // Reading the file as a workbook also proves that the old text is gone. Row 3 is the second
    // record, as row 1 holds the titles.
    EXPECT_EQ(XlsxFile::rowTexts(XlsxFile(xlsx).cells(), 3).at(0), "002");
    EXPECT_TRUE(opened.empty());
}

TEST_F(SpreadsheetFilesTest, RefusedWritesExplainAndLeaveNoFile)
{
    e.ExcelVisible = false;
    e.ExportDataset();
    // The cases are a format that is known but refused, an unknown format number, a missing
    // folder, a path that ends without a file name, and a place in /proc where no file can be
    // created.
    const struct {
        std::string path;
        int format;
        const char* reason;
    } cases[] = {
        {pathIn("old.xls"), 3, "формат Excel 95/97 (.xls) здесь не записывается"},
        {pathIn("book.xlsx"), 7, "неизвестный формат 7"},
        {pathIn("no such folder/book.xlsx"), 0, "не найдена"},
        {folder.path().string() + "/", 2, "не задано имя файла"},
        {"/proc/vendrok-export.csv", 2, ""},
    };
    for (const auto& c : cases) {
        try {
            e.SaveAs(c.path, c.format);
            ADD_FAILURE() << c.path << " was written";
        } catch (const ESpreadsheetWrite& error) {
            const std::string message = error.what();
            // Searching backwards from position 0 can match at the start alone, so this tests that
            // the message begins with the path and the common wording.
            EXPECT_EQ(message.rfind("Не удалось записать файл " + c.path + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
    EXPECT_TRUE(filesInFolder().empty());
}

// A disk that fills up while the workbook is written: the file size limit
// makes writes fail as a full disk does. The reason is the system's message
// in Russian whatever the locale.
TEST_F(SpreadsheetFilesTest, AWriteThatRunsOutOfRoomKeepsTheOldFileAndLeavesNoTemporary)
{
    // The rows must make every format larger than the 4096 bytes allowed below, the packed
    // workbook included; otherwise the write would succeed.
    for (int i = 0; i < 3000; ++i)
        source.rows.push_back(
            {std::to_string(i), "товар с длинным наименованием " + std::to_string(i * 7919), 1.0});
    e.ExcelVisible = false;
    e.ExportDataset();
    const struct {
        const char* name;
        int format;
    } cases[] = {{"full.xlsx", 0}, {"full.csv", 2}, {"full.html", 1}};
    for (const auto& c : cases) {
        const std::string path = pathIn(c.name);
        writeOld(path);
        // This text stays if SaveAs returns without an exception, so the failed check then shows
        // that the file was written.
        std::string message = "<written>";
        {
            // The limit object lives for this block alone, so the checks and the old file of the
            // next case come after it is gone.
            vendrok::test::FileSizeLimit limit(4096);
            try {
                e.SaveAs(path, c.format);
            } catch (const ESpreadsheetWrite& error) {
                message = error.what();
            }
        }
        EXPECT_NE(message.find("Файл слишком велик."), std::string::npos) << c.name << ": " << message;
        EXPECT_EQ(vendrok::platform::readFile(path), "old contents") << c.name;
    }
    // The list includes hidden files, so a temporary left beside the three targets would show up
    // here.
    EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"full.csv", "full.html", "full.xlsx"}));
}

TEST_F(SpreadsheetFilesTest, AVisibleExportThatCannotBeWrittenFailsClearly)
{
    // This is a copy of the fixture's settings: the clock and the recording of opened files stay,
    // and the new folder, which does not exist, counts once the copy is set.
    SpreadsheetDesktop desktop = SpreadsheetApplication::desktop();
    desktop.folder = pathIn("gone");
    SpreadsheetApplication::setDesktop(desktop);
    try {
        e.ExportDataset();
        FAIL() << "written";
    } catch (const ESpreadsheetWrite& error) {
        EXPECT_NE(std::string(error.what()).find("Не удалось записать файл " + pathIn("gone")),
                  std::string::npos);
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(filesInFolder().empty());
}

TEST_F(SpreadsheetFilesTest, PrintPreviewShowsTheWorkbookWithGridLinesAndTheSheetNameInTheHeader)
{
    e.ExcelVisible = false;
    e.BorderTitles.LineStyle = blDouble;
    e.ExportDataset();
    // The export was hidden until now; the preview writes the workbook, opens it and leaves the
    // export visible.
    e.PrintPreview(true);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(e.ExcelVisible);
    XlsxFile file(opened.front());
    const std::string sheet = file.entry("xl/worksheets/sheet1.xml");
    // In a header &C starts the centred part, and the ampersand is escaped because it stands in
    // XML.
    EXPECT_NE(sheet.find("<oddHeader>&amp;CТовары</oddHeader>"), std::string::npos) << sheet.substr(0, 2000);
    EXPECT_NE(sheet.find("gridLines=\"1\""), std::string::npos);
    // A copy: the reader gives the borders by value.
    const vendrok::test::XlsxBorder titleBorder = file.borders().at(
        std::size_t(file.formats().at(std::size_t(file.cells().at({1, 1}).style)).borderId));
    // The border belongs to the title in A1, found from the cell's style through its format to the
    // border number.
    EXPECT_EQ(titleBorder.top, "double");
    EXPECT_EQ(titleBorder.left, "double");
    EXPECT_EQ(titleBorder.right, "");
}

TEST_F(SpreadsheetFilesTest, TextsOverTheCellLimitAreCutOnACharacterInsteadOfDroppingTheCell)
{
    std::string longName;
    for (int i = 0; i < 40000; ++i)
        longName += "ж";
    source.rows = {{std::string("001"), longName, 1.0}};
    e.ExportDataset();
    const auto cells = XlsxFile(opened.at(0)).cells();
    // The letter takes two bytes in UTF-8, so the 32767 characters that fit in a cell are 65534 of
    // the 80000 bytes. A cut that counted bytes would give a shorter text.
    EXPECT_EQ(cells.at({2, 2}).value, longName.substr(0, 32767 * 2));
}

TEST_F(SpreadsheetFilesTest, DisconnectWithoutVisibleDropsTheWorkbook)
{
    e.ExcelVisible = false;
    e.ExportDataset();
    EXPECT_TRUE(e.Connected());
    // The workbook was neither shown nor saved, so it is gone after this call, and the later
    // SaveAs has nothing to write.
    e.Disconnect();
    EXPECT_FALSE(e.Connected());
    EXPECT_EQ(e.workbook(), nullptr);
    EXPECT_THROW(e.SaveAs(pathIn("late.xlsx"), 0), ENoActiveWorkbook);
    EXPECT_TRUE(filesInFolder().empty());
}

} // namespace
