#include "grid/selection/grid_selection.h"
#include "grid_fixture.h"
#include "platform/ui/color.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vendrok::grid::test {
namespace {

QRgb rgbOf(ui::Color c, const QWidget& w)
{
    return ui::toQColor(c, w.palette()).rgb();
}

// A grid of columns "N" and "A" over three records, with `footers` footer
// rows at the bottom: a count under "N", a fixed text under "A".
struct FooterGrid {
    explicit FooterGrid(int footers = 1)
    {
        f.add("N", 60).Footer().SetValueType(fvtCount);
        TColumnEx& a = f.add("A", 60);
        a.Footer().SetValueType(fvtStaticText);
        a.Footer().SetValue("итого");
        f.grid->SetFooterRowCount(footers);
        f.grid->SumList().SetActive(true);
        f.grid->SetDataSource(&f.source);
    }
    void show() { f.show(300, 160); }
    QRect footerCell(int dataCol, int footerRow = 0) const
    {
        TDBGridEx& g = *f.grid;
        return g.CellRect(g.DataToRawColumn(dataCol), g.rowCount() - g.FooterRowCount() + footerRow);
    }
    QImage image() const { return f.grid->viewport()->grab().toImage(); }

    GridFixture f{3};
};

// The parameters hook changes a footer's colour and text before it is drawn.
TEST(GridFooterPaint, ParametersHookSetsColourAndText)
{
    FooterGrid g;
    TDBGridEx& grid = *g.f.grid;
    std::vector<std::string> texts;
    grid.OnGetFooterParams = [&](int dataCol, int, TColumnEx&, ui::Font&, ui::Color& background,
                                 ui::TAlignment&, int, std::string& text) {
        texts.push_back(text);
        if (dataCol == 1) {
            background = ui::clYellow;
            text.clear();
        }
    };
    g.show();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "3"), texts.end()); // the count under "N"
    EXPECT_EQ(g.image().pixel(g.footerCell(1).center()), rgbOf(ui::clYellow, grid));
    EXPECT_EQ(g.image().pixel(g.footerCell(0).center().x(), g.footerCell(0).top() + 1),
              rgbOf(ui::clWindow, grid));
}

// The owner-draw hook gets each footer cell with its column and footer row,
// and what it draws stays on the cell.
TEST(GridFooterPaint, OwnerDrawHookGetsEachFooterCellAndDrawsOnIt)
{
    FooterGrid g(2);
    struct Call {
        int dataCol, footerRow;
        TColumnEx* column;
        QRect rect;
    };
    std::vector<Call> calls;
    g.f.grid->OnDrawFooterCell = [&](QPainter& p, int dataCol, int footerRow, TColumnEx& column,
                                     const QRect& rect, int) {
        calls.push_back({dataCol, footerRow, &column, rect});
        if (dataCol == 1 && footerRow == 1)
            p.fillRect(rect, Qt::magenta);
    };
    g.show();
    const QImage image = g.image();
    ASSERT_FALSE(calls.empty());
    for (int col : {0, 1})
        for (int row : {0, 1}) {
            SCOPED_TRACE(testing::Message() << col << "," << row);
            bool seen = false;
            for (const Call& c : calls)
                if (c.dataCol == col && c.footerRow == row) {
                    seen = true;
                    EXPECT_EQ(c.column, &g.f.grid->Columns()[col]);
                    EXPECT_EQ(c.rect, g.footerCell(col, row));
                }
            EXPECT_TRUE(seen);
        }
    const QRect drawn = g.footerCell(1, 1);
    EXPECT_EQ(image.pixelColor(drawn.center()), QColor(Qt::magenta));
    EXPECT_NE(image.pixelColor(g.footerCell(1, 0).center()), QColor(Qt::magenta));
}

