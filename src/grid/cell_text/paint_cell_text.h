#pragma once

#include "platform/ui/enums.h"
#include "platform/ui/text/text_format.h"

#include <QRect>
#include <QString>

class QPainter;

namespace vendrok::grid {

class SearchHighlight;

// Writes one cell's text with the canvas's font, pen (the text colour) and
// brush (the cell's background), then, given an active `highlight`, writes
// the first occurrence of each of its words again in its colours, boxed
// exactly over the letters. The highlight colours stay on the canvas
// afterwards.
//
// Without word wrap the text is one line, each line break shown as a blank,
// at (left + dx, top + dy), (right - width - 3) or centred, in a cell filled
// with the brush; layout, margins and right-to-left reading are not used,
// and with end ellipsis the text is cut to the cell's width less dx first.
// With word wrap the cell is filled and the text laid out by the text
// routine in the cell less dx and dy, with the layout, margins and reading
// direction given.
//
// Only data cells are ever highlighted: titles and footers pass none.
void PaintCellText(QPainter& canvas, const QRect& rect, int dx, int dy, const QString& text,
                   ui::TAlignment alignment, ui::TTextLayout layout, bool wordWrap, bool endEllipsis,
                   int leftMarg, int rightMarg, bool rightToLeftReading,
                   const SearchHighlight* highlight = nullptr);

// Turned text, running upward (titles written on their side): placed across
// by `alignment` (left: rect.left + dx; right: the text's height from the
// right edge; centre) and along by `layout` (tlTop: its end at the top;
// tlBottom: its start dy above the bottom; centre), clipped to the cell,
// which is first filled with the brush when fillRect is set. Returns the
// text's length (its width plus an italic font's lean); with calcOnly it
// only measures.
int PaintVerticalText(QPainter& canvas, const QRect& rect, bool fillRect, int dx, int dy, const QString& text,
                      ui::TAlignment alignment, ui::TTextLayout layout, bool calcOnly);

} // namespace vendrok::grid
