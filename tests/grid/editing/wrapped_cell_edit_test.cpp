/*
 * Checks the multi-line editor a grid opens on a wrapping text cell: when it is chosen over the
 * one-line editor, how it limits, wraps and posts text, and how keys move within it or out of it.
 * The shared fixture supplies a grid over a small table whose first record has "Apple" in Name.
 * Tests open the cell, send key or input method events to the editor, then compare the editor's
 * text, the grid's EditText and the field. The field is read after the record has been left, since
 * that is when the text is expected in it.
 */
#include "editing/editable_grid_fixture.h"

#include "platform/ui/grid_base/inplace_memo_edit.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QTextBlock>
#include <QScrollBar>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <functional>

namespace vendrok::grid {
namespace {

using test::EditableGridFixture;

// The Name column as a plain text column (no pick list) on rows of three
// text lines: its cells are edited over several lines.
class WrappedCellTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The pick list has to go first: a column that has one is edited in the one-line editor
        // even on tall rows.
        f.column(EditableGridFixture::kName).PickList().clear();
        f.grid.SetRowLines(3);
        f.show();
    }

    // Opens the Name cell and returns its multi-line editor, or null when the grid showed another
    // editor, so callers assert on the result before using it.
    ui::InplaceMemoEdit* openMemo()
    {
        f.edit(EditableGridFixture::kName);
        ui::InplaceMemoEdit* memo = f.grid.inplaceMemoEditor();
        return memo != nullptr && memo->isVisible() ? memo : nullptr;
    }

    // Counts lines as laid out, not paragraphs: each text block adds the number of lines its
    // layout broke it into, so a single paragraph wrapped twice counts as 3.
    int visualLines(ui::InplaceMemoEdit* memo)
    {
        int lines = 0;
        for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) {
            lines += b.layout()->lineCount();
        }
        return lines;
    }

    EditableGridFixture f;
};

TEST_F(WrappedCellTest, TheGridChoosesTheMultiLineEditorOnlyForPlainWrappingCells)
{
    struct Case {
        const char* what;
        int rowLines;
        bool pickList;
        bool wordWrap;
        bool multiLine;
    };
    const Case cases[] = {
        {"plain wrapping text on tall rows", 3, false, true, true},
        {"rows of one line", 1, false, true, false},
        {"a pick list keeps its button and list", 3, true, true, false},
        {"a column that does not wrap", 3, false, false, false},
    };
    for (const Case& c : cases) {
        TColumnEx& name = f.column(EditableGridFixture::kName);
        name.PickList() = c.pickList ? QStringList{"Apple", "Banana"} : QStringList{};
        name.SetWordWrap(c.wordWrap);
        f.grid.SetRowLines(c.rowLines);
        f.grid.MoveToColumn(EditableGridFixture::kQty, 0, false); // leave the cell first
        f.edit(EditableGridFixture::kName);
        ui::InplaceMemoEdit* memo = f.grid.inplaceMemoEditor();
        const bool memoShown = memo != nullptr && memo->isVisible();
        EXPECT_EQ(memoShown, c.multiLine) << c.what;
        // Exactly one of the two editors may show: the one-line editor is expected wherever the
        // multi-line one is not.
        EXPECT_EQ(f.grid.Editor() != nullptr && f.grid.Editor()->isVisible(), !c.multiLine) << c.what;
        EXPECT_TRUE(f.grid.editorHasFocus()) << c.what;
        // Escape gives up the edit before the next case changes the column and the row height.
        QTest::keyClick(&f.grid, Qt::Key_Escape);
    }
}

