/*
 * Tests the printing component over a simple table source, without a real grid. Most tests set up
 * columns, rows and options, let the component lay its pages out into a recording preview, save
 * that as a PDF and check the text read back page by page. Others print straight into a file, go
 * through the shared preview window, or stop a run by an abort or an error and check that printer,
 * component and source are all released. Cell texts of the form "r<row>c<column>", numbered from
 * 1, show which rows and columns reached which page.
 */
#include "grid/preview/plain_printer.h"
#include "grid/preview/preview_box.h"
#include "grid/preview/preview_form.h"
#include "grid/preview/printer_preview.h"
#include "grid/print/print_dbgrid_ex.h"
#include "platform/ui/control_error.h"
#include "platform/ui/print/print_device.h"

#include "grid/print/printed_pages.h"
#include "grid/print/table_print_source.h"
#include "platform/ui/print/pdf_text.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

using test::pageMacroText;
using test::rowsOn;

class GridPrintPdf : public testing::Test {
protected:
    // The empty list leaves the tests without an installed printer, so the layout does not vary
    // with the machine. The component points at the fixture's source, which is declared before it
    // and therefore outlives it.
    void SetUp() override
    {
        ui::PrintDevice::setInstalledPrintersForTest(QStringList{});
        component.DBGridEx = &source;
        test::setUpTestPrinter(component);
    }
    void TearDown() override { ui::PrintDevice::setInstalledPrintersForTest(std::nullopt); }

    // Prints into a recording and reads the PDF of it back, page by page.
    QStringList printToPdfText() { return test::printedPdfPages(component, preview, dir / "grid.pdf"); }

    test::TempDir dir;
    test::TablePrintSource source;
    TPrintDBGridEx component;
    TPrinterPreview preview;
};

TEST_F(GridPrintPdf, EveryPageCountsItselfOfAllAndRepeatsTheTitles)
{
    source.addColumn(QStringLiteral("Код"), 60).addColumn(QStringLiteral("Наименование"), 200);
    source.setRowCount(250);
    component.Title = QStringList{QStringLiteral("справочник: \"Товары\"")};
    component.PageHeader.RightText = QStringList{pageMacroText};
    component.PageFooter.CenterText = QStringList{pageMacroText};
    component.PageHeader.LineType = TPageColontitleLineType::pcltSingleLine;
    int after = 0;
    component.OnAfterPrint = [&](TPrintDBGridEx&) { ++after; };

    const QStringList pages = printToPdfText();
    const int n = int(pages.size());
    ASSERT_GT(n, 2);
    // Saving must turn each recorded page into exactly one page of the PDF.
    EXPECT_EQ(n, preview.RecordedPages());
    std::vector<int> all;
    for (int k = 1; k <= n; ++k) {
        const QString& page = pages[k - 1];
        // Two occurrences, one from the header at the right and one from the footer in the centre.
        EXPECT_EQ(page.count(QStringLiteral("Страница %1 из %2").arg(k).arg(n)), 2) << "page " << k;
        EXPECT_TRUE(page.contains(QStringLiteral("справочник: \"Товары\""))) << "page " << k;
        EXPECT_TRUE(page.contains(QStringLiteral("Наименование"))) << "page " << k;
        const std::vector<int> rows = rowsOn(page, 1);
        EXPECT_FALSE(rows.empty()) << "page " << k;
        all.insert(all.end(), rows.begin(), rows.end());
    }
    // Every row once, in order, over the pages.
    ASSERT_EQ(all.size(), 250u);
    for (int i = 0; i < 250; ++i)
        EXPECT_EQ(all[i], i + 1);
    EXPECT_EQ(after, 1);
    // The source is told once that a print begins and once that it ends, however many pages there
    // are. The two counts must stay equal, as the source may be asked to print again.
    EXPECT_EQ(source.printsBegun, 1);
    EXPECT_EQ(source.printsEnded, 1);
}

