/*
 * Checks the arithmetic that turns paper size, margins and column widths into printed pages, using
 * plain numbers and no painter. The tests go from the page area and scale, through splitting
 * columns into bands or fitting them to the page, to placing rows and counting pages. They share
 * only the helper that describes the sheet used when there is no printer.
 */
#include "grid/print/page_layout.h"
#include "platform/ui/print/page_metrics.h"

#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

PageSetupInput noPrinterPage(Currency margin)
{
    const ui::PageMetrics m = ui::PageMetrics::noPrinter();
    PageSetupInput in;
    in.pageWidth = m.pageWidth;
    in.pageHeight = m.pageHeight;
    in.fullPageWidth = m.fullPageWidth();
    in.fullPageHeight = m.fullPageHeight();
    in.margins = TPageParams{margin, margin, margin, margin};
    return in;
}

TEST(PageLayout, OneCentimetreMarginsOnTheNoPrinterSheet)
{
    // Coordinates start at the printable corner, so the strip is taken off at the left and top and
    // added back at the right and bottom: 106, 86 to 4570, 6658.
    const PageSetup s = SetupPageMetrics(noPrinterPage(currencyOne));
    // 600 / 2.54 = 236 pixels from the paper's edge, less the unprintable strip.
    EXPECT_EQ(s.pageArea, (PageRect{236 - 130, 236 - 150, 4676 - 236 + 130, 6744 - 236 + 150}));
    EXPECT_EQ(s.lineWidth, 6);
    EXPECT_DOUBLE_EQ(s.scaleX, 6.25);
    EXPECT_EQ(s.cellHMargin, 12);
    EXPECT_EQ(s.cellVMargin, 12);
    EXPECT_EQ(s.cellVMarginSmall, 6);
}

TEST(PageLayout, InchMarginsAndAFlatGrid)
{
    PageSetupInput in = noPrinterPage(currencyOne / 2);
    in.units = TMeasureUnits::Inches;
    in.flatGrid = true;
    const PageSetup s = SetupPageMetrics(in);
    EXPECT_EQ(s.pageArea.left, 300 - 130);
    // A flat grid halves the vertical cell margins, 12 to 6 and 6 to 3.
    EXPECT_EQ(s.cellVMargin, 6);
    EXPECT_EQ(s.cellVMarginSmall, 3);
}

TEST(PageLayout, ScaleIsPrinterOverScreenAlsoForACoarsePrinter)
{
    struct Case {
        double screen, printer, scale;
    };
    // The widths expected below equal one extra screen pixel per column before scaling: (99 + 1) x
    // 0.75 = 75 and (63 + 1) x 0.75 = 48.
    for (const Case c : {Case{96, 600, 6.25}, Case{96, 96, 1}, Case{96, 72, 0.75}, Case{120, 60, 0.5}})
        EXPECT_DOUBLE_EQ(resolutionScale(c.screen, c.printer), c.scale) << c.screen << " " << c.printer;
    // Screen-pixel widths shrink on a printer coarser than the screen.
    EXPECT_EQ(ScaledColumnWidths({99, 63}, 0.75), (std::vector<int>{75, 48}));
}

TEST(PageLayout, BandsHoldWholeColumnsAndCutAColumnWiderThanThePage)
{
    const PageRect area{0, 0, 1000, 2000};
    struct Case {
        std::vector<int> widths;
        std::vector<int> clip;
        std::vector<int> ends;
    };
    // Band ends are the index of the last column in each band. Five columns of 400 go two to a
    // band of 1000, giving 1, 3, 4.
    const Case cases[] = {
        {{300, 300, 300}, {300, 300, 300}, {2}},
        {{400, 400, 400, 400, 400}, {400, 400, 400, 400, 400}, {1, 3, 4}},
        {{1500, 200}, {1000, 200}, {0, 1}},
        {{200, 1500, 200}, {200, 1000, 200}, {0, 1, 2}},
        {{999}, {999}, {0}},
    };
    for (const Case& c : cases) {
        const Bands b = SplitBands(c.widths, area, 6);
        EXPECT_EQ(b.clipWidths, c.clip);
        EXPECT_EQ(b.bandEnds, c.ends);
    }
}

TEST(PageLayout, FittingByColumnWidthsAndByScaling)
{
    std::vector<int> widths{600, 300, 300};
    FitByColumnWidths(widths, 600);
    EXPECT_EQ(widths, (std::vector<int>{300, 150, 150}));
    std::vector<int> narrow{100, 100};
    FitByColumnWidths(narrow, 600);
    EXPECT_EQ(narrow, (std::vector<int>{100, 100}));

    PageRect area{100, 100, 1100, 2100};
    // Widths and grid line make 1000 + 994 + 6 = 2000 against a page of 1000, so the factor is
    // 0.5. The area is divided by it, and layout goes on in unscaled pixels.
    const FitMapping fit = FitToPageWidth({1000, 994}, 6, area);
    ASSERT_TRUE(fit.active());
    EXPECT_DOUBLE_EQ(fit.factor(), 0.5);
    EXPECT_EQ(area, (PageRect{200, 200, 2200, 4200}));
    PageRect wide{0, 0, 1000, 1000};
    EXPECT_FALSE(FitToPageWidth({500}, 6, wide).active());
    EXPECT_EQ(wide.right, 1000);
}

TEST(PageLayout, RowsFillPagesAndAnOverTallRowStandsAloneCut)
{
    std::vector<int> placed;
    const std::vector<int> heights{100, 100, 5000, 100};
    const auto h = [&](int r) { return heights[r]; };
    EXPECT_EQ(LayoutPageRows(0, 4, 0, 1000, true, h, placed), 2);
    EXPECT_EQ(placed, (std::vector<int>{100, 100}));
    // The tall row alone on its page, cut to it.
    EXPECT_EQ(LayoutPageRows(2, 4, 0, 1000, true, h, placed), 3);
    EXPECT_EQ(placed, (std::vector<int>{1000}));
    // Below other content it waits for a fresh page.
    EXPECT_EQ(LayoutPageRows(2, 4, 500, 1000, false, h, placed), 2);
    // Getting the start row back with nothing placed means a new page is needed; the list is
    // emptied, not left with the previous 1000.
    EXPECT_TRUE(placed.empty());
    EXPECT_EQ(LayoutPageRows(4, 4, 0, 1000, true, h, placed), 4);
}

TEST(PageLayout, PageCountsAreRowPagesTimesBands)
{
    const std::vector<int> rows(250, 100);
    EXPECT_EQ(CountGridPages(rows, 0, 1000, 1), 25);
    // The spare 50 pixels hold no whole row, so it stays at 10 rows a page: 25 pages x 3 bands.
    EXPECT_EQ(CountGridPages(rows, 0, 1050, 3), 75);
    EXPECT_EQ(CountGridPages({}, 0, 1000, 2), 2);
    EXPECT_EQ(CountGridPages({100, 3000, 100}, 0, 1000, 1), 3);
}

} // namespace
} // namespace vendrok::grid
