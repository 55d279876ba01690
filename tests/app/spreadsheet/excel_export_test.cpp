/*
 * Runs the spreadsheet export into a workbook kept in memory and checks the cells, styles, column
 * widths and row positions it leaves. Most tests describe their records in an event table bound to
 * the exporter, set the options, call ExportDataset and then read the worksheet. The tests of
 * groups and of field properties attach a memory table through Dataset instead. Rows and columns
 * count from 1, with titles in row 1 and data from row 2 unless a test moves the layout.
 */
#include "app/spreadsheet/excel_export.h"
#include "app/spreadsheet/worksheet.h"
#include "controls/memory_table/ex_memory_data.h"
#include "spreadsheet_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace vendrok::app;
using vendrok::controls::TExMemoryData;
using vendrok::platform::FieldType;
using vendrok::platform::FieldValue;

// Gives each test one exporter bound to a two-column source; a test that needs a second exporter
// makes its own and binds the same source to it.
class ExcelExportTest : public vendrok::test::SpreadsheetDesktopFixture {
protected:
    ExcelExportTest()
    {
        e.ExcelVisible = false; // the workbook stays in memory for the checks
        source.names = {"CODE", "NAME"};
        // Tests change names, types and rows after this call, so the bound events have to read the
        // source during the export.
        source.bind(e);
    }

    // Numbering starts at 1, so with a title row and no header record i lands on sheet row i + 1.
    void addRows(int n)
    {
        for (int i = 1; i <= n; ++i)
            source.rows.push_back({std::to_string(i), "товар " + std::to_string(i)});
    }

    // Asks the exporter each time instead of keeping a reference, so it follows the worksheet the
    // last export used.
    const Worksheet& sheet() const { return *e.worksheet(); }
    // A cell that was never created reads as having no line, so an expectation of None holds for
    // it too.
    BorderLine edge(int row, int column, CellEdge which) const
    {
        const Cell* cell = sheet().cell(row, column);
        return cell ? sheet().styleOf(*cell).edges[static_cast<std::size_t>(which)].line : BorderLine::None;
    }

    TExcelExport e;
    vendrok::test::EventTable source;
};

TEST_F(ExcelExportTest, BlocksOfTwentyAreWrittenAndOutlinedEachByItself)
{
    // 45 records make two full blocks of 20 and a short one of 5, so both kinds of block end are
    // checked.
    addRows(45);
    e.BorderData.LineStyle = blLine;
    e.BorderData.Weight = bwThin;
    e.ExportDataset();

    EXPECT_EQ(e.RecordCount(), 45);
    // The title row and 45 records fill rows 1 to 46, which leaves 47 as the next row.
    EXPECT_EQ(e.NextRow(), 2 + 45);
    EXPECT_EQ(sheet().displayText(1, 1), "CODE"); // no title: the name
    EXPECT_EQ(sheet().displayText(46, 2), "товар 45");
    EXPECT_EQ(sheet().displayText(47, 2), "");
    // Blocks of rows 2-21, 22-41 and 42-46: each has a line above and below
    // it and none between its rows; its outer columns are lined left and right.
    for (int row = 2; row <= 46; ++row) {
        const bool firstOfBlock = row == 2 || row == 22 || row == 42;
        const bool lastOfBlock = row == 21 || row == 41 || row == 46;
        EXPECT_EQ(edge(row, 1, CellEdge::Top), firstOfBlock ? BorderLine::Thin : BorderLine::None) << row;
        EXPECT_EQ(edge(row, 2, CellEdge::Bottom), lastOfBlock ? BorderLine::Thin : BorderLine::None) << row;
        EXPECT_EQ(edge(row, 1, CellEdge::Left), BorderLine::Thin) << row;
        EXPECT_EQ(edge(row, 1, CellEdge::Right), BorderLine::None) << row;
        EXPECT_EQ(edge(row, 2, CellEdge::Right), BorderLine::Thin) << row;
    }
    // Each distinct look is one style, however many cells share it.
    EXPECT_LE(sheet().styles().size(), 12u);
}

