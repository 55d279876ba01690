// Leaving the grid for another control of its window: an untouched new
// record goes with dgCancelOnExit, and the editor's text reaches its field.
#include "grid_fixture.h"

#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

using test::GridFixture;

// A grid over the fixture's table (columns N and A) above an edit, in one
// active window; the grid has the focus.
struct ExitWindow {
    // The grid under test is a new one inside the window; the fixture lends only its table and
    // source, and its own grid is never shown. The layout gives the window ownership of both
    // children, so the raw pointers stay valid as long as the window does.
    explicit ExitWindow(TDBGridOptions options)
    {
        auto* layout = new QVBoxLayout(&window);
        grid = new TDBGridEx;
        grid->SetOptions(options);
        for (const char* name : {"N", "A"}) {
            TColumnEx& c = grid->Columns().Add();
            c.SetFieldName(name);
            c.SetWidth(60);
        }
        grid->SetDataSource(&f.source);
        layout->addWidget(grid);
        edit = new QLineEdit;
        layout->addWidget(edit);
        window.resize(300, 300);
        window.show();
        window.activateWindow();
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&window);
        grid->setFocus();
    }

    // First member, so destroyed last: the window deletes its grid while the source and the table
    // still exist.
    GridFixture f{3};
    QWidget window;
    TDBGridEx* grid = nullptr;
    QLineEdit* edit = nullptr;
};

// Without dgCancelOnExit, which a test adds where it needs it.
const TDBGridOptions kEditing = TDBGridOptions(dgTitles) | dgColLines | dgRowLines | dgEditing;

// Insert begins a new record that nothing is typed into. The count is 3 in both cases, because a
// record that is not posted is not counted; only the state tells a kept record from a dropped one.
TEST(GridExit, AnUntouchedNewRecordIsDroppedOnLeavingOnlyWithCancelOnExit)
{
    struct Case {
        const char* name;
        TDBGridOptions options;
        platform::DataSetState after;
    } const cases[] = {
        {"cancel on exit", kEditing | dgCancelOnExit, platform::DataSetState::Browse},
        {"kept", kEditing, platform::DataSetState::Insert},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExitWindow w(c.options);
        ASSERT_TRUE(w.grid->hasFocus());
        QTest::keyClick(w.grid, Qt::Key_Insert);
        ASSERT_EQ(w.f.table.state(), platform::DataSetState::Insert);
        w.edit->setFocus();
        ASSERT_TRUE(w.edit->hasFocus());
        EXPECT_EQ(w.f.table.state(), c.after);
        EXPECT_EQ(w.f.table.recordCount(), 3);
    }
}

// Leaving writes the text but does not post it: the table ends in Edit state with "zz" in field A.
TEST(GridExit, TheEditorsTextGoesIntoTheFieldWhenTheFocusLeaves)
{
    ExitWindow w(kEditing | dgCancelOnExit);
    w.grid->SetSelectedIndex(1);
    QTest::keyClick(w.grid, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    // The focus must have moved to a child of the grid, or the keys below would be typed into the
    // grid itself.
    ASSERT_NE(editor, w.grid);
    ASSERT_TRUE(w.grid->isAncestorOf(editor));
    auto* line = qobject_cast<QLineEdit*>(editor);
    ASSERT_NE(line, nullptr);
    line->selectAll();
    QTest::keyClicks(editor, "zz");
    EXPECT_EQ(w.f.table.field(1).asString(), "a1") << "nothing written while typing";
    w.edit->setFocus();
    ASSERT_TRUE(w.edit->hasFocus());
    EXPECT_EQ(w.f.table.state(), platform::DataSetState::Edit);
    EXPECT_EQ(w.f.table.field(1).asString(), "zz");
}

// dgCancelOnExit is set, so an untouched new record would vanish if the grid took this loss of
// focus for an exit; the Insert state shows that it did not.
TEST(GridExit, AnotherWindowOrAPopUpTakingTheFocusIsNoExit)
{
    for (const Qt::WindowType kind : {Qt::Window, Qt::Popup}) {
        SCOPED_TRACE(kind == Qt::Popup ? "pop-up" : "window");
        ExitWindow w(kEditing | dgCancelOnExit);
        QTest::keyClick(w.grid, Qt::Key_Insert);
        ASSERT_EQ(w.f.table.state(), platform::DataSetState::Insert);
        QLineEdit other;
        other.setWindowFlags(kind);
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
        other.setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(other.hasFocus());
        EXPECT_EQ(w.f.table.state(), platform::DataSetState::Insert);
    }
}

} // namespace
} // namespace vendrok::grid
