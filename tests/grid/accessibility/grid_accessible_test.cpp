// A screen reader reads the grid's owner-drawn titles and current cell
// through Qt's accessibility interface.

#include "grid_fixture.h"

#include "grid/accessibility/grid_accessible.h"

#include <QAccessible>
#include <QTest>

#include <gtest/gtest.h>

namespace vendrok::grid::test {
namespace {

struct Read {
    QString name;
    QString value;
    QString description;
    QAccessible::Role role;
};

Read read(QAccessibleInterface* part)
{
    if (!part)
        return {QStringLiteral("<none>"), {}, {}, QAccessible::NoRole};
    return {part->text(QAccessible::Name), part->text(QAccessible::Value),
            part->text(QAccessible::Description), part->role()};
}

class GridAccessibility : public ::testing::Test {
protected:
    GridAccessibility()
    {
        f.add("N", 40, "Номер");
        f.add("A", 80, "Товар|Имя");
        f.add("B", 80, "Код");
        f.grid->SetDataSource(&f.source);
        f.show(300, 200);
    }
    QAccessibleInterface* gridInterface() { return QAccessible::queryAccessibleInterface(f.grid.get()); }

    GridFixture f;
};

TEST_F(GridAccessibility, TheTitlesAndTheCurrentCellAreReadable)
{
    QAccessibleInterface* grid = gridInterface();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->role(), QAccessible::Table);
    ASSERT_EQ(grid->childCount(), 4);
    // Title levels read as words.
    EXPECT_EQ(grid->text(QAccessible::Description), QStringLiteral("Номер; Товар Имя; Код"));
    EXPECT_EQ(read(grid->child(1)).name, QStringLiteral("Товар Имя"));
    EXPECT_EQ(read(grid->child(1)).role, QAccessible::ColumnHeader);

    const Read cell = read(grid->child(3));
    EXPECT_EQ(cell.role, QAccessible::Cell);
    EXPECT_EQ(cell.name, QStringLiteral("Номер"));
    EXPECT_EQ(cell.value, QStringLiteral("1"));
    EXPECT_EQ(grid->text(QAccessible::Value), QStringLiteral("1"));
    EXPECT_EQ(grid->indexOfChild(grid->child(3)), 3);
}

// Moving with the keys moves what the current cell reads, and the cell is
// the grid's focused part.
TEST_F(GridAccessibility, TheCurrentCellFollowsTheKeys)
{
    f.grid->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.grid.get()));
    f.grid->setFocus();
    QTest::keyClick(f.grid.get(), Qt::Key_Right);
    QTest::keyClick(f.grid.get(), Qt::Key_Down);
    QAccessibleInterface* grid = gridInterface();
    const Read cell = read(grid->child(3));
    EXPECT_EQ(cell.name, QStringLiteral("Товар Имя"));
    EXPECT_EQ(cell.value, QStringLiteral("a2"));
    ASSERT_TRUE(f.grid->hasFocus());
    EXPECT_EQ(grid->focusChild(), grid->child(3));
    EXPECT_TRUE(grid->child(3)->state().focused);
    // Where the cell is drawn is where it says it is.
    const QRect rect = grid->child(3)->rect();
    EXPECT_EQ(grid->childAt(rect.center().x(), rect.center().y()), grid->child(3));
}

// A sorted title says which way it is sorted; a hidden column has no title.
TEST_F(GridAccessibility, TitlesTellTheirSortAndHiddenColumnsAreLeftOut)
{
    f.grid->Columns()[2].Title().SetSortMarker(smDownEx);
    f.grid->Columns()[0].SetVisible(false);
    QAccessibleInterface* grid = gridInterface();
    ASSERT_EQ(grid->childCount(), 3);
    EXPECT_EQ(read(grid->child(1)).name, QStringLiteral("Код"));
    EXPECT_EQ(read(grid->child(1)).description, QStringLiteral("по убыванию"));
    EXPECT_EQ(read(grid->child(0)).description, QString());
}

} // namespace
} // namespace vendrok::grid::test
