// The data grid printed through its print source: a real grid over an
// in-memory table, written to PDF and read back.
#include "controls/memory_table/ex_memory_data.h"
#include "grid/core/db_grid_ex.h"
#include "grid/preview/printer_preview.h"
#include "grid/print/db_grid_print_source.h"
#include "grid/print/print_dbgrid_ex.h"
#include "grid/selection/grid_selection.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/field.h"
#include "platform/ui/image_list.h"
#include "platform/ui/print/print_device.h"

#include "grid/print/printed_pages.h"
#include "platform/ui/print/pdf_text.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vendrok::grid {
namespace {

using test::pageMacroText;
using test::rowsOn;

// A table with an Integer field "N" (1..rows) and text fields "F1".."F6"
// holding "r<row>c<column>", a grid over it, and a printer for the grid.
class DBGridPrint : public testing::Test {
protected:
    // The order matters: the table gets its fields before it is opened, the grid is given an open
    // data set, and the print source is built on a grid that already exists. Fonts are fixed by
    // name and size, because the tests below count pages and so depend on row heights.
    void SetUp() override
    {
        // An empty list means "no printers installed", so page sizes do not come from whatever
        // printer the machine has. It is a different value from the nullopt that TearDown passes.
        ui::PrintDevice::setInstalledPrintersForTest(QStringList{});
        table.addField("N", platform::FieldType::Integer);
        // N is field 0, so the field index of every text column equals the number in its name:
        // table.field(3) is F3. fill() relies on this.
        for (int c = 1; c <= 6; ++c)
            table.addField("F" + std::to_string(c), platform::FieldType::String, 20);
        table.open();
        source.setDataSet(&table);
        grid = std::make_unique<TDBGridEx>();
        grid->SetOptions(TDBGridOptions(dgTitles) | dgColLines | dgRowLines);
        grid->SetFont(QFont(QStringLiteral("DejaVu Sans"), 8));
        grid->SetTitleFont(grid->Font());
        grid->SetDataSource(&source);

        printSource = std::make_unique<DBGridPrintSource>(*grid);
        // The component takes a plain pointer, so the fixture keeps owning the print source, which
        // has to outlive every run of the component.
        component.DBGridEx = printSource.get();
        test::setUpTestPrinter(component);
    }
    void TearDown() override { ui::PrintDevice::setInstalledPrintersForTest(std::nullopt); }

    // Appends records numbered from 1; the text of record 2 in F3 is "r2c3". Controls are disabled
    // while the records go in, so the grid does not have to follow each append, and first() is
    // called before they are enabled again, so the grid resumes on record 1.
    void fill(int rows)
    {
        table.disableControls();
        for (int r = 1; r <= rows; ++r) {
            table.append();
            table.field(0).setAsInteger(r);
            for (int c = 1; c <= 6; ++c)
                table.field(c).setAsString("r" + std::to_string(r) + "c" + std::to_string(c));
            table.post();
        }
        table.first();
        table.enableControls();
    }

    // The returned reference is used after further columns have been added (one test sets a hook
    // on F1 once F2 exists), so adding a column must leave the earlier ones where they are. A "|"
    // in the caption separates title levels once multi-level titles are on.
    TColumnEx& add(const std::string& field, int width, const std::string& caption)
    {
        TColumnEx& c = grid->Columns().Add();
        c.SetFieldName(field);
        c.SetWidth(width);
        c.Title().SetTitleCaption(caption);
        return c;
    }

    // Call this after the columns are set up. A failed ASSERT here leaves just this helper, not
    // the test that called it. The extra processEvents() lets events still queued after the
    // exposure reach the grid.
    void show()
    {
        grid->resize(600, 300);
        grid->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
        QApplication::processEvents();
    }

    // Each call writes to the same grid.pdf, so a test that inspects the file with an outside tool
    // sees the latest print and must run the tool before it prints again.
    QStringList printToPdfText() { return test::printedPdfPages(component, preview, dir / "grid.pdf"); }

