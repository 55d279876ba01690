#pragma once

namespace vendrok::ui {

// What a printed page measures, in the printer's device pixels. Everything
// that lays out or replays pages works from one of these, so a page recorded
// for a printer replays on it, on screen and into a PDF at the same places.
struct PageMetrics {
    int pageWidth = 4676;  // printable width
    int pageHeight = 6744; // printable height
    int offsetX = 130;     // unprintable strip on the left (and right)
    int offsetY = 150;     // unprintable strip at the top (and bottom)
    int dpiX = 600;
    int dpiY = 600;
    int widthMm = 198; // printable size in millimetres
    int heightMm = 285;

    int fullPageWidth() const { return pageWidth + 2 * offsetX; }
    int fullPageHeight() const { return pageHeight + 2 * offsetY; }

    // With no printer installed pages are laid out for a 600-dpi sheet of
    // these fixed measures, so recording and preview still work.
    static PageMetrics noPrinter() { return {}; }

    bool operator==(const PageMetrics&) const = default;
};

} // namespace vendrok::ui
