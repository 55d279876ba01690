#pragma once

#include "grid/columns/column_ex.h"

#include <memory>
#include <vector>

namespace vendrok::grid {

// The grid's columns. Columns made with Add are persistent (the program
// chose them); AddDefaultColumn makes the columns the grid generates from the
// data set's fields. While the collection is in its update state (the grid's
// layout lock holds it) column changes are not reported one by one; ending
// it reports one change for all columns.
class TDBGridColumnsEx {
public:
    explicit TDBGridColumnsEx(TCustomDBGridEx* grid) : grid_(grid) {}
    ~TDBGridColumnsEx();

    TCustomDBGridEx* Grid() const { return grid_; }
    int Count() const { return static_cast<int>(items_.size()); }
    TColumnEx& Items(int index) const { return *items_.at(static_cast<std::size_t>(index)); }
    TColumnEx& operator[](int index) const { return Items(index); }

    TColumnEx& Add();
    TColumnEx& AddDefaultColumn();
    void Delete(int index);
    void Clear();
    // True when there is a column and the first one is persistent.
    bool IsPersistent() const { return !items_.empty() && items_.front()->Persistent(); }
    int IndexOf(const TColumnEx& column) const;
    void Move(int from, int to);

    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();
    bool Updating() const { return updateCount_ > 0; }

    // A column's change notice (nullptr: all columns).
    void Update(TColumnEx* column);

private:
    TCustomDBGridEx* grid_;
    std::vector<std::unique_ptr<TColumnEx>> items_;
    int updateCount_ = 0;
};

} // namespace vendrok::grid
