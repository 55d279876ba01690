/*
 * Checks the texts of the spreadsheet exceptions and that a misused export raises the matching
 * one. The second test takes one hidden export past one obstacle after another, so its steps
 * depend on their order: each removes the cause of the exception before it. At the end nothing is
 * connected and the output folder is still empty.
 */
#include "app/spreadsheet/excel_export.h"
#include "app/spreadsheet/spreadsheet_errors.h"
#include "controls/memory_table/ex_memory_data.h"
#include "spreadsheet_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace vendrok::app;
using vendrok::controls::TExMemoryData;

TEST(SpreadsheetErrorsTest, ExceptionTexts)
{
    EXPECT_STREQ(EFileNotExists("C:/data/book.xlsx").what(), "File C:/data/book.xlsx does not exists");
    EXPECT_STREQ(ENoDatasetConnected().what(), "No dataset connected");
    EXPECT_STREQ(EDatasetNotActive().what(), "Dataset not active");
    EXPECT_STREQ(ENoActiveWorkbook().what(), "No active workbook or no active Excel");
}

class SpreadsheetErrorsRaisedTest : public vendrok::test::SpreadsheetDesktopFixture {};

TEST_F(SpreadsheetErrorsRaisedTest, EachMisuseRaisesItsExceptionAndStaysDisconnected)
{
    TExMemoryData closed;
    closed.addField("CODE", vendrok::platform::FieldType::String, 10);
    TExcelExport e;
    e.ExcelVisible = false;

    EXPECT_THROW(e.ExportDataset(), ENoDatasetConnected);
    e.Dataset = &closed;
    EXPECT_THROW(e.ExportDataset(), EDatasetNotActive);

    closed.open();
    // The blanks around the path are part of the expected message, which is built from Filename
    // exactly as it was set.
    e.Filename = "  " + (folder / "missing.xlsx").string() + " ";
    try {
        e.ExportDataset();
        FAIL() << "no exception";
    } catch (const EFileNotExists& error) {
        EXPECT_EQ(std::string(error.what()), "File " + e.Filename + " does not exists");
    }

    e.Filename.clear();
    e.ConnectTo = ctNewWorksheet; // nothing is running, so there is no workbook
    EXPECT_THROW(e.ExportDataset(), ENoActiveWorkbook);
    EXPECT_FALSE(e.Connected());

    // SaveAs gets a valid path in an existing folder, so the lack of a workbook is what stops it.
    EXPECT_THROW(e.SaveAs((folder / "x.xlsx").string(), 0), ENoActiveWorkbook);
    EXPECT_THROW(e.PrintPreview(true), ENoActiveWorkbook);
    EXPECT_TRUE(filesInFolder().empty());
}

} // namespace
