// Text typed or composed on a grid: a character typed, or a composition
// started, on an editable cell opens its editor in the text's place; text an
// input method is still composing in a cell when the focus leaves goes into
// the cell, and a cell that cannot change takes none.
#include "grid_fixture.h"
#include "platform/ui/grid_base/inplace_edit.h"
#include "support_qt/expect_soon.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

using test::GridFixture;

// A grid over the fixture's table (columns N and A) and an edit below it,
// in one active window; the grid's editor has the focus in A of record 1.
struct EditWindow {
    explicit EditWindow(bool mayUpdate = true,
                        TDBGridOptions editing = TDBGridOptions(dgEditing) | dgAlwaysShowEditor)
    {
        auto* layout = new QVBoxLayout(&window);
        grid = new TDBGridEx;
        grid->SetOptions(TDBGridOptions(dgTitles) | dgColLines | dgRowLines | editing);
        for (const char* name : {"N", "A"}) {
            TColumnEx& c = grid->Columns().Add();
            c.SetFieldName(name);
            c.SetWidth(80);
        }
        if (!mayUpdate)
            grid->AllowedOperations = {alopInsertEx};
        grid->SetDataSource(&f.source);
        layout->addWidget(grid);
        other = new QLineEdit;
        layout->addWidget(other);
        window.resize(300, 300);
        window.show();
        window.activateWindow();
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&window);
        grid->setFocus();
        grid->SetSelectedIndex(1);
    }

    // What the input method asks before it composes for the focused control.
    bool inputMethodEnabled() const
    {
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QApplication::sendEvent(grid, &query);
        return query.value(Qt::ImEnabled).toBool();
    }

    QLineEdit* editor() const { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }

    static void compose(QWidget* editor, const QString& preedit, const QString& commit = {})
    {
        QInputMethodEvent event(preedit, {});
        event.setCommitString(commit);
        QApplication::sendEvent(editor, &event);
    }

    GridFixture f{3};
    QWidget window;
    TDBGridEx* grid = nullptr;
    QLineEdit* other = nullptr;
};

// The composed text is the cell's when the focus goes to another control or
// the window is left, and the record keeps it once the grid posts it.
TEST(GridTypedText, TextStillComposedWhenTheFocusLeavesGoesIntoTheCell)
{
    for (const bool otherWindow : {false, true}) {
        SCOPED_TRACE(otherWindow ? "another window" : "another control");
        EditWindow w;
        ASSERT_SOON(w.grid->editorVisible() && w.grid->editorHasFocus());
        QLineEdit* editor = w.editor();
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(editor->text(), "a1");
        QTest::keyClick(editor, Qt::Key_End);
        EditWindow::compose(editor, "к", "б");
        EditWindow::compose(editor, "ва");
        EXPECT_EQ(editor->text(), "a1б") << "what is composed is not the text yet";

        QWidget elsewhere;
        if (otherWindow) {
            elsewhere.show();
            elsewhere.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        } else {
            w.other->setFocus();
            ASSERT_TRUE(w.other->hasFocus());
        }
        EXPECT_EQ(editor->text(), "a1бва");
        EXPECT_EQ(w.grid->EditText(), "a1бва");

        // Back in the grid, the move to the next record posts the cell.
        w.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
        EXPECT_EQ(w.grid->inplaceEditor()->text(), "a1бва") << "nothing composed twice";
        w.grid->setFocus();
        ASSERT_SOON(QApplication::focusWidget() != nullptr &&
                    w.grid->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(w.f.table.recNo(), 2);
        w.f.table.first();
        EXPECT_EQ(w.f.table.field(1).asString(), "a1бва");
    }
}

// A cell the grid may not change refuses composed text as it refuses typed
// keys.
TEST(GridTypedText, ACellThatCannotChangeTakesNoComposedText)
{
    EditWindow w(false);
    ASSERT_SOON(w.grid->editorVisible() && w.grid->editorHasFocus());
    QLineEdit* editor = w.editor();
    QTest::keyClick(editor, Qt::Key_End);
    EditWindow::compose(editor, "к");
    EditWindow::compose(editor, "", "ка");
    w.other->setFocus();
    EXPECT_EQ(editor->text(), "a1");
    EXPECT_EQ(w.f.table.field(1).asString(), "a1");
}

// A letter typed on the grid while no editor shows opens the cell's editor
// and takes the place of the cell's text; a grid that does not edit opens
// none.
TEST(GridTypedText, ALetterTypedOnAnEditableCellStartsItsEditing)
{
    for (const bool editing : {true, false}) {
        SCOPED_TRACE(editing ? "editing" : "not editing");
        EditWindow w(true, editing ? TDBGridOptions(dgEditing) : TDBGridOptions());
        ASSERT_SOON(w.grid->hasFocus());
        ASSERT_FALSE(w.grid->editorVisible());
        QTest::keyClicks(w.grid, "xy");
        if (!editing) {
            EXPECT_FALSE(w.grid->editorVisible());
            EXPECT_TRUE(w.grid->hasFocus());
            continue;
        }
        ASSERT_TRUE(w.grid->editorVisible());
        QLineEdit* editor = w.editor();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), "xy");
        QTest::keyClick(editor, Qt::Key_Down);
        EXPECT_EQ(w.f.table.recNo(), 2);
        w.f.table.first();
        EXPECT_EQ(w.f.table.field(1).asString(), "xy");
    }
}

// A composition started on the grid while no editor shows opens the cell's
// editor and goes on there; a grid that does not edit takes no input method.
TEST(GridTypedText, ACompositionStartedOnTheGridShowsTheEditor)
{
    EditWindow w(true, TDBGridOptions(dgEditing));
    ASSERT_SOON(w.grid->hasFocus());
    ASSERT_FALSE(w.grid->editorVisible());
    EXPECT_TRUE(w.inputMethodEnabled());

    EditWindow::compose(w.grid, "к");
    ASSERT_TRUE(w.grid->editorVisible());
    QLineEdit* editor = w.editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(w.grid->isAncestorOf(editor)) << "the editor takes the focus";
    EXPECT_EQ(editor->text(), "") << "the composition takes the cell text's place, as typing does";
    EditWindow::compose(editor, "", "ка");
    EXPECT_EQ(editor->text(), "ка");
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(w.f.table.recNo(), 2);
    w.f.table.first();
    EXPECT_EQ(w.f.table.field(1).asString(), "ка");
}

TEST(GridTypedText, AGridThatDoesNotEditTakesNoInputMethod)
{
    EditWindow w(true, TDBGridOptions());
    ASSERT_SOON(w.grid->hasFocus());
    EXPECT_FALSE(w.inputMethodEnabled());
    EditWindow::compose(w.grid, "", "ка");
    EXPECT_FALSE(w.grid->editorVisible());
    EXPECT_EQ(w.f.table.field(1).asString(), "a1");
}

} // namespace
} // namespace vendrok::grid