    // The pure red pixels of the last print's first page, drawn at a
    // quarter of the printer's size.
    int redPixelsOnFirstPage()
    {
        // The comparison below is exact, so blended edge pixels do not count. That suits filled
        // areas and pictures; the tests of coloured text use thresholds instead.
        const QImage page = test::quarterPageImage(preview, 1);
        int n = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                n += page.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
        return n;
    }

    // Members are destroyed from the last to the first, so the component goes before the print
    // source it points to, the print source before the grid, and the grid before its data source
    // and table. Keep this order when adding members.
    test::TempDir dir;
    controls::TExMemoryData table;
    platform::DataSource source;
    std::unique_ptr<TDBGridEx> grid;
    std::unique_ptr<DBGridPrintSource> printSource;
    TPrintDBGridEx component;
    TPrinterPreview preview;
};

// Covers the page numbering, the repeated titles and the completeness of the rows, then checks
// that the table and the grid on the screen are where the print found them.
TEST_F(DBGridPrint, EveryPageCountsItselfOfAllAndRepeatsTheTitlesAndTheScreenKeepsItsRecord)
{
    fill(250);
    add("N", 50, "Номер");
    add("F1", 150, "Текст");
    show();
    // fill() leaves the table on record 1, so moving by 16 gives record 17, away from both ends. A
    // print that reset the position to the first or last record would be noticed.
    table.moveBy(16);
    ASSERT_EQ(table.field(0).asInteger(), 17);
    component.PageHeader.RightText = QStringList{pageMacroText};
    component.PageFooter.CenterText = QStringList{pageMacroText};

    const QStringList pages = printToPdfText();
    const int n = int(pages.size());
    ASSERT_GT(n, 2);
    std::vector<int> printed;
    for (int k = 1; k <= n; ++k) {
        const QString& page = pages[k - 1];
        // The macro text is set in both the header and the footer, hence two occurrences on every
        // page.
        EXPECT_EQ(page.count(QStringLiteral("Страница %1 из %2").arg(k).arg(n)), 2) << "page " << k;
        EXPECT_TRUE(page.contains(QStringLiteral("Номер"))) << "page " << k;
        EXPECT_TRUE(page.contains(QStringLiteral("Текст"))) << "page " << k;
        const std::vector<int> rows = rowsOn(page, 1);
        EXPECT_FALSE(rows.empty()) << "page " << k;
        printed.insert(printed.end(), rows.begin(), rows.end());
    }
    // Every record once, in the table's order.
    ASSERT_EQ(printed.size(), 250u);
    // Rows were collected in page order, so a row lost or repeated at a page break shifts every
    // later one and fails here, even if the total happened to be right.
    for (int r = 0; r < 250; ++r)
        EXPECT_EQ(printed[std::size_t(r)], r + 1);
    // The grid is back on the record it stood on, and follows the table again.
    EXPECT_EQ(table.field(0).asInteger(), 17);
    // A print that left the controls disabled would still show the right record, but the grid
    // would stop following the table. The step to the next record below tests that, comparing the
    // grid's row with the link's active record plus the title rows.
    EXPECT_FALSE(table.controlsDisabled());
    table.next();
    QApplication::processEvents();
    EXPECT_EQ(grid->DataLink().activeRecord() + grid->TitleOffset(), grid->row());
}

// Bands are the groups of columns that fit side by side on one page. The expected page order is
// all bands of the first page of rows, then all bands of the next one.
TEST_F(DBGridPrint, AGridTwoAndAHalfPageWidthsWidePrintsItsBandsRowPageByRowPage)
{
    fill(100);
    // Each column is a little under half of the page area's width: two to a
    // band, the fifth alone in the third.
    for (int c = 1; c <= 5; ++c)
        add("F" + std::to_string(c), 350, "Столбец " + std::to_string(c));
    show();
    component.PageFooter.CenterText = QStringList{pageMacroText};

    const QStringList pages = printToPdfText();
    // Three bands times two pages of rows.
    ASSERT_EQ(pages.size(), 6);
    const std::vector<std::vector<int>> bandColumns{{1, 2}, {3, 4}, {5}};
    for (int k = 0; k < 6; ++k) {
        // The remainder gives the band and k / 3 the page of rows: k = 4 is band 1 of the second
        // page of rows, so it must hold F3 and F4 and no other column.
        const int band = k % 3;
        EXPECT_TRUE(pages[k].contains(QStringLiteral("Страница %1 из 6").arg(k + 1)));
        for (int c = 1; c <= 5; ++c) {
            const bool inBand = std::count(bandColumns[band].begin(), bandColumns[band].end(), c) > 0;
            // rowsOn() takes the number written after "c" in the cell text, not the position in
            // the grid. There is no N column here, so F1 stands first and is still asked for as 1.
            EXPECT_EQ(!rowsOn(pages[k], c).empty(), inBand) << "page " << k + 1 << " column " << c;
            EXPECT_EQ(pages[k].contains(QStringLiteral("Столбец %1").arg(c)), inBand) << "page " << k + 1;
        }
    }
    // Band by band over the same rows, then the next rows.
    EXPECT_EQ(rowsOn(pages[0], 1), rowsOn(pages[1], 3));
    EXPECT_EQ(rowsOn(pages[0], 1), rowsOn(pages[2], 5));
    EXPECT_EQ(rowsOn(pages[3], 2), rowsOn(pages[5], 5));
    EXPECT_EQ(rowsOn(pages[0], 1).front(), 1);
    // The second page of rows has to start directly after the last row of the first, with neither
    // a gap nor an overlap.
    EXPECT_EQ(rowsOn(pages[3], 1).front(), rowsOn(pages[0], 1).back() + 1);
    EXPECT_EQ(rowsOn(pages[3], 1).back(), 100);
}

// Three columns of 350 make two bands, Код with Левый and then Правый alone, so the edge between
// the bands runs through the middle of the group.
TEST_F(DBGridPrint, AGroupCaptionOfMultiLevelTitlesPrintsOverTheBandsItSpans)
{
    fill(3);
    grid->SetUseMultiTitle(true);
    add("N", 350, "Код");
    add("F1", 350, "Группа|Левый");
    add("F2", 350, "Группа|Правый");
    show();
    component.Title = QStringList{QStringLiteral("Заголовок таблицы")};

    const QStringList pages = printToPdfText();
    // Three rows fit on one page, so the two pages are the two bands.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Код")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Левый")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Правый")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Правый")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("Левый")));
    // The group's caption stands over both of its columns, across the band
    // edge; each page holds its part of it.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Группа")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Группа")));
    // The bar is a separator between levels and must not reach the paper; finding it would mean
    // the caption was printed unsplit.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Группа|")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Заголовок таблицы")));
}

TEST_F(DBGridPrint, CellsPrintWhatTheCellEventsMakeOfThemAndHiddenColumnsStayOff)
{
    fill(5);
    add("N", 60, "Номер");
    TColumnEx& text = add("F1", 150, "Текст");
    // The column is hidden but its field still holds texts such as "r1c2", so both its caption and
    // its cell texts can be looked for on the page.
    add("F2", 150, "Скрытый").SetVisible(false);
    // The hook wraps the text it is given, so "r1c1" must print as "<r1c1>". This shows that the
    // print asks the column's hook and does not take the field's text directly.
    text.SetOnGetCellParams(
        [](TColumnEx&, bool, TColCellParamsEx& params) { params.Text = "<" + params.Text + ">"; });
    show();

    const QStringList pages = printToPdfText();
    ASSERT_EQ(pages.size(), 1);
    for (int r = 1; r <= 5; ++r)
        EXPECT_TRUE(pages[0].contains(QStringLiteral("<r%1c1>").arg(r))) << r;
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Скрытый")));
    EXPECT_TRUE(rowsOn(pages[0], 2).empty());
}

TEST_F(DBGridPrint, ATitleWithAnImageOfTheGridsTitleImagesPrintsThePictureInPlaceOfItsCaption)
{
    ui::ImageList images{nullptr, 16, 16};
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    // The first image added has index 0, the index the title of F1 is given below.
    images.Add(red);
    fill(3);
    add("N", 60, "Номер");
    add("F1", 150, "Картинка").Title().SetImageIndex(0);
    grid->SetTitleImages(&images);
    show();
    // The picture has to replace the caption both with one title row and with multi-level titles.
    // Номер has no image and serves as the control: its caption must stay.
    for (const bool multiTitle : {false, true}) {
        SCOPED_TRACE(multiTitle);
        grid->SetUseMultiTitle(multiTitle);
        const QStringList pages = printToPdfText();
        ASSERT_EQ(pages.size(), 1);
        EXPECT_TRUE(pages[0].contains(QStringLiteral("Номер")));
        EXPECT_FALSE(pages[0].contains(QStringLiteral("Картинка")));
        EXPECT_GT(redPixelsOnFirstPage(), 0);
    }
    // The image list is local to this test while the grid belongs to the fixture and lives longer,
    // so the grid must let go of the list before it is destroyed.
    grid->SetTitleImages(nullptr);
}

TEST_F(DBGridPrint, PrintedFootersGoThroughTheGridsFooterEventWithNoDrawState)
{
    fill(5);
    // The sum over N for five records is 1 + 2 + 3 + 4 + 5 = 15, the text the event is expected to
    // receive.
    add("N", 60, "Номер").Footer().SetValueType(fvtSum);
    TColumnEx& text = add("F1", 150, "Текст");
    text.Footer().SetValueType(fvtStaticText);
    text.Footer().SetValue("Итого");
    grid->SetFooterRowCount(1);
    show();
    struct Call {
        int dataCol, footerRow, state;
        std::string text;
    };
    std::vector<Call> calls;
    // The handler records the text before changing it, so the calls hold "15" while the page must
    // show "<15>". The two checks together prove that the event gets the computed value and that
    // its answer is what gets printed.
    grid->OnGetFooterParams = [&](int dataCol, int footerRow, TColumnEx& column, ui::Font&,
                                  ui::Color& background, ui::TAlignment&, int state, std::string& value) {
        EXPECT_EQ(&column, &grid->Columns()[dataCol]);
        calls.push_back({dataCol, footerRow, state, value});
        value = "<" + value + ">";
        background = ui::clRed;
    };

    // Backgrounds are printed with pghColored; without it the red given by the event would not
    // appear on the page. The option is added to those already set.
    component.Options |= pghColored;
    const QStringList pages = printToPdfText();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("<15>"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("<Итого>")));
    // Looks for at least one call with state 0 for the given column and text, so calls made with
    // other states do not disturb the check.
    const auto printed = [&](int dataCol, const std::string& value) {
        return std::any_of(calls.begin(), calls.end(), [&](const Call& c) {
            return c.dataCol == dataCol && c.footerRow == 0 && c.state == 0 && c.text == value;
        });
    };
    EXPECT_TRUE(printed(0, "15"));
    EXPECT_TRUE(printed(1, "Итого"));
    // The background the event gives fills the printed footer cells.
    EXPECT_GT(redPixelsOnFirstPage(), 0);
}