TEST_F(GridPrintPdf, AGridTwoAndAHalfPagesWidePrintsBandByBandWithinEachPageOfRows)
{
    // Each column is a little under half of the page area's width.
    for (int c = 1; c <= 5; ++c)
        source.addColumn(QStringLiteral("Столбец %1").arg(c), 350);
    source.setRowCount(100);
    component.PageFooter.CenterText = QStringList{pageMacroText};

    const QStringList pages = printToPdfText();
    ASSERT_EQ(pages.size(), 6);
    const std::vector<std::vector<int>> bandColumns{{1, 2}, {3, 4}, {5}};
    for (int k = 0; k < 6; ++k) {
        // For k = 4 the chunk is 1 and the band is 1: the second page of rows, columns 3 and 4.
        // Chunks count pages of rows, bands count groups of columns.
        const int chunk = k / 3;
        const int band = k % 3;
        EXPECT_TRUE(pages[k].contains(QStringLiteral("Страница %1 из 6").arg(k + 1)));
        for (int c = 1; c <= 5; ++c) {
            const bool inBand = std::count(bandColumns[band].begin(), bandColumns[band].end(), c) > 0;
            EXPECT_EQ(!rowsOn(pages[k], c).empty(), inBand) << "page " << k + 1 << " column " << c;
            EXPECT_EQ(pages[k].contains(QStringLiteral("Столбец %1").arg(c)), inBand);
        }
        // Any column of the band would do; its first one exists in every band, including the last,
        // which holds column 5 alone.
        const std::vector<int> rows = rowsOn(pages[k], bandColumns[band].front());
        ASSERT_FALSE(rows.empty());
        // The first page of rows starts at row 1, the second goes on to 100.
        EXPECT_EQ(chunk == 0 ? rows.front() : rows.back(), chunk == 0 ? 1 : 100) << "page " << k + 1;
    }
    // The same rows on the three band pages of one page of rows.
    EXPECT_EQ(rowsOn(pages[0], 1), rowsOn(pages[2], 5));
    EXPECT_EQ(rowsOn(pages[3], 2), rowsOn(pages[4], 3));
}

TEST_F(GridPrintPdf, ARowTallerThanThePageStandsAloneAndThePrintGoesOn)
{
    source.addColumn(QStringLiteral("Текст"), 300);
    source.setRowCount(5);
    // The callback counts rows from 0, so row 2 is the third and its text begins with "r3c1", by
    // which rowsOn() finds it. Its 300 further lines make it taller than a page.
    source.setCellText([](int row, int) {
        if (row != 2)
            return QStringLiteral("r%1c1").arg(row + 1);
        QStringList lines;
        for (int i = 0; i < 300; ++i)
            lines << QStringLiteral("строка %1").arg(i);
        return QStringLiteral("r3c1 ") + lines.join('\n');
    });
    // Rows grow to the height of their text with this option, which is what makes the third row
    // too tall.
    component.Options = pghRowAutoStretch;

    const QStringList pages = printToPdfText();
    // Rows 1 and 2 end their page early, row 3 takes a page for itself, and rows 4 and 5 follow on
    // a new one. A layout that kept waiting for enough room would not get past row 3.
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(rowsOn(pages[0], 1), (std::vector<int>{1, 2}));
    EXPECT_EQ(rowsOn(pages[1], 1), (std::vector<int>{3}));
    EXPECT_EQ(rowsOn(pages[2], 1), (std::vector<int>{4, 5}));
    // Cut at the page's bottom: its last lines are not printed.
    EXPECT_FALSE(pages[1].contains(QStringLiteral("строка 299")));
}

