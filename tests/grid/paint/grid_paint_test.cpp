/*
 * Paints grids into images and reads pixels back to check lines, captions, markers, check boxes,
 * pictures and the focus frame. A grid test typically sets up columns and options on a
 * GridFixture, attaches the data source, shows the grid and grabs its viewport, then finds the
 * pixels to sample through CellRect. CellRect takes raw positions, so DataToRawColumn and
 * TitleOffset translate data columns and rows first, while raw row 0 is a title. Colours are
 * compared exactly where the grid fills an area or draws a line, and by darkness or by a count of
 * pixels where text and glyphs are concerned.
 */
#include "grid/input/grid_key_input.h"
#include "grid/paint/cell_edges.h"
#include "grid/paint/grid_cell_paint.h"
#include "grid/paint/indicator_paint.h"
#include "grid/paint/paint_prologue.h"

#include "flag_table.h"
#include "grid_fixture.h"
#include "gridprobe/probe_table.h"
#include "platform/ui/color.h"
#include "platform/ui/image_list.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

using test::GridFixture;

// The horizontal span of pixels in `band` that are much darker than `ground`
// (text); {-1, -1} without any.
std::pair<int, int> darkSpan(const QImage& image, const QRect& band, const QColor& ground)
{
    // One dark pixel is enough for a column to count, so the inner loop stops at the first.
    // `first` keeps the first such column and `last` moves on with each later one; gaps between
    // letters don't matter. Dark means more than 60 grey levels below the ground: on white (255) a
    // pixel counts below 195.
    int first = -1, last = -1;
    for (int x = band.left(); x <= band.right(); ++x)
        for (int y = band.top(); y <= band.bottom(); ++y)
            if (qGray(image.pixel(x, y)) + 60 < qGray(ground.rgb())) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

TEST(GridPaint, EveryPaintStartsWithTheApplicationsPrologue)
{
    GridFixture f(3);
    f.grid->SetDataSource(&f.source);
    f.show(300, 150);
    // The grid is already shown when counting starts, so the grab below is what has to call the
    // prologue.
    int calls = 0;
    SetGridPaintPrologue([&] { ++calls; });
    (void)f.grid->viewport()->grab();
    // The prologue is set by a free function, not on this grid, and it captures the local `calls`
    // by reference. It must be cleared before the test returns, or a later paint would write to a
    // variable that is gone.
    SetGridPaintPrologue({});
    EXPECT_GE(calls, 1);
}

TEST(GridPaint, DataLinesAreSilverAndTitleLinesGreyOnAFlatGrid)
{
    // Silver cells would swallow a silver line, so in the last case the data lines are expected in
    // grey.
    struct Case {
        const char* name;
        bool flat;
        ui::Color cells;
        ui::Color titleLine, dataLine;
    } const cases[] = {
        {"flat", true, ui::clWindow, ui::clGray, ui::clSilver},
        {"3D", false, ui::clWindow, ui::clBlack, ui::clSilver},
        {"silver cells", true, ui::clSilver, ui::clGray, ui::clGray},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridFixture f(3);
        f.grid->SetFlat(c.flat);
        f.grid->SetColor(c.cells);
        f.add("A", 60);
        f.add("B", 60);
        f.grid->SetDataSource(&f.source);
        f.show(300, 150);
        const QImage image = f.grid->viewport()->grab().toImage();
        const QRect title = f.grid->CellRect(f.grid->DataToRawColumn(0), 0);
        // The second record's row is sampled, not the first one, where the current cell stands.
        const QRect data = f.grid->CellRect(f.grid->DataToRawColumn(0), f.grid->TitleOffset() + 1);
        // QRect::right() is the last pixel inside the cell, so the line between two columns is
        // looked for at right() + 1, and the line between two rows at bottom() + 1.
        EXPECT_EQ(image.pixelColor(title.right() + 1, title.center().y()).rgb(),
                  ui::toQColor(c.titleLine).rgb());
        EXPECT_EQ(image.pixelColor(data.right() + 1, data.center().y()).rgb(),
                  ui::toQColor(c.dataLine).rgb());
        EXPECT_EQ(image.pixelColor(data.center().x(), data.bottom() + 1).rgb(),
                  ui::toQColor(c.dataLine).rgb());
    }
}

// Frozen columns are data: the lines between their rows and between them
// take the data colour, unless they are drawn raised; the line closing them
// off from the scrolled columns and their titles' lines stay fixed ones.
TEST(GridPaint, FrozenColumnsTakeTheDataLinesUnlessTheyAreRaised)
{
    struct Case {
        const char* name;
        bool frozen3D;
        ui::Color between;
    } const cases[] = {
        {"flat frozen columns", false, ui::clSilver},
        {"raised frozen columns", true, ui::clGray},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridFixture f(3);
        f.grid->SetFlat(true);
        // The present options are read, changed in one flag and set back, so the grid's other
        // extended options stay as they were.
        TDBGridExOptions options = f.grid->OptionsEx();
        options.setFlag(dghFrozen3D, c.frozen3D);
        f.grid->SetOptionsEx(options);
        for (const char* name : {"N", "A", "B", "C"})
            f.add(name, 60);
        f.grid->SetDataSource(&f.source);
        f.grid->SetFrozenCols(2);
        f.show(400, 150);
        // Data columns 0 and 1 are frozen, so the fixed part must end where data column 2 begins.
        // Were the freeze not in force, the line checks below would sample ordinary scrolled
        // cells.
        ASSERT_EQ(f.grid->fixedCols(), f.grid->DataToRawColumn(2));
        const QImage image = f.grid->viewport()->grab().toImage();
        const auto at = [&](QPoint p) { return image.pixelColor(p).rgb(); };
        const QRect first = f.grid->CellRect(f.grid->DataToRawColumn(0), f.grid->TitleOffset() + 1);
        const QRect last = f.grid->CellRect(f.grid->DataToRawColumn(1), f.grid->TitleOffset() + 1);
        const QRect title = f.grid->CellRect(f.grid->DataToRawColumn(0), 0);
        // Grey is the fixed line's colour on a flat grid. In the raised case `between` is grey as
        // well, so there all five points must match; in the flat case the silver ones must differ
        // from the closing line and the title's line.
        const QRgb fixedLine = ui::toQColor(ui::clGray).rgb();
        EXPECT_EQ(at({first.right() + 1, first.center().y()}), ui::toQColor(c.between).rgb()) << "between";
        EXPECT_EQ(at({first.center().x(), first.bottom() + 1}), ui::toQColor(c.between).rgb()) << "below";
        EXPECT_EQ(at({last.center().x(), last.bottom() + 1}), ui::toQColor(c.between).rgb()) << "below";
        EXPECT_EQ(at({last.right() + 1, last.center().y()}), fixedLine) << "closing";
        EXPECT_EQ(at({title.right() + 1, title.center().y()}), fixedLine) << "title";
    }
}

TEST(GridPaint, FlatGroupCaptionIsCentredOverItsColumnsWithNoLineThroughTheBand)
{
    gridprobe::ProbeTable probe(1000);
    probe.show(700, 300);
    TDBGridEx& g = probe.grid();
    const QImage image = g.viewport()->grab().toImage();
    // "Товар" spans CODE and NAME.
    const QRect code = g.CellRect(g.DataToRawColumn(1), 0);
    const QRect name = g.CellRect(g.DataToRawColumn(2), 0);
    THeadTreeNode* leaf = g.LeafOf(1);
    ASSERT_TRUE(leaf && leaf->Host);
    const int bandHeight = leaf->Host->Height;
    // The band is the group caption's area without its border pixels. With code.left() = L and
    // name.right() = R it covers columns L + 1 to R - 1, so the lines at its sides can't be taken
    // for text.
    const QRect band(code.left() + 1, code.top() + 1, name.right() - code.left() - 1, bandHeight - 3);
    // The ground is read near the band's top left corner, which a centred caption leaves free.
    const QColor ground = image.pixelColor(band.left() + 3, band.top() + 2);
    const auto [first, last] = darkSpan(image, band, ground);
    ASSERT_GE(first, 0);
    // The middle of the dark pixels is compared with the middle of both columns together. The
    // three pixels of tolerance allow for rounding and for letters that don't fill their advance
    // width evenly.
    const int groupCentre = (code.left() + name.right()) / 2;
    EXPECT_NEAR((first + last) / 2, groupCentre, 3);
    // No column line crosses the band at the edge between CODE and NAME.
    for (int y = band.top(); y < band.bottom(); ++y)
        EXPECT_NE(image.pixelColor(code.right() + 1, y).rgb(), g.gridLineColor().rgb()) << y;
}

TEST(GridPaint, EndEllipsisKeepsALongTextOffTheCellsEdge)
{
    for (bool ellipsis : {false, true}) {
        SCOPED_TRACE(ellipsis);
        GridFixture f(1);
        // The long text is written through the table before the grid is attached, so the grid's
        // first paint already has it. Ten wide letters can't fit into a column of 40 pixels.
        f.table.first();
        f.table.edit();
        f.table.field(1).setAsString("WWWWWWWWWW");
        f.table.post();
        TColumnEx& c = f.add("A", 40);
        c.SetEndEllipsis(ellipsis);
        f.grid->SetDataSource(&f.source);
        f.show(200, 100);
        // Without the focus no focus frame can put dark pixels into the strip measured below.
        f.grid->clearFocus();
        const QImage image = f.grid->viewport()->grab().toImage();
        const QRect cell = f.grid->CellRect(f.grid->DataToRawColumn(0), f.grid->TitleOffset());
        // The strip is the cell's last two pixel columns, right() - 1 and right(). Text that is
        // merely cut off runs into them; text shortened with an ellipsis ends before them.
        const QRect edge(cell.right() - 1, cell.top(), 2, cell.height());
        const auto [first, last] = darkSpan(image, edge, Qt::white);
        EXPECT_EQ(first >= 0, !ellipsis);
    }
}

TEST(GridPaint, BooleanColumnsShowCheckBoxesAndTheFocusFrameFollowsTheCell)
{
    GridFixture f(0);
    controls::TExMemoryData table;
    // The fixture's own table is empty and gets replaced by one with a checked and an unchecked
    // record. No column is added by hand, so the check box kind asserted below has to come from
    // the field.
    test::fillFlagTable(table, {true, false});
    f.source.setDataSet(&table);
    f.grid->SetDataSource(&f.source);
    f.show(300, 150);
    ASSERT_EQ(f.grid->Columns()[0].ColumnKind(), ckCheckboxes);
    f.grid->setFocus();
    const QImage image = f.grid->viewport()->grab().toImage();
    const auto boxPixels = [&](int dataRow) {
        const QRect cell = f.grid->CellRect(f.grid->DataToRawColumn(0), f.grid->TitleOffset() + dataRow);
        // CheckBoxRect gives the place of the box within the cell. The loops leave out three
        // pixels on each side, so the frame never counts: a box of 13 pixels would leave an area
        // of 7 by 7 for the tick.
        const QRect box = CheckBoxRect(cell);
        int dark = 0;
        for (int y = box.top() + 3; y < box.bottom() - 2; ++y)
            for (int x = box.left() + 3; x < box.right() - 2; ++x)
                dark += qGray(image.pixel(x, y)) < 100;
        return dark;
    };
    // The checked box shows its tick inside the frame, the unchecked one not.
    EXPECT_GT(boxPixels(0), 4);
    EXPECT_EQ(boxPixels(1), 0);
}

TEST(GridPaint, TheIndicatorMarksTheCurrentRecordByTheDataSetsState)
{
    GridFixture f(5, TDBGridOptions(dgTitles) | dgIndicator | dgEditing);
    f.grid->SetDataSource(&f.source);
    f.show(300, 200);
    TDBGridEx& g = *f.grid;
    f.table.setRecNo(2);
    // The indicator is asked for by the row within the data link, not by record number, so the row
    // is read from the link after the record has moved.
    const int current = g.DataLink().activeRecord();
    EXPECT_EQ(IndicatorImageOf(g, current, false), IndicatorImage::Arrow);
    EXPECT_EQ(IndicatorImageOf(g, current + 1, false), IndicatorImage::None);
    f.table.edit();
    EXPECT_EQ(IndicatorImageOf(g, current, false), IndicatorImage::Edit);
    f.table.cancel();
    // The edit is cancelled first so that the insert starts from browsing. The active row is read
    // again afterwards, because an inserted record may take another row.
    f.table.insert();
    EXPECT_EQ(IndicatorImageOf(g, g.DataLink().activeRecord(), false), IndicatorImage::Insert);
    f.table.cancel();
    // While a search runs the arrow stands on the search colour.
    g.KeyInput().IncSearchFind({}, -1, 0);
    EXPECT_EQ(IndicatorImageOf(g, g.DataLink().activeRecord(), false), IndicatorImage::SearchArrow);
    const QImage image = g.viewport()->grab().toImage();
    // With dgIndicator on, raw column 0 is the indicator itself. The scan runs along the middle of
    // the cell and asks for some yellow only, since the arrow covers part of it.
    const QRect cell = g.CellRect(0, g.TitleOffset() + g.DataLink().activeRecord());
    int yellow = 0;
    for (int x = cell.left(); x <= cell.right(); ++x)
        yellow += image.pixelColor(x, cell.center().y()).rgb() == QColor(Qt::yellow).rgb();
    EXPECT_GT(yellow, 0);
}

TEST(GridPaint, TheClientPastTheLastRowAndColumnTakesTheGridsColour)
{
    GridFixture f(2);
    f.grid->SetColor(ui::clYellow);
    f.add("A", 60);
    f.grid->SetDataSource(&f.source);
    f.show(300, 200);
    const QImage image = f.grid->viewport()->grab().toImage();
    // One column of 60 pixels and two records leave most of the 300 by 200 window empty. The
    // points below lie 10 pixels under the last row and 20 pixels right of the only column.
    const QRect last = f.grid->CellRect(f.grid->DataToRawColumn(0), f.grid->TitleOffset() + 1);
    const QRgb yellow = ui::toQColor(ui::clYellow).rgb();
    EXPECT_EQ(image.pixel(last.center().x(), last.bottom() + 10), yellow);
    EXPECT_EQ(image.pixel(last.right() + 20, last.center().y()), yellow);
}

TEST(GridPaint, TheWindowsTitleHookSetsTheTitlesColourAndMarker)
{
    GridFixture f(2);
    f.add("A", 80, "Title");
    f.grid->SetDataSource(&f.source);
    f.show(300, 150);
    int calls = 0;
    // The hook is set after the grid is shown, so `calls` starts with the grab below. It changes
    // the background and the marker only through its reference parameters.
    f.grid->OnGetBtnParams = [&](TColumnEx&, ui::Font&, ui::Color& background, TSortMarkerEx& marker,
                                 bool down) {
        ++calls;
        EXPECT_FALSE(down);
        background = ui::clYellow;
        marker = smDownEx;
    };
    const QRect title = f.grid->CellRect(f.grid->DataToRawColumn(0), 0);
    // Grabbing just the title makes the image's coordinates relative to it: x 4 is four pixels in
    // from the title's left edge, wherever the title stands in the viewport.
    const QImage image = f.grid->viewport()->grab(title).toImage();
    // The count is exact: painting this one title has to ask the hook twice, so a change in how
    // often the paint code calls it shows here.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(image.pixel(4, title.height() / 2), ui::toQColor(ui::clYellow).rgb());
    // The marker is drawn at the right, in the title's own room.
    int dark = 0;
    // The hook's yellow has a qGray of 215, so the limit of 180 keeps the background out of the
    // count.
    for (int x = title.width() - kSortMarkerImageWidth - 3; x < title.width() - 2; ++x)
        for (int y = 0; y < title.height(); ++y)
            dark += qGray(image.pixel(x, y)) < 180;
    EXPECT_GT(dark, 5);
}

// Pixels of the sort marker and its number (the captions are empty, so every
// mark in the title's right part is theirs), left of `fromRight` pixels.
int markPixels(TDBGridEx& g, int dataCol, int fromRight, int toRight)
{
    const QRect title = g.CellRect(g.DataToRawColumn(dataCol), 0);
    const QImage image = g.viewport()->grab(title).toImage();
    // The ground comes from the top middle of the title, so neither a marker nor a number may
    // reach that point.
    const QRgb ground = image.pixel(title.width() / 2, 2);
    int marks = 0;
    // A title narrower than `fromRight` is scanned from its left edge, as with the column of 15
    // pixels; without the max the scan would begin at a negative x. The two rows left out at top
    // and bottom keep the title's edges from counting as marks.
    for (int x = std::max(0, title.width() - fromRight); x < title.width() - toRight; ++x)
        for (int y = 2; y < title.height() - 2; ++y)
            marks += image.pixel(x, y) != ground;
    return marks;
}

TEST(GridPaint, SortMarkersTakeTheRoomTheirWidthRuleGivesThem)
{
    struct Case {
        const char* name;
        int width;
        int sorted; // how many columns carry a marker
        bool marker, number;
    } const cases[] = {
        {"one sorted column", 80, 1, true, false},
        {"two sorted columns: with the number", 80, 2, true, true},
        {"too narrow for the marker", 15, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridFixture f(2);
        f.grid->SetOptionsEx(dghMultiSortMarking);
        f.add("A", c.width, " ");
        f.add("B", 80, " ");
        f.grid->SetDataSource(&f.source);
        f.show(300, 150);
        // The markers are set from the first column on, but only the first column is measured. The
        // second one matters because it makes the number appear.
        for (int i = 0; i < c.sorted; ++i)
            f.grid->Columns()[i].Title().SetSortMarker(smUpEx);
        // What the marker's width has beyond 16 pixels is the number's room. With a width of 24,
        // `number` is 8 and `right` is 10: the marker is looked for in the strip that ends 10
        // pixels before the title's right edge, the number from there up to the last pixel.
        // Without a number the value may be zero or negative, hence the max below.
        const int number = f.grid->Columns()[0].Title().SortMarkerWidth() - 16;
        EXPECT_EQ(number > 0, c.number);
        // The marker lies left of the number's room, the number right of it.
        const int right = std::max(0, number) + 2;
        EXPECT_EQ(markPixels(*f.grid, 0, right + kSortMarkerImageWidth, right) > 0, c.marker);
        if (number > 0) {
            EXPECT_GT(markPixels(*f.grid, 0, right, 1), 0);
        }
    }
}

TEST(GridPaint, AFocusedRowSelectGridFramesTheWholeCurrentRow)
{
    GridFixture f(3,
                  TDBGridOptions(dgTitles) | dgRowSelect | dgAlwaysShowSelection | dgColLines | dgRowLines);
    f.add("A", 60);
    f.add("B", 60);
    f.grid->SetDataSource(&f.source);
    f.show(300, 150);
    const QRect a = f.grid->CellRect(f.grid->DataToRawColumn(0), f.grid->TitleOffset());
    const QRect b = f.grid->CellRect(f.grid->DataToRawColumn(1), f.grid->TitleOffset());
    // The same row is painted without and with the focus. dgAlwaysShowSelection keeps it
    // highlighted in both images, so the pixels that differ belong to the focus frame.
    f.grid->clearFocus();
    const QImage plain = f.grid->viewport()->grab().toImage();
    f.grid->setFocus();
    // setFocus gives the grid the keyboard focus only in an active window; without it both images
    // would be alike and the checks below would fail for the wrong reason.
    ASSERT_TRUE(f.grid->hasFocus());
    const QImage focused = f.grid->viewport()->grab().toImage();
    // The row is highlighted either way; the frame runs along its bottom
    // under both columns.
    int changedA = 0, changedB = 0;
    for (int x = a.left(); x <= a.right(); ++x)
        changedA += plain.pixel(x, a.bottom()) != focused.pixel(x, a.bottom());
    for (int x = b.left(); x <= b.right(); ++x)
        changedB += plain.pixel(x, b.bottom()) != focused.pixel(x, b.bottom());
    // Few changed pixels are asked for, so a dotted frame passes as well as a solid one. Both
    // columns are checked because a frame around the current cell alone would change only one of
    // them.
    EXPECT_GT(changedA, 5);
    EXPECT_GT(changedB, 5);
}

TEST(GridPaint, AnImageColumnDrawsTheImageOfTheKeyCentredAndNothingForAMissingOne)
{
    GridFixture f(2);
    ui::ImageList images(nullptr, 8, 8);
    QImage red(8, 8, QImage::Format_ARGB32);
    red.fill(Qt::red);
    // The list holds a single picture, at index 0. The value "a1" stands at index 0 of the key
    // list and so finds it.
    images.Add(red);
    TColumnEx& c = f.add("A", 60);
    c.SetKeyList({"a1", "a2"}); // "a2" has index 1: no such image
    c.SetImageList(&images);
    f.grid->SetDataSource(&f.source);
    f.show(300, 150);
    // The test never sets the kind; it has to follow from the key list and the image list
    // together.
    ASSERT_EQ(c.ColumnKind(), ckKeyImageList);
    const QImage image = f.grid->viewport()->grab().toImage();
    const QRect first = f.grid->CellRect(f.grid->DataToRawColumn(0), f.grid->TitleOffset());
    const QRect second = f.grid->CellRect(f.grid->DataToRawColumn(0), f.grid->TitleOffset() + 1);
    // A picture 8 pixels wide reaches the middle of a 60 pixel cell only when it is centred; at
    // either side it would miss this point.
    EXPECT_EQ(image.pixel(first.center()), QColor(Qt::red).rgb());
    EXPECT_NE(image.pixel(second.center()), QColor(Qt::red).rgb());
}

TEST(GridPaint, CellEdgesOfAFlatCellShowOnlyTheLightTopAndLeft)
{
    QImage image(20, 20, QImage::Format_RGB32);
    // The red ground matches neither the light edge nor the blue passed to the call, so a pixel
    // left unpainted can't pass for a painted one.
    image.fill(Qt::red);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter p(&image);
        DrawCellEdges(p, QRect(2, 2, 10, 10), false, false, true, true, true, Qt::blue);
    }
    const QColor light = ui::toQColor(ui::clBtnHighlight);
    EXPECT_EQ(image.pixelColor(5, 2).rgb(), light.rgb());
    EXPECT_EQ(image.pixelColor(2, 5).rgb(), light.rgb());
    // The rectangle starts at 2 and is 10 wide and high, so its last row and column are 2 + 10 - 1
    // = 11. They must show the blue passed in, not a dark edge.
    EXPECT_EQ(image.pixelColor(5, 11).rgb(), QColor(Qt::blue).rgb());
    EXPECT_EQ(image.pixelColor(11, 5).rgb(), QColor(Qt::blue).rgb());
}

} // namespace
} // namespace vendrok::grid