TEST_F(DBGridPrint, APrintOfAGridWithASelectionPrintsOnlyWhatIsSelected)
{
    // Each case makes a selection and lists the rows expected from F1, F2 and F3; an empty list
    // means the column must not print at all.
    struct Case {
        const char* name;
        std::function<void(TCustomDBGridEx&, controls::TExMemoryData&)> select;
        std::vector<int> rowsOfF1, rowsOfF2, rowsOfF3;
    } const cases[] = {
        {"a rectangle",
         [](TCustomDBGridEx& grid, controls::TExMemoryData& table) {
             table.setRecNo(2);
             const platform::Bookmark top = table.bookmark();
             table.setRecNo(4);
             // The first call sets one corner at column 1, record 2, and the second, passing true,
             // extends the rectangle to column 2, record 4. Column 0 is N, so F1 and F2 are
             // covered and F3 is left out.
             grid.Selection().Rect().Select(1, top, false);
             grid.Selection().Rect().Select(2, table.bookmark(), true);
         },
         {2, 3, 4},
         {2, 3, 4},
         {}},
        {"rows",
         [](TCustomDBGridEx& grid, controls::TExMemoryData& table) {
             // The records are selected in the order 5, 2 but expected as 2, 5: the print follows
             // the table's order, not the order of selection.
             for (int recNo : {5, 2}) {
                 table.setRecNo(recNo);
                 grid.Selection().Rows().SetCurrentRowSelected(true);
             }
         },
         {2, 5},
         {2, 5},
         {2, 5}},
        {"a column",
         [](TCustomDBGridEx& grid, controls::TExMemoryData&) {
             // Index 2 is F2, because N takes index 0. A selected column prints with every row of
             // the table.
             grid.Selection().Columns().Select(grid.Columns()[2], false);
         },
         {},
         {1, 2, 3, 4, 5},
         {}},
        {"nothing",
         [](TCustomDBGridEx&, controls::TExMemoryData&) {},
         {1, 2, 3, 4, 5},
         {1, 2, 3, 4, 5},
         {1, 2, 3, 4, 5}},
    };
    fill(5);
    add("N", 60, "Номер");
    add("F1", 100, "Один");
    add("F2", 100, "Два");
    add("F3", 100, "Три");
    grid->SetOptions(grid->Options() | dgMultiSelect);
    show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case selected and returns to the first record, so each case
        // starts from the same state. The last case selects nothing and expects the whole grid.
        grid->Selection().Clear();
        table.first();
        c.select(*grid, table);
        const QStringList pages = printToPdfText();
        ASSERT_EQ(pages.size(), 1);
        EXPECT_EQ(rowsOn(pages[0], 1), c.rowsOfF1);
        EXPECT_EQ(rowsOn(pages[0], 2), c.rowsOfF2);
        EXPECT_EQ(rowsOn(pages[0], 3), c.rowsOfF3);
    }
}

