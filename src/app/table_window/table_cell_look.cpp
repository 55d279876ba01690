/*
 * Turns a row's style bits and the cursor state into a cell's colours and its list of images, from
 * the arguments alone. The order of the tests matters in both functions: a later background
 * replaces an earlier one, and a later image is drawn after an earlier one.
 */
#include "app/table_window/table_cell_look.h"

#include "app/table_window/search_table.h"

namespace vendrok::app {

CellLook cellLook(int style, bool currentRecord, bool focusedCell, bool searchedColumn)
{
    CellLook look;
    look.highlightWords = searchedColumn;
    if (style & style_bits::Group)
        look.background = kGroupBackground;
    if (style & style_bits::PathRow)
        look.background = kPathBackground;
    if (style & style_bits::Marked)
        look.font = kMarkedFont;
    if (currentRecord)
        look.background = kCurrentRecordBackground;
    if (focusedCell)
        look.background = kFocusedCellBackground;
    return look;
}

std::vector<int> styleImages(int style, bool hasSubgroups)
{
    std::vector<int> images;
    if (style & style_bits::PathRow) {
        images.push_back(1);
    } else if (style & style_bits::Group) {
        images.push_back(0);
        // A marked group gets images 0 and 3, without the 4.
        if (!(style & style_bits::Marked) && hasSubgroups)
            images.push_back(4);
    }
    if (style & style_bits::Element)
        images.push_back(2);
    if (style & style_bits::Marked)
        images.push_back(3);
    return images;
}

} // namespace vendrok::app