TEST_F(WrappedCellTest, LongTextWrapsWithinTheLimitAndReachesTheField)
{
    ui::InplaceMemoEdit* memo = openMemo();
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->toPlainText(), "Apple");
    EXPECT_EQ(visualLines(memo), 1);
    // "Apple" is 5 characters and this adds 15, which fills the field's 20 exactly; the "s" typed
    // later would be the 21st and is refused.
    QTest::keyClicks(memo, " pie with cream");
    EXPECT_EQ(memo->toPlainText(), "Apple pie with cream");
    EXPECT_GT(visualLines(memo), 1) << "the text wraps at the cell's width";
    QTest::keyClicks(memo, "s");
    EXPECT_EQ(memo->toPlainText(), "Apple pie with cream") << "the field holds 20 characters";
    EXPECT_EQ(f.grid.EditText(), "Apple pie with cream");

    QTest::keyClick(memo, Qt::Key_Return); // Enter leaves the cell and posts
    f.table.first();
    EXPECT_EQ(f.table.field(0).asString(), "Apple pie with cream");
}

// Composed text keeps to the field's length as typed text does, and what is
// still being composed when the focus leaves goes into the cell.
TEST_F(WrappedCellTest, ComposedTextKeepsToTheLimitAndIsFinishedWhenTheFocusLeaves)
{
    // Sends one input method event straight to the editor: preedit is text still being composed,
    // commit is text that is finished.
    auto compose = [](QWidget* memo, const QString& preedit, const QString& commit) {
        QInputMethodEvent event(preedit, {});
        event.setCommitString(commit);
        QApplication::sendEvent(memo, &event);
    };
    ui::InplaceMemoEdit* memo = openMemo();
    ASSERT_NE(memo, nullptr);
    QTest::keyClick(memo, Qt::Key_End);
    compose(memo, "", " pie");
    // The preedit is displayed but is not part of the document, so the plain text still ends at "
    // pie".
    compose(memo, "ка", "");
    EXPECT_EQ(memo->toPlainText(), "Apple pie");

    // Losing the focus commits the pending two letters, which makes the text 11 characters long.
    f.grid.setFocus();
    ASSERT_FALSE(memo->hasFocus());
    EXPECT_EQ(memo->toPlainText(), "Apple pieка");
    EXPECT_EQ(f.grid.EditText(), "Apple pieка");

    // With 11 of 20 characters used, 9 of these 12 fit, so "012345678" goes in and "9AB" is cut
    // off.
    compose(memo, "", "0123456789AB");
    EXPECT_EQ(memo->toPlainText(), "Apple pieка012345678") << "the field holds 20 characters";
}

