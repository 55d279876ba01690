/*
 * Turns paper, margins and screen sizes into printer pixels and divides a grid over pages. The
 * page metrics give the area and the scales; scaled columns can then be narrowed, fitted by
 * enlarging the page area, or split into bands. Rows are placed page by page between two heights,
 * and the page count is the pages of rows times the bands. No state is kept between calls.
 */
#include "grid/print/page_layout.h"

#include <algorithm>
#include <cmath>

namespace vendrok::grid {

namespace {

int roundHalfEven(double v)
{
    return static_cast<int>(std::nearbyint(v));
}

// a * b / c with a 64-bit intermediate, rounded to nearest.
int mulDiv(int a, int b, int c)
{
    const long long p = static_cast<long long>(a) * b;
    return static_cast<int>(std::llround(double(p) / c));
}

} // namespace

double resolutionScale(double screenDpi, double printerDpi)
{
    if (screenDpi <= 0 || printerDpi <= 0)
        return 1;
    return printerDpi / screenDpi;
}

PageSetup SetupPageMetrics(const PageSetupInput& in)
{
    PageSetup out;
    // The unprintable edge, taken as equal on both sides. Margins count from the paper's edge but
    // pageArea from the printable corner: with paper 4960 wide, 4760 of it printable, and a margin
    // of 472, offX is 100, left is 372 and right is 4760 - 472 + 100 = 4388.
    const int offX = (in.fullPageWidth - in.pageWidth) / 2;
    const int offY = (in.fullPageHeight - in.pageHeight) / 2;
    out.scaleX = resolutionScale(in.screenDpiX, in.printerDpiX);
    out.scaleY = resolutionScale(in.screenDpiY, in.printerDpiY);
    out.pageArea.left = marginToDevice(in.margins.LeftMargin, in.units, in.printerDpiX) - offX;
    out.pageArea.top = marginToDevice(in.margins.TopMargin, in.units, in.printerDpiY) - offY;
    out.pageArea.right =
        in.pageWidth - marginToDevice(in.margins.RightMargin, in.units, in.printerDpiX) + offX;
    out.pageArea.bottom =
        in.pageHeight - marginToDevice(in.margins.BottomMargin, in.units, in.printerDpiY) + offY;
    out.cellHMargin = roundHalfEven(2 * out.scaleX);
    if (in.flatGrid) {
        out.cellVMarginSmall = roundHalfEven(out.scaleY / 2);
        out.cellVMargin = roundHalfEven(out.scaleY);
    } else {
        out.cellVMarginSmall = roundHalfEven(out.scaleY);
        out.cellVMargin = roundHalfEven(2 * out.scaleY);
    }
    out.lineWidth = static_cast<int>((in.printerDpiX + in.printerDpiY) / 200);
    return out;
}

std::vector<int> ScaledColumnWidths(const std::vector<int>& screenWidths, double scaleX)
{
    std::vector<int> out;
    out.reserve(screenWidths.size());
    for (int w : screenWidths)
        out.push_back(roundHalfEven((w + 1) * scaleX));
    return out;
}

void FitByColumnWidths(std::vector<int>& widths, int available)
{
    long long sum = 0;
    for (int w : widths)
        sum += w;
    if (widths.empty() || sum <= available)
        return;
    long long fitted = 0;
    for (int& w : widths) {
        w = mulDiv(w, available, static_cast<int>(sum));
        fitted += w;
    }
    // Three columns of 100 put into 200 round to 67 each, 201 in all, so the last drops to 66. A
    // shortfall stays: put into 100 they become 33 each, 99 in all.
    if (fitted > available)
        widths.back() -= static_cast<int>(fitted - available);
}

FitMapping FitToPageWidth(const std::vector<int>& widths, int lineWidth, PageRect& pageArea)
{
    FitMapping fit;
    fit.gridWidth = lineWidth;
    for (int w : widths)
        fit.gridWidth += w;
    fit.pageWidth = pageArea.width();
    // A grid of 1500 on a page from 100 to 1100 moves the edges to 150 and 1650. Top and bottom
    // grow by the same 1.5, because the later shrinking applies to both directions.
    if (fit.active()) {
        for (int* c : {&pageArea.right, &pageArea.left, &pageArea.top, &pageArea.bottom})
            *c = mulDiv(*c, fit.gridWidth, fit.pageWidth);
    }
    return fit;
}

Bands SplitBands(const std::vector<int>& widths, const PageRect& pageArea, int lineWidth)
{
    Bands bands;
    int x = pageArea.left + lineWidth;
    for (int i = 0; i < int(widths.size()); ++i) {
        const int w = std::min(widths[i], pageArea.width());
        bands.clipWidths.push_back(w);
        x += w;
        // Testing i > 0 keeps a first column that fills the page from closing an empty band.
        // Widths of 400, 400, 400 on a page of 1000 with a line of 6 bring x to 1206 at the third,
        // so the first band ends at column 1 and x restarts at 406.
        if (x > pageArea.right && i > 0) {
            bands.bandEnds.push_back(i - 1);
            x = pageArea.left + w + lineWidth;
        }
    }
    // With no column at all there is one band of none.
    bands.bandEnds.push_back(int(widths.size()) - 1);
    return bands;
}

int LayoutPageRows(int start, int rowCount, int startY, int maxY, bool freshPage,
                   const std::function<int(int)>& rowHeight, std::vector<int>& heights)
{
    heights.clear();
    int row = start;
    int y = startY;
    while (row < rowCount) {
        const int h = rowHeight(row);
        if (y + h > maxY) {
            if (heights.empty() && freshPage && maxY > startY) {
                // Too tall for any page: alone here, cut at the bottom.
                heights.push_back(maxY - startY);
                ++row;
            }
            break;
        }
        heights.push_back(h);
        y += h;
        ++row;
    }
    return row;
}

int CountGridPages(const std::vector<int>& rowHeights, int rowsTop, int rowsBottom, int bandCount)
{
    const int count = int(rowHeights.size());
    std::vector<int> placed;
    int chunks = 0;
    int row = 0;
    // Runs at least once, so a grid without rows still takes a page per band. Five rows of 300 in
    // a room of 1000 split into 3 and 2, and two bands make that 4 pages.
    do {
        const int next = LayoutPageRows(
            row, count, rowsTop, rowsBottom, true, [&](int r) { return rowHeights[r]; }, placed);
        ++chunks;
        if (next == row)
            break; // no room at all: the caller refuses such a page first
        row = next;
    } while (row < count);
    return chunks * std::max(bandCount, 1);
}

} // namespace vendrok::grid
