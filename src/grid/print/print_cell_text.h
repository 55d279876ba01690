#pragma once

#include "platform/ui/enums.h"
#include "platform/ui/text/text_format.h"

#include <QRect>
#include <QString>

class QPainter;

namespace vendrok::grid {

// How PrintCellText writes or measures one text. DX, DY and the margins are in
// the canvas's units; negative margins lay the text out wider than the
// rectangle (it is still clipped to it), so a caption can stay centred over a
// group that a page shows only part of.
struct PrintTextParams {
    bool FillRect = false;
    int DX = 0;
    int DY = 0;
    ui::TAlignment Alignment = ui::taLeftJustify;
    ui::TTextLayout Layout = ui::tlTop;
    bool MultiLine = false;
    bool EndEllipsis = false;
    int LeftMarg = 0;
    int RightMarg = 0;
    bool CalcRect = false;
    bool RightToLeftAlignment = false;
    bool RightToLeftReading = false;
};

// Writes the text in Rect, or with CalcRect measures it: then the result is
// the height it needs (its lines, the font's external leading and 2 x DY), and
// nothing is drawn. Drawing returns 0.
int PrintCellText(QPainter& Canvas, QRect Rect, const QString& Text, const PrintTextParams& params);

// Width of the longest line of the text on the canvas.
int PrintTextWidth(const QPainter& Canvas, const QString& Text);

} // namespace vendrok::grid