TEST_F(GridPrintPdf, APageWithNoRoomForRowsStopsTheRunWithAMessage)
{
    source.addColumn(QStringLiteral("Код"), 60);
    source.setRowCount(10);
    // Margins are numbers scaled by currencyOne. Two large margins and eight header lines together
    // use up the height, so not one row fits.
    component.Page.TopMargin = 14 * currencyOne;
    component.Page.BottomMargin = 14 * currencyOne;
    component.PageHeader.CenterText = QStringList{"a", "b", "c", "d", "e", "f", "g", "h"};
    try {
        component.LayoutGridPages(preview);
        ADD_FAILURE() << "no error";
    } catch (const ui::ControlError& e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(QStringLiteral("места для строк")));
    }
    // The exception must leave nothing half open: the printer is not printing, the component
    // accepts a new run, and the source has been told that the print ended.
    EXPECT_FALSE(preview.Printing());
    EXPECT_FALSE(component.isPrinting());
    EXPECT_EQ(source.printsEnded, 1);
    // Found before any page was opened: nothing to preview.
    EXPECT_EQ(preview.RecordedPages(), 0);
}

TEST_F(GridPrintPdf, AGridWithEveryColumnHiddenPrintsItsPagesWithoutCells)
{
    source.addColumn(QStringLiteral("Код"), 60);
    source.columnAt(0).visible = false;
    // No cells can be printed, yet the run must finish and the page numbers must agree with the
    // pages made. The number of pages itself is left open.
    source.setRowCount(500);
    component.PageHeader.CenterText = QStringList{pageMacroText};
    const QStringList pages = printToPdfText();
    ASSERT_GE(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Страница 1 из %1").arg(pages.size())));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("r1c1")));
}

TEST_F(GridPrintPdf, AnEmptyTablePrintsOnePageOfTitlesAndALowerCaseCountMacroShowsOne)
{
    source.addColumn(QStringLiteral("Код"), 60).addColumn(QStringLiteral("Имя"), 100);
    component.Title = QStringList{QStringLiteral("Пусто")};
    // The count macro is written in lower case here, and it gives 1 whatever the real number of
    // pages is. With a single page the two agree; the next test shows where they differ.
    component.PageFooter.CenterText = QStringList{QStringLiteral("Лист &[Page] из &[pages]")};
    const QStringList pages = printToPdfText();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Пусто")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Имя")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Лист 1 из 1")));
}

TEST_F(GridPrintPdf, ALowerCaseCountMacroIsReplacedByOneOnEveryPage)
{
    source.addColumn(QStringLiteral("Код"), 60);
    source.setRowCount(250);
    component.PageFooter.CenterText = QStringList{QStringLiteral("Лист &[Page] из &[pages]")};
    const QStringList pages = printToPdfText();
    ASSERT_GT(pages.size(), 1);
    // On page 3 the expected text is "Лист 3 из 1": the page number is real, the count stays at 1.
    for (int k = 1; k <= pages.size(); ++k)
        EXPECT_TRUE(pages[k - 1].contains(QStringLiteral("Лист %1 из 1").arg(k)));
}

TEST_F(GridPrintPdf, AGroupCaptionPrintsOverBothBandsItSpans)
{
    // Without this the captions would not be split at the bar into a group and its columns.
    source.look().useMultiTitle = true;
    component.Options = pghColored;
    component.Title = QStringList{QStringLiteral("Заголовок таблицы")};
    source.addColumn(QStringLiteral("Код"), 350)
        .addColumn(QStringLiteral("Группа|Левый"), 350)
        .addColumn(QStringLiteral("Группа|Правый"), 350);
    source.setRowCount(3);
    const QStringList pages = printToPdfText();
    // Three columns of 350 give two bands, and three rows need one page of rows.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Левый")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Правый")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Правый")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Код")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("Код")));
    // The group's caption is centred over its two columns, across the band
    // edge: each band page holds it, clipped to its part.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Группа")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Группа")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Заголовок таблицы")));
}

