#pragma once

namespace vendrok::ui {
class ImageList;
}

namespace vendrok::app {

// The table window's small pictures (its ImageList1), by the index the
// window's menus, STYLE cells and status panels use.
namespace table_image {
inline constexpr int Group = 0;
inline constexpr int PathRow = 1;
inline constexpr int Element = 2;
inline constexpr int Marked = 3;
inline constexpr int Subgroups = 4;
inline constexpr int SortUp = 6;
inline constexpr int SortDown = 7;
inline constexpr int Hierarchy = 8;
inline constexpr int ShortTree = 9;
inline constexpr int Count = 10;
inline constexpr int Sort = 11;
inline constexpr int Reread = 12;
inline constexpr int SearchText = 13;
inline constexpr int Table = 14;
inline constexpr int Tree = 15;
inline constexpr int ClearSearch = 16;
inline constexpr int Print = 17;
inline constexpr int InfoLine = 18;
inline constexpr int SearchedColumn = 19;
inline constexpr int Spreadsheet = 20;
inline constexpr int HideColumn = 21;
inline constexpr int ShowColumn = 22;
inline constexpr int ShowAllColumns = 23;
inline constexpr int Size = 16;
} // namespace table_image

// Fills the list with the window's pictures, drawn here (16 x 16, with
// transparency); an index no picture uses holds an empty one.
void fillTableImages(ui::ImageList& list);

} // namespace vendrok::app
