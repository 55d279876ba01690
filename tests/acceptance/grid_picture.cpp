#include "grid_picture.h"

namespace vendrok::test {

namespace {

constexpr std::uint32_t kLime = 0x00FF00;
// Lime across a cell, not a stray pixel.
constexpr int kLeastCellWidth = 20;
// Past the cell's left edge, its raised border included, and short of a
// title's text, which keeps a margin.
constexpr int kProbeInset = 4;

struct CurrentCell {
    int left = 0;
    int top = 0;
    int width = 0;
};

// The current row's first cell: the top lime line whose first lime pixel
// starts a run as wide as a cell.
std::optional<CurrentCell> currentRowFirstCell(const WindowImage& image)
{
    for (int y = 0; y < image.height; ++y) {
        int x = 0;
        while (x < image.width && image.at(x, y) != kLime)
            ++x;
        int end = x;
        while (end < image.width && image.at(end, y) == kLime)
            ++end;
        if (end - x >= kLeastCellWidth)
            return CurrentCell{x, y, end - x};
    }
    return std::nullopt;
}

} // namespace

std::optional<std::pair<int, int>> firstTitleCentre(const WindowImage& image)
{
    const std::optional<CurrentCell> cell = currentRowFirstCell(image);
    if (!cell)
        return std::nullopt;
    const int probe = cell->left + kProbeInset;
    int rowHeight = 0;
    while (cell->top + rowHeight < image.height && image.at(probe, cell->top + rowHeight) == kLime)
        ++rowHeight;
    // Upwards, one band of a colour at a time: grid lines and data rows are
    // no taller than the current row; the title is.
    for (int bottom = cell->top - 1; bottom >= 0;) {
        const std::uint32_t colour = image.at(probe, bottom);
        int top = bottom;
        while (top > 0 && image.at(probe, top - 1) == colour)
            --top;
        if (bottom - top + 1 > rowHeight && colour != kLime)
            return std::pair{cell->left + cell->width / 2, (top + bottom) / 2};
        bottom = top - 1;
    }
    return std::nullopt;
}

} // namespace vendrok::test