TEST_F(GridPrintPdf, OnlyOneRunAtATimeAndNothingWithoutAnActiveTable)
{
    source.addColumn(QStringLiteral("Код"), 60);
    source.setRowCount(3);
    TPrintDBGridEx other;
    other.DBGridEx = &source;
    TPrinterPreview otherPreview;
    bool inner = true;
    // A second component tries to print the same source from inside the first one's run. It must
    // be refused by returning false, without pages and without disturbing the outer run, which
    // still succeeds.
    component.OnBeforePrint = [&](TPrintDBGridEx&) { inner = other.LayoutGridPages(otherPreview); };
    EXPECT_TRUE(component.LayoutGridPages(preview));
    EXPECT_FALSE(inner);
    EXPECT_EQ(otherPreview.RecordedPages(), 0);

    component.OnBeforePrint = nullptr;
    source.setActive(false);
    int before = 0;
    // With an inactive source the event is raised before the run gives up, so it is counted once
    // although no page is made.
    other.OnBeforePrint = [&](TPrintDBGridEx&) { ++before; };
    EXPECT_FALSE(other.LayoutGridPages(otherPreview));
    EXPECT_EQ(before, 1);
    EXPECT_EQ(otherPreview.RecordedPages(), 0);
}

TEST_F(GridPrintPdf, StopDuringARunEndsItSilentlyBeforeTheNextPage)
{
    source.addColumn(QStringLiteral("Код"), 60).addColumn(QStringLiteral("Имя"), 60);
    // Enough rows for many pages, so that a run which ignored the stop would clearly exceed the
    // limit checked at the end.
    source.setRowCount(2000);
    int after = 0;
    component.OnAfterPrint = [&](TPrintDBGridEx&) { ++after; };
    // Runs from the events let through while the first page is drawn.
    QTimer::singleShot(0, [&] { preview.Abort(); });
    // An abort is not an error: the call returns false, nothing is thrown and OnAfterPrint is not
    // raised. The zero timer can fire only because the run lets events through while it draws.
    EXPECT_FALSE(component.LayoutGridPages(preview));
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(preview.Printing());
    EXPECT_LE(preview.RecordedPages(), 2);
}

TEST_F(GridPrintPdf, FittingToThePageWidthPutsAWideGridOnOneBandAtHalfSize)
{
    for (int c = 1; c <= 4; ++c)
        source.addColumn(QStringLiteral("Столбец %1").arg(c), 350);
    source.setRowCount(100);
    const QStringList plain = printToPdfText();
    ASSERT_EQ(plain.size(), 4); // two bands, two pages of rows

    component.Options = pghFitGridToPageWidth;
    const QStringList fitted = printToPdfText();
    // At about half size both directions gain: the four columns fit side by side and twice as many
    // rows fit below each other, so the four pages become one.
    ASSERT_EQ(fitted.size(), 1); // one band, twice the rows on a page
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(rowsOn(fitted[0], c).size(), 100u);

    // Narrowed columns keep the font: one band, but the rows of two pages.
    component.Options = pghFitGridToPageWidth | pghFitingByColWidths;
    const QStringList narrowed = printToPdfText();
    ASSERT_EQ(narrowed.size(), 2);
    // plain[1] is the second band of the first page of rows, the one with columns 3 and 4.
    // Narrowing must leave the row height alone, so the same rows stand on the first page.
    EXPECT_EQ(rowsOn(narrowed[0], 4), rowsOn(plain[1], 4));
}

TEST_F(GridPrintPdf, OptimalWidthsFollowTheLongestTextSoNothingIsCut)
{
    // Columns of 20 are far too narrow for the long names below, so the full text can be found
    // only if the widths were measured from the texts.
    source.addColumn(QStringLiteral("Имя"), 20).addColumn(QStringLiteral("Код"), 20);
    source.setRowCount(3);
    source.setCellText([](int row, int col) {
        return col == 0 ? QStringLiteral("очень длинное наименование товара %1").arg(row + 1)
                        : QStringLiteral("r%1c2").arg(row + 1);
    });
    component.Options = pghOptimalColWidths;
    const QStringList pages = printToPdfText();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("очень длинное наименование товара 3")));
    EXPECT_EQ(rowsOn(pages[0], 2), (std::vector<int>{1, 2, 3}));
}