TEST_F(ExcelExportTest, NoRecordsWritesTitlesOnly)
{
    e.ExportDataset();
    EXPECT_EQ(e.RecordCount(), 0);
    // With nothing written below the titles, the next row is still the first data row.
    EXPECT_EQ(e.NextRow(), e.BeginRowData());
    EXPECT_EQ(sheet().displayText(1, 2), "NAME");
    // Walks the rows that exist instead of expecting just one, because cells can exist for their
    // format alone, as the text column test shows at row 9999.
    for (int row = 2; row <= sheet().rowCount(); ++row)
        for (int column = 1; column <= 2; ++column)
            EXPECT_EQ(sheet().displayText(row, column), "") << row;
}

TEST_F(ExcelExportTest, EventsWithoutFieldTypesExportNothing)
{
    addRows(3);
    e.OnGetFieldDataType = nullptr;
    e.ExportDataset();
    // No rows at all means that the titles are left out as well, not just the data.
    EXPECT_EQ(sheet().rowCount(), 0);
    EXPECT_EQ(e.RecordCount(), 3); // the records are walked, with no column to fill
}

TEST_F(ExcelExportTest, TextColumnsKeepTextsOtherColumnsReadNumbersAndFormulas)
{
    source.names = {"CODE", "QTY"};
    source.types = {FieldType::String, FieldType::Integer};
    // Both columns are given strings, so the field type alone decides how they are read: "007"
    // keeps its zeros as a text, while "12" and "3,5" become numbers.
    source.rows = {{std::string("007"), std::string("12")}, {std::string("=1+1"), std::string("3,5")}};
    e.SummarySelection = ssValues;
    e.ExportDataset();

    const Cell* code = sheet().cell(2, 1);
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->kind, CellKind::Text);
    EXPECT_EQ(sheet().displayText(2, 1), "007");
    EXPECT_EQ(sheet().cell(3, 1)->kind, CellKind::Text); // "=1+1" stays a text under "@"
    EXPECT_EQ(sheet().cell(2, 2)->kind, CellKind::Number);
    EXPECT_EQ(sheet().cell(3, 2)->number, 3.5); // the locale's decimal comma
    // The text format reaches far below the two records, down to row 9999, and the next check
    // shows that it ends there.
    EXPECT_EQ(sheet().styleOf(*sheet().cell(9999, 1)).numberFormat, "@");
    EXPECT_EQ(sheet().cell(10000, 1), nullptr);
    // The summary row: only the numeric column, a formula over its data.
    EXPECT_EQ(sheet().displayText(4, 1), "");
    const Cell* sum = sheet().cell(4, 2);
    ASSERT_NE(sum, nullptr);
    // The two records fill rows 2 and 3, so the formula covers B2:B3 and stands in row 4.
    EXPECT_EQ(Worksheet::textOf(*sum), "=SUM(B2:B3)");
    // 12 + 3.5 = 15.5, which also shows that both strings were stored as numbers.
    EXPECT_EQ(sheet().formulaValue(*sum), 15.5);
    EXPECT_EQ(e.NextRow(), 5);
}

TEST_F(ExcelExportTest, SummaryOfGivenFieldsMatchesNamesInUpperCase)
{
    source.names = {"code", "Qty"};
    source.types = {FieldType::String, FieldType::String};
    addRows(2);
    // Given fields are chosen by name, not by type, so the String column Qty gets a formula
    // although it is not numeric.
    e.SummarySelection = ssGiven;
    e.SummaryCalculation = scMAX;
    e.setSummaryFields({"qty"});
    // The setter stores the name in upper case; the field "Qty" still has to match it during the
    // export.
    EXPECT_EQ(e.SummaryFields().front(), "QTY");
    e.ExportDataset();
    EXPECT_EQ(sheet().displayText(4, 1), "");
    // Under the text format the formula is kept as a text, as typed.
    EXPECT_EQ(sheet().displayText(4, 2), "=MAX(B2:B3)");
}

