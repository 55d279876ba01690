#include "grid/tooltips/cell_tool_tips.h"

#include "grid/core/text_measure.h"

#include "grid_fixture.h"
#include "platform/ui/manual_timeline.h"

#include <QTest>

#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

using test::GridFixture;

// A flat grid with tooltips on: column A is narrow, B wide; row 1 of A holds
// a long text.
struct TipGrid {
    explicit TipGrid(bool multiTitle = false)
    {
        f.table.first();
        f.table.edit();
        f.table.field(1).setAsString("WWWWWWWWWW");
        f.table.post();
        TDBGridEx& g = *f.grid;
        g.SetFlat(true);
        g.SetUseMultiTitle(multiTitle);
        g.ColumnDefValues().ToolTips = true;
        g.ColumnDefValues().Title().ToolTips = true;
        f.add("A", 40, multiTitle ? "Group|A very long caption" : "A");
        f.add("B", 120, multiTitle ? "Group|B" : "B");
        g.SetDataSource(&f.source);
        f.show(300, 200);
        tips = &EnableCellToolTips(g);
    }
    QRect cell(int dataCol, int dataRow) const
    {
        return f.grid->CellRect(f.grid->DataToRawColumn(dataCol), f.grid->TitleOffset() + dataRow);
    }
    void hover(QPoint at, Qt::KeyboardModifiers modifiers = {})
    {
        QMouseEvent move(QEvent::MouseMove, at, f.grid->viewport()->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, modifiers);
        QApplication::sendEvent(f.grid->viewport(), &move);
    }
    GridFixture f{3};
    TCellToolTips* tips = nullptr;
};

TEST(CellToolTips, ACutOffCellShowsItsTextExactlyOverTheCellAtOnce)
{
    ui::ManualTimeline timeline;
    TipGrid t;
    const QRect cell = t.cell(0, 0);
    t.hover(cell.center());
    ASSERT_TRUE(t.tips->Showing());
    EXPECT_EQ(t.tips->Window().Text(), QString("WWWWWWWWWW"));
    const QPoint expected = t.f.grid->viewport()->mapToGlobal(QPoint(cell.left() - 1, cell.top() - 2));
    EXPECT_EQ(t.tips->Window().pos(), expected);
    // It follows the mouse to the next cell without a pause: the text "a2"
    // fits, so it goes.
    t.hover(t.cell(0, 1).center());
    EXPECT_FALSE(t.tips->Showing());
    // Shown again, it hides by itself 7000 ms later.
    t.hover(cell.center());
    ASSERT_TRUE(t.tips->Showing());
    timeline.advance(6999);
    EXPECT_TRUE(t.tips->Showing());
    timeline.advance(1);
    EXPECT_FALSE(t.tips->Showing());
}