TEST_F(DBGridPrint, AFilteredTablePrintsOnlyTheRecordsItShows)
{
    fill(40);
    add("N", 60, "Номер");
    add("F1", 150, "Текст");
    show();
    // The filter accepts multiples of 3. It is set after the grid is shown, so the print has to
    // use the table's present state: 3, 6, ..., 39, thirteen rows of the forty.
    table.setOnFilterRecord(
        [](platform::DataSet& ds, bool& accept) { accept = ds.field(0).asInteger() % 3 == 0; });
    table.setFiltered(true);

    const QStringList pages = printToPdfText();
    ASSERT_EQ(pages.size(), 1);
    std::vector<int> expected;
    for (int r = 3; r <= 40; r += 3)
        expected.push_back(r);
    EXPECT_EQ(rowsOn(pages[0], 1), expected);
}

// The printer sizes its own copy of the titles for the page: the grid on
// the screen keeps every title width and height, and its column widths.
TEST_F(DBGridPrint, PrintingLeavesTheScreenGridsTitlesAndWidthsAsTheyWere)
{
    fill(30);
    grid->SetUseMultiTitle(true);
    add("N", 50, "Товар|Код");
    add("F1", 120, "Товар|Наименование товара, длинное");
    add("F2", 90, "Цена|Розница");
    add("F3", 90, "Цена|Опт");
    show();
    // The defaulted comparison covers every member, so a change in the width, height or text of
    // any title node makes the lists unequal.
    struct Node {
        int width, height;
        std::string text;
        bool operator==(const Node&) const = default;
    };
    const auto titles = [&] {
        std::vector<Node> nodes;
        grid->TitleTree().ForEach([&](THeadTreeNode& n) { nodes.push_back({n.Width, n.Height, n.Text}); });
        return nodes;
    };
    const auto widths = [&] {
        std::vector<int> w;
        for (int i = 0; i < grid->Columns().Count(); ++i)
            w.push_back(grid->Columns()[i].Width());
        return w;
    };
    const std::vector<Node> titlesBefore = titles();
    const std::vector<int> widthsBefore = widths();
    const int titleHeightBefore = grid->TitleHeightFull();
    // Four columns alone give four nodes, so more than four shows that the walk also reaches the
    // group nodes, whose sizes must be kept as well.
    ASSERT_GT(titlesBefore.size(), 4u);

    // Optimal widths and fitting change every printed width and height.
    component.Options =
        TPrintDBGridExOptions(pghOptimalColWidths) | pghFitGridToPageWidth | pghFitingByColWidths;
    // A font other than the grid's own makes the printed measures differ from those on the screen,
    // so any that leaked back into the grid would show.
    component.PrintFontName = QStringLiteral("DejaVu Serif");
    const QStringList pages = printToPdfText();
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Розница")));
    // Lets queued events run before the comparison, so that a change the print had merely
    // postponed would be caught too.
    QApplication::processEvents();

    EXPECT_EQ(titles(), titlesBefore);
    EXPECT_EQ(widths(), widthsBefore);
    EXPECT_EQ(grid->TitleHeightFull(), titleHeightBefore);
}

