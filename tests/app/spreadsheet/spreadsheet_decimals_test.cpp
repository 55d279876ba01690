#include "app/spreadsheet/excel_export.h"
#include "spreadsheet_fixture.h"
#include "xlsx_file_reader.h"

#include <gtest/gtest.h>

#include <charconv>

namespace {

using namespace vendrok::app;
using vendrok::platform::FieldType;
using vendrok::test::XlsxFile;

// Prices with no exact binary value reach the sheet as the shortest decimal
// that reads back as the same double: 12.34 must not turn into
// 12.34000015258789 on the way.
class SpreadsheetDecimalsTest : public vendrok::test::SpreadsheetDesktopFixture {};

TEST_F(SpreadsheetDecimalsTest, PricesReadBackFromTheSheetAsTheDecimalsGiven)
{
    const struct {
        FieldType type;
        const char* name;
    } kinds[] = {{FieldType::Float, "Float"}, {FieldType::Currency, "Currency"}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        vendrok::test::EventTable source;
        source.names = {"PRICE"};
        source.types = {kind.type};
        source.rows = {{12.34}, {0.1}, {1234567.89}, {-0.07}};
        TExcelExport e;
        source.bind(e);
        e.ExcelVisible = false;
        e.SummarySelection = ssNone;
        e.ExportDataset();
        const std::string path = (folder / (std::string(kind.name) + ".xlsx")).string();
        e.SaveAs(path, 0);

        const auto cells = XlsxFile(path).cells();
        ASSERT_EQ(XlsxFile::lastRow(cells), 5);
        // The text as written where it is the shortest one; every value reads
        // back as the very double exported.
        const struct {
            double value;
            const char* text;
        } expected[] = {{12.34, "12.34"}, {0.1, "0.1"}, {1234567.89, "1234567.89"}, {-0.07, nullptr}};
        for (int row = 2; row <= 5; ++row) {
            const auto& want = expected[row - 2];
            const auto& cell = cells.at({row, 1});
            EXPECT_EQ(cell.type, "") << "row " << row; // a number, not a text
            if (want.text) {
                EXPECT_EQ(cell.value, want.text) << "row " << row;
            }
            double read = 0;
            const auto [end, error] =
                std::from_chars(cell.value.data(), cell.value.data() + cell.value.size(), read);
            EXPECT_TRUE(error == std::errc() && end == cell.value.data() + cell.value.size()) << cell.value;
            EXPECT_EQ(read, want.value) << "row " << row << ": " << cell.value;
        }
    }
}

} // namespace
