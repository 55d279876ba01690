#pragma once

#include <QAccessibleWidget>

#include <vector>

namespace vendrok::grid {

class TCustomDBGridEx;

// What a screen reader (or a test) reads of the data grid, whose cells and
// titles are drawn by our own code: the grid is a table whose children are
// its visible column titles, then the current cell. The grid's value is the
// current cell's text and its description the titles in order.
class GridAccessible final : public QAccessibleWidget {
public:
    explicit GridAccessible(TCustomDBGridEx* grid);
    ~GridAccessible() override;

    TCustomDBGridEx& grid() const;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // The child that stands for the current cell (after the titles).
    int currentCellIndex() const;

private:
    // Children are made once per place and kept registered with Qt until
    // the grid's interface goes.
    mutable std::vector<QAccessible::Id> children_;
};

// Makes queryAccessibleInterface give GridAccessible for every data grid;
// once per program, from the grid's constructor.
void installGridAccessibility();

} // namespace vendrok::grid