// Measuring the widths from the texts must leave the rest of the layout in
// the printer's own measures: as many rows on a page as without it.
TEST_F(DBGridPrint, OptimalWidthsKeepRowsAndTitlesInThePrintersMeasures)
{
    fill(120);
    add("N", 50, "Номер");
    add("F1", 150, "Текст");
    show();
    component.PageHeader.RightText = QStringList{pageMacroText};
    // The print without optimal widths is the reference; the next one differs from it only in its
    // options.
    const QStringList plain = printToPdfText();
    component.Options = pghOptimalColWidths;
    const QStringList optimal = printToPdfText();
    // With one narrow band in both prints, an equal page count means an equal row height. Had
    // measuring the texts left the layout in other units, the number of rows per page would
    // change.
    ASSERT_EQ(optimal.size(), plain.size());
    ASSERT_GT(plain.size(), 1);
    EXPECT_EQ(rowsOn(optimal[0], 1), rowsOn(plain[0], 1));
    EXPECT_EQ(preview.Title(), QStringLiteral("Табличная информация"));
}

// Where pdftotext finds a word on the first page: its box in points.
QRectF wordBox(const QString& path, const QString& word)
{
    QProcess p;
    // With -bbox, pdftotext writes one word element per word with its coordinates; -f 1 -l 1
    // limits it to the first page and "-" sends the result to standard output.
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
             QStringLiteral("1"), path, QStringLiteral("-")});
    // This also fails if the tool could not be started. The result is then an empty rectangle, the
    // same as for a word that is not found.
    if (!p.waitForFinished(60000))
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // The pattern takes a whole word element, so the argument must be a single word without
    // spaces. It is escaped in case it holds characters special to expressions, and the first
    // match on the page counts.
    const QRegularExpression re(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                                               "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">%1</word>")
                                    .arg(QRegularExpression::escape(word)));
    const QRegularExpressionMatch m = re.match(html);
    if (!m.hasMatch())
        return {};
    return QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                  QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
}

