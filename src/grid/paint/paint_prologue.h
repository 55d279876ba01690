#pragma once

#include <functional>

namespace vendrok::grid {

// Every grid paint starts with one call into the application, whichever grid
// paints and before anything else (the table windows re-sync their rows
// there). One hook for the whole program; an empty one turns it off.
void SetGridPaintPrologue(std::function<void()> prologue);
void RunGridPaintPrologue();

} // namespace vendrok::grid
