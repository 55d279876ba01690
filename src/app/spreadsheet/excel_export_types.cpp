/*
 * Sizes and copies the fonts of export areas.
 */
#include "app/spreadsheet/excel_export_types.h"

#include <cmath>

namespace vendrok::app {

void TxlFont::setHeight(int pixels, double pixelsPerInch)
{
    // 11 pixels at 96 per inch are 8.25 points, stored as 8.
    Size = static_cast<int>(std::lround(pixels * 72.0 / pixelsPerInch));
}

void TxlFont::assignBaseFont(const TxlFont& source)
{
    Name = source.Name;
    Size = source.Size;
    Color = source.Color;
    Styles = source.Styles;
}

} // namespace vendrok::app
