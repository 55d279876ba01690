/*
 * Holds the grid's columns in an ordered list that owns them. Adding brackets the insertion in the
 * grid's layout lock, while deleting reports through Update, which stays silent during an update
 * state. Those states nest by count, and closing the outermost one reports all columns at once.
 */
#include "grid/columns/db_grid_columns_ex.h"

#include "grid/core/db_grid_ex.h"

#include <algorithm>

namespace vendrok::grid {

TDBGridColumnsEx::~TDBGridColumnsEx()
{
    // Columns reach their grid while they go; keep the grid out of it.
    ++updateCount_;
    items_.clear();
}

TColumnEx& TDBGridColumnsEx::Add()
{
    // A new column changes the layout once, when it is in the collection.
    if (grid_)
        grid_->BeginLayout();
    items_.push_back(std::make_unique<TColumnEx>(*this));
    TColumnEx& column = *items_.back();
    if (grid_)
        grid_->EndLayout();
    return column;
}

TColumnEx& TDBGridColumnsEx::AddDefaultColumn()
{
    TColumnEx& column = Add();
    column.persistent_ = false;
    return column;
}

void TDBGridColumnsEx::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    std::unique_ptr<TColumnEx> gone = std::move(items_[static_cast<std::size_t>(index)]);
    items_.erase(items_.begin() + index);
    if (grid_) {
        // The sort list holds plain pointers, so the column must leave it before being destroyed.
        std::erase(grid_->SortMarkedColumnList(), gone.get());
    }
    gone.reset();
    Update(nullptr);
}

void TDBGridColumnsEx::Clear()
{
    if (items_.empty())
        return;
    BeginUpdate();
    // Going from the back shifts no remaining columns; the notice of each Delete is held back
    // until EndUpdate.
    while (!items_.empty())
        Delete(Count() - 1);
    EndUpdate();
}

int TDBGridColumnsEx::IndexOf(const TColumnEx& column) const
{
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == &column)
            return static_cast<int>(i);
    return -1;
}

void TDBGridColumnsEx::Move(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= Count() || to >= Count())
        return;
    std::unique_ptr<TColumnEx> moving = std::move(items_[static_cast<std::size_t>(from)]);
    items_.erase(items_.begin() + from);
    // The target index counts after the removal: moving 0 to 2 in A, B, C gives B, C, A.
    items_.insert(items_.begin() + to, std::move(moving));
}

void TDBGridColumnsEx::EndUpdate()
{
    // A surplus call is ignored, so the count cannot go negative.
    if (updateCount_ == 0)
        return;
    if (--updateCount_ == 0)
        Update(nullptr);
}

void TDBGridColumnsEx::Update(TColumnEx* column)
{
    if (updateCount_ > 0 || !grid_ || grid_->Loading())
        return;
    grid_->ColumnsUpdated(column);
}

} // namespace vendrok::grid