// A title written on its side stands upright in a title block made tall
// enough for it, above the first row, in a column narrower than its words.
TEST_F(DBGridPrint, AVerticalTitleRunsUpwardInATitleBlockTallEnoughForIt)
{
    fill(3);
    grid->SetUseMultiTitle(true);
    add("N", 60, "Номер");
    // The column is 30 wide, much narrower than its caption, so the caption can be whole only if
    // it runs along the height of the title block.
    add("F1", 30, "Группа|Вертикальный заголовок").Title().SetOrientation(tohVertical);
    add("F2", 150, "Группа|Текст");
    show();
    ASSERT_FALSE(printToPdfText().isEmpty());
    // The path is the one printToPdfText() writes to, so the boxes below describe the print made
    // just above.
    const QString path = QString::fromStdString((dir / "grid.pdf").string());
    const QRectF caption = wordBox(path, QStringLiteral("Вертикальный"));
    const QRectF group = wordBox(path, QStringLiteral("Группа"));
    const QRectF firstRow = wordBox(path, QStringLiteral("r1c1"));
    ASSERT_FALSE(caption.isEmpty());
    ASSERT_FALSE(firstRow.isEmpty());
    // Written across, a twelve-letter word is several times wider than it is high. Turned on its
    // side the proportion is reversed, which is what this measures.
    EXPECT_GT(caption.height(), 3 * caption.width());
    // Below the group's caption and above the rows: the block holds it whole.
    EXPECT_GT(caption.top(), group.bottom());
    EXPECT_LT(caption.bottom(), firstRow.top());
}