TEST_F(GridPrintPdf, ShowPreviewPrintsIntoTheSharedPreviewAndItsSetupPrintsAgain)
{
    source.addColumn(QStringLiteral("Код"), 60);
    source.setRowCount(250);
    component.PageFooter.CenterText = QStringList{pageMacroText};
    int runs = 0;
    component.OnAfterPrint = [&](TPrintDBGridEx&) { ++runs; };
    // The window is shared, so the test closes it at the end rather than leaving it open for
    // whatever uses it next.
    TPreviewFormEx& form = SharedPreviewForm();
    // What the user sees from the events let through while later pages are
    // still being drawn: the first page, and no second run.
    QString statusWhileRecording;
    bool visibleWhileRecording = false;
    bool secondRun = true;
    // The callback runs inside the first ShowPreview() call below, at a moment when it lets events
    // through. It notes what the user would see and then tries two things that must not start
    // another run: a second preview and the printer setup.
    QTimer::singleShot(0, [&] {
        statusWhileRecording = form.findChild<QStatusBar*>("stbMain")->currentMessage();
        visibleWhileRecording = form.isVisible() && form.PreviewEx1().Printing();
        secondRun = component.ShowPreview();
        form.PreviewEx1().PrinterSetupDialog();
    });
    ASSERT_TRUE(component.ShowPreview());
    // One page had been recorded when the events ran, so the window counts one page in all; the
    // total grows as the run goes on.
    EXPECT_EQ(statusWhileRecording, QStringLiteral("Страница 1 из 1"));
    EXPECT_TRUE(visibleWhileRecording);
    EXPECT_FALSE(secondRun);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(form.isVisible());
    TPreviewBox& box = form.PreviewEx1();
    const int pages = box.PageCount();
    EXPECT_GT(pages, 1);
    // The preview remembers which component filled it, which is how its setup button knows whose
    // page settings to change and what to print again.
    EXPECT_EQ(box.PrinterSetupOwner(), &component);

    // The page setup, accepted with larger margins, lays the pages out anew.
    QTimer::singleShot(0, [] {
        // The setup dialog is modal, so the mouse click below does not return until it is closed.
        // The timer therefore has to be set before the click, and fills in the dialog from within
        // its own event loop.
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit*>("seUpMargin")->setText(QStringLiteral("10"));
        dialog->findChild<QPushButton*>("bOk")->click();
    });
    QTest::mouseClick(form.findChild<QToolButton*>("tbtPrinterSetupDialog"), Qt::LeftButton);
    EXPECT_EQ(runs, 2);
    // The larger upper margin leaves fewer rows on each page, so the same 250 rows need more pages
    // than before.
    EXPECT_GT(box.PageCount(), pages);
    form.close();
}

TEST_F(GridPrintPdf, PrintsStraightIntoAPdfFileWithoutRecording)
{
    source.addColumn(QStringLiteral("Код"), 60).addColumn(QStringLiteral("Имя"), 100);
    source.setRowCount(250);
    component.PageFooter.CenterText = QStringList{pageMacroText};
    // This run gives the page count that the direct print is compared with.
    EXPECT_TRUE(component.LayoutGridPages(preview));
    const int recorded = preview.RecordedPages();

    ui::PrintDevice device;
    const QString path = QString::fromStdString((dir / "direct.pdf").string());
    device.setPdfOutput(path);
    TPlainPrinter direct(device);
    ASSERT_TRUE(component.LayoutGridPages(direct));
    EXPECT_FALSE(direct.Printing());
    const QStringList pages = test::pdfPages(path);
    // The same pages as through the preview.
    ASSERT_EQ(pages.size(), recorded);
    std::vector<int> all;
    for (int k = 1; k <= pages.size(); ++k) {
        // There is no recording to go back to on this route, yet the total must be right from the
        // first page on.
        EXPECT_TRUE(pages[k - 1].contains(QStringLiteral("Страница %1 из %2").arg(k).arg(recorded)));
        const std::vector<int> rows = rowsOn(pages[k - 1], 2);
        all.insert(all.end(), rows.begin(), rows.end());
    }
    EXPECT_EQ(all.size(), 250u);

    // With no printer and no file there is nothing to print on.
    ui::PrintDevice none;
    // This device has neither a file nor a printer, since the fixture declares none installed. The
    // run must throw and still release the component.
    TPlainPrinter nowhere(none);
    EXPECT_THROW(component.LayoutGridPages(nowhere), ui::ControlError);
    EXPECT_FALSE(component.isPrinting());
}

