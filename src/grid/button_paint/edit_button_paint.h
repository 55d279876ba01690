#pragma once

#include "platform/ui/color.h"

#include <QRect>

class QPainter;

namespace vendrok::grid {

// What PaintEditButton draws.
enum EditButtonKind {
    ebkDropDown = 0,
    ebkEllipsis = 1,
    ebkUpDown = 2,
    ebkCheckBox = 3,
    ebkPlus = 4,
    ebkMinus = 5,
};

// Check-box states.
enum { cbsUnchecked = 0, cbsChecked = 1, cbsGrayed = 2 };

// Draws a cell's edit button or check box into `rect` from the cached
// pictures. A check box becomes a square of the shorter side, centred (an odd
// leftover pixel goes below or to the right), always enabled; flat, it gets a
// one-pixel frame in the parent's colour. A flat button that is not active is
// drawn one pixel smaller with that frame around it. An up-down button is two
// halves of height / 2 (the top one pressed when downButton is 1, the bottom
// one when it is 2), the row between them in the parent's colour.
void PaintEditButton(QPainter& canvas, const QRect& rect, ui::Color parentColor, int checkState, bool enabled,
                     bool active, bool flat, int downButton, int kind);

// The width of an automatic button on a flat grid: two thirds of the screen
// font's height, odd, at most a scroll bar's width.
int FlatButtonWidth();

// The width of an edit button that has none of its own: the flat width and
// its separating pixel on a flat grid, else a scroll bar's width.
int DefaultEditButtonWidth(bool flat);

} // namespace vendrok::grid