QString pdfFonts(const QString& path)
{
    QProcess p;
    // pdffonts lists the fonts a PDF uses, with the style as part of the name. If it gives no
    // output the result is empty, and the test below then fails where it expects Bold to be
    // present.
    p.start(QStringLiteral("pdffonts"), {path});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The grid's cell event may set a cell's font (marked records print bold).
TEST_F(DBGridPrint, ACellPrintsInTheFontTheGridsCellEventGivesIt)
{
    fill(3);
    add("N", 60, "Номер");
    add("F1", 150, "Текст");
    show();
    const QString path = QString::fromStdString((dir / "grid.pdf").string());
    ASSERT_FALSE(printToPdfText().isEmpty());
    // Without this check a bold font used elsewhere on the page, for instance in the titles, could
    // make the final check pass for the wrong reason.
    EXPECT_FALSE(pdfFonts(path).contains(QStringLiteral("Bold")));

    // The handler reads the table's current record and not an argument, so it works in print only
    // because the table stands on the record whose cell is being prepared.
    grid->OnGetCellParams = [&](TColumnEx&, ui::Font& font, ui::Color&, int) {
        if (table.field(0).asInteger() == 2)
            font.setStyle(ui::Font::fsBold);
    };
    ASSERT_FALSE(printToPdfText().isEmpty());
    EXPECT_TRUE(pdfFonts(path).contains(QStringLiteral("Bold")));
}

// A printed cell's text is in its column font's colour, or in the colour
// the column's cell hook gives it; a column that sets none prints black.
// The colour needs no pghColored (that is for the cells' backgrounds).
TEST_F(DBGridPrint, ACellPrintsInItsColumnFontsColour)
{
    fill(3);
    const auto count = [](const QImage& page, auto&& isInk) {
        int n = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                n += isInk(QColor(page.pixel(x, y))) ? 1 : 0;
        return n;
    };
    // Thin strokes blend with the white paper when the page is reduced, so few pixels keep the
    // pure colour. A pixel such as (200, 60, 60) still counts as red, while black and grey do not.
    const auto reddish = [](const QColor& c) { return c.red() > 160 && c.green() < 90 && c.blue() < 90; };
    const auto bluish = [](const QColor& c) { return c.blue() > 160 && c.red() < 90 && c.green() < 90; };
    const auto dark = [](const QColor& c) { return qGray(c.rgb()) < 60; };
    // The last case sets both colours and expects blue without any red: the hook's colour replaces
    // the column's own.
    const struct Case {
        const char* name;
        ui::Color own;    // clDefault: none
        ui::Color byHook; // clDefault: the hook leaves it
        bool red, blue;
    } cases[] = {
        {"none", ui::clDefault, ui::clDefault, false, false},
        {"own", ui::clRed, ui::clDefault, true, false},
        {"the hook's", ui::clRed, ui::clBlue, false, true},
    };
    // Large bold letters keep enough solid pixels in a page image drawn at a quarter of the size.
    QFont big(QStringLiteral("DejaVu Sans"), 16);
    big.setBold(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with a single new column, so neither the colour nor the hook of the
        // case before remains.
        grid->Columns().Clear();
        TColumnEx& column = add("F1", 200, "Текст");
        column.SetFont(big);
        column.SetFontColor(c.own);
        if (c.byHook != ui::clDefault)
            column.SetOnGetCellParams(
                [&](TColumnEx&, bool, TColCellParamsEx& params) { params.Font.setColor(c.byHook); });
        show();
        // The pages are recorded in the preview and looked at as an image, so no PDF is needed
        // here.
        ASSERT_TRUE(component.LayoutGridPages(preview));
        const QImage page = test::quarterPageImage(preview, 1);
        EXPECT_EQ(count(page, reddish) > 0, c.red);
        EXPECT_EQ(count(page, bluish) > 0, c.blue);
        EXPECT_GT(count(page, dark), 0); // the title at least
    }
}

// A printed title's caption is in its title font's colour, on one title row
// and under a multi-level title alike; a title that sets none prints black.
TEST_F(DBGridPrint, ATitlePrintsInItsFontsColour)
{
    fill(1);
    const auto reddishPixels = [](const QImage& page) {
        int n = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c(page.pixel(x, y));
                n += c.red() > 160 && c.green() < 90 && c.blue() < 90 ? 1 : 0;
            }
        return n;
    };
    QFont big(QStringLiteral("DejaVu Sans"), 16);
    big.setBold(true);
    // Runs all four combinations of title mode and colour; SCOPED_TRACE names the one that failed.
    for (const bool multiTitle : {false, true}) {
        for (const ui::Color color : {ui::clDefault, ui::clRed}) {
            SCOPED_TRACE(std::string(multiTitle ? "multi-level" : "one row") +
                         (color == ui::clRed ? ", red" : ", none"));
            grid->Columns().Clear();
            grid->SetUseMultiTitle(multiTitle);
            TColumnEx& column = add("F1", 200, multiTitle ? "Группа|Текст" : "Текст");
            column.Title().SetFont(big);
            column.Title().SetFontColor(color);
            show();
            ASSERT_TRUE(component.LayoutGridPages(preview));
            // The column sets no font colour, so its cell prints black and red pixels can come
            // from the title alone. The check works both ways: red must appear when set and be
            // absent otherwise.
            EXPECT_EQ(reddishPixels(test::quarterPageImage(preview, 1)) > 0, color == ui::clRed);
        }
    }
}