TEST_F(GridPrintPdf, FooterRowsSumAndCountThePrintedRowsAfterThem)
{
    source.addColumn(QStringLiteral("Код"), 60).addColumn(QStringLiteral("Цена"), 100);
    source.setRowCount(200);
    // Every fifth row holds no value.
    source.footerValue = [](int row) -> std::optional<double> {
        // The index starts at 0, so rows 5, 10, ..., 200 give no value, forty in all. Row 1 gives
        // 1.25, row 2 gives 2.25.
        if ((row + 1) % 5 == 0)
            return std::nullopt;
        return row + 1.25;
    };
    PrintFooter sum, count, text;
    sum.valueType = FooterValueType::fvtSum;
    count.valueType = FooterValueType::fvtCount;
    text.valueType = FooterValueType::fvtText;
    source.footers = {sum, count, text};
    component.PageFooter.CenterText = QStringList{pageMacroText};

    QStringList pages = printToPdfText();
    ASSERT_GT(pages.size(), 1);
    // 1..200 plus 0.25 each, less the nulls (5, 10, ..., 200) and their share.
    const double all = 200 * 201 / 2.0 + 200 * 0.25 - (5 * 40 * 41 / 2.0 + 40 * 0.25);
    // The full sum is 20100 + 50 = 20150, the missing rows take away 4100 + 10 = 4110, and 16040
    // remains.
    EXPECT_TRUE(pages.last().contains(QStringLiteral("сумма=%1").arg(all)));
    // The count counts the nulls too.
    EXPECT_TRUE(pages.last().contains(QRegularExpression(QStringLiteral("(?m)^\\s*200\\s+200\\s*$"))));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("итог2.1")));
    // The totals belong after the last row, so the sum must be absent from every page before the
    // last.
    for (int k = 0; k + 1 < pages.size(); ++k)
        EXPECT_FALSE(pages[k].contains(QStringLiteral("сумма="))) << k;

    // Only the selected rows add up.
    PrintSelection selected;
    selected.kind = PrintSelectionKind::gstRecordBookmarks;
    // These are indexes from 0, so rows 1, 5 and 7 are selected. Row 5 has no value: the sum is
    // 1.25 + 7.25 = 8.5, while the count is still 3.
    selected.rows = {0, 4, 6};
    source.setSelection(selected);
    pages = printToPdfText();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("сумма=%1").arg(1.25 + 7.25)));
    EXPECT_TRUE(pages[0].contains(QRegularExpression(QStringLiteral("(?m)^\\s*3\\s+3\\s*$"))));
}

TEST_F(GridPrintPdf, RightToLeftGridsPrintTheirFirstColumnAtTheRight)
{
    source.addColumn(QStringLiteral("Первый"), 60).addColumn(QStringLiteral("Второй"), 60);
    source.setRowCount(2);
    // In the text of the page the column further left comes first, so the second column must be
    // read before the first, in the titles as well as in the rows.
    source.look().rightToLeft = true;
    const QStringList pages = printToPdfText();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QRegularExpression(QStringLiteral("r1c2\\s+r1c1"))));
    EXPECT_TRUE(pages[0].contains(QRegularExpression(QStringLiteral("Второй\\s+Первый"))));
}

} // namespace
} // namespace vendrok::grid