TEST(CellToolTips, NoTooltipForFittingTextsWithCtrlOrWhileAButtonIsHeld)
{
    TipGrid t;
    struct Case {
        const char* name;
        QPoint at;
        Qt::KeyboardModifiers modifiers;
        bool captured;
    } const cases[] = {
        {"text that fits", t.cell(1, 0).center(), {}, false},
        {"Ctrl held", t.cell(0, 0).center(), Qt::ControlModifier, false},
        {"mouse captured", t.cell(0, 0).center(), {}, true},
        {"past the records", QPoint(t.cell(0, 0).center().x(), t.cell(0, 2).bottom() + 30), {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PrepareCellHint(*t.f.grid, c.at, c.modifiers, c.captured).kind, CellHint::None);
    }
    EXPECT_EQ(PrepareCellHint(*t.f.grid, t.cell(0, 0).center(), {}, false).kind, CellHint::ToolTip);
}

// A one-line cell shows each line break as a blank, so the measure that
// decides on a tooltip counts the blank too: a text cut only by it gets one.
TEST(CellToolTips, AOneLineCellCutOnlyByALineBreaksBlankGetsATooltip)
{
    test::GridFixture f{1};
    TDBGridEx& g = *f.grid;
    f.table.first();
    f.table.edit();
    f.table.field(1).setAsString("ab\rcd");
    f.table.post();
    g.SetFlat(true);
    g.ColumnDefValues().ToolTips = true;
    const QFont font = g.font();
    const int shown = gridTextWidth(font, "ab cd");
    ASSERT_LT(gridTextWidth(font, "ab\rcd"), shown); // the break itself has no width
    f.add("A", shown + 1);                           // one pixel short of the room the blank needs
    f.add("B", 120);
    g.SetDataSource(&f.source);
    f.show(300, 200);
    const QRect cell = g.CellRect(g.DataToRawColumn(0), g.TitleOffset());
    const CellHint hint = PrepareCellHint(g, cell.center(), {}, false);
    EXPECT_EQ(hint.kind, CellHint::ToolTip);
}

TEST(CellToolTips, MultiLevelTitlesShowTheLeafTextButNoneOverAGroupCaption)
{
    TipGrid t(true);
    TDBGridEx& g = *t.f.grid;
    const QRect title = g.CellRect(g.DataToRawColumn(0), 0);
    const CellHint leaf = PrepareCellHint(g, QPoint(title.center().x(), title.bottom() - 2), {}, false);
    EXPECT_EQ(leaf.kind, CellHint::ToolTip);
    EXPECT_EQ(leaf.text, QString("A very long caption"));
    const CellHint group = PrepareCellHint(g, QPoint(title.center().x(), title.top() + 2), {}, false);
    EXPECT_EQ(group.kind, CellHint::None);
    // A title with a hint shows its short part instead.
    g.Columns()[1].Title().Hint = "Short|long part";
    const QRect second = g.CellRect(g.DataToRawColumn(1), 0);
    const CellHint hint = PrepareCellHint(g, QPoint(second.center().x(), second.bottom() - 2), {}, false);
    EXPECT_EQ(hint.kind, CellHint::ShortHint);
    EXPECT_EQ(hint.text, QString("Short"));
}

TEST(CellToolTips, ARightAlignedTextCutByTheWindowEdgeGetsATooltip)
{
    GridFixture f(2);
    f.grid->ColumnDefValues().ToolTips = true;
    f.add("A", 60);
    TColumnEx& wide = f.add("N", 200);
    wide.SetAlignment(ui::taRightJustify);
    f.grid->SetDataSource(&f.source);
    f.show(160, 120);
    const QRect cell = f.grid->CellRect(f.grid->DataToRawColumn(1), f.grid->TitleOffset());
    ASSERT_GT(cell.right(), f.grid->viewport()->width());
    const QPoint inside(f.grid->viewport()->width() - 5, cell.center().y());
    EXPECT_EQ(PrepareCellHint(*f.grid, inside, {}, false).kind, CellHint::ToolTip);
}

} // namespace
} // namespace vendrok::grid

namespace vendrok::grid {
namespace {

TEST(CellToolTips, ATitleHintWaitsForTheApplicationsPause)
{
    ui::ManualTimeline timeline;
    TipGrid t;
    t.f.grid->Columns()[1].Title().Hint = "Short|long part";
    const QRect title = t.f.grid->CellRect(t.f.grid->DataToRawColumn(1), 0);
    t.hover(title.center());
    EXPECT_FALSE(t.tips->Showing());
    timeline.advance(499); // the application's hint pause is 500 ms
    EXPECT_FALSE(t.tips->Showing());
    timeline.advance(1);
    ASSERT_TRUE(t.tips->Showing());
    EXPECT_EQ(t.tips->Window().Text(), QString("Short"));
    // Off the title it goes.
    t.hover(t.cell(1, 0).center());
    EXPECT_FALSE(t.tips->Showing());
}

} // namespace
} // namespace vendrok::grid

namespace vendrok::grid {
namespace {

TEST(CellToolTips, InARightToLeftGridTheTipLiesOverTheMirroredCellsText)
{
    TipGrid t;
    TDBGridEx& g = *t.f.grid;
    g.setLayoutDirection(Qt::RightToLeft);
    QApplication::processEvents();
    const QRect cell = t.cell(0, 0);
    ASSERT_EQ(cell.right(), g.viewport()->width() - 1) << "the first column stands at the right";
    const CellHint hint = PrepareCellHint(g, cell.center(), {}, false);
    ASSERT_EQ(hint.kind, CellHint::ToolTip);
    EXPECT_EQ(hint.cursorRect, cell);
    // The text reads from the cell's right edge, as the cell writes it:
    // the tip ends where a right-aligned tip of a left-to-right grid does.
    const int textWidth = gridTextWidth(hint.font, hint.text);
    EXPECT_EQ(hint.position.x() + textWidth + 7, cell.right() + 2);
    EXPECT_EQ(hint.position.y(), cell.top() - 2);
    // A fitting text in B gives none; the hint follows the mirrored mouse.
    EXPECT_EQ(PrepareCellHint(g, t.cell(1, 0).center(), {}, false).kind, CellHint::None);
}

} // namespace
} // namespace vendrok::grid
