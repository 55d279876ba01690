// A grid that highlights its current row lights the whole row while nothing
// is selected, whatever moved the current record there; a selection leaves
// the current row only its current cell. Read from the screen, where a row
// the grid forgot to draw again shows as it was, and from a fresh drawing.
#include "grid/selection/grid_selection.h"

#include "grid_fixture.h"
#include "on_screen.h"
#include "support_qt/expect_soon.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vendrok::grid {
namespace {

using test::GridFixture;

constexpr TDBGridOptions kLines = TDBGridOptions(dgTitles) | dgColLines | dgRowLines;

// Columns A, B and C (data columns 0 to 2) over 20 records, the current
// record 1 and the current column A; the grid highlights its current row
// and has the focus.
struct RowHighlightGrid {
    RowHighlightGrid(TDBGridOptions options, bool clearSelection)
    {
        f.grid->SetOptions(options);
        TDBGridExOptions optionsEx = f.grid->OptionsEx() | dghRowHighlight;
        if (!clearSelection)
            optionsEx &= ~TDBGridExOptions(dghClearSelection);
        f.grid->SetOptionsEx(optionsEx);
        for (const char* name : {"A", "B", "C"})
            f.add(name, 60);
        f.grid->SetDataSource(&f.source);
        f.show(240, 160);
        f.grid->activateWindow();
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(f.grid.get());
        f.grid->setFocus();
    }
    QWidget* vp() { return f.grid->viewport(); }
    int firstShown() { return f.table.recNo() - f.grid->DataLink().activeRecord(); }
    int rowOf(int recNo) { return f.grid->TitleOffset() + recNo - firstShown(); }
    QPoint cell(int col, int recNo)
    {
        return f.grid->CellRect(f.grid->DataToRawColumn(col), rowOf(recNo)).center();
    }
    QPoint indicator(int recNo) { return f.grid->CellRect(0, rowOf(recNo)).center(); }
    void click(QPoint at, Qt::KeyboardModifiers m = {}) { QTest::mouseClick(vp(), Qt::LeftButton, m, at); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(f.grid.get(), k, m); }

    // The lit rows in sight in a picture of the viewport, in record order:
    // "recNo:" and one mark per column, '#' for a cell in the highlight
    // colour, '.' for another; rows without a lit cell are left out.
    std::string litRows(const QImage& picture)
    {
        const QRgb highlight = ui::toQColor(ui::clHighlight, f.grid->palette()).rgb();
        std::string out;
        for (int row = 0; row < f.grid->VisibleDataRowCount(); ++row) {
            std::string marks;
            for (int col = 0; col < 3; ++col) {
                // Right of the text, clear of the cell's lines.
                const QRect r = f.grid->CellRect(f.grid->DataToRawColumn(col), f.grid->TitleOffset() + row);
                marks += picture.pixel(r.right() - 4, r.center().y()) == highlight ? '#' : '.';
            }
            if (marks != "...")
                out += (out.empty() ? "" : " ") + std::to_string(firstShown() + row) + ":" + marks;
        }
        return out;
    }
    // As the screen shows them, and as the grid would draw them now.
    std::string litOnScreen() { return litRows(test::onScreen(*f.grid, vp()->rect())); }
    std::string litPainted() { return litRows(test::painted(*f.grid, vp()->rect())); }
    GridFixture f{20};
};

TEST(RowHighlight, TheCurrentRowIsLitWhileNothingIsSelected)
{
    const TDBGridOptions multi = kLines | dgIndicator | dgMultiSelect;
    struct Case {
        const char* name;
        TDBGridOptions options;
        bool clearSelection; // dghClearSelection
        std::function<void(RowHighlightGrid&)> act;
        const char* lit; // '@' stands for the current record's number
    } const cases[] = {
        {"a click", kLines, true, [](RowHighlightGrid& g) { g.click(g.cell(1, 3)); }, "3:###"},
        {"PgDn", kLines, true, [](RowHighlightGrid& g) { g.key(Qt::Key_PageDown); }, "@:###"},
        {"a click and Down", kLines, true,
         [](RowHighlightGrid& g) {
             g.click(g.cell(1, 2));
             g.key(Qt::Key_Down);
         },
         "3:###"},
        {"Esc", kLines, true, [](RowHighlightGrid& g) { g.key(Qt::Key_Escape); }, "1:###"},
        // Rows 1 and 2 picked on the indicator, then Down to record 3, which
        // keeps them: only the current cell of record 3.
        {"two rows selected", multi, false,
         [](RowHighlightGrid& g) {
             g.click(g.indicator(1));
             g.click(g.indicator(2));
             g.key(Qt::Key_Down);
         },
         "1:### 2:### 3:#.."},
        {"a rectangle selected", multi, true,
         [](RowHighlightGrid& g) { g.key(Qt::Key_Right, Qt::ShiftModifier); }, "1:##."},
        // Back on its anchor the rectangle is no selection any more.
        {"a rectangle shrunk to one cell", multi, true,
         [](RowHighlightGrid& g) {
             g.key(Qt::Key_Right, Qt::ShiftModifier);
             EXPECT_SOON_EQ(g.litOnScreen(), "1:##.");
             g.key(Qt::Key_Left, Qt::ShiftModifier);
         },
         "1:###"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RowHighlightGrid g(c.options, c.clearSelection);
        ASSERT_SOON(g.f.grid->hasFocus());
        ASSERT_SOON_EQ(g.litOnScreen(), "1:###");
        c.act(g);
        std::string lit = c.lit;
        if (lit.front() == '@') {
            ASSERT_GT(g.f.table.recNo(), 1);
            lit.replace(0, 1, std::to_string(g.f.table.recNo()));
        }
        // Drawn afresh: also where nothing asked the grid to draw again.
        EXPECT_EQ(g.litPainted(), lit);
        EXPECT_SOON_EQ(g.litOnScreen(), lit);
    }
}

} // namespace
} // namespace vendrok::grid
