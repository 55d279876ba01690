#include "editing/editable_grid_fixture.h"

#include "platform/ui/grid_base/inplace_edit.h"
#include "platform/ui/grid_base/inplace_memo_edit.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace vendrok::grid {
namespace {

using test::EditableGridFixture;

// A click on one of the scroll bar's arrows, where its style draws it.
void clickArrow(QScrollBar& bar, QStyle::SubControl arrow)
{
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    option.subControls = QStyle::SC_All;
    const QRect rect = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, arrow, &bar);
    ASSERT_FALSE(rect.isEmpty());
    QTest::mouseClick(&bar, Qt::LeftButton, {}, rect.center());
}

// The editor that shows the cell being edited (one-line or multi-line).
QWidget* cellEditor(EditableGridFixture& g, bool multiLine)
{
    return multiLine ? static_cast<QWidget*>(g.grid.inplaceMemoEditor())
                     : static_cast<QWidget*>(g.grid.inplaceEditor());
}

QString editorText(EditableGridFixture& g, bool multiLine)
{
    return multiLine ? g.grid.inplaceMemoEditor()->toPlainText() : g.grid.inplaceEditor()->text();
}

// An editor whose cell scrolls out of view hides: left standing, it would
// cover the column that scrolled into its place and show the old column's
// text over it. Once the cell is back, the editor is back over it, with the
// text being typed and the keyboard, and the edit goes on.
TEST(EditorScrolledOut, HidesWhileItsCellIsOutOfViewAndComesBackWithTheTypedText)
{
    struct Case {
        const char* what;
        bool multiLine;
        std::function<void(EditableGridFixture&)> scrollAway;
        std::function<void(EditableGridFixture&)> scrollBack;
    };
    const Case cases[] = {
        {"leftCol past the cell", false,
         [](EditableGridFixture& g) { g.grid.setLeftCol(g.grid.leftCol() + 1); },
         [](EditableGridFixture& g) { g.grid.setLeftCol(0); }},
        {"leftCol past the cell, multi-line editor", true,
         [](EditableGridFixture& g) { g.grid.setLeftCol(g.grid.leftCol() + 1); },
         [](EditableGridFixture& g) { g.grid.setLeftCol(0); }},
        {"the scroll bar's arrows", false,
         [](EditableGridFixture& g) {
             clickArrow(*g.grid.horizontalScrollBar(), QStyle::SC_ScrollBarAddLine);
         },
         [](EditableGridFixture& g) {
             for (int i = 0; i < g.grid.colCount() && g.grid.leftCol() > 0; ++i)
                 clickArrow(*g.grid.horizontalScrollBar(), QStyle::SC_ScrollBarSubLine);
         }},
        {"the scroll bar's arrows, multi-line editor", true,
         [](EditableGridFixture& g) {
             clickArrow(*g.grid.horizontalScrollBar(), QStyle::SC_ScrollBarAddLine);
         },
         [](EditableGridFixture& g) {
             for (int i = 0; i < g.grid.colCount() && g.grid.leftCol() > 0; ++i)
                 clickArrow(*g.grid.horizontalScrollBar(), QStyle::SC_ScrollBarSubLine);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditableGridFixture g;
        g.column(EditableGridFixture::kName).PickList().clear();
        g.grid.SetRowLines(c.multiLine ? 3 : 1);
        g.show();
        // Room for three of the six columns: the grid scrolls sideways.
        g.grid.resize(300, 200);
        g.edit(EditableGridFixture::kName);
        QWidget* editor = cellEditor(g, c.multiLine);
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->isVisible());
        ASSERT_TRUE(editor->hasFocus());
        const int col = g.grid.col();
        const int row = g.grid.row();
        const QRect cell = g.grid.cellRect(col, row);
        ASSERT_EQ(editor->geometry(), cell);
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClicks(editor, " pie");

        c.scrollAway(g);
        // One step, or more should the arrow's repeat come in.
        ASSERT_GE(g.grid.leftCol(), 1);
        ASSERT_TRUE(g.grid.cellRect(col, row).isEmpty()) << "the edited cell is out of view";
        EXPECT_FALSE(g.grid.editorVisible());
        EXPECT_FALSE(editor->isVisible());
        // Where the editor stood, another column is seen, not an editor.
        ASSERT_EQ(g.grid.cellRect(g.grid.leftCol(), row).topLeft(), cell.topLeft());
        const QWidget* atCell = g.grid.viewport()->childAt(cell.center());
        EXPECT_FALSE(atCell == editor || (atCell != nullptr && editor->isAncestorOf(atCell)));
        // The keyboard stays with the grid.
        EXPECT_TRUE(g.grid.hasFocus());

        c.scrollBack(g);
        ASSERT_EQ(g.grid.leftCol(), 0);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->geometry(), cell);
        EXPECT_EQ(editorText(g, c.multiLine), "Apple pie");
        EXPECT_EQ(g.grid.EditText(), "Apple pie");
        EXPECT_TRUE(editor->hasFocus());

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClicks(QApplication::focusWidget(), "s");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        g.table.first();
        EXPECT_EQ(g.table.field(0).asString(), "Apple pies");
    }
}

} // namespace
} // namespace vendrok::grid
