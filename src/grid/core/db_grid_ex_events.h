#pragma once

#include "grid/columns/grid_enums.h"
#include "platform/ui/color.h"
#include "platform/ui/enums.h"
#include "platform/ui/text/font.h"

#include <QRect>

#include <functional>
#include <string>

class QPainter;

namespace vendrok::platform {
class Field;
} // namespace vendrok::platform

namespace vendrok::grid {

class TColumnEx;

// The grid's events. The grid itself is never passed: a handler captures
// what it needs. `state` is the cell's draw state as an int.

// A click on a data cell or on a title: the column clicked.
using TDBGridExClickEvent = std::function<void(TColumnEx&)>;
// A press on a title button let go over it: the column (its Index() is the
// data column).
using TTitleExClickEvent = std::function<void(TColumnEx&)>;
// Before a title button acts as one: the data column may be refused.
using TCheckTitleExBtnEvent = std::function<void(int dataCol, TColumnEx&, bool& enabled)>;
// A column moved by the user, as data-column indexes.
using TMovedEvent = std::function<void(int from, int to)>;
// Before a data cell is drawn or measured: font (its colour too) and
// background may change.
using TGetCellExParamsEvent = std::function<void(TColumnEx&, ui::Font&, ui::Color& background, int state)>;
// Before a title is drawn: font (its colour too), background and sort marker
// may change; isDown while the title button is held.
using TGetBtnExParamsEvent =
    std::function<void(TColumnEx&, ui::Font&, ui::Color& background, TSortMarkerEx& marker, bool isDown)>;
// After a data cell was drawn: the painter, the cell, the data column.
using TDrawColumnExCellEvent =
    std::function<void(QPainter&, const QRect&, int dataCol, TColumnEx&, int state)>;
// The same for the columns the grid made from the data set's fields: the
// cell and its field (none without one).
using TDrawDataCellEvent = std::function<void(QPainter&, const QRect&, platform::Field*, int state)>;
// Before a footer cell is drawn or exported: font (its colour too),
// background, alignment and text may change. Exports pass an empty state.
using TGetFooterParamsEvent = std::function<void(int dataCol, int footerRow, TColumnEx&, ui::Font&,
                                                 ui::Color&, ui::TAlignment&, int state, std::string& text)>;
// After a footer cell was drawn: the cell without its edges.
using TDrawFooterCellEvent =
    std::function<void(QPainter&, int dataCol, int footerRow, TColumnEx&, const QRect&, int state)>;

} // namespace vendrok::grid
