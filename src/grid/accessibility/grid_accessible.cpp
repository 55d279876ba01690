/*
 * Gives screen readers a view of the data grid, whose cells are not widgets of their own. Qt asks
 * the installed factory for an interface and gets a table with one child per visible column title
 * and one more for the current cell. Children are made on first request, registered with Qt and
 * kept by id, and the table deletes them in its destructor. A child stores just the grid and its
 * place, and works out its column, text and rectangle anew at each call, so it follows the grid's
 * present state.
 */
#include "grid/accessibility/grid_accessible.h"

#include "grid/columns/column_ex.h"
#include "grid/core/db_grid_ex.h"

#include <QAccessible>
#include <QPointer>
#include <QStringList>

#include <mutex>

namespace vendrok::grid {

namespace {

// A caption "Price|Net" is read as "Price Net"; simplified() also drops the double spaces left by
// "Price | Net".
QString titleText(const TColumnEx& column)
{
    // Title levels are joined by "|" in the caption; a reader says them as words.
    return QString::fromStdString(column.Title().Caption())
        .replace(QLatin1Char('|'), QLatin1Char(' '))
        .simplified();
}

QString sortText(const TColumnEx& column)
{
    switch (column.Title().SortMarker()) {
    case smUpEx:
        return QStringLiteral("по возрастанию");
    case smDownEx:
        return QStringLiteral("по убыванию");
    case smNoneEx:
        break;
    }
    return {};
}

// One title, or the current cell (index == the number of titles).
class GridPartAccessible final : public QAccessibleInterface {
public:
    GridPartAccessible(TCustomDBGridEx* grid, int index) : grid_(grid), index_(index) {}

    // The QPointer turns null when the grid is destroyed. An index beyond the current cell, left
    // over after columns were hidden, is invalid too.
    bool isValid() const override { return grid_ && index_ <= titleCount(); }
    // A part has no QObject behind it, so it is registered by its interface and must be deleted by
    // its id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

    QAccessible::Role role() const override
    {
        return isCurrentCell() ? QAccessible::Cell : QAccessible::ColumnHeader;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.invisible = !grid_->isVisible();
        if (isCurrentCell()) {
            s.focusable = true;
            s.focused = grid_->hasFocus();
            // The current cell counts as selected even while the grid lacks the focus.
            s.selected = true;
        }
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        // For the cell this is the selected column, so the cell's name is the title of its column
        // and its value the displayed text. The sort order is told for titles alone.
        TColumnEx* column = isCurrentCell() ? currentColumn() : titleColumn();
        if (!column)
            return {};
        switch (t) {
        case QAccessible::Name:
            return titleText(*column);
        case QAccessible::Value:
            return isCurrentCell() ? QString::fromStdString(column->DisplayText()) : QString();
        case QAccessible::Description:
            return isCurrentCell() ? QString() : sortText(*column);
        default:
            return {};
        }
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        TColumnEx* title = titleColumn();
        if (!isCurrentCell() && !title)
            return {};
        // CellRect wants raw coordinates, in which row 0 holds the titles and columns are numbered
        // apart from the data columns, hence the conversion of the title's index.
        const int rawCol = isCurrentCell() ? grid_->Col() : grid_->DataToRawColumn(title->Index());
        const int rawRow = isCurrentCell() ? grid_->row() : 0;
        const QRect cell = grid_->CellRect(rawCol, rawRow);
        // Qt expects accessible rectangles in screen coordinates, while the cell's are relative to
        // the viewport.
        return QRect(grid_->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }

private:
    // Needs a live grid, which is why isValid and isCurrentCell test the pointer first.
    int titleCount() const { return static_cast<int>(grid_->VisibleColumns().size()); }
    bool isCurrentCell() const { return grid_ && index_ == titleCount(); }
    TColumnEx* titleColumn() const
    {
        return index_ >= 0 && index_ < titleCount()
                   ? grid_->VisibleColumns()[static_cast<std::size_t>(index_)]
                   : nullptr;
    }
    TColumnEx* currentColumn() const
    {
        // SelectedIndex counts in all columns, not in the visible ones, and may lie outside them;
        // then there is no current column.
        const int index = grid_->SelectedIndex();
        return index >= 0 && index < grid_->Columns().Count() ? &grid_->Columns()[index] : nullptr;
    }

    QPointer<TCustomDBGridEx> grid_;
    int index_;
};

QAccessibleInterface* gridFactory(const QString&, QObject* object)
{
    if (auto* grid = dynamic_cast<TCustomDBGridEx*>(object))
        return new GridAccessible(grid);
    // Null tells Qt that this factory does not serve the object, so that it goes on looking
    // elsewhere.
    return nullptr;
}

} // namespace

GridAccessible::GridAccessible(TCustomDBGridEx* grid) : QAccessibleWidget(grid, QAccessible::Table) {}

GridAccessible::~GridAccessible()
{
    // Qt's registry owns the parts, so deleting them by id both unregisters and frees them.
    for (const QAccessible::Id id : children_)
        QAccessible::deleteAccessibleInterface(id);
}

TCustomDBGridEx& GridAccessible::grid() const
{
    // The cast holds because the constructor accepts no other kind of widget.
    return *static_cast<TCustomDBGridEx*>(widget());
}

QString GridAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Value: {
        const int current = currentCellIndex();
        QAccessibleInterface* cell = child(current);
        return cell ? cell->text(QAccessible::Value) : QString();
    }
    case QAccessible::Description: {
        QStringList titles;
        for (TColumnEx* column : grid().VisibleColumns())
            titles << titleText(*column);
        return titles.join(QStringLiteral("; "));
    }
    default:
        return QAccessibleWidget::text(t);
    }
}

int GridAccessible::currentCellIndex() const
{
    // Titles take places 0 to n - 1, so their count n is the place of the current cell.
    return static_cast<int>(grid().VisibleColumns().size());
}

int GridAccessible::childCount() const
{
    return currentCellIndex() + 1;
}

QAccessibleInterface* GridAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    const auto place = static_cast<std::size_t>(index);
    // Fills all places up to the one asked for, so that a part's index equals its position in the
    // list: asking an empty list for child 2 makes parts 0, 1 and 2. The list does not shrink when
    // columns are hidden; the check above keeps the surplus parts out of reach until they are
    // needed again.
    while (children_.size() <= place)
        children_.push_back(QAccessible::registerAccessibleInterface(
            new GridPartAccessible(&grid(), static_cast<int>(children_.size()))));
    return QAccessible::accessibleInterface(children_[place]);
}

int GridAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // Surplus parts, beyond the present number of children, are not reported as children.
    for (std::size_t i = 0; i < children_.size() && static_cast<int>(i) < childCount(); ++i)
        if (QAccessible::accessibleInterface(children_[i]) == child)
            return static_cast<int>(i);
    return -1;
}

QAccessibleInterface* GridAccessible::focusChild() const
{
    return grid().hasFocus() ? child(currentCellIndex()) : nullptr;
}

QAccessibleInterface* GridAccessible::childAt(int x, int y) const
{
    // A point over a data cell other than the current one belongs to no child and gives null.
    for (int i = 0; i < childCount(); ++i)
        if (QAccessibleInterface* part = child(i); part && part->rect().contains(x, y))
            return part;
    return nullptr;
}

void installGridAccessibility()
{
    static std::once_flag installed;
    // The first grid installs the factory; later calls do nothing, even when they come from
    // several threads.
    std::call_once(installed, [] { QAccessible::installFactory(gridFactory); });
}

} // namespace vendrok::grid
