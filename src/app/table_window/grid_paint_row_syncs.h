#pragma once

namespace vendrok::app {

class TF_Search;

// Every paint of any grid of the program restarts the row sync of every table
// window, in the order the windows were made (the goods window before the
// messages window), whichever grid paints and also while that grid's updates
// are held: a window whose grid is locked, or that is not the one painting,
// still gets its record number and its status line brought up to date once
// the paints stop. A window joins when it is made and leaves when it goes;
// the grid's paint prologue is installed while any window is in.
void JoinGridPaintRowSyncs(TF_Search& window);
void LeaveGridPaintRowSyncs(TF_Search& window);

} // namespace vendrok::app