// Separates two states that look alike: an open table without records still gives a page, while a
// closed one makes the run return false.
TEST_F(DBGridPrint, AnEmptyTablePrintsOnePageOfTitlesAndAClosedOneNothing)
{
    add("N", 60, "Номер");
    show();
    component.PageFooter.CenterText = QStringList{pageMacroText};
    const QStringList pages = printToPdfText();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Номер")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Страница 1 из 1")));
    EXPECT_FALSE(table.controlsDisabled());

    table.close();
    int before = 0;
    // The event is still raised for a closed table, so a handler of OnBeforePrint must not take it
    // as a promise that pages will follow.
    component.OnBeforePrint = [&](TPrintDBGridEx&) { ++before; };
    EXPECT_FALSE(component.LayoutGridPages(preview));
    EXPECT_EQ(before, 1);
}

// The print source was built on a reference to the grid, and here the grid goes first. The source
// has to notice this and report itself inactive, so the component does not reach for a grid that
// no longer exists.
TEST_F(DBGridPrint, AGridRemovedBeforeItsPrinterLeavesNothingToPrint)
{
    add("N", 60, "Номер");
    fill(3);
    ASSERT_TRUE(printSource->isActive());
    grid.reset();
    EXPECT_FALSE(printSource->isActive());
    int before = 0;
    int after = 0;
    component.OnBeforePrint = [&](TPrintDBGridEx&) { ++before; };
    component.OnAfterPrint = [&](TPrintDBGridEx&) { ++after; };
    EXPECT_FALSE(component.LayoutGridPages(preview));
    EXPECT_EQ(before, 1);
    // OnBeforePrint was raised but OnAfterPrint was not: the second event belongs to runs that
    // were carried through, so code must not count on the two coming in pairs.
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(preview.Printing());
}

} // namespace
} // namespace vendrok::grid
