#include "grid/input/grid_key_input.h"

#include "grid_fixture.h"
#include "platform/ui/color.h"
#include "platform/ui/manual_timeline.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

using test::GridFixture;

// The columns of `band` holding a pixel of exactly `color`: first and last,
// {-1, -1} without any.
std::pair<int, int> spanOf(const QImage& image, const QRect& band, const QColor& color)
{
    int first = -1, last = -1;
    for (int x = band.left(); x <= band.right(); ++x)
        for (int y = band.top(); y <= band.bottom(); ++y)
            if (image.pixelColor(x, y).rgb() == color.rgb()) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

// The columns of `band` holding dark pixels (text).
std::pair<int, int> inkOf(const QImage& image, const QRect& band)
{
    int first = -1, last = -1;
    for (int x = band.left(); x <= band.right(); ++x)
        for (int y = band.top(); y <= band.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 100) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

// Typing "a" in a read-only grid searching column A ("a1", "a2", ...): the
// yellow mark lies over the start of the found text, also when the column
// is right-aligned or centred, and never over the rest of it.
TEST(CellDrawing, TheIncrementalSearchMarkCoversTheTextStartInEveryAlignment)
{
    const struct Case {
        const char* name;
        ui::TAlignment alignment;
    } cases[] = {{"left", ui::taLeftJustify}, {"right", ui::taRightJustify}, {"centred", ui::taCenter}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ManualTimeline timeline; // the search stays under way
        GridFixture f(3);
        f.grid->SetReadOnly(true);
        f.grid->SetOptionsEx(dghIncSearch);
        f.add("N", 40);
        f.add("A", 150).SetAlignment(c.alignment);
        f.grid->SetDataSource(&f.source);
        f.show(400, 200);
        f.grid->SetSelectedIndex(1);
        f.grid->setFocus();
        const QRect cell = f.grid->CellRect(f.grid->DataToRawColumn(1), f.grid->TitleOffset());
        const QRect band = cell.adjusted(1, 1, -1, -1);
        // Where "a1" stands, with the focus frame off the cell.
        f.grid->clearFocus();
        const auto [textStart, textEnd] = inkOf(f.grid->viewport()->grab().toImage(), band);
        ASSERT_GE(textStart, 0);
        f.grid->setFocus();
        QTest::keyClicks(f.grid.get(), "a");
        ASSERT_TRUE(f.grid->KeyInput().IncSearchActive());
        ASSERT_EQ(f.grid->KeyInput().IncSearchText(), "a");
        const QImage image = f.grid->viewport()->grab().toImage();
        const auto [first, last] = spanOf(image, band, QColor(Qt::yellow));
        ASSERT_GE(first, 0) << "no mark";
        EXPECT_LE(std::abs(first - textStart), 3) << first << " " << textStart;
        EXPECT_GE(last, textStart);
        // The "1" after the typed letter stays unmarked.
        EXPECT_LT(last, textEnd - 1) << last << " " << textEnd;
    }
}

// Frozen data cells are fixed cells: with dghFrozen3D they are raised
// (light top and left, dark bottom and right); the scrolled cells beside
// them stay flat.
TEST(CellDrawing, FrozenDataCellsAreRaisedWithTheirOption)
{
    for (const bool raised : {false, true}) {
        SCOPED_TRACE(raised ? "dghFrozen3D" : "without");
        GridFixture f(3);
        f.grid->SetOptionsEx(raised ? TDBGridExOptions(dghFrozen3D) : TDBGridExOptions());
        for (const char* name : {"N", "A", "B"})
            f.add(name, 60);
        f.grid->SetDataSource(&f.source);
        f.grid->SetFrozenCols(1);
        f.show(400, 150);
        const QImage image = f.grid->viewport()->grab().toImage();
        const int row = f.grid->TitleOffset() + 1;
        const QRect frozen = f.grid->CellRect(f.grid->DataToRawColumn(0), row);
        const QRect scrolled = f.grid->CellRect(f.grid->DataToRawColumn(1), row);
        const QRgb light = ui::toQColor(ui::clBtnHighlight).rgb();
        const QRgb dark = ui::toQColor(ui::clBtnShadow).rgb();
        const QRgb ground = ui::toQColor(f.grid->Columns()[0].Color(), f.grid->palette()).rgb();
        const auto at = [&](int x, int y) { return image.pixelColor(x, y).rgb(); };
        EXPECT_EQ(at(frozen.left(), frozen.center().y()), raised ? light : ground);
        EXPECT_EQ(at(frozen.center().x(), frozen.top()), raised ? light : ground);
        EXPECT_EQ(at(frozen.right(), frozen.center().y()), raised ? dark : ground);
        EXPECT_EQ(at(frozen.center().x(), frozen.bottom()), raised ? dark : ground);
        EXPECT_EQ(at(scrolled.left(), scrolled.center().y()), ground);
        EXPECT_EQ(at(scrolled.right(), scrolled.center().y()), ground);
    }
}

// Without DefaultDrawing the grid writes no text of its own; the drawing
// events still come, OnDrawDataCell only for columns the grid made itself.
TEST(CellDrawing, WithoutDefaultDrawingTheEventsDrawTheCells)
{
    for (const bool persistent : {true, false}) {
        SCOPED_TRACE(persistent ? "columns added" : "columns from the fields");
        GridFixture f(3);
        if (persistent)
            for (const char* name : {"N", "A"})
                f.add(name, 60);
        int dataCells = 0, columnCells = 0;
        std::vector<std::string> fields;
        f.grid->OnDrawDataCell = [&](QPainter& painter, const QRect& rect, platform::Field* field, int) {
            ++dataCells;
            if (field && fields.size() < 2)
                fields.push_back(field->name());
            painter.fillRect(rect, Qt::blue);
        };
        f.grid->OnDrawColumnCell = [&](QPainter&, const QRect&, int, TColumnEx&, int) { ++columnCells; };
        f.grid->SetDefaultDrawing(false);
        f.grid->SetDataSource(&f.source);
        f.show(400, 150);
        const QImage image = f.grid->viewport()->grab().toImage();
        const QRect cell = f.grid->CellRect(f.grid->DataToRawColumn(1), f.grid->TitleOffset());
        EXPECT_GT(columnCells, 0);
        if (persistent) {
            EXPECT_EQ(dataCells, 0);
            // No text: the cell is its colour all through.
            EXPECT_EQ(inkOf(image, cell.adjusted(1, 1, -1, -1)).first, -1);
        } else {
            EXPECT_GT(dataCells, 0);
            EXPECT_EQ(fields, (std::vector<std::string>{"N", "A"}));
            EXPECT_EQ(image.pixelColor(cell.center()).rgb(), QColor(Qt::blue).rgb());
        }
    }
}

// A cell of the grid by its data column and raw row, inside its lines.
QRect innerCell(const GridFixture& f, int dataCol, int rawRow)
{
    return f.grid->CellRect(f.grid->DataToRawColumn(dataCol), rawRow).adjusted(1, 1, -1, -1);
}

// Pixels of `rect` that are exactly `color`.
int pixelsOf(const QImage& image, const QRect& rect, const QColor& color)
{
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            n += image.pixelColor(x, y).rgb() == color.rgb() ? 1 : 0;
    return n;
}

// A data cell's text starts in its column font's colour: the grid's text
// colour while the column sets none, the highlight's text colour in the
// highlighted current cell, and whatever the column's cell hook makes of it.
// A footer keeps the grid's footer font, colour and all.
TEST(CellDrawing, ADataCellsTextStartsInItsColumnFontsColour)
{
    GridFixture f(3, TDBGridOptions(dgTitles) | dgColLines | dgRowLines | dgAlwaysShowSelection);
    QFont big(QStringLiteral("DejaVu Sans"), 14);
    big.setBold(true);
    f.grid->SetFont(big);
    TColumnEx& red = f.add("A", 80);
    red.SetFontColor(ui::clRed);
    red.Footer().SetValueType(fvtStaticText);
    red.Footer().SetValue("WWW");
    f.add("B", 80);
    TColumnEx& hooked = f.add("C", 80);
    hooked.SetFontColor(ui::clRed);
    hooked.SetOnGetCellParams(
        [](TColumnEx&, bool, TColCellParamsEx& params) { params.Font.setColor(ui::clBlue); });
    f.grid->SetFooterRowCount(1);
    f.grid->SetDataSource(&f.source);
    f.show(400, 250);
    const QImage image = f.grid->viewport()->grab().toImage();
    const QColor text = f.grid->palette().color(QPalette::Text);
    const QColor highlightText = ui::toQColor(ui::clHighlightText, f.grid->palette());
    const QColor redInk = ui::toQColor(ui::clRed);
    const QColor blueInk = ui::toQColor(ui::clBlue);
    const int footerRow = f.grid->rowCount() - 1;
    const struct Case {
        const char* name;
        int dataCol, rawRow;
        QColor ink, notInk;
    } cases[] = {
        {"own colour", 0, f.grid->TitleOffset() + 1, redInk, text},
        {"the grid's colour", 1, f.grid->TitleOffset() + 1, text, redInk},
        {"highlighted current cell", 0, f.grid->TitleOffset(), highlightText, redInk},
        {"the hook's colour", 2, f.grid->TitleOffset() + 1, blueInk, redInk},
        {"footer", 0, footerRow, text, redInk},
    };
    ASSERT_EQ(f.grid->FooterRowOf(footerRow), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect cell = innerCell(f, c.dataCol, c.rawRow);
        EXPECT_GT(pixelsOf(image, cell, c.ink), 10);
        EXPECT_EQ(pixelsOf(image, cell, c.notInk), 0);
    }
}

// The grid's own cell, title-button and footer hooks get a font that
// carries its colour, and the text is written in the colour they give it:
// the data cells of one column, the title of another and a footer.
TEST(CellDrawing, TheGridsHooksRecolourTheText)
{
    GridFixture f(3);
    QFont big(QStringLiteral("DejaVu Sans"), 14);
    big.setBold(true);
    f.grid->SetFont(big);
    f.grid->SetTitleFont(big);
    TColumnEx& a = f.add("A", 80, "WWW");
    a.Footer().SetValueType(fvtStaticText);
    a.Footer().SetValue("WWW");
    TColumnEx& b = f.add("B", 80, "WWW");
    b.Footer().SetValueType(fvtStaticText);
    b.Footer().SetValue("WWW");
    f.grid->OnGetCellParams = [&](TColumnEx& column, ui::Font& font, ui::Color&, int) {
        if (&column == &b)
            font.setColor(ui::clGreen);
    };
    f.grid->OnGetBtnParams = [&](TColumnEx& column, ui::Font& font, ui::Color&, TSortMarkerEx&, bool) {
        if (&column == &a)
            font.setColor(ui::clBlue);
    };
    f.grid->OnGetFooterParams = [&](int, int, TColumnEx& column, ui::Font& font, ui::Color&, ui::TAlignment&,
                                    int, std::string&) {
        if (&column == &a)
            font.setColor(ui::clRed);
    };
    f.grid->SetFooterRowCount(1);
    f.grid->SetDataSource(&f.source);
    f.show(400, 250);
    const QImage image = f.grid->viewport()->grab().toImage();
    const QColor green = ui::toQColor(ui::clGreen);
    const QColor blue = ui::toQColor(ui::clBlue);
    const QColor red = ui::toQColor(ui::clRed);
    const int footerRow = f.grid->rowCount() - 1;
    const int secondRow = f.grid->TitleOffset() + 1; // not the current one
    const struct Case {
        const char* name;
        int dataCol, rawRow;
        QColor ink;
        bool inked;
    } cases[] = {
        {"data cell of the recoloured column", 1, secondRow, green, true},
        {"data cell of another column", 0, secondRow, green, false},
        {"recoloured title", 0, 0, blue, true},
        {"another title", 1, 0, blue, false},
        {"recoloured footer", 0, footerRow, red, true},
        {"another footer", 1, footerRow, red, false},
    };
    ASSERT_EQ(f.grid->FooterRowOf(footerRow), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect cell = innerCell(f, c.dataCol, c.rawRow);
        if (c.inked)
            EXPECT_GT(pixelsOf(image, cell, c.ink), 10);
        else
            EXPECT_EQ(pixelsOf(image, cell, c.ink), 0);
    }
}

// A row-select grid, or one that highlights the current row, paints the
// current record's row in the highlight colour and no other row, also after
// the current record moves.
TEST(CellDrawing, OnlyTheCurrentRowIsHighlighted)
{
    const TDBGridOptions lines = TDBGridOptions(dgTitles) | dgColLines | dgRowLines;
    const struct Case {
        const char* name;
        TDBGridOptions options;
        TDBGridExOptions optionsEx;
    } cases[] = {
        {"row select", lines | dgRowSelect | dgAlwaysShowSelection, {}},
        {"row highlight", lines, TDBGridExOptions(dghRowHighlight)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridFixture f(3, c.options);
        f.grid->SetOptionsEx(c.optionsEx);
        f.add("A", 60);
        f.add("B", 60);
        f.grid->SetDataSource(&f.source);
        f.show(300, 150);
        for (const int current : {0, 2}) {
            SCOPED_TRACE(current);
            f.table.setRecNo(current + 1);
            QApplication::processEvents();
            const QImage image = f.grid->viewport()->grab().toImage();
            for (int row = 0; row < 3; ++row) {
                // Column B is never the current cell.
                const QRect cell = f.grid->CellRect(f.grid->DataToRawColumn(1), f.grid->TitleOffset() + row);
                const QColor ground = image.pixelColor(cell.right() - 2, cell.center().y());
                EXPECT_EQ(ground == ui::toQColor(ui::clHighlight, f.grid->palette()), row == current) << row;
            }
        }
    }
}

} // namespace
} // namespace vendrok::grid