TEST_F(ExcelExportTest, ColumnWidthsFromDisplayWidthsStopAt255)
{
    source.names = {"A", "B", "C"};
    // The sheet width is 0.8 of the display width: 400 gives 320, 300 gives 240 and 10 gives 8.
    // Only the first exceeds 255.
    e.OnGetFieldDisplayWidth = [](TExcelExport&, int i, int& w) { w = i == 0 ? 400 : i == 1 ? 300 : 10; };
    e.StyleColumnWidth = cwFieldDisplayWidth;
    e.ExportDataset();
    EXPECT_FALSE(sheet().columnWidth(1).has_value()); // 320 is too wide: left alone
    EXPECT_EQ(sheet().columnWidth(2), 240.0);
    EXPECT_EQ(sheet().columnWidth(3), 8.0);
}

TEST_F(ExcelExportTest, ColumnWidthStylesFromSizesAndTitles)
{
    source.names = {"A", "WHEN", "LONG TITLE"};
    source.types = {FieldType::String, FieldType::DateTime, FieldType::String};
    e.OnGetFieldDisplayWidth = [](TExcelExport&, int i, int& w) { w = i == 0 ? 20 : 4; };
    e.OnGetFieldDataSize = [](TExcelExport&, int, int& size) { size = 25; };
    e.FontData.Size = 10;
    e.FontTitles.Size = 10;
    // In the cwEnhAutoFit row, "WHEN" needs 4 + 1 = 5, more than its display width 4, and ends at
    // 6; "LONG TITLE" needs 10 + 1 = 11 and ends at 12. "A" needs only 2, so its display width 20
    // stands with nothing added.
    const struct {
        TStyleColumnWidth style;
        double widths[3];
    } cases[] = {
        {cwFieldDataSize, {25, 16, 25}}, // a date and time is always 16
        {cwEnhAutoFit, {20, 6, 12}},     // the title's characters + 1 when wider, and 1 more
        {cwOwnerWidth, {7, 7, 7}},
    };
    for (const auto& c : cases) {
        // Each style gets its own exporter, so no width or option carries over from the style
        // before; here e only holds the two size events to copy.
        TExcelExport x;
        x.ExcelVisible = false;
        source.bind(x);
        x.OnGetFieldDisplayWidth = e.OnGetFieldDisplayWidth;
        x.OnGetFieldDataSize = e.OnGetFieldDataSize;
        x.FontData.Size = 10;
        x.FontTitles.Size = 10;
        x.StyleColumnWidth = c.style;
        // Only the cwOwnerWidth case expects this value; the other styles must come out with their
        // own widths in spite of it.
        x.ColumnWidth = 7;
        x.ExportDataset();
        for (int column = 1; column <= 3; ++column)
            EXPECT_EQ(x.worksheet()->columnWidth(column), c.widths[column - 1]) << c.style << " " << column;
    }
}

TEST_F(ExcelExportTest, ANewWorksheetGoesIntoTheRunningWorkbookAndReusesASheetByName)
{
    addRows(1);
    e.ConnectTo = ctNewWorkbook;
    e.WorksheetName = "Товары";
    e.ExportDataset(); // stays connected: the stand-in keeps running

    TExcelExport second;
    second.ExcelVisible = false;
    source.bind(second);
    second.ConnectTo = ctNewWorksheet;
    second.WorksheetName = "Сообщения";
    second.ExportDataset();
    // The same workbook object, not an equal copy: the second exporter joined the one the first
    // left running.
    EXPECT_EQ(second.workbook(), e.workbook());
    EXPECT_EQ(e.workbook()->worksheetCount(), 2);
    EXPECT_EQ(&e.workbook()->activeWorksheet(), second.worksheet());

    second.WorksheetName = "Товары";
    second.ExportDataset();
    // Exporting under a name already in the workbook goes to the sheet e still points to, so the
    // count stays at two.
    EXPECT_EQ(second.worksheet(), e.worksheet());
    EXPECT_EQ(e.workbook()->worksheetCount(), 2);
}

