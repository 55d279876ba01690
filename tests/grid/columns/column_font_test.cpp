#include "grid/columns/column_ex.h"
#include "grid_fixture.h"

#include <QFont>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vendrok::grid::test {
namespace {

// A program changes one thing inside a column's font object. Whatever it
// changed, the colour included, the font is then the column's own: the
// column keeps its face and size when the grid's font changes, a stored
// layout writes that font (beside its colour), and reading the layout back
// gives a column that keeps it too. A column left alone follows the grid.
TEST(ColumnFont, AChangeInsideTheFontObjectMakesItTheColumnsOwn)
{
    const QFont start(QStringLiteral("DejaVu Sans"), 10);
    const QFont later(QStringLiteral("DejaVu Serif"), 15);
    const struct Case {
        const char* name;
        std::function<void(ui::Font&)> change;
        QString family;
        int points;
        ui::Color color;
    } cases[] = {
        {"face", [](ui::Font& f) { f.setName(QStringLiteral("DejaVu Sans Mono")); }, "DejaVu Sans Mono", 10,
         ui::clDefault},
        {"size", [](ui::Font& f) { f.setSize(12); }, "DejaVu Sans", 12, ui::clDefault},
        {"style", [](ui::Font& f) { f.setStyle(ui::Font::fsBold); }, "DejaVu Sans", 10, ui::clDefault},
        {"colour", [](ui::Font& f) { f.setColor(ui::clRed); }, "DejaVu Sans", 10, ui::clRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridFixture f;
        f.grid->SetFont(start);
        f.grid->SetDataSource(&f.source);
        TColumnEx& own = f.add("A", 50);
        TColumnEx& plain = f.add("B", 50);
        EXPECT_FALSE(own.Assigned(cvFont));
        c.change(own.Font());
        EXPECT_TRUE(own.Assigned(cvFont));
        EXPECT_FALSE(plain.Assigned(cvFont));

        f.grid->SetFont(later);
        EXPECT_EQ(own.Font().qfont().family(), c.family);
        EXPECT_EQ(own.Font().qfont().pointSize(), c.points);
        EXPECT_EQ(own.Font().color(), c.color);
        EXPECT_EQ(plain.Font().qfont().family(), QStringLiteral("DejaVu Serif"));
        EXPECT_EQ(plain.Font().qfont().pointSize(), 15);

        const std::string stored = f.grid->WriteStreamProperties().text;
        const std::string fontLine = "    Font = '" + own.Font().qfont().toString().toStdString() + "'\n";
        EXPECT_NE(stored.find("    FieldName = 'A'\n" + fontLine), std::string::npos) << stored;
        EXPECT_EQ(stored.find("Font = ", stored.find("FieldName = 'B'")), std::string::npos) << stored;
        EXPECT_EQ(stored.find("Font.Color") != std::string::npos, c.color != ui::clDefault) << stored;

        GridFixture g;
        g.grid->SetFont(start);
        g.grid->SetDataSource(&g.source);
        ASSERT_EQ(g.grid->ReadStreamProperties(stored), "");
        TColumnEx& back = g.grid->Columns()[0];
        EXPECT_TRUE(back.Assigned(cvFont));
        EXPECT_FALSE(g.grid->Columns()[1].Assigned(cvFont));
        g.grid->SetFont(QFont(QStringLiteral("DejaVu Sans"), 20));
        EXPECT_EQ(back.Font().qfont().family(), c.family);
        EXPECT_EQ(back.Font().qfont().pointSize(), c.points);
        EXPECT_EQ(back.Font().color(), c.color);
        EXPECT_EQ(g.grid->Columns()[1].Font().qfont().pointSize(), 20);
    }
}

// The title's font object follows the same rule: its colour set, the title
// keeps its font when the grid's title font changes.
TEST(ColumnFont, ATitleFontsColourMakesItTheTitlesOwn)
{
    GridFixture f;
    f.grid->SetTitleFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    TColumnEx& own = f.add("A", 50);
    TColumnEx& plain = f.add("B", 50);
    own.Title().Font().setColor(ui::clBlue);
    EXPECT_TRUE(own.Assigned(cvTitleFont));
    f.grid->SetTitleFont(QFont(QStringLiteral("DejaVu Sans"), 16));
    EXPECT_EQ(own.Title().Font().qfont().pointSize(), 9);
    EXPECT_EQ(own.Title().Font().color(), ui::clBlue);
    EXPECT_EQ(plain.Title().Font().qfont().pointSize(), 16);
    EXPECT_EQ(plain.Title().Font().color(), ui::clDefault);
}

// Restoring the defaults gives the font back to the grid, colour and all,
// and copying a column copies its own font whole.
TEST(ColumnFont, RestoringTheDefaultsAndCopyingTakeTheFontWhole)
{
    GridFixture f;
    f.grid->SetFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    TColumnEx& source = f.add("A", 50);
    source.Font().setSize(13);
    source.Font().setColor(ui::clGreen);
    TColumnEx& copy = f.add("B", 50);
    copy.Assign(source);
    EXPECT_TRUE(copy.Assigned(cvFont));
    EXPECT_EQ(copy.Font().qfont().pointSize(), 13);
    EXPECT_EQ(copy.Font().color(), ui::clGreen);

    source.RestoreDefaults();
    EXPECT_FALSE(source.Assigned(cvFont));
    EXPECT_EQ(source.Font().qfont().pointSize(), 10);
    EXPECT_EQ(source.Font().color(), ui::clDefault);
}

} // namespace
} // namespace vendrok::grid::test
