// The table window's printing over a plain grid: title, search line, banner
// and page numbers, printed to PDF and read back.
#include "app/table_print/table_print.h"
#include "controls/memory_table/ex_memory_data.h"
#include "grid/core/db_grid_ex.h"
#include "grid/preview/preview_form.h"
#include "grid/preview/printer_preview.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/field.h"
#include "platform/ui/print/print_device.h"

#include "platform/ui/print/pdf_text.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vendrok::app {
namespace {

// Prints a live grid bound to 250 records, so the page texts depend on the grid's real columns,
// selection and width. Tests vary the state or the selected column after SetUp and then print.
class TablePrintTest : public testing::Test {
protected:
    void SetUp() override
    {
        // An empty list makes the tests independent of the printers installed on the machine;
        // TearDown lifts the override with nullopt so that it doesn't reach later tests.
        ui::PrintDevice::setInstalledPrintersForTest(QStringList{});
        table.addField("CODE", platform::FieldType::Integer);
        table.addField("NAME", platform::FieldType::String, 30);
        table.open();
        table.disableControls();
        // Enough rows to fill the three or more pages that the tests require, with the number
        // repeated in the name so the first and last rows can be recognised in the PDF text.
        for (int r = 1; r <= 250; ++r) {
            table.append();
            table.field(0).setAsInteger(r);
            table.field(1).setAsString("товар " + std::to_string(r));
            table.post();
        }
        // Appending leaves the cursor on the last record, so it goes back to the start before the
        // grid is attached.
        table.first();
        table.enableControls();
        source.setDataSet(&table);
        grid = std::make_unique<grid::TDBGridEx>();
        grid->SetUseMultiTitle(true);
        grid->SetDataSource(&source);
        grid->Columns().Add().SetFieldName("CODE");
        // The bar separates title levels: both columns share the upper title, while the printed
        // search line names the column by the whole string, bar included.
        grid->Columns()[0].Title().SetTitleCaption("Товар|Код");
        grid->Columns().Add().SetFieldName("NAME");
        grid->Columns()[1].Title().SetTitleCaption("Товар|Наименование");
        grid->resize(400, 300);
        grid->show();
        // A fatal failure here ends SetUp and skips the test body, so no test prints from a grid
        // that was never shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
        // The selected column is the one the banner reports as searched; index 1 gives the NAME
        // title, and a test that selects 0 gets the CODE title.
        grid->SetSelectedIndex(1);
        // The callback reads the fixture's state whenever it is called, so a test can change the
        // state after this point and still see it printed.
        print = std::make_unique<TablePrint>(*grid, [this] { return state; });
    }
    void TearDown() override { ui::PrintDevice::setInstalledPrintersForTest(std::nullopt); }

    QStringList printToPdfText()
    {
        const QString path = QString::fromStdString((dir / "table.pdf").string());
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(print->PrintToPdf(path));
        return test::pdfPages(path);
    }

    // Members are destroyed in reverse order, so the printing object goes before the grid it
    // refers to, and the grid before its source and table.
    test::TempDir dir;
    controls::TExMemoryData table;
    platform::DataSource source;
    std::unique_ptr<grid::TDBGridEx> grid;
    TablePrintState state{"Товары", QStringLiteral("мол"), false};
    std::unique_ptr<TablePrint> print;
};

TEST_F(TablePrintTest, EveryPageNamesTheTableTheSearchAndItsNumberOfAll)
{
    const QStringList pages = printToPdfText();
    const int n = int(pages.size());
    ASSERT_GE(n, 3);
    for (int k = 1; k <= n; ++k) {
        const QString& page = pages[k - 1];
        // The title wraps over the narrow grid.
        EXPECT_TRUE(page.simplified().contains(QStringLiteral("справочник: \"Товары\""))) << "page " << k;
        EXPECT_TRUE(page.contains(QStringLiteral("строка поиска: \"мол\"; столбец поиска: "
                                                 "\"Товар|Наименование\"; не иерархический список;")))
            << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("**********")));
        // In the header's right corner and in the middle of the footer.
        EXPECT_EQ(page.count(QStringLiteral("Страница %1 из %2").arg(k).arg(n)), 2) << "page " << k;
    }
    // Simplifying collapses line breaks and runs of blanks, so the cells of neighbouring rows read
    // as one sequence.
    EXPECT_TRUE(pages[0].simplified().contains(QStringLiteral("1 товар 1 2 товар 2")));
    EXPECT_TRUE(pages[n - 1].contains(QStringLiteral("товар 250")));
}

TEST_F(TablePrintTest, AnEmptySearchPrintsTwoQuotesAndTheHierarchyFlagIsNamed)
{
    state.SearchText.clear();
    state.HierarchyMode = true;
    grid->SetSelectedIndex(0);
    const QStringList pages = printToPdfText();
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(pages[0].contains(
        QStringLiteral("строка поиска: \"\"; столбец поиска: \"Товар|Код\"; иерархический список;")))
        << pages[0].toStdString();
}

TEST_F(TablePrintTest, ThePrintCommandOpensThePreviewWithThePagesLaidOut)
{
    ASSERT_TRUE(print->N4Click());
    // The preview form is shared rather than owned by the test, which is why it is closed at the
    // end.
    grid::TPreviewFormEx& form = grid::SharedPreviewForm();
    EXPECT_TRUE(form.isVisible());
    const grid::TPrinterPreview& preview = grid::SharedPreviewPrinter();
    ASSERT_GE(preview.RecordedPages(), 3);
    const QString path = QString::fromStdString((dir / "preview.pdf").string());
    // The page range counts from 1 and includes the last page; the equal page count checked below
    // confirms both ends.
    ASSERT_TRUE(ui::writePdf(preview.pages(), path, 1, preview.RecordedPages(), preview.Title()));
    const QStringList pages = test::pdfPages(path);
    ASSERT_EQ(pages.size(), preview.RecordedPages());
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Страница 1 из %1").arg(pages.size())));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("строка поиска: \"мол\"")));
    form.close();
}

} // namespace
} // namespace vendrok::app
