// Edit buttons a column always shows: their room, their picture in the
// cells, the tooltip rule beside them and a press on them.
#include "grid/button_paint/edit_button_paint.h"
#include "grid/tooltips/cell_tool_tips.h"

#include "editable_grid_fixture.h"

#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

using test::EditableGridFixture;

// Pixels of `band` that differ from `ground`.
int differing(const QImage& image, const QRect& band, QRgb ground)
{
    int n = 0;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            n += image.pixel(x, y) != ground;
    return n;
}

TEST(AlwaysShownButtons, TheirWidthIsTheBuiltInButtonsAndEachVisibleExtraOne)
{
    EditableGridFixture f;
    TColumnEx& n = f.column(EditableGridFixture::kN); // an ellipsis column
    TColumnEx& plain = f.column(EditableGridFixture::kName);
    plain.PickList().clear(); // a plain text column: no built-in button
    const int scrollBar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    struct Case {
        const char* name;
        bool flat;
        TColumnEx* column;
        int extraWidth; // -1: none; 0: automatic
        bool extraVisible;
        int expected;
    } const cases[] = {
        {"3D, ellipsis", false, &n, -1, false, scrollBar},
        {"flat, ellipsis", true, &n, -1, false, FlatButtonWidth() + 1},
        {"flat, ellipsis and a 20 wide extra", true, &n, 20, true, FlatButtonWidth() + 1 + 21},
        {"3D, ellipsis and a 20 wide extra", false, &n, 20, true, scrollBar + 20},
        {"3D, ellipsis and an automatic extra", false, &n, 0, true, 2 * scrollBar},
        {"3D, ellipsis and a hidden extra", false, &n, 20, false, scrollBar},
        {"plain column and a 20 wide extra", false, &plain, 20, true, 20},
        {"plain column alone", false, &plain, -1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.grid.SetFlat(c.flat);
        c.column->EditButtons().Clear();
        if (c.extraWidth >= 0) {
            TEditButtonEx& extra = c.column->EditButtons().Add();
            extra.SetWidth(c.extraWidth);
            extra.SetVisible(c.extraVisible);
        }
        EXPECT_EQ(c.column->EditButtonsWidth(), c.expected);
    }
}

// With AlwaysShowEditButton the button shows in every cell of the column,
// not only under the editor; without it the cell right of its text is bare.
TEST(AlwaysShownButtons, AreDrawnInEveryCellOfTheColumn)
{
    for (const bool always : {true, false}) {
        SCOPED_TRACE(always ? "always shown" : "not shown");
        EditableGridFixture f;
        TColumnEx& n = f.column(EditableGridFixture::kN);
        n.SetAlignment(ui::taLeftJustify); // its number keeps off the buttons
        n.SetAlwaysShowEditButton(always);
        f.show();
        const int width = n.EditButtonsWidth();
        ASSERT_GT(width, 4);
        const QImage image = f.grid.viewport()->grab().toImage();
        const int raw = f.grid.DataToRawColumn(EditableGridFixture::kN);
        for (int row = 1; row <= 2; ++row) { // rows that are not current
            const QRect cell = f.grid.CellRect(raw, f.grid.TitleOffset() + row);
            const QRect buttons(cell.right() + 1 - width + 2, cell.top() + 2, width - 4, cell.height() - 4);
            const QRgb ground = image.pixel(cell.left() + cell.width() / 2, cell.bottom() - 1);
            if (always)
                EXPECT_GT(differing(image, buttons, ground), width) << row;
            else
                EXPECT_EQ(differing(image, buttons, ground), 0) << row;
        }
    }
}

// A cell text cut only by the buttons gets a tooltip; over the buttons
// themselves none shows.
TEST(AlwaysShownButtons, CountInTheTooltipRule)
{
    EditableGridFixture f;
    TColumnEx& n = f.column(EditableGridFixture::kN);
    n.SetAlwaysShowEditButton(true);
    n.SetToolTips(true);
    f.show();
    const int buttons = n.EditButtonsWidth();
    const int textWidth = QFontMetrics(f.grid.font()).horizontalAdvance(QStringLiteral("0000000"));
    f.table.edit();
    f.table.field(3).setAsInteger(1234567);
    f.table.post();
    // The whole column holds the text; the room left of the buttons does not.
    n.SetWidth(textWidth + buttons / 2 + 8);
    const int raw = f.grid.DataToRawColumn(EditableGridFixture::kN);
    const QRect cell = f.grid.CellRect(raw, f.grid.TitleOffset());
    const CellHint overText = PrepareCellHint(f.grid, QPoint(cell.left() + 3, cell.center().y()), {}, false);
    EXPECT_EQ(overText.kind, CellHint::ToolTip);
    EXPECT_EQ(overText.text, QStringLiteral("1234567"));
    const CellHint overButtons =
        PrepareCellHint(f.grid, QPoint(cell.right() - buttons / 2, cell.center().y()), {}, false);
    EXPECT_EQ(overButtons.kind, CellHint::None);
    // Without the buttons the same text fits.
    n.SetAlwaysShowEditButton(false);
    EXPECT_EQ(PrepareCellHint(f.grid, QPoint(cell.left() + 3, cell.center().y()), {}, false).kind,
              CellHint::None);
}

// A press on the ellipsis a cell shows brings the editor up and clicks its
// button at once.
TEST(AlwaysShownButtons, APressOnTheButtonClicksItThroughTheEditor)
{
    EditableGridFixture f;
    TColumnEx& n = f.column(EditableGridFixture::kN);
    n.SetAlwaysShowEditButton(true);
    int clicks = 0;
    f.grid.OnEditButtonClick = [&] { ++clicks; };
    f.show();
    f.grid.MoveToColumn(f.grid.DataToRawColumn(EditableGridFixture::kN), 0, false);
    ASSERT_FALSE(f.grid.editorVisible());
    const int raw = f.grid.DataToRawColumn(EditableGridFixture::kN);
    const QRect cell = f.grid.CellRect(raw, f.grid.row());
    const QPoint onButton(cell.right() - n.EditButtonsWidth() / 2, cell.top() + 4);
    QTest::mouseClick(f.grid.viewport(), Qt::LeftButton, {}, onButton);
    EXPECT_TRUE(f.grid.editorVisible());
    EXPECT_EQ(clicks, 1);
    // A press on the text part of the cell clicks nothing.
    f.grid.hideEditor();
    QTest::mouseClick(f.grid.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 3, cell.top() + 4));
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace vendrok::grid
