#pragma once

#include <QFlags>

namespace vendrok::grid {

// What steers the grid printer's layout of pages.
enum TPrintDBGridExOption {
    pghFitGridToPageWidth = 0x1, // a grid wider than the page is made to fit it
    pghColored = 0x2,            // cells and titles print their colours; else all white
    pghRowAutoStretch = 0x4,     // rows grow to show wrapped cell text in full
    pghFitingByColWidths = 0x8,  // fit by narrowing columns instead of scaling the page
    pghOptimalColWidths = 0x10,  // widths measured from the printed texts
};
Q_DECLARE_FLAGS(TPrintDBGridExOptions, TPrintDBGridExOption)

// Unit of the page margins. MM margins are held in centimetres: a margin of
// 1 is one centimetre from the paper's edge.
enum class TMeasureUnits { MM, Inches };

// Rule between the page header (or footer) and the grid.
enum class TPageColontitleLineType { pcltNon, pcltSingleLine, pcltDoubleLine };

} // namespace vendrok::grid

Q_DECLARE_OPERATORS_FOR_FLAGS(vendrok::grid::TPrintDBGridExOptions)