// How footers look: their lines, and their edges when 3D. Footers on the
// button face or 3D take the fixed line colour (black, grey when flat) with a
// line of it along their top; plain footers keep the data lines.
TEST(GridFooterPaint, LinesAndEdgesByTheFootersLook)
{
    struct Case {
        const char* name;
        bool flat;
        bool footer3D;
        ui::Color footerColor;
        ui::Color line;    // right of and above the footer cell
        ui::Color topLeft; // the cell's own first pixel
        ui::Color bottomRight;
    } const cases[] = {
        {"plain", false, false, ui::clWindow, ui::clSilver, ui::clWindow, ui::clWindow},
        {"button face", false, false, ui::clBtnFace, ui::clBlack, ui::clBtnFace, ui::clBtnFace},
        {"3D", false, true, ui::clWindow, ui::clBlack, ui::clBtnHighlight, ui::clBtnShadow},
        // A flat 3D cell keeps only its light top and left.
        {"flat 3D", true, true, ui::clWindow, ui::clGray, ui::clBtnHighlight, ui::clWindow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FooterGrid g;
        TDBGridEx& grid = *g.f.grid;
        grid.SetFlat(c.flat);
        if (c.footer3D)
            grid.SetOptionsEx(grid.OptionsEx() | dghFooter3D);
        grid.SetFooterColor(c.footerColor);
        for (int i = 0; i < 2; ++i)
            grid.Columns()[i].Footer().SetValueType(fvtNon); // no text in the way
        g.show();
        const QImage image = g.image();
        const QRect cell = g.footerCell(0);
        EXPECT_EQ(image.pixel(cell.right() + 1, cell.center().y()), rgbOf(c.line, grid));
        EXPECT_EQ(image.pixel(cell.center().x(), cell.top() - 1), rgbOf(c.line, grid));
        EXPECT_EQ(image.pixel(cell.left(), cell.top()), rgbOf(c.topLeft, grid));
        EXPECT_EQ(image.pixel(cell.right(), cell.bottom()), rgbOf(c.bottomRight, grid));
    }
}

// The footers of selected columns, or of all columns when everything is
// selected, show in the highlight colours.
TEST(GridFooterPaint, SelectedColumnsHighlightTheirFooters)
{
    FooterGrid g;
    TDBGridEx& grid = *g.f.grid;
    for (int i = 0; i < 2; ++i)
        grid.Columns()[i].Footer().SetValueType(fvtNon);
    g.show();
    const auto ground = [&](int dataCol) {
        const QRect cell = g.footerCell(dataCol);
        return g.image().pixel(cell.center());
    };
    const QRgb highlight = rgbOf(ui::clHighlight, grid);
    ASSERT_NE(highlight, rgbOf(ui::clWindow, grid));
    EXPECT_EQ(ground(0), rgbOf(ui::clWindow, grid));

    grid.Selection().Columns().Select(grid.Columns()[1], false);
    EXPECT_EQ(ground(0), rgbOf(ui::clWindow, grid));
    EXPECT_EQ(ground(1), highlight);

    grid.Selection().SelectAll();
    EXPECT_EQ(ground(0), highlight);
    EXPECT_EQ(ground(1), highlight);

    grid.Selection().Clear();
    EXPECT_EQ(ground(1), rgbOf(ui::clWindow, grid));
}

} // namespace
} // namespace vendrok::grid::test

namespace vendrok::grid::test {
namespace {

// The spacer between the records and the footers takes the column colours,
// the highlight under a selected column; beside it the indicator takes the
// grid's colour, dark when everything is selected.
TEST(GridFooterPaint, SpacerRowTakesTheColumnColoursAndTheSelection)
{
    FooterGrid g;
    TDBGridEx& grid = *g.f.grid;
    grid.SetOptions(grid.Options() | dgIndicator);
    grid.Columns()[0].SetColor(ui::clYellow);
    grid.SetFixedColorValue(ui::clBtnFace);
    g.show();
    const int spacer = grid.rowCount() - grid.FooterRowCount() - 1;
    ASSERT_GT(grid.rowHeight(spacer), 4);
    const auto at = [&](int rawCol) { return g.image().pixel(grid.CellRect(rawCol, spacer).center()); };
    EXPECT_EQ(at(grid.DataToRawColumn(0)), rgbOf(ui::clYellow, grid));
    EXPECT_EQ(at(grid.DataToRawColumn(1)), rgbOf(ui::clWindow, grid));
    EXPECT_EQ(at(0), rgbOf(ui::clWindow, grid));

    grid.Selection().Columns().Select(grid.Columns()[0], false);
    EXPECT_EQ(at(grid.DataToRawColumn(0)), rgbOf(ui::clHighlight, grid));
    EXPECT_EQ(at(grid.DataToRawColumn(1)), rgbOf(ui::clWindow, grid));

    grid.Selection().SelectAll();
    EXPECT_EQ(at(grid.DataToRawColumn(1)), rgbOf(ui::clHighlight, grid));
    EXPECT_EQ(at(0), QColor(64, 64, 64).rgb());
}

} // namespace
} // namespace vendrok::grid::test
