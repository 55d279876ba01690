/*
 * Prints a small table through the real layout into a preview and inspects the pixels of the first
 * page. Each test sets up columns and cell values in the shared source, then prints, and the
 * component reads the source through a pointer. Positions are worked out in printer pixels and
 * divided by four, since the page image is a quarter of that size.
 */
#include "grid/preview/printer_preview.h"
#include "grid/print/print_dbgrid_ex.h"
#include "platform/ui/image_list.h"
#include "platform/ui/print/print_device.h"

#include "grid/print/printed_pages.h"
#include "grid/print/table_print_source.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

// Printed pages looked at as pictures, a quarter of the printer's size.
class PrintedCells : public testing::Test {
protected:
    void SetUp() override
    {
        // An empty printer list gives the same sheet on every machine. The list is global, so
        // TearDown has to reset it for other tests.
        ui::PrintDevice::setInstalledPrintersForTest(QStringList{});
        component.DBGridEx = &source;
        component.Page = TPageParams{currencyOne, currencyOne, currencyOne, currencyOne};
        QImage red(64, 64, QImage::Format_ARGB32);
        red.fill(Qt::red);
        images.Add(red);
    }
    void TearDown() override { ui::PrintDevice::setInstalledPrintersForTest(std::nullopt); }

    // Every call lays out into a new preview, so a change to the source between two calls shows in
    // the second picture.
    QImage printFirstPage()
    {
        TPrinterPreview preview;
        EXPECT_TRUE(component.LayoutGridPages(preview));
        return test::quarterPageImage(preview, 1);
    }
    static int count(const QImage& page, const QRect& area, const std::function<bool(QRgb)>& match)
    {
        int n = 0;
        // QRect's right and bottom are the last pixels inside it, hence the inclusive bounds.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += match(page.pixel(x, y)) ? 1 : 0;
        return n;
    }

    // Declared before the component that points to it, so it is destroyed after it.
    test::TablePrintSource source;
    TPrintDBGridEx component;
    ui::ImageList images{nullptr, 64, 64};
};

TEST_F(PrintedCells, APictureLargerThanItsCellIsCutToTheCell)
{
    source.addColumn(QStringLiteral("К"), 5).addColumn(QStringLiteral("Текст"), 100);
    source.columnAt(0).kind = PrintCellKind::ckKeyImageList;
    source.columnAt(0).imageList = &images;
    source.picture = 0;
    source.setRowCount(3);
    const QImage page = printFirstPage();
    // Starting values are inverted: if no red is found, maxX stays -1 and the assertion below
    // stops the test.
    int minX = page.width(), maxX = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < 200; ++x)
            if (page.pixel(x, y) == qRgb(255, 0, 0)) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    // The column runs from 106 to 144 printer pixels (1 cm less the
    // unprintable strip; 6 screen pixels at 600 dpi); the picture is 400 wide.
    ASSERT_GE(maxX, 0);
    EXPECT_GE(minX, 106 / 4);
    // One pixel of slack for rounding at quarter size; uncut, the picture would reach about 100
    // pixels past its left edge.
    EXPECT_LE(maxX, 144 / 4 + 1);
}

TEST_F(PrintedCells, CheckBoxesPrintTheirState)
{
    source.addColumn(QStringLiteral("Флаг"), 40);
    source.columnAt(0).kind = PrintCellKind::ckCheckboxes;
    source.setRowCount(1);
    const auto ink = [](QRgb c) { return qGray(c) < 160; };
    // The first row's cell, below the title row.
    const QRect cell(106 / 4 + 3, 86 / 4 + 30, 250 / 4 - 6, 25);
    source.checkState = Qt::Unchecked;
    // The empty box already leaves ink, so the tick is proved by comparing the two counts, not by
    // ink alone.
    const int unchecked = count(printFirstPage(), cell, ink);
    source.checkState = Qt::Checked;
    const int checked = count(printFirstPage(), cell, ink);
    EXPECT_GT(unchecked, 0);
    EXPECT_GT(checked, unchecked);
}

} // namespace
} // namespace vendrok::grid