namespace vendrok::grid {
namespace {

TEST(GridPaint, ATitlePictureTakesThePlaceOfTheCaptionAndDropsTheMarkerFirst)
{
    // At 22 pixels the title still has room for the picture of 8 pixels but not for the marker
    // beside it, so the marker gives way. The caption is expected only in the case without an
    // image list.
    struct Case {
        const char* name;
        bool images;
        int width;
        bool marker;
        bool picture, caption, markerShown;
    } const cases[] = {
        {"picture", true, 80, false, true, false, false},
        {"picture and marker", true, 80, true, true, false, true},
        {"too narrow for both: the marker goes", true, 22, true, true, false, false},
        {"no image list: the caption", false, 80, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridFixture f(2);
        ui::ImageList images(nullptr, 8, 8);
        QImage red(8, 8, QImage::Format_ARGB32);
        red.fill(Qt::red);
        images.Add(red);
        if (c.images)
            f.grid->SetTitleImages(&images);
        TColumnEx& a = f.add("A", c.width, "WWW");
        // The image index is set in every case, so only the presence of the image list decides
        // between picture and caption.
        a.Title().SetImageIndex(0);
        if (c.marker)
            a.Title().SetSortMarker(smUpEx);
        f.add("B", 80);
        f.grid->SetDataSource(&f.source);
        f.show(300, 150);
        const QRect title = f.grid->CellRect(f.grid->DataToRawColumn(0), 0);
        const QImage image = f.grid->viewport()->grab(title).toImage();
        // The ground is taken close to the top right corner, a spot that picture, caption and
        // marker must leave free; otherwise the plain background would be counted as a mark.
        const QRgb ground = image.pixel(title.width() - 3, 2);
        int reds = 0, darks = 0, greys = 0;
        for (int x = 2; x < title.width() - 2; ++x)
            for (int y = 2; y < title.height() - 2; ++y) {
                const QRgb p = image.pixel(x, y);
                if (p == ground)
                    continue;
                // Red has to be tested first: pure red has a qGray of 87, which is not below 60,
                // so the picture would otherwise be counted among the greys and pass for a marker.
                if (qRed(p) > 200 && qGreen(p) < 60)
                    ++reds;
                else if (qGray(p) < 60)
                    ++darks; // caption text
                else
                    ++greys; // the marker
            }
        EXPECT_EQ(reds > 0, c.picture);
        EXPECT_EQ(darks > 0, c.caption);
        EXPECT_EQ(greys > 0, c.markerShown);
    }
}

} // namespace
} // namespace vendrok::grid
