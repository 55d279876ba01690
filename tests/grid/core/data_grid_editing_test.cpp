/*
 * Drives the grid from outside with keys sent to it or to its in-place editor, and reads the
 * outcome from the editor, the table's state and its fields. Highlight and size rules are asked of
 * the grid directly. A test picks the fixture's row count and options for its rule, binds the
 * source, and shows the window where keys, focus or the active record matter. Expected sizes are
 * worked out from the font and style in use, not written as fixed pixels.
 */
#include "grid/core/text_measure.h"
#include "grid_fixture.h"
#include "platform/ui/grid_base/inplace_edit.h"
#include "support_qt/expect_soon.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vendrok::grid {
namespace {

using test::GridFixture;

TEST(DataGridEditing, TypedTextGoesIntoTheFieldWhenTheRecordIsPosted)
{
    GridFixture f(5, TDBGridOptions(dgTitles) | dgColLines | dgRowLines | dgEditing);
    f.add("N", 40);
    f.add("A", 80);
    f.grid->SetDataSource(&f.source);
    f.show(300, 200);
    f.grid->setFocus();
    // Data column 1 is A, the text field, because N was added first.
    f.grid->MoveToColumn(1, 0, false);
    QTest::keyClick(f.grid.get(), Qt::Key_F2);
    ui::InplaceEdit* editor = f.grid->inplaceEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), "a1");
    EXPECT_EQ(f.table.state(), platform::DataSetState::Browse); // showing is not editing
    // End puts the caret behind "a1", so the typed z is appended and the posted text must read
    // "a1z".
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, "z");
    EXPECT_EQ(f.table.state(), platform::DataSetState::Edit);
    QTest::keyClick(editor, Qt::Key_Down); // leaving the record posts it
    EXPECT_EQ(f.table.field(0).asInteger(), 2);
    // The Down key left record 2 current, so the test goes back before it reads the posted text.
    f.table.first();
    EXPECT_EQ(f.table.field(1).asString(), "a1z");
}

// Both refusals are checked on one editor, and neither may put the table into edit state.
TEST(DataGridEditing, AReadOnlyGridRefusesTypingAndANumberFieldRefusesLetters)
{
    GridFixture f(5, TDBGridOptions(dgTitles) | dgColLines | dgRowLines | dgEditing);
    f.add("N", 40);
    f.grid->SetDataSource(&f.source);
    f.show(300, 200);
    f.grid->setFocus();
    QTest::keyClick(f.grid.get(), Qt::Key_F2);
    ui::InplaceEdit* editor = f.grid->inplaceEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, "x");
    EXPECT_EQ(editor->text(), "1");
    f.grid->SetReadOnly(true);
    // A digit is used here because the number field has no reason to refuse it: only the read-only
    // setting can keep the text at "1".
    QTest::keyClicks(editor, "7");
    EXPECT_EQ(editor->text(), "1");
    EXPECT_EQ(f.table.state(), platform::DataSetState::Browse);
}

TEST(DataGridHighlight, CurrentCellAndRowHighlightRules)
{
    struct Case {
        const char* what;
        TDBGridOptions options;
        TDBGridExOptions optionsEx;
        bool focus;
        int dataCol;
        bool current;
        bool expected;
    };
    // The base has neither row select nor an always shown selection, so a case that expects a
    // different answer adds just the one option that causes it.
    const TDBGridOptions base = TDBGridOptions(dgTitles) | dgColLines;
    const Case cases[] = {
        {"current cell, focused", base, dghHighlightFocus, true, 0, true, true},
        {"current cell, not focused", base, dghHighlightFocus, false, 0, true, false},
        {"not focused, always shown", base | dgAlwaysShowSelection, dghHighlightFocus, false, 0, true, true},
        {"other cell of the row", base, dghHighlightFocus, true, 1, false, false},
        {"other cell, row select", base | dgRowSelect, dghHighlightFocus, true, 1, false, true},
        {"other cell, row highlight", base, TDBGridExOptions(dghHighlightFocus) | dghRowHighlight, true, 1,
         false, true},
    };
    for (const Case& k : cases) {
        GridFixture f(3, k.options);
        f.grid->SetOptionsEx(k.optionsEx);
        f.grid->SetDataSource(&f.source);
        f.show(300, 200);
        if (k.focus) {
            f.grid->activateWindow();
            f.grid->setFocus();
            EXPECT_SOON(f.grid->hasFocus());
        } else {
            // Showing the window may already have given the grid the focus, so it is taken away
            // explicitly and checked before the question is asked.
            f.grid->clearFocus();
            EXPECT_SOON(!f.grid->hasFocus());
        }
        // The row asked about is the active record in every case; only the column, the current
        // flag, the focus and the options vary.
        EXPECT_EQ(f.grid->CellIsHighlighted(k.dataCol, f.grid->DataLink().activeRecord(), k.current),
                  k.expected)
            << k.what;
    }
}

TEST(DataGridLayout, RowHeightFitsWholeTextLines)
{
    GridFixture f(3);
    f.grid->SetOptionsEx(f.grid->OptionsEx() | dghFitRowHeightToText);
    f.grid->SetOptions(TDBGridOptions(dgTitles) | dgColLines); // no row lines
    f.grid->SetDataSource(&f.source);
    const int h = gridFontMetrics(f.grid->Font()).height;
    const int pad = 3; // not flat, no row lines
    EXPECT_EQ(f.grid->defaultRowHeight(), h + pad);
    // The row height is kept in two parts, whole text lines and leftover pixels. With a font 15
    // pixels high the default row is 18: one line of 15 and a rest of 3.
    EXPECT_EQ(f.grid->RowLines(), 1);
    EXPECT_EQ(f.grid->RowHeight(), pad);
}

// A built-in edit button is as wide as a scroll bar, or on a flat grid as
// the flat button (two thirds of the screen font's height, odd, no wider
// than a scroll bar) plus 1; on rows taller than one and a half buttons
// the buttons in the cells are square.
TEST(DataGridLayout, EditButtonsFollowTheFlatLookAndAreSquareOnTallRows)
{
    const int scrollBar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The 3.0 keeps the division from truncating before the rounding. A font height of 18 gives
    // 12, which is even and drops to 11; a height of 17 gives 11.33, rounded to 11.
    int flatWidth = static_cast<int>(std::lround(QFontMetrics(QApplication::font()).height() * 2 / 3.0));
    if (flatWidth % 2 == 0)
        --flatWidth;
    flatWidth = std::min(flatWidth, scrollBar);
    for (const bool flat : {false, true}) {
        SCOPED_TRACE(flat ? "flat" : "3-D");
        GridFixture f(3);
        f.add("A", 80);
        f.grid->SetDataSource(&f.source);
        f.grid->SetFlat(flat);
        f.grid->SetRowLines(4);
        const int expected = flat ? flatWidth + 1 : scrollBar;
        // This is the precondition for square buttons. With a button 16 wide the row must be
        // higher than 24; on a lower row the height check below would say nothing about the rule.
        ASSERT_GT(f.grid->defaultRowHeight(), std::lround(1.5 * expected));
        EXPECT_EQ(f.grid->EditButtonWidth(), expected);
        EXPECT_EQ(f.grid->EditButtonHeight(), expected);
    }
}

} // namespace
} // namespace vendrok::grid
