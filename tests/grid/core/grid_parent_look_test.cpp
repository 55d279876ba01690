// A grid that takes its colour or its font from its parent: the footers
// follow the colour, the titles and footers the font, until the grid is
// given one of its own.
#include "grid/core/db_grid_ex.h"
#include "platform/ui/color.h"

#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

void setBackground(QWidget& w, const QColor& color)
{
    QPalette p = w.palette();
    p.setColor(QPalette::Window, color);
    w.setPalette(p);
}

TEST(GridParentLook, WithParentColorTheGridAndItsFootersTakeTheParentsColour)
{
    QWidget parent;
    setBackground(parent, QColor(10, 20, 30));
    auto* grid = new TDBGridEx(&parent);
    EXPECT_FALSE(grid->ParentColor());
    EXPECT_EQ(grid->Color(), ui::clWindow);
    grid->SetParentColor(true);
    EXPECT_EQ(grid->Color(), ui::fromQColor(QColor(10, 20, 30)));
    EXPECT_EQ(grid->FooterColor(), ui::fromQColor(QColor(10, 20, 30)));
    // The parent's colour changes: both follow it.
    setBackground(parent, QColor(200, 100, 50));
    EXPECT_EQ(grid->Color(), ui::fromQColor(QColor(200, 100, 50)));
    EXPECT_EQ(grid->FooterColor(), ui::fromQColor(QColor(200, 100, 50)));
    // A footer colour of the grid's own ends it.
    grid->SetFooterColor(ui::clYellow);
    EXPECT_FALSE(grid->ParentColor());
    setBackground(parent, QColor(1, 2, 3));
    EXPECT_EQ(grid->Color(), ui::fromQColor(QColor(200, 100, 50)));
    EXPECT_EQ(grid->FooterColor(), ui::clYellow);
    // So does a colour of its own.
    grid->SetParentColor(true);
    grid->SetColor(ui::clAqua);
    EXPECT_FALSE(grid->ParentColor());
    setBackground(parent, QColor(4, 5, 6));
    EXPECT_EQ(grid->Color(), ui::clAqua);
}

TEST(GridParentLook, WithParentFontTheTitlesAndFootersTakeTheParentsFont)
{
    QWidget parent;
    parent.setFont(QFont(QStringLiteral("Arial"), 9));
    auto* grid = new TDBGridEx(&parent);
    EXPECT_TRUE(grid->ParentFont());
    parent.setFont(QFont(QStringLiteral("Arial"), 14));
    EXPECT_EQ(grid->font().pointSize(), 14);
    EXPECT_EQ(grid->TitleFont().pointSize(), 14);
    EXPECT_EQ(grid->FooterFont().pointSize(), 14);
    // Title and footer fonts of the grid's own end it: they stay.
    grid->SetTitleFont(QFont(QStringLiteral("Arial"), 8));
    grid->SetFooterFont(QFont(QStringLiteral("Arial"), 7));
    EXPECT_FALSE(grid->ParentFont());
    parent.setFont(QFont(QStringLiteral("Arial"), 11));
    EXPECT_EQ(grid->TitleFont().pointSize(), 8);
    EXPECT_EQ(grid->FooterFont().pointSize(), 7);
    // Switched on again, all three are the parent's.
    grid->SetParentFont(true);
    EXPECT_EQ(grid->font().pointSize(), 11);
    EXPECT_EQ(grid->TitleFont().pointSize(), 11);
    EXPECT_EQ(grid->FooterFont().pointSize(), 11);
    // The grid's own font ends it as well.
    grid->SetFont(QFont(QStringLiteral("Arial"), 10));
    EXPECT_FALSE(grid->ParentFont());
    parent.setFont(QFont(QStringLiteral("Arial"), 12));
    EXPECT_EQ(grid->font().pointSize(), 10);
    EXPECT_EQ(grid->TitleFont().pointSize(), 11);
}

} // namespace
} // namespace vendrok::grid
