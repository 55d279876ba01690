/*
 * Keeps a list of joined windows, which it does not own, and one paint prologue that calls
 * RestartRowSync on them in joining order.
 */
#include "app/table_window/grid_paint_row_syncs.h"

#include "app/table_window/tf_search.h"
#include "grid/paint/paint_prologue.h"

#include <algorithm>
#include <vector>

namespace vendrok::app {

namespace {

std::vector<TF_Search*>& windows()
{
    static std::vector<TF_Search*> list;
    return list;
}

void restartEvery()
{
    // By index: a restart neither makes nor frees a window, and a paint
    // costs no allocation.
    const auto& list = windows();
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i]->RestartRowSync();
}

} // namespace

void JoinGridPaintRowSyncs(TF_Search& window)
{
    auto& list = windows();
    // Joining twice must not restart a window twice per paint.
    if (std::find(list.begin(), list.end(), &window) != list.end())
        return;
    list.push_back(&window);
    // Later windows need no install, since the prologue reads the shared list.
    if (list.size() == 1)
        grid::SetGridPaintPrologue(restartEvery);
}

void LeaveGridPaintRowSyncs(TF_Search& window)
{
    auto& list = windows();
    // Removing a window that never joined changes nothing.
    list.erase(std::remove(list.begin(), list.end(), &window), list.end());
    if (list.empty())
        grid::SetGridPaintPrologue({});
}

} // namespace vendrok::app
