#pragma once

#include "grid/print/page_params.h"

#include <functional>
#include <vector>

namespace vendrok::grid {

// A rectangle by its edges, as pages are laid out: right and bottom are one
// past the last pixel.
struct PageRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const PageRect&) const = default;
};

// What a page offers and how the grid's screen sizes become printer pixels.
struct PageSetupInput {
    int pageWidth = 0;
    int pageHeight = 0;
    int fullPageWidth = 0;
    int fullPageHeight = 0;
    double printerDpiX = 600;
    double printerDpiY = 600;
    double screenDpiX = 96;
    double screenDpiY = 96;
    TPageParams margins;
    TMeasureUnits units = TMeasureUnits::MM;
    bool flatGrid = false;
};

struct PageSetup {
    PageRect pageArea; // inside the margins, counted from the printable corner
    double scaleX = 1;
    double scaleY = 1;
    int cellHMargin = 0;
    int cellVMargin = 0;
    int cellVMarginSmall = 0;
    int lineWidth = 0; // 1/100 inch
};

// Screen pixels to printer pixels: printer resolution / screen resolution,
// whichever of the two is coarser.
double resolutionScale(double screenDpi, double printerDpi);

PageSetup SetupPageMetrics(const PageSetupInput& in);

// Printer widths of columns from their screen widths.
std::vector<int> ScaledColumnWidths(const std::vector<int>& screenWidths, double scaleX);

// Narrows the columns in proportion so that they fit `available`; the last
// column gives up what rounding leaves over. Narrower grids keep their widths.
void FitByColumnWidths(std::vector<int>& widths, int available);

// The grid shrunk as a whole to the page width: when the grid is wider than
// the page area, the page area is enlarged by gridWidth / pageWidth and
// everything is drawn shrunk by the inverse.
struct FitMapping {
    int gridWidth = 0;
    int pageWidth = 0;
    bool active() const { return pageWidth > 0 && pageWidth < gridWidth; }
    double factor() const { return active() ? double(pageWidth) / gridWidth : 1.0; }
};
FitMapping FitToPageWidth(const std::vector<int>& widths, int lineWidth, PageRect& pageArea);

// Columns split into bands of as many whole columns as fit the page area
// side by side (at least one each); a column wider than the area is cut.
struct Bands {
    std::vector<int> clipWidths;
    std::vector<int> bandEnds; // last column of each band
    int bandCount() const { return int(bandEnds.size()); }
    int firstOf(int band) const { return band == 0 ? 0 : bandEnds[band - 1] + 1; }
};
Bands SplitBands(const std::vector<int>& widths, const PageRect& pageArea, int lineWidth);

// Rows placed on one page from `start` on, from `startY` down to `maxY`.
// Returns the first row of the next page (rowCount when all are placed) and
// fills `heights` with the heights of the rows placed. A row taller than a
// whole fresh page is placed alone, cut at the page's bottom, so every fresh
// page makes progress.
int LayoutPageRows(int start, int rowCount, int startY, int maxY, bool freshPage,
                   const std::function<int(int)>& rowHeight, std::vector<int>& heights);

// Pages a grid of these row heights takes: one page per band for every page
// of rows (at least one page of rows).
int CountGridPages(const std::vector<int>& rowHeights, int rowsTop, int rowsBottom, int bandCount);

} // namespace vendrok::grid
