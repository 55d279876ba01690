#include "clipboard_test_grid.h"
#include "grid/selection/grid_selection.h"
#include "gridprobe/probe_table.h"
#include "platform/ui/standard_edit_actions.h"
#include "support_qt/expect_soon.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace vendrok::grid::test {
namespace {

using gridprobe::ProbeTable;
using ui::StandardEditAction;

constexpr int kCode = 1;

// A window holding the grid and a line edit, with the standard actions.
class EditActionsWindow {
public:
    explicit EditActionsWindow(int rows)
        : probe(rows, &window), edit(new QLineEdit(&window)), actions(&window)
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(&probe.grid());
        layout->addWidget(edit);
        window.resize(600, 300);
    }
    void show()
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    TDBGridEx& grid() { return probe.grid(); }
    QAction* action(StandardEditAction which) { return actions.action(which); }
    std::vector<bool> enabled()
    {
        std::vector<bool> all;
        for (StandardEditAction a :
             {StandardEditAction::Copy, StandardEditAction::Cut, StandardEditAction::Paste,
              StandardEditAction::SelectAll, StandardEditAction::Delete})
            all.push_back(action(a)->isEnabled());
        return all;
    }

    QWidget window;
    ProbeTable probe;
    QLineEdit* edit;
    ui::StandardEditActions actions;
};

// A focused read-only grid with copy and select-all among its edit actions
// enables just those two; Ctrl+C reaches the copy action, which copies the
// current cell; with the focus elsewhere every action is off and does nothing
// to the grid.
TEST(GridEditActions, FocusedGridEnablesAndRunsOnlyWhatItsEditActionsHold)
{
    EditActionsWindow w(3);
    TDBGridEx& g = w.grid();
    g.EditActions = TDBGridExEditActions(geaCopyEx) | geaSelectAllEx | geaPasteEx | geaDeleteEx;
    w.show();
    w.probe.table().setRecNo(2);
    g.SetSelectedIndex(kCode);
    g.setFocus();
    ASSERT_SOON(g.hasFocus());
    // Copy, cut, paste, select all, delete: the grid is read-only.
    EXPECT_EQ(w.enabled(), (std::vector<bool>{true, false, false, true, false}));

    QSignalSpy copies(w.action(StandardEditAction::Copy), &QAction::triggered);
    QGuiApplication::clipboard()->setText("before");
    QTest::keyClick(&g, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copies.count(), 1);
    EXPECT_EQ(clipboardText(), "Товар|Код\r\n2000014");

    w.action(StandardEditAction::SelectAll)->trigger();
    EXPECT_EQ(g.Selection().SelectionType(), gstAll);
    // Select all is still possible; deleting is not, on a read-only grid.
    EXPECT_EQ(w.enabled(), (std::vector<bool>{true, false, false, true, false}));

    g.Selection().Clear();
    w.edit->setFocus();
    ASSERT_SOON(w.edit->hasFocus());
    EXPECT_EQ(w.enabled(), (std::vector<bool>(5, false)));
    w.action(StandardEditAction::SelectAll)->trigger();
    EXPECT_EQ(g.Selection().SelectionType(), gstNon);
}

// Without the action in EditActions, or when its test fails, the action is
// disabled and its key goes on to the grid, which does not run it either.
TEST(GridEditActions, ActionsOutsideEditActionsStayDisabled)
{
    EditActionsWindow w(3);
    TDBGridEx& g = w.grid();
    g.EditActions = geaSelectAllEx;
    w.show();
    g.setFocus();
    ASSERT_SOON(g.hasFocus());
    EXPECT_EQ(w.enabled(), (std::vector<bool>{false, false, false, true, false}));
    QSignalSpy copies(w.action(StandardEditAction::Copy), &QAction::triggered);
    QGuiApplication::clipboard()->setText("before");
    QTest::keyClick(&g, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copies.count(), 0);
    EXPECT_EQ(clipboardText(), "before");
    // A forced trigger of a disabled action changes nothing either.
    w.action(StandardEditAction::Copy)->setEnabled(true);
    w.action(StandardEditAction::Copy)->trigger();
    EXPECT_EQ(clipboardText(), "before");
    EXPECT_FALSE(w.action(StandardEditAction::Copy)->isEnabled());

    // Select all with no records to select is refused as well.
    w.probe.table().first();
    while (!w.probe.table().isEmpty())
        w.probe.table().deleteRecord();
    QSignalSpy selects(w.action(StandardEditAction::SelectAll), &QAction::triggered);
    QTest::keyClick(&g, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selects.count(), 0);
    EXPECT_EQ(g.Selection().SelectionType(), gstNon);
}

// On an editable grid the Delete key runs the delete action on a selected
// block (cells cleared once confirmed); paste and cut follow the clipboard
// and the selection; a menu holding the actions shows their state as it opens.
TEST(GridEditActions, EditableGridDeletesPastesAndCutsThroughTheActions)
{
    EditActionsWindow w(4);
    TDBGridEx& g = w.grid();
    auto& table = w.probe.table();
    g.SetReadOnly(false);
    g.SetOptions(g.Options() | dgConfirmDelete);
    g.EditActions = TDBGridExEditActions(geaCopyEx) | geaCutEx | geaPasteEx | geaDeleteEx | geaSelectAllEx;
    std::vector<std::string> asked;
    g.OnPrepareClipboard = [&](DBGridExClipboard& adapter) {
        adapter.Confirm = [&](const std::string& text) {
            asked.push_back(text);
            return true;
        };
    };
    w.show();
    g.setFocus();
    ASSERT_SOON(g.hasFocus());

    GridClipboardSelection block;
    block.type = gstRectangle;
    block.leftCol = block.rightCol = kCode;
    table.setRecNo(3);
    block.bottomRow = table.bookmark();
    table.setRecNo(2);
    block.topRow = table.bookmark();
    g.ClipboardSelection = [&] { return block; };

    QMenu menu(&w.window);
    menu.addAction(w.action(StandardEditAction::Cut));
    menu.addAction(w.action(StandardEditAction::Delete));
    w.action(StandardEditAction::Cut)->setEnabled(false);
    menu.popup(QPoint(0, 0));
    EXPECT_SOON(menu.isVisible());
    EXPECT_TRUE(w.action(StandardEditAction::Cut)->isEnabled());
    menu.close();
    g.setFocus();
    ASSERT_SOON(g.hasFocus());

    QTest::keyClick(&g, Qt::Key_Delete);
    EXPECT_EQ(columnValues(table, "CODE"), "2000007,~,~,2000028,");
    EXPECT_EQ(asked, std::vector<std::string>{"Очистить выделенные ячейки?"});

    QGuiApplication::clipboard()->setText("X2\nX3");
    g.ClipboardSelection = nullptr;
    table.setRecNo(2);
    g.SetSelectedIndex(kCode);
    w.actions.UpdateActions();
    EXPECT_TRUE(w.action(StandardEditAction::Paste)->isEnabled());
    QTest::keyClick(&g, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(columnValues(table, "CODE"), "2000007,X2,X3,2000028,");

    g.ClipboardSelection = [&] { return block; };
    QTest::keyClick(&g, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(clipboardText(), "Товар|Код\r\nX2\r\nX3");
    EXPECT_EQ(columnValues(table, "CODE"), "2000007,~,~,2000028,");
}

} // namespace
} // namespace vendrok::grid::test