TEST_F(WrappedCellTest, UpAndDownMoveInTheTextAndLeaveAtItsEdgesOnlyWithTheEditorAlwaysShown)
{
    ui::InplaceMemoEdit* memo = openMemo();
    ASSERT_NE(memo, nullptr);
    // Ctrl is needed here because plain Enter leaves the cell and posts it.
    QTest::keyClick(memo, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(memo, "red");
    EXPECT_EQ(memo->toPlainText(), "Apple\nred") << "Ctrl+Enter starts a line";
    // The first Up goes from "red" to "Apple"; the second is pressed on the top line, where it
    // must neither change the record nor move the cursor to another block.
    QTest::keyClick(memo, Qt::Key_Up);
    QTest::keyClick(memo, Qt::Key_Up);
    EXPECT_EQ(f.table.recNo(), 1) << "without an always-shown editor Up stays in the text";
    EXPECT_EQ(memo->textCursor().blockNumber(), 0);
    // Dropping the edit brings back "Apple", so the second half starts from the same text with the
    // other option set.
    f.table.cancel();

    f.grid.SetOptions(f.grid.Options() | dgAlwaysShowEditor);
    memo = openMemo();
    ASSERT_NE(memo, nullptr);
    QTest::keyClick(memo, Qt::Key_End);
    QTest::keyClick(memo, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(memo, "green");
    QTest::keyClick(memo, Qt::Key_Up);
    EXPECT_EQ(memo->textCursor().blockNumber(), 0) << "Up from the second line moves to the first";
    EXPECT_EQ(f.table.recNo(), 1);
    QTest::keyClick(memo, Qt::Key_Down);
    EXPECT_EQ(memo->textCursor().blockNumber(), 1);
    QTest::keyClick(memo, Qt::Key_Down); // on the last line: the next record
    EXPECT_EQ(f.table.recNo(), 2);
    // Moving to record 2 posted the text, so going back to the first record reads what was stored,
    // line break included.
    f.table.first();
    EXPECT_EQ(f.table.field(0).asString(), "Apple\ngreen");
}

TEST_F(WrappedCellTest, MovingToACellOfTheOtherKindSwapsTheEditorsAndKeepsTheFocus)
{
    // dgTabs makes Tab move between cells, and dgAlwaysShowEditor opens the editor of the cell it
    // arrives at.
    f.grid.SetOptions(f.grid.Options() | dgTabs | dgAlwaysShowEditor);
    ui::InplaceMemoEdit* memo = openMemo();
    ASSERT_NE(memo, nullptr);
    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_EQ(f.grid.SelectedIndex(), EditableGridFixture::kDay);
    TDBGridInplaceEdit* editor = f.grid.Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(memo->isVisible());
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(editor->EditStyle(), TDBGridInplaceEdit::esDateCalendar);

    // Going back must show the same multi-line editor object again, with the cell's text and the
    // focus.
    QTest::keyClick(editor, Qt::Key_Backtab);
    EXPECT_EQ(f.grid.SelectedIndex(), EditableGridFixture::kName);
    EXPECT_TRUE(memo->isVisible());
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(memo->hasFocus());
    EXPECT_EQ(memo->toPlainText(), "Apple");
}

// What is being typed into a cell survives anything that only moves the
// editor: the window losing the activation (its scroll bars come and go), a
// resize of the grid, a horizontal scroll. Only Escape gives it up.
TEST_F(WrappedCellTest, TextBeingTypedSurvivesAResizeAScrollAndTheWindowLosingTheActivation)
{
    struct Case {
        const char* what;
        bool multiLine;
        // Runs between two bursts of typing, on a grid whose Name cell holds unposted text.
        std::function<void(EditableGridFixture&)> disturb;
    };
    const Case cases[] = {
        {"another window activated", true,
         [](EditableGridFixture& g) {
             QWidget other;
             other.resize(100, 100);
             other.show();
             QApplication::setActiveWindow(&other);
             QCoreApplication::processEvents();
             QApplication::setActiveWindow(&g.grid);
             QCoreApplication::processEvents();
         }},
        {"the grid resized", true, [](EditableGridFixture& g) { g.grid.resize(380, 260); }},
        {"the grid resized, one-line editor", false, [](EditableGridFixture& g) { g.grid.resize(380, 260); }},
        {"scrolled to the right", false,
         [](EditableGridFixture& g) {
             // The grid is narrowed first so that the columns leave something to scroll.
             g.grid.resize(300, 200);
             g.grid.horizontalScrollBar()->setValue(g.grid.horizontalScrollBar()->maximum());
         }},
    };
    for (const Case& c : cases) {
        // A fresh fixture for each case keeps one disturbance, and the text it leaves posted, from
        // affecting the next.
        EditableGridFixture g;
        g.column(EditableGridFixture::kName).PickList().clear();
        g.grid.SetRowLines(c.multiLine ? 3 : 1);
        g.show();
        g.edit(EditableGridFixture::kName);
        // Whichever editor opened has the focus, so the same keystrokes serve the one-line and
        // multi-line cases.
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr) << c.what;
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClicks(editor, " pie");
        c.disturb(g);
        EXPECT_EQ(g.grid.EditText(), "Apple pie") << c.what;
        ui::InplaceMemoEdit* memo = g.grid.inplaceMemoEditor();
        const QString shown = c.multiLine ? memo->toPlainText() : g.grid.inplaceEditor()->text();
        EXPECT_EQ(shown, "Apple pie") << c.what << ": the editor shows the text being typed";

        // The focus is looked up again because the disturbance may have moved it. Typing "s" must
        // then continue the text to "Apple pies"; an editor that had reloaded the cell or selected
        // its text would give something else.
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << c.what;
        QTest::keyClicks(focused, "s");
        QTest::keyClick(focused, Qt::Key_Return);
        g.table.first();
        EXPECT_EQ(g.table.field(0).asString(), "Apple pies") << c.what;
    }
}

} // namespace
} // namespace vendrok::grid
