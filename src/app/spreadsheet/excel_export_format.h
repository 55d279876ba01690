#pragma once

#include "app/spreadsheet/cell_style.h"
#include "app/spreadsheet/excel_export_types.h"

#include <string>

namespace vendrok::platform {
class Field;
}

namespace vendrok::app {

// How the export's fonts, borders and field kinds turn into cell styles.

HorizontalAlign cellAlignOf(THAlignment alignment);
// The font, alignment, wrapping and orientation of an area.
StylePatch fontPatch(const TxlFont& font);
// The edge line the spreadsheet draws for a line style and weight.
BorderLine borderLineOf(TBorderLineStyle style, TBorderWeight weight);

// A data set field's display width in characters: its size for texts, a
// width that fits the type's values otherwise.
int defaultDisplayWidth(const platform::Field& field);
// The bytes a value of the field takes.
int dataSizeOf(const platform::Field& field);
// The number format of a numeric field with a display format: the display
// format when the spreadsheet can take it, else "0.00" for fractional kinds
// and "0" for the others. Empty for other fields.
std::string numberFormatOf(const platform::Field& field);

} // namespace vendrok::app
