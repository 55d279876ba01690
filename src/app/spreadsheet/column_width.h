#pragma once

#include "app/spreadsheet/cell_style.h"

#include <string_view>

namespace vendrok::app {

// The width, in the spreadsheet's column units (characters of the default
// font), that shows the text on one line in the font. An estimate from the
// number of characters and the font size, the same on every machine, since
// the fonts the files ask for need not be installed where they are written.
double columnWidthForText(std::string_view text, const CellFont& font, int rotation);

} // namespace vendrok::app
