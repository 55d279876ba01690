/*
 * Stores the program-wide paint hook in a function-local static, built on first use, and calls it
 * unless it is empty.
 */
#include "grid/paint/paint_prologue.h"

namespace vendrok::grid {

namespace {
std::function<void()>& prologue()
{
    static std::function<void()> hook;
    return hook;
}
} // namespace

void SetGridPaintPrologue(std::function<void()> hook)
{
    prologue() = std::move(hook);
}

void RunGridPaintPrologue()
{
    if (const auto& hook = prologue())
        hook();
}

} // namespace vendrok::grid
