/*
 * Compares two ways of producing the same file: writing rows while the records are read, and
 * writing the whole workbook at the end. Each run of exportShown builds the same records and
 * settings and returns the path of the file shown, whose XML entries are then compared as text. A
 * last test stops a streamed export with an exception and checks that nothing stays behind.
 */
#include "app/spreadsheet/excel_export.h"
#include "app/spreadsheet/spreadsheet_application.h"
#include "spreadsheet_fixture.h"
#include "xlsx_file_reader.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace vendrok::app;
using vendrok::platform::FieldType;
using vendrok::platform::FieldValue;

// An export written to its file while the records are read must give the
// very file the whole workbook gives when written at the end.
class StreamedExportTest : public vendrok::test::SpreadsheetDesktopFixture {
protected:
    StreamedExportTest()
    {
        source.names = {"CODE", "NAME", "PRICE", "MARK"};
        source.types = {FieldType::String, FieldType::String, FieldType::Float, FieldType::String};
    }

    // Runs one export shown at its end; returns the file it was shown in.
    std::string exportShown(bool whileReading, int records, int firstDataRow)
    {
        // Both runs must read the same records from the start, so the table and its position are
        // set up afresh.
        source.rows.clear();
        source.current = 0;
        // The records vary: every fifth name is empty, the prices are texts with a decimal comma
        // in a Float column, and every third mark looks like a formula.
        for (int i = 1; i <= records; ++i)
            source.rows.push_back({"00" + std::to_string(i), i % 5 ? "товар " + std::to_string(i) : "",
                                   std::to_string(i) + ",5", i % 3 ? std::string() : std::string("=A1")});
        TExcelExport e;
        source.bind(e);
        e.WriteWhileReading = whileReading;
        e.ConnectTo = ctNewWorkbook;
        e.StyleColumnWidth = cwAutoFit;
        // With 23 records this gives three full blocks and a last one of 2.
        e.BlockOfRecords = 7;
        e.setHeaderText({"Отчёт", "по товарам"});
        // The footer stands below the data, yet a sheet stores its column widths ahead of the
        // rows, so the streamed file has to get them right too.
        e.FooterText = {"Конец отчёта, самая длинная строка листа"};
        e.BorderData.LineStyle = blLine;
        e.FontTitles.WrapText = true;
        e.setBeginRowData(firstDataRow);
        int calls = 0;
        e.OnGetCellBackgroundColorEvent = [this, &calls](TExcelExport& x, const vendrok::platform::Field*,
                                                         vendrok::ui::Color& c) {
            // The look changes while the export runs: records 1, 5, 9 and so on, counted from 0,
            // are yellow, and the font size alternates between 8 and 10.
            if (source.current % 4 == 1)
                c = vendrok::ui::clYellow;
            x.FontData.Size = source.current % 2 ? 10 : 8;
            // Centred first column; the data's own font leaves the others right.
            x.FontData.Alignment = calls++ % 4 == 0 ? haCenter : haRight;
        };
        e.ExportDataset();
        // Rows written while reading are not kept.
        EXPECT_EQ(e.worksheet()->row(1) == nullptr, whileReading);
        const auto* app = e.application();
        EXPECT_NE(app, nullptr);
        // The path is taken before Disconnect, as app belongs to the connected export.
        const std::string path = app && !app->shownFiles().empty() ? app->shownFiles().back().path : "";
        e.Disconnect();
        return path;
    }

    vendrok::test::EventTable source;
};

TEST_F(StreamedExportTest, FileIsTheSameAsTheWholeWorkbookWrittenAtTheEnd)
{
    // In the last case 40 records from row 9980 fill rows 9980 to 10019, on both sides of row
    // 9999.
    struct Case {
        const char* name;
        int records;
        int firstDataRow;
    } cases[] = {
        {"no records", 0, 4},
        {"a few, the last block short", 23, 4},
        // The number formats stop at row 9999, in the middle of the data.
        {"across the last formatted row", 40, 9980},
    };
    for (const auto& c : cases) {
        // XlsxFile reads entries when they are asked for, so this file must outlast the second
        // run, though both are written at the same clock time.
        const vendrok::test::XlsxFile whole(exportShown(false, c.records, c.firstDataRow));
        const vendrok::test::XlsxFile streamed(exportShown(true, c.records, c.firstDataRow));
        for (const char* entry : {"xl/worksheets/sheet1.xml", "xl/styles.xml", "xl/workbook.xml"}) {
            const std::string expected = whole.entry(entry);
            // A missing entry reads as empty, and two missing ones would compare as equal.
            EXPECT_FALSE(expected.empty()) << c.name << " " << entry;
            EXPECT_EQ(streamed.entry(entry), expected) << c.name << " " << entry;
        }
    }
}

TEST_F(StreamedExportTest, AFailingRecordLeavesNoFileAndComesThroughAsItIs)
{
    source.names = {"CODE"};
    source.types = {FieldType::String};
    source.rows = {{std::string("1")}, {std::string("2")}};
    TExcelExport e;
    source.bind(e);
    e.WriteWhileReading = true;
    e.ConnectTo = ctNewWorkbook;
    e.OnExportRecords = [](TExcelExport&, int n) {
        if (n == 2)
            throw std::runtime_error("запись 2 не прочитана");
    };
    // The inner handler checks the text and throws again, so that the outer check still sees the
    // type.
    EXPECT_THROW(
        {
            try {
                e.ExportDataset();
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "запись 2 не прочитана");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_FALSE(e.Connected());
    EXPECT_TRUE(filesInFolder().empty()); // neither the file nor its temporary
    EXPECT_TRUE(opened.empty());
}

} // namespace