TEST_F(ExcelExportTest, AutoFitWidensColumnsToTheirLongestText)
{
    source.rows = {{std::string("1"), std::string("короткое")},
                   {std::string("2"), std::string("очень длинное наименование товара")}};
    e.StyleColumnWidth = cwAutoFit;
    e.ExportDataset();
    // Stops the test if either width is unset, since the next line dereferences both.
    ASSERT_TRUE(sheet().columnWidth(1) && sheet().columnWidth(2));
    // The longest text in column 1 is the title "CODE" with 4 characters, against 33 in column 2,
    // so a factor of three leaves a wide margin without fixing exact widths.
    EXPECT_GT(*sheet().columnWidth(2), 3 * *sheet().columnWidth(1));
}

TEST_F(ExcelExportTest, RowLayoutKeepsHeaderTitlesAndDataInOrder)
{
    EXPECT_EQ(e.BeginRowTitles(), 1);
    EXPECT_EQ(e.BeginRowData(), 2);
    e.setBeginRowHeader(5); // no header lines: stays 1
    EXPECT_EQ(e.BeginRowHeader(), 1);
    // Two header lines fill rows 1 and 2 and push the titles to 3 and the data to 4.
    e.setHeaderText({"Отчёт", "за декабрь"});
    EXPECT_EQ(e.BeginRowTitles(), 3);
    EXPECT_EQ(e.BeginRowData(), 4);
    // The header now takes rows 4 and 5, so the titles move to 6 and the data to 7.
    e.setBeginRowHeader(4);
    EXPECT_EQ(e.BeginRowTitles(), 6);
    EXPECT_EQ(e.BeginRowData(), 7);
    e.setBeginRowTitles(2); // never into the header
    EXPECT_EQ(e.BeginRowTitles(), 6);
    e.setBeginRowData(6); // never onto the titles
    EXPECT_EQ(e.BeginRowData(), 7);
    // Without titles row 6 is free and the data may start there; showing the titles again pushes
    // the data back to 7.
    e.setShowTitles(false);
    e.setBeginRowData(6);
    EXPECT_EQ(e.BeginRowData(), 6);
    e.setShowTitles(true);
    EXPECT_EQ(e.BeginRowData(), 7);
    // Columns count from 1, so 0 is raised to 1.
    e.setBeginColumnData(0);
    EXPECT_EQ(e.BeginColumnData(), 1);

    // The export has to use the rows settled above: header in 4 and 5, titles in 6, the record in
    // 7 and the footer right after it in 8.
    addRows(1);
    e.FooterText = {"Итого: 1"};
    e.ExportDataset();
    EXPECT_EQ(sheet().displayText(4, 1), "Отчёт");
    EXPECT_EQ(sheet().displayText(5, 1), "за декабрь");
    EXPECT_EQ(sheet().displayText(6, 2), "NAME");
    EXPECT_EQ(sheet().displayText(7, 2), "товар 1");
    EXPECT_EQ(sheet().displayText(8, 1), "Итого: 1");
}

TEST_F(ExcelExportTest, ColourEventFillsOnlyCellsOffTheWindowColourAndSetsColumnAlignment)
{
    addRows(3);
    e.OnGetCellBackgroundColorEvent = [this](TExcelExport& x, const vendrok::platform::Field*,
                                             vendrok::ui::Color& c) {
        // The current index counts from 0, so 1 is the second record, on sheet row 3.
        if (source.current == 1)
            c = vendrok::ui::clRed;
        // The event receives the exporter itself, so a font setting changed here takes effect
        // while the export is running.
        x.FontData.Alignment = haCenter;
    };
    e.BorderData.BackColor = vendrok::ui::clSilver; // not used for the data while the event runs
    e.ExportDataset();
    // Row 2 may have no fill or another one; it only must not be red.
    EXPECT_FALSE(sheet().styleOf(*sheet().cell(2, 1)).fill.has_value() &&
                 *sheet().styleOf(*sheet().cell(2, 1)).fill == vendrok::ui::clRed);
    EXPECT_EQ(sheet().styleOf(*sheet().cell(3, 2)).fill, vendrok::ui::clRed);
    EXPECT_EQ(sheet().styleOf(*sheet().cell(4, 2)).align, HorizontalAlign::Center);
}

