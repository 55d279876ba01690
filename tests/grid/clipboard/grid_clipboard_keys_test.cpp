/*
 * Sends key presses to a TDBGridEx over a probe table and checks what reaches the application's
 * clipboard and what changes in the records. EditActions and the read-only state decide whether a
 * key acts. The selection comes from the ClipboardSelection callback, or from the grid's own
 * Selection() for Ctrl+A. The clipboard outlives a single test, so a known text is put there
 * before a key that may be ignored, and finding it unchanged proves that nothing was copied.
 */
#include "clipboard_test_grid.h"
#include "grid/selection/grid_selection.h"
#include "gridprobe/probe_table.h"
#include "platform/dataset/field.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vendrok::grid::test {
namespace {

using gridprobe::ProbeTable;

// Positions of the CODE and NAME columns in the grid, used for the rectangle's bounds, for
// Columns() and for SetSelectedIndex().
constexpr int kCode = 1;
constexpr int kName = 2;

// A rectangle over columns [left, right] from record `top` to `bottom`.
GridClipboardSelection rectangle(platform::DataSet& table, int left, int right, int top, int bottom)
{
    GridClipboardSelection s;
    s.type = gstRectangle;
    s.leftCol = left;
    s.rightCol = right;
    // The bottom row is visited first, so the table ends on the top record. The copy test relies
    // on this when it expects record 1 afterwards.
    table.setRecNo(bottom);
    s.bottomRow = table.bookmark();
    table.setRecNo(top);
    s.topRow = table.bookmark();
    return s;
}

void pressKey(TDBGridEx& grid, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // The grid takes the focus first, as it would have when a user presses a key in it.
    grid.setFocus();
    QTest::keyClick(&grid, key, modifiers);
}

// The keys copy only where the grid's edit actions allow it, as this
// program's windows never do; then Ctrl+C and Ctrl+Insert both copy.
TEST(GridClipboardKeys, CopyKeysPutTheSelectionOnTheClipboard)
{
    ProbeTable probe(4);
    TDBGridEx& g = probe.grid();
    probe.show(600, 300);
    const GridClipboardSelection selection = rectangle(probe.table(), kCode, kName, 1, 2);
    // The callback captures the local variable by reference, so the variable must still exist when
    // a key is pressed.
    g.ClipboardSelection = [&] { return selection; };
    const std::string expected = "Товар|Код\tТовар|Наименование\r\n"
                                 "2000007\tТовар № 1 штучный\r\n"
                                 "2000014\tТовар № 2 штучный";

    // EditActions has not been set yet, so Ctrl+C must leave this text alone.
    QGuiApplication::clipboard()->setText("before");
    pressKey(g, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboardText(), "before");

    g.EditActions = geaCopyEx;
    for (Qt::Key key : {Qt::Key_C, Qt::Key_Insert}) {
        SCOPED_TRACE(key);
        // Reset for each key; otherwise the text left by Ctrl+C would make Ctrl+Insert pass
        // without copying.
        QGuiApplication::clipboard()->setText("before");
        pressKey(g, key, Qt::ControlModifier);
        EXPECT_EQ(clipboardText(), expected);
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        // Stops here on null, since the checks below use the pointer.
        ASSERT_NE(mime, nullptr);
        EXPECT_TRUE(mime->hasFormat("text/csv"));
        EXPECT_TRUE(mime->data("text/rtf").startsWith("{\\rtf"));
        EXPECT_TRUE(mime->data("application/x-gridbif").startsWith("GRIDBIF"));
    }
    EXPECT_EQ(probe.table().recNo(), 1); // the copy walked and came back

    // With no selection neither key copies: the clipboard keeps its text.
    g.ClipboardSelection = nullptr;
    probe.table().setRecNo(3);
    g.SetSelectedIndex(kName);
    for (Qt::Key key : {Qt::Key_C, Qt::Key_Insert}) {
        SCOPED_TRACE(key);
        QGuiApplication::clipboard()->setText("before");
        pressKey(g, key, Qt::ControlModifier);
        EXPECT_EQ(clipboardText(), "before");
    }
}

// The footer rows follow the records: a count made over the copied rows and
// a fixed text.
TEST(GridClipboardKeys, CopyEndsWithTheFooterRows)
{
    ProbeTable probe(4);
    TDBGridEx& g = probe.grid();
    g.Columns()[kCode].Footer().SetValueType(fvtCount);
    g.Columns()[kName].Footer().SetValueType(fvtStaticText);
    g.Columns()[kName].Footer().SetValue("Итого");
    g.SetFooterRowCount(1);
    g.SumList().SetActive(true);
    g.EditActions = geaCopyEx;
    probe.show(600, 300);
    // Records 2 and 3 are copied out of four, so the count in the footer has to be 2 and not the
    // table's 4.
    const GridClipboardSelection selection = rectangle(probe.table(), kCode, kName, 2, 3);
    g.ClipboardSelection = [&] { return selection; };
    pressKey(g, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboardText(), "Товар|Код\tТовар|Наименование\r\n"
                               "2000014\tТовар № 2 штучный\r\n"
                               "2000021\tТовар № 3 весовой\r\n"
                               "2\tИтого");
}

// An editable probe grid: a copied 2x2 block pastes from the current cell
// on (the grid's binary block preferred), text from another program pastes
// with Shift+Insert, and a cut clears what it copied.
TEST(GridClipboardKeys, PasteAndCutKeysChangeAnEditableGrid)
{
    ProbeTable probe(4);
    TDBGridEx& g = probe.grid();
    auto& table = probe.table();
    // The probe grid is read-only unless this is turned off, and a read-only grid ignores the
    // paste keys.
    g.SetReadOnly(false);
    // The first flag is wrapped in the set type so that the others can be combined with it.
    g.EditActions = TDBGridExEditActions(geaCopyEx) | geaPasteEx | geaCutEx;
    probe.show(600, 300);
    const std::string codes = columnValues(table, "CODE");

    GridClipboardSelection selection = rectangle(table, kCode, kName, 1, 2);
    g.ClipboardSelection = [&] { return selection; };
    pressKey(g, Qt::Key_C, Qt::ControlModifier);
    // The selection is removed before pasting, so the block goes in from the current cell: column
    // CODE of record 3.
    g.ClipboardSelection = nullptr;
    table.setRecNo(3);
    g.SetSelectedIndex(kCode);
    pressKey(g, Qt::Key_V, Qt::ControlModifier);
    // Records 1 and 2 are repeated in records 3 and 4. The 2x2 block fits exactly, so no record is
    // appended.
    EXPECT_EQ(columnValues(table, "CODE"), "2000007,2000014,2000007,2000014,");
    EXPECT_EQ(columnValues(table, "NAME"),
              "Товар № 1 штучный,Товар № 2 штучный,Товар № 1 штучный,Товар № 2 штучный,");

    // Setting text replaces the whole clipboard, so the grid's binary block is gone and the paste
    // has to use the text. X1 goes to record 2 and X2 to record 3.
    QGuiApplication::clipboard()->setText("X1\tY1\nX2\tY2");
    table.setRecNo(2);
    g.SetSelectedIndex(kCode);
    pressKey(g, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(columnValues(table, "CODE"), "2000007,X1,X2,2000014,");
    EXPECT_EQ(columnValues(table, "NAME"), "Товар № 1 штучный,Y1,Y2,Товар № 2 штучный,");

    // One column of the two records just pasted. The cut puts X1 and X2 on the clipboard under the
    // column's title and then sets both cells to null; records 1 and 4 keep their codes.
    selection = rectangle(table, kCode, kCode, 2, 3);
    g.ClipboardSelection = [&] { return selection; };
    pressKey(g, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(clipboardText(), "Товар|Код\r\nX1\r\nX2");
    EXPECT_EQ(columnValues(table, "CODE"), "2000007,~,~,2000014,");
    EXPECT_NE(codes, columnValues(table, "CODE"));
}

// Ctrl+Delete deletes the selected records after the confirmation; a
// refusal keeps them.
TEST(GridClipboardKeys, CtrlDeleteDeletesTheSelectedRecordsOnceConfirmed)
{
    ProbeTable probe(4);
    TDBGridEx& g = probe.grid();
    auto& table = probe.table();
    g.SetReadOnly(false);
    // Adds the confirmation to the options already set and does not replace them.
    g.SetOptions(g.Options() | dgConfirmDelete);
    g.EditActions = geaDeleteEx;
    probe.show(600, 300);
    GridClipboardSelection selection;
    selection.type = gstRecordBookmarks;
    // Records 2 and 4 are not neighbours, so the result 1, 3 shows that the bookmarks were
    // followed and not a range.
    for (int n : {2, 4}) {
        table.setRecNo(n);
        selection.rows.push_back(table.bookmark());
    }
    g.ClipboardSelection = [&] { return selection; };
    std::vector<std::string> asked;
    bool answer = false;
    // Replaces the adapter's confirmation with one that records the question, so no message box
    // waits for a user. The variable answer is captured by reference, which lets the test switch
    // from refusal to consent between the two key presses.
    g.OnPrepareClipboard = [&](DBGridExClipboard& adapter) {
        adapter.Confirm = [&](const std::string& text) {
            asked.push_back(text);
            return answer;
        };
    };
    pressKey(g, Qt::Key_Delete, Qt::ControlModifier);
    // The refusal kept the four records, so the same bookmarks are still good for the second
    // press.
    EXPECT_EQ(columnValues(table, "ID"), "1,2,3,4,");
    answer = true;
    pressKey(g, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(columnValues(table, "ID"), "1,3,");
    EXPECT_EQ(asked,
              (std::vector<std::string>{"Delete all selected records?", "Delete all selected records?"}));
}

// A read-only grid never pastes, whatever its edit actions.
TEST(GridClipboardKeys, ReadOnlyGridIgnoresPaste)
{
    ProbeTable probe(2);
    TDBGridEx& g = probe.grid();
    // Paste, cut and delete are allowed here, but the read-only state is left on, and it has the
    // last word.
    g.EditActions = TDBGridExEditActions(geaPasteEx) | geaCutEx | geaDeleteEx;
    probe.show(600, 300);
    const std::string codes = columnValues(probe.table(), "CODE");
    QGuiApplication::clipboard()->setText("X1\tY1");
    // columnValues left the table past its last record. Moving to a real one makes sure that the
    // paste is refused for the read-only state and not for want of a record.
    probe.table().first();
    pressKey(g, Qt::Key_V, Qt::ControlModifier);
    pressKey(g, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_FALSE(g.CanPasteHere());
    EXPECT_EQ(columnValues(probe.table(), "CODE"), codes);
}

} // namespace
} // namespace vendrok::grid::test

namespace vendrok::grid::test {
namespace {

// Ctrl+A selects every row, only with the select-all action, allowed
// selections holding "all" and records to select; narrowing the allowed
// kinds drops a selection of a kind no longer allowed.
TEST(GridClipboardKeys, CtrlASelectsAllWhereAllowed)
{
    // The first case meets the three conditions; each of the others takes one away, so a failure
    // points at a single condition.
    struct Case {
        const char* name;
        TDBGridExEditActions actions;
        bool allowAll;
        int records;
        bool selected;
    } const cases[] = {
        {"allowed", geaSelectAllEx, true, 3, true},
        {"no action", geaCopyEx, true, 3, false},
        {"kind not allowed", geaSelectAllEx, false, 3, false},
        {"no records", geaSelectAllEx, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeTable probe(c.records);
        TDBGridEx& g = probe.grid();
        g.EditActions = c.actions;
        // Takes gstAll out of the allowed kinds before the key is pressed.
        if (!c.allowAll)
            g.SetAllowedSelections({gstRecordBookmarks, gstRectangle});
        probe.show(600, 300);
        pressKey(g, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(g.Selection().SelectionType() == gstAll, c.selected);
    }

    ProbeTable probe(3);
    TDBGridEx& g = probe.grid();
    g.EditActions = geaSelectAllEx;
    probe.show(600, 300);
    pressKey(g, Qt::Key_A, Qt::ControlModifier);
    // The steps below mean something only if the whole table is selected at this point.
    ASSERT_EQ(g.Selection().SelectionType(), gstAll);
    // This set still holds gstAll, so the selection survives the change. The next set lacks it,
    // and the selection falls back to gstNon without being turned into a rectangle.
    g.SetAllowedSelections({gstRectangle, gstAll});
    EXPECT_EQ(g.Selection().SelectionType(), gstAll);
    g.SetAllowedSelections({gstRectangle});
    EXPECT_EQ(g.Selection().SelectionType(), gstNon);
}

} // namespace
} // namespace vendrok::grid::test
