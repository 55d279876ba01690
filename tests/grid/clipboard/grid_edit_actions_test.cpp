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

#include <functional>
#include <string>
#include <vector>

namespace vendrok::grid::test {
namespace {

using gridprobe::ProbeTable;
using ui::StandardEditAction;

constexpr int kCode = 1;
constexpr int kName = 2;
constexpr int kPrice = 3;
constexpr int kGroup = 4;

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

// One cell over the record `recNo` and the column `col`, as a window that
// gives the grid its own selection would choose it.
GridClipboardSelection oneCell(platform::DataSet& table, int col, int recNo)
{
    GridClipboardSelection cell;
    cell.type = gstRectangle;
    cell.leftCol = cell.rightCol = col;
    table.setRecNo(recNo);
    cell.topRow = cell.bottomRow = table.bookmark();
    return cell;
}

// A focused read-only grid with copy and select-all among its edit actions
// enables at most those two, copy only while something is selected; Ctrl+C
// reaches the copy action, which copies the selected cell; with the focus
// elsewhere every action is off and does nothing to the grid.
TEST(GridEditActions, FocusedGridEnablesAndRunsOnlyWhatItsEditActionsHold)
{
    EditActionsWindow w(3);
    TDBGridEx& g = w.grid();
    g.EditActions = TDBGridExEditActions(geaCopyEx) | geaSelectAllEx | geaPasteEx | geaDeleteEx;
    g.SetOptions(g.Options() | dgMultiSelect);
    w.show();
    w.probe.table().setRecNo(2);
    g.SetSelectedIndex(kCode);
    g.setFocus();
    ASSERT_SOON(g.hasFocus());
    // Copy, cut, paste, select all, delete: nothing is selected yet, and the
    // grid is read-only.
    EXPECT_EQ(w.enabled(), (std::vector<bool>{false, false, false, true, false}));

    const GridClipboardSelection cell = oneCell(w.probe.table(), kCode, 2);
    g.ClipboardSelection = [&] { return cell; };
    w.actions.UpdateActions();
    EXPECT_EQ(w.enabled(), (std::vector<bool>{true, false, false, true, false}));
    QSignalSpy copies(w.action(StandardEditAction::Copy), &QAction::triggered);
    QGuiApplication::clipboard()->setText("before");
    QTest::keyClick(&g, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copies.count(), 1);
    EXPECT_EQ(clipboardText(), "Товар|Код\r\n2000014");
    g.ClipboardSelection = nullptr;

    w.action(StandardEditAction::SelectAll)->trigger();
    EXPECT_EQ(g.Selection().SelectionType(), gstAll);
    // Select all is still possible and everything may be copied; deleting
    // is not, on a read-only grid.
    w.actions.UpdateActions();
    EXPECT_EQ(w.enabled(), (std::vector<bool>{true, false, false, true, false}));

    g.Selection().Clear();
    w.edit->setFocus();
    ASSERT_SOON(w.edit->hasFocus());
    EXPECT_EQ(w.enabled(), (std::vector<bool>(5, false)));
    w.action(StandardEditAction::SelectAll)->trigger();
    EXPECT_EQ(g.Selection().SelectionType(), gstNon);
}

// Ctrl+C, Ctrl+Insert and the copy action copy one selected cell, selected
// rows or a selected rectangle; with nothing selected the action is off,
// and none of the three, not even the action forced on, touches the
// clipboard.
TEST(GridEditActions, CopyTakesOnlyWhatIsSelected)
{
    struct Case {
        const char* name;
        std::function<void(EditActionsWindow&)> select;
        const char* copied; // null: nothing is copied
    } const cases[] = {
        {"nothing selected", [](EditActionsWindow&) {}, nullptr},
        {"one cell",
         [](EditActionsWindow& w) {
             const GridClipboardSelection cell = oneCell(w.probe.table(), kCode, 2);
             w.grid().ClipboardSelection = [cell] { return cell; };
         },
         "Товар|Код\r\n2000014"},
        {"rows 1 and 3",
         [](EditActionsWindow& w) {
             for (int recNo : {1, 3}) {
                 w.probe.table().setRecNo(recNo);
                 w.grid().Selection().Rows().SetCurrentRowSelected(true);
             }
         },
         "№\tТовар|Код\tТовар|Наименование\r\n"
         "1\t2000007\tТовар № 1 штучный\r\n"
         "3\t2000021\tТовар № 3 весовой"},
        {"a rectangle",
         [](EditActionsWindow& w) {
             auto& table = w.probe.table();
             table.setRecNo(2);
             w.grid().Selection().Rect().Select(kCode, table.bookmark(), false);
             table.setRecNo(3);
             w.grid().Selection().Rect().Select(kName, table.bookmark(), true);
         },
         "Товар|Код\tТовар|Наименование\r\n"
         "2000014\tТовар № 2 штучный\r\n"
         "2000021\tТовар № 3 весовой"},
    };
    const struct Way {
        const char* name;
        std::function<void(EditActionsWindow&)> copy;
    } ways[] = {
        {"Ctrl+C", [](EditActionsWindow& w) { QTest::keyClick(&w.grid(), Qt::Key_C, Qt::ControlModifier); }},
        {"Ctrl+Insert",
         [](EditActionsWindow& w) { QTest::keyClick(&w.grid(), Qt::Key_Insert, Qt::ControlModifier); }},
        {"the copy action",
         [](EditActionsWindow& w) {
             QAction* copy = w.action(StandardEditAction::Copy);
             copy->setEnabled(true);
             copy->trigger();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditActionsWindow w(4);
        TDBGridEx& g = w.grid();
        g.EditActions = geaCopyEx;
        g.SetOptions(g.Options() | dgMultiSelect);
        g.Columns()[kPrice].SetVisible(false);
        g.Columns()[kGroup].SetVisible(false);
        w.show();
        w.probe.table().setRecNo(2);
        g.SetSelectedIndex(kName);
        g.setFocus();
        ASSERT_SOON(g.hasFocus());
        c.select(w);
        w.probe.table().setRecNo(4);
        for (const Way& way : ways) {
            SCOPED_TRACE(way.name);
            w.actions.UpdateActions();
            EXPECT_EQ(w.action(StandardEditAction::Copy)->isEnabled(), c.copied != nullptr);
            QGuiApplication::clipboard()->setText("before");
            way.copy(w);
            EXPECT_EQ(clipboardText(), c.copied ? c.copied : "before");
            EXPECT_EQ(w.probe.table().recNo(), 4); // a copy walks and comes back
        }
    }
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