TEST_F(ExcelExportTest, GroupsInsertHeaderRowsAndOutlineTheirRecords)
{
    TExMemoryData table;
    table.setName("Goods");
    table.addField("GRP", FieldType::String, 10);
    table.addField("CODE", FieldType::String, 10);
    table.open();
    // With the titles in row 1, the two groups put their headers in rows 2 and 5 and the records
    // in rows 3, 4 and 6.
    for (auto [group, code] : {std::pair{"Молоко", "1"}, {"Молоко", "2"}, {"Хлеб", "3"}}) {
        table.append();
        table.fieldByName("GRP").setAsString(group);
        table.fieldByName("CODE").setAsString(code);
        table.post();
    }
    TExcelExport x;
    x.ExcelVisible = false;
    // No events are bound here; fields and records come straight from the table.
    x.Dataset = &table;
    x.GroupFields = {"GRP"};
    x.ExportDataset();
    const Worksheet& s = *x.worksheet();
    // WorksheetName was not set, so the sheet takes the table's name.
    EXPECT_EQ(s.name(), "Goods");
    // Header row, its records (group column cleared), next header...
    const std::vector<std::vector<std::string>> expected = {{"GRP", "CODE"}, {"Молоко", ""}, {"", "1"},
                                                            {"", "2"},       {"Хлеб", ""},   {"", "3"}};
    for (int row = 1; row <= 6; ++row) {
        EXPECT_EQ(s.displayText(row, 1), expected[std::size_t(row - 1)][0]) << row;
        EXPECT_EQ(s.displayText(row, 2), expected[std::size_t(row - 1)][1]) << row;
        // A row that was never created counts as level 0, the same as one outside the outline.
        const int level = s.row(row) ? s.row(row)->outlineLevel : 0;
        EXPECT_EQ(level, row == 3 || row == 4 || row == 6 ? 1 : 0) << row;
    }
    // Each group's header stands above its records, so the outline must not look for its summary
    // row below them.
    EXPECT_FALSE(s.summaryRowsBelow);
    EXPECT_EQ(x.FontGroup.Size, 6); // shrunk by the interval, and stays so
    EXPECT_EQ(x.NextRow(), 8);
}

TEST_F(ExcelExportTest, DataSetPipeExportsVisibleFieldsDisplayTextsAndNumberFormats)
{
    TExMemoryData table;
    table.setName("Tbl");
    // The label becomes the column title; PRICE has none and shows its field name.
    table.addField("CODE", FieldType::String, 5).setDisplayLabel("Код");
    table.addField("HIDDEN", FieldType::String, 5).setVisible(false);
    auto& price = table.addField("PRICE", FieldType::Float);
    price.setDisplayFormat("#,##0.00");
    table.addField("PHOTO", FieldType::Blob);
    table.open();
    table.append();
    table.fieldByName("CODE").setAsString("01");
    table.fieldByName("PRICE").setAsFloat(12.5);
    table.post();
    table.append();
    table.fieldByName("CODE").setAsString("02");
    table.post();
    // The second append left the table on record 02. Moving to 01 gives the export a known place
    // to return to, checked at the end.
    table.first();

    TExcelExport x;
    x.ExcelVisible = false;
    x.Dataset = &table;
    x.ExportDataset();
    const Worksheet& s = *x.worksheet();
    EXPECT_EQ(s.displayText(1, 1), "Код");
    // The hidden field takes no column, so PRICE, third in the table, is second on the sheet.
    EXPECT_EQ(s.displayText(1, 2), "PRICE");
    EXPECT_EQ(s.displayText(1, 3), ""); // neither the hidden field nor the blob
    EXPECT_EQ(s.displayText(2, 1), "01");
    EXPECT_EQ(s.cell(2, 2)->kind, CellKind::Number);
    EXPECT_EQ(s.cell(2, 2)->number, 12.5);
    EXPECT_EQ(s.styleOf(*s.cell(2, 2)).numberFormat, "#,##0.00");
    EXPECT_EQ(x.RecordCount(), 2);
    // The data set is back where it was, with its controls enabled.
    EXPECT_EQ(table.fieldByName("CODE").asString(), "01");
    EXPECT_FALSE(table.controlsDisabled());
}

} // namespace
