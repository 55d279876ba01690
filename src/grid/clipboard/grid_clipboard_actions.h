#pragma once

#include "grid/clipboard/clipboard_grid.h"
#include "grid/clipboard/clipboard_port.h"

namespace vendrok::grid {

// Puts the selection (all rows with allRows) on the clipboard as text, CSV,
// an RTF table and the grid's binary format at once. When a format fails,
// those made before it still go to the clipboard and the error passes on.
// The texts carry no trailing zero byte: on this platform the clipboard
// knows each block's length.
void CopyGridSelection(ClipboardGrid& grid, ClipboardPort& clipboard, bool allRows);

// Pastes the grid's binary format when the clipboard holds it, else its
// text. Data that cannot be read shows the reader's error in the error box;
// records before the fault keep what was written, none after it is touched.
void PasteIntoGrid(ClipboardGrid& grid, ClipboardPort& clipboard, bool allRows);

// Copy, then delete.
void CutGridSelection(ClipboardGrid& grid, ClipboardPort& clipboard, bool allRows);

// Deletes the selected records or clears the selected cells, asking first
// where the grid confirms deletions.
void DeleteGridSelection(ClipboardGrid& grid, bool allRows);

} // namespace vendrok::grid
