/*
 * Sends keys, wheel turns and scroll bar actions to a grid and checks what they do to the current
 * record, the table's state, the row selection, the typed search, the cell editor and the window's
 * key handlers. Input goes straight to the grid, its viewport or the open editor, and results are
 * read back from the table and the grid. A record's number and the row it stands on are checked
 * apart, since the same record can be shown on different rows. Tests of the search timeout create
 * a ManualTimeline before the grid and move time on with advance().
 */
#include "grid/input/grid_key_input.h"
#include "grid/selection/grid_selection.h"

#include "flag_table.h"
#include "grid_fixture.h"
#include "gridprobe/probe_table.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"
#include "platform/ui/manual_timeline.h"
#include "selected_records.h"

#include <QClipboard>
#include <QLineEdit>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

using test::GridFixture;

// The event goes to the middle of the target with an angle delta only and no pixel delta. A
// negative delta turns the wheel down, towards later records.
void wheelBy(QWidget* target, int delta)
{
    const QPoint at(target->width() / 2, target->height() / 2);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

// Qt counts 120 units for one notch of a common wheel, so -1 sends -120 and moves down.
void wheel(QWidget* target, int notches)
{
    wheelBy(target, 120 * notches);
}

// Where the current record stands after a start position and one input.
struct MoveCase {
    const char* name;
    bool startAtEnd;
    int key; // 0: one wheel notch down, -1: one notch up
    Qt::KeyboardModifiers modifiers;
    // Where the current record ends up: the last record, the one shown on
    // the top row at the end, a page before the last, a page after the
    // first, the one on the bottom row at the start, or the record number.
    enum Target { Last = -1, TopAtEnd = -2, PageBeforeLast = -3, PageAfterFirst = -4, BottomAtStart = 0 };
    // A positive value is the record number itself. Zero and negative values are Target marks,
    // which the test turns into numbers once it knows the page size.
    int expectedRecNo;
    enum Row { Top, Bottom, Second, AboveBottom } row;
};

// All cases share one grid, and each begins with first() or last(), so none depends on where the
// one before it ended.
TEST(GridKeys, OverAHundredThousandRowsKeysAndWheelMoveAsTheTablesSay)
{
    gridprobe::ProbeTable probe(100000);
    probe.show(700, 300);
    TDBGridEx& g = probe.grid();
    g.setFocus();
    platform::DataSet& t = probe.table();
    // Taken from the grid, because the number of rows that fit depends on the row height.
    const int page = g.VisibleDataRowCount();
    // With more than three rows, the four expected rows differ: a page of 4 has them at 0, 1, 2
    // and 3, but with 3 rows Second and AboveBottom would both be row 1.
    ASSERT_GT(page, 3);
    const MoveCase cases[] = {
        {"Ctrl+End", false, Qt::Key_End, Qt::ControlModifier, MoveCase::Last, MoveCase::Bottom},
        {"Ctrl+Home", true, Qt::Key_Home, Qt::ControlModifier, 1, MoveCase::Top},
        {"PgDn", false, Qt::Key_PageDown, Qt::NoModifier, MoveCase::PageAfterFirst, MoveCase::Bottom},
        {"Down at the end", true, Qt::Key_Down, Qt::NoModifier, MoveCase::Last, MoveCase::Bottom},
        {"Ctrl+Down", false, Qt::Key_Down, Qt::ControlModifier, MoveCase::BottomAtStart, MoveCase::Bottom},
        {"Ctrl+PgDn", false, Qt::Key_PageDown, Qt::ControlModifier, MoveCase::BottomAtStart,
         MoveCase::Bottom},
        {"Ctrl+PgUp at the end", true, Qt::Key_PageUp, Qt::ControlModifier, MoveCase::TopAtEnd,
         MoveCase::Top},
        {"PgUp at the end", true, Qt::Key_PageUp, Qt::NoModifier, MoveCase::PageBeforeLast, MoveCase::Top},
        {"Up at the start", false, Qt::Key_Up, Qt::NoModifier, 1, MoveCase::Top},
        {"wheel down", false, 0, Qt::NoModifier, 2, MoveCase::Second},
        {"wheel up at the end", true, -1, Qt::NoModifier, 99999, MoveCase::AboveBottom},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.startAtEnd)
            t.last();
        else
            t.first();
        // Key 0 becomes wheel(-1), a notch down, and key -1 becomes wheel(1), a notch up.
        if (c.key > 0)
            QTest::keyClick(&g, static_cast<Qt::Key>(c.key), c.modifiers);
        else
            wheel(g.viewport(), c.key == 0 ? -1 : 1);
        // With a page of 10, the last page shows 99991 to 100000: TopAtEnd is 99991,
        // PageBeforeLast 99990, PageAfterFirst 11 and BottomAtStart 10.
        int expected = c.expectedRecNo;
        switch (c.expectedRecNo) {
        case MoveCase::Last:
            expected = 100000;
            break;
        case MoveCase::TopAtEnd:
            expected = 100000 - page + 1;
            break;
        case MoveCase::PageBeforeLast:
            expected = 100000 - page;
            break;
        case MoveCase::PageAfterFirst:
            expected = 1 + page;
            break;
        case MoveCase::BottomAtStart:
            expected = page;
            break;
        }
        EXPECT_EQ(t.recNo(), expected);
        EXPECT_EQ(t.recordCount(), 100000);
        // Down on the last record must not have started a new one, and no key may have begun an
        // edit.
        EXPECT_EQ(t.state(), platform::DataSetState::Browse);
        const int active = g.DataLink().activeRecord();
        switch (c.row) {
        case MoveCase::Top:
            EXPECT_EQ(active, 0);
            break;
        case MoveCase::Second:
            EXPECT_EQ(active, 1);
            break;
        case MoveCase::AboveBottom:
            EXPECT_EQ(active, g.DataLink().recordCount() - 2);
            break;
        case MoveCase::Bottom:
            EXPECT_EQ(active, g.DataLink().recordCount() - 1);
            // The page must also be full, or the last buffered record would stand above the grid's
            // bottom row.
            EXPECT_EQ(g.DataLink().recordCount(), page);
            break;
        }
        // row() counts the title rows too, while activeRecord() starts at 0 with the first data
        // row.
        EXPECT_EQ(g.row(), g.TitleOffset() + active);
    }
}

// The wheel moves the current record: -240 in one event is two records, from 1 to 3, and two
// events of -60 add up to one. The bar's arrow scrolls instead: with records 1 to page in view,
// one step down brings in page + 1 at the bottom and makes it current.
TEST(GridKeys, WheelNotchesAndScrollBarArrowsMoveTheRecordsAsTheySay)
{
    gridprobe::ProbeTable probe(100000);
    probe.show(700, 300);
    TDBGridEx& g = probe.grid();
    platform::DataSet& t = probe.table();
    const int page = g.VisibleDataRowCount();
    QScrollBar* bar = g.verticalScrollBar();
    struct Case {
        const char* name;
        std::function<void()> input;
        int recNo;
        int activeRow; // -1: the bottom row
    } const cases[] = {
        {"two notches in one event", [&] { wheelBy(g.viewport(), -240); }, 3, 2},
        {"two half notches",
         [&] {
             wheelBy(g.viewport(), -60);
             wheelBy(g.viewport(), -60);
         },
         2, 1},
        {"bar arrow down", [&] { bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); }, page + 1, -1},
        {"bar arrow up at the top", [&] { bar->triggerAction(QAbstractSlider::SliderSingleStepSub); }, 1, 0},
        // Last: it leaves half a notch behind.
        {"one half notch", [&] { wheelBy(g.viewport(), -60); }, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.first();
        c.input();
        EXPECT_EQ(t.recNo(), c.recNo);
        EXPECT_EQ(g.DataLink().activeRecord(),
                  c.activeRow < 0 ? g.DataLink().recordCount() - 1 : c.activeRow);
    }
}

// A filtered table has no record numbers: its bar has five places (start,
// a page back, the middle, a page on, the end).
TEST(GridKeys, TheThumbOfAnUnnumberedBarMovesByItsFivePlaces)
{
    // The filter accepts every record, so the table still holds 1 to 100 and the expected numbers
    // can be worked out as if it were unfiltered.
    GridFixture f(100);
    f.table.setOnFilterRecord([](platform::DataSet&, bool& accept) { accept = true; });
    f.table.setFiltered(true);
    f.grid->SetDataSource(&f.source);
    f.show(300, 200);
    QScrollBar* bar = f.grid->verticalScrollBar();
    // Five places are the positions 0 to 4.
    ASSERT_EQ(bar->maximum(), 4);
    const int page = f.grid->VisibleDataRowCount();
    struct Case {
        // Every case starts at record 50. With a page of 8, position 1 leads to 42 and position 3
        // to 58; position 2 is the middle and leaves the record alone.
        int startRecNo, position, recNo;
    } const cases[] = {{50, 0, 1}, {50, 1, 50 - page}, {50, 2, 50}, {50, 3, 50 + page}, {50, 4, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        f.table.setRecNo(c.startRecNo);
        // While the slider is down, a new position counts as dragging the thumb, as it would with
        // a real mouse.
        bar->setSliderDown(true);
        bar->setSliderPosition(c.position);
        bar->setSliderDown(false); // the release: the thumb's place counts
        EXPECT_EQ(f.table.recNo(), c.recNo);
    }
}

// Down on the last record begins a new one only if the grid is not read-only and has dgEditing;
// each of the first two cases lacks one of these.
TEST(GridKeys, DownAtTheEndAppendsOnlyWhereTheGridLetsTheUserAdd)
{
    struct Case {
        const char* name;
        bool readOnly;
        TDBGridOptions options;
        bool appended;
    } const cases[] = {
        {"read-only", true, TDBGridOptions(dgTitles) | dgEditing, false},
        {"no editing", false, TDBGridOptions(dgTitles), false},
        {"editing", false, TDBGridOptions(dgTitles) | dgEditing, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridFixture f(3, c.options);
        f.grid->SetReadOnly(c.readOnly);
        f.grid->SetDataSource(&f.source);
        f.show(400, 200);
        f.table.last();
        QTest::keyClick(f.grid.get(), Qt::Key_Down);
        EXPECT_EQ(f.table.state() == platform::DataSetState::Insert, c.appended);
        if (c.appended) {
            // Up from the untouched new record drops it again.
            QTest::keyClick(f.grid.get(), Qt::Key_Up);
            EXPECT_EQ(f.table.state(), platform::DataSetState::Browse);
            // The count is back to the three filled records, so the new one was cancelled and not
            // posted.
            EXPECT_EQ(f.table.recordCount(), 3);
        }
    }
}

// Ctrl+Delete and Delete share a key but do different things: the first removes the whole record,
// the second empties the check box. After the removal the next record is current, so a key handled
// twice would empty its check box.
TEST(GridKeys, CtrlDeleteRemovesTheRecordButClearsNoCheckBoxOfTheNextOne)
{
    GridFixture f(0, TDBGridOptions(dgTitles) | dgEditing | dgConfirmDelete);
    // A table with a Boolean column: its cells are check boxes.
    controls::TExMemoryData table;
    test::fillFlagTable(table, {true, true, true});
    // The source is moved to the Boolean table before the grid is connected, so the fixture's own
    // empty table never reaches the grid.
    f.source.setDataSet(&table);
    f.grid->SetDataSource(&f.source);
    f.show(300, 200);
    // No column was added by hand: the grid made this one from the Boolean field and chose the
    // check-box kind for it.
    ASSERT_EQ(f.grid->Columns()[0].ColumnKind(), ckCheckboxes);
    std::vector<std::string> asked;
    // Answers yes in place of a question to the user, and keeps the text so that the test can see
    // it was asked exactly once.
    f.grid->KeyInput().ConfirmDelete = [&](const std::string& q) {
        asked.push_back(q);
        return true;
    };
    QTest::keyClick(f.grid.get(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(asked, std::vector<std::string>{"Delete record?"});
    EXPECT_EQ(table.recordCount(), 2);
    EXPECT_FALSE(table.field(0).isNull());
    // A plain Delete clears the check box the user points at.
    QTest::keyClick(f.grid.get(), Qt::Key_Delete);
    EXPECT_EQ(table.recordCount(), 2);
    EXPECT_TRUE(table.field(0).isNull());
}

// A read-only grid that searches as the user types, in column A.
void showSearchGrid(GridFixture& f)
{
    // Read-only, so that typed characters go to the search and open no editor.
    f.grid->SetReadOnly(true);
    f.grid->SetOptionsEx(dghIncSearch);
    f.add("N", 40);
    f.add("A", 80);
    f.grid->SetDataSource(&f.source);
    f.show(400, 300);
    // The search looks in the selected column, and index 1 is A, with the texts "a1", "a2" and so
    // on.
    f.grid->SetSelectedIndex(1);
}

// The texts are "a1" to "a12", so "a1" fits records 1, 10, 11 and 12, and a longer text narrows
// the choice.
TEST(GridKeys, TypedSearchFindsTheStartDropsAMismatchAndEndsOnItsTimeout)
{
    ui::ManualTimeline timeline;
    GridFixture f(12);
    showSearchGrid(f);
    TGridKeyInput& search = f.grid->KeyInput();
    // Case does not count: a typed "A1" finds "a1", and the search text reads in lower case.
    QTest::keyClicks(f.grid.get(), "A1");
    EXPECT_EQ(f.table.recNo(), 1);
    EXPECT_EQ(search.IncSearchText(), "a1");
    QTest::keyClick(f.grid.get(), '1');
    // Record 1 no longer fits "a11", and record 11 is the first that does.
    EXPECT_EQ(f.table.recNo(), 11);
    EXPECT_EQ(search.IncSearchText(), "a11");
    // Nothing starts with "a11z": the character is dropped, the record stays.
    QTest::keyClick(f.grid.get(), 'z');
    EXPECT_EQ(f.table.recNo(), 11);
    EXPECT_EQ(search.IncSearchText(), "a11");
    // Ctrl+Shift+Enter goes back to the previous record starting so: none.
    QTest::keyClick(f.grid.get(), Qt::Key_Backspace);
    EXPECT_EQ(search.IncSearchText(), "a1");
    QTest::keyClick(f.grid.get(), Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
    // Going back from record 11, the nearest text that starts with "a1" is "a10", in record 10.
    EXPECT_EQ(f.table.recNo(), 10);
    // A typed search ends 1500 ms after its last key.
    timeline.advance(1499);
    // The two steps, 1499 and then 1, check both sides of the limit: still active just before 1500
    // ms, ended exactly at it.
    EXPECT_TRUE(search.IncSearchActive());
    timeline.advance(1);
    EXPECT_FALSE(search.IncSearchActive());
    EXPECT_TRUE(search.IncSearchText().empty());
    // A new search whose text the current record already shows stays on it:
    // "a" fits "a10", so the search does not go back to the first record.
    QTest::keyClick(f.grid.get(), 'A');
    EXPECT_EQ(f.table.recNo(), 10);
    EXPECT_EQ(search.IncSearchText(), "a");
    QTest::keyClick(f.grid.get(), '1');
    EXPECT_EQ(f.table.recNo(), 10);
    EXPECT_EQ(search.IncSearchText(), "a1");
    timeline.advance(1500);
    EXPECT_FALSE(search.IncSearchActive());
    // Ctrl+F starts a search without a timeout.
    QTest::keyClick(f.grid.get(), Qt::Key_F, Qt::ControlModifier);
    timeline.advance(60000);
    EXPECT_TRUE(search.IncSearchActive());
    QTest::keyClick(f.grid.get(), Qt::Key_Escape);
    EXPECT_FALSE(search.IncSearchActive());
}

// The search moves the record itself and goes on; a move of the record by
// anything else (a key the search does not take, the program) ends it.
TEST(GridKeys, ARecordMovedByAnythingButTheSearchEndsIt)
{
    // Time stands still unless the test moves it, so the timeout cannot be what ends the search
    // here.
    ui::ManualTimeline timeline;
    GridFixture f(12);
    showSearchGrid(f);
    TGridKeyInput& search = f.grid->KeyInput();
    QTest::keyClicks(f.grid.get(), "A1");
    QTest::keyClick(f.grid.get(), '1');
    ASSERT_EQ(f.table.recNo(), 11);
    ASSERT_TRUE(search.IncSearchActive());
    QTest::keyClick(f.grid.get(), Qt::Key_Down);
    // With 12 records there is still one below record 11, so Down really moves the record.
    EXPECT_EQ(f.table.recNo(), 12);
    EXPECT_FALSE(search.IncSearchActive());
    EXPECT_TRUE(search.IncSearchText().empty());

    QTest::keyClick(f.grid.get(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(search.IncSearchActive());
    // The current record is 12, so first() is a real move; the search ends although no text has
    // been typed into it yet.
    f.table.first();
    EXPECT_FALSE(search.IncSearchActive());
}

// The same keys have two meanings: outside a search Ctrl+V is the grid's paste, during one it adds
// the clipboard text as if it were typed. Both Ctrl+V and Shift+Insert are tried.
TEST(GridKeys, DuringASearchThePasteKeysAddTheClipboardToIt)
{
    // Enough records for "a21" to exist: the search goes from "a" at record 1 to "a2" at record 2
    // and "a21" at record 21.
    GridFixture f(25);
    f.grid->EditActions = geaPasteEx;
    showSearchGrid(f);
    TGridKeyInput& search = f.grid->KeyInput();
    QGuiApplication::clipboard()->setText("2");
    // No search yet: Ctrl+V is the grid's paste (refused: read-only).
    QTest::keyClick(f.grid.get(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(search.IncSearchActive());
    QTest::keyClick(f.grid.get(), 'a');
    QTest::keyClick(f.grid.get(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(search.IncSearchText(), "a2");
    EXPECT_EQ(f.table.recNo(), 2);
    QGuiApplication::clipboard()->setText("1");
    QTest::keyClick(f.grid.get(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(search.IncSearchText(), "a21");
    EXPECT_EQ(f.table.recNo(), 21);
}

} // namespace
} // namespace vendrok::grid

namespace vendrok::grid {
namespace {

// Starts on record 1 in the last column, B. Tab has no column to its right, so it goes to record
// 2, column 0, and Shift+Tab takes the same way back.
TEST(GridKeys, TabPastTheLastColumnGoesOnToTheNextRowAndShiftTabBack)
{
    test::GridFixture f(3, TDBGridOptions(dgTitles) | dgTabs);
    f.add("N", 40);
    f.add("A", 40);
    f.add("B", 40);
    f.grid->SetDataSource(&f.source);
    f.show(300, 200);
    f.grid->setFocus();
    f.grid->SetSelectedIndex(2);
    QTest::keyClick(f.grid.get(), Qt::Key_Tab);
    EXPECT_EQ(f.table.recNo(), 2);
    EXPECT_EQ(f.grid->SelectedIndex(), 0);
    // Qt reports Shift+Tab as Key_Backtab, not as Key_Tab with Shift.
    QTest::keyClick(f.grid.get(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f.table.recNo(), 1);
    EXPECT_EQ(f.grid->SelectedIndex(), 2);
}

} // namespace
} // namespace vendrok::grid

namespace vendrok::grid {
namespace {

// Record 1, where the selection starts, belongs to it: three steps down select 1 to 4, and one
// step up gives back 4, the record just left. Without multi-select the record moves in the same
// way but nothing is selected.
TEST(GridKeys, ShiftArrowsSelectRowsOnlyWithMultiSelectAndGiveThemBackOnTheWayBack)
{
    struct Case {
        const char* name;
        TDBGridOptions options;
        std::vector<int> afterThreeDown, afterOneUp;
    } const cases[] = {
        {"no multi-select", TDBGridOptions(dgTitles) | dgRowSelect, {}, {}},
        {"multi-select rows",
         TDBGridOptions(dgTitles) | dgRowSelect | dgMultiSelect,
         {1, 2, 3, 4},
         {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::GridFixture f(8, c.options);
        // With this option, a move without Shift clears the selection.
        f.grid->SetOptionsEx(dghClearSelection);
        f.grid->SetDataSource(&f.source);
        f.show(300, 250);
        f.grid->setFocus();
        // Reads the selection anew at each call, as record numbers.
        const auto selected = [&] { return test::selectedRecNos(*f.grid, f.table); };
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(f.grid.get(), Qt::Key_Down, Qt::ShiftModifier);
        EXPECT_EQ(f.table.recNo(), 4);
        EXPECT_EQ(selected(), c.afterThreeDown);
        QTest::keyClick(f.grid.get(), Qt::Key_Up, Qt::ShiftModifier);
        EXPECT_EQ(f.table.recNo(), 3);
        EXPECT_EQ(selected(), c.afterOneUp);
        // A move without Shift drops the selection.
        QTest::keyClick(f.grid.get(), Qt::Key_Down);
        EXPECT_EQ(f.table.recNo(), 4);
        EXPECT_TRUE(selected().empty());
    }
}

} // namespace
} // namespace vendrok::grid

namespace vendrok::grid {
namespace {

// The handler gets the key by reference before the grid acts on it. A changed key is handled as
// the new one, so Down moves a whole page, and a key set to 0 is not handled at all, so Up leaves
// the record where it is.
TEST(GridKeys, TheWindowsKeyHandlerMayTakeOrChangeAKeyFirst)
{
    // Forty records, so that a page from record 1 does not run into the end of the table.
    test::GridFixture f(40);
    f.grid->SetDataSource(&f.source);
    f.show(300, 200);
    const int page = f.grid->VisibleDataRowCount();
    f.grid->OnKeyDown = [](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Down)
            key = Qt::Key_PageDown;
        else if (key == Qt::Key_Up)
            key = 0;
    };
    QTest::keyClick(f.grid.get(), Qt::Key_Down);
    EXPECT_EQ(f.table.recNo(), 1 + page);
    QTest::keyClick(f.grid.get(), Qt::Key_Up);
    EXPECT_EQ(f.table.recNo(), 1 + page);
}

} // namespace
} // namespace vendrok::grid

namespace vendrok::grid {
namespace {

// The handler is called for a character, after which the grid uses whatever the handler left in
// it. A null QChar means there is nothing more to do.
TEST(GridKeys, TheWindowsKeyPressHandlerSeesATypedCharacterFirst)
{
    // Space on a check-box cell toggles it unless the handler cleared it.
    GridFixture f(0, TDBGridOptions(dgTitles) | dgEditing);
    controls::TExMemoryData table;
    test::fillFlagTable(table, {true});
    f.source.setDataSet(&table);
    f.grid->SetDataSource(&f.source);
    f.show(300, 200);
    ASSERT_EQ(f.grid->Columns()[0].ColumnKind(), ckCheckboxes);
    std::vector<QChar> seen;
    // Captured by reference, so the same handler lets the second Space through once this is false.
    bool clear = true;
    f.grid->OnKeyPress = [&](QChar& key) {
        seen.push_back(key);
        if (clear)
            key = QChar();
    };
    QTest::keyClick(f.grid.get(), Qt::Key_Space);
    EXPECT_EQ(seen, std::vector<QChar>{QChar(' ')});
    EXPECT_TRUE(table.field(0).asBoolean());
    clear = false;
    QTest::keyClick(f.grid.get(), Qt::Key_Space);
    EXPECT_FALSE(table.field(0).asBoolean());
    // Keys without a character are no key press.
    QTest::keyClick(f.grid.get(), Qt::Key_Down);
    // The two from the Spaces; Down added none.
    EXPECT_EQ(seen.size(), 2U);
}

// No text starts with "q", so the search could not find anything if the grid used the typed
// character. With "A" in its place, the text becomes "a1" and fits record 1.
TEST(GridKeys, ACharacterTheKeyPressHandlerReplacesIsTheOneSearchedFor)
{
    GridFixture f(12);
    showSearchGrid(f);
    f.grid->OnKeyPress = [](QChar& key) {
        if (key == QChar('q'))
            key = QChar('A');
    };
    QTest::keyClicks(f.grid.get(), "q1");
    EXPECT_EQ(f.grid->KeyInput().IncSearchText(), "a1");
    EXPECT_EQ(f.table.recNo(), 1);
}

// A press alone is not reported. Control, which only modifies other keys, is reported on its
// release like the others.
TEST(GridKeys, TheKeyUpHandlerHearsEachReleaseOnce)
{
    GridFixture f(3);
    f.grid->SetDataSource(&f.source);
    f.show(300, 200);
    std::vector<int> released;
    f.grid->OnKeyUp = [&](int& key, Qt::KeyboardModifiers) { released.push_back(key); };
    QTest::keyPress(f.grid.get(), Qt::Key_Down);
    EXPECT_TRUE(released.empty());
    QTest::keyRelease(f.grid.get(), Qt::Key_Down);
    QTest::keyClick(f.grid.get(), Qt::Key_Control);
    EXPECT_EQ(released, (std::vector<int>{Qt::Key_Down, Qt::Key_Control}));
}

// The text stays in the editor until Enter, which writes it to the field, leaves the record in
// Edit state and gives the focus back to the grid.
TEST(GridKeys, EnterHandsTheEditorsTextToTheFieldAndClosesTheEditor)
{
    GridFixture f(3, TDBGridOptions(dgTitles) | dgEditing);
    f.add("N", 40);
    f.add("A", 80);
    f.grid->SetDataSource(&f.source);
    f.show(300, 200);
    f.grid->activateWindow();
    // The editor is found through the application's focus widget, which needs an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.grid.get()));
    f.grid->setFocus();
    f.grid->SetSelectedIndex(1);
    QTest::keyClick(f.grid.get(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(f.grid->isAncestorOf(editor));
    editor->selectAll();
    QTest::keyClicks(editor, "zz");
    EXPECT_EQ(f.table.field(1).asString(), "a1");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(f.table.field(1).asString(), "zz");
    EXPECT_EQ(f.table.state(), platform::DataSetState::Edit) << "written, not posted";
    EXPECT_FALSE(f.grid->editorVisible());
    EXPECT_TRUE(f.grid->hasFocus());
    // Enter on the grid opens the editor again.
    QTest::keyClick(f.grid.get(), Qt::Key_Return);
    EXPECT_TRUE(f.grid->editorVisible());
}

// The search text is UTF-8, and the first character takes four bytes. Backspace first removes the
// one-byte "x" and then all four bytes together; taking a single byte would leave a broken
// character behind.
TEST(GridKeys, BackspaceTakesBackAWholeCharacterOfTheSearch)
{
    GridFixture f(3);
    showSearchGrid(f);
    TGridKeyInput& search = f.grid->KeyInput();
    // A record whose text starts with a character outside the basic plane.
    f.table.last();
    f.table.edit();
    f.table.field(1).setAsString("\xF0\x9D\x94\xB8x");
    // Posted before the search, so that the new text is part of the table when the search looks
    // for it.
    f.table.post();
    search.IncSearchFind("\xF0\x9D\x94\xB8x", 1500, 0);
    ASSERT_EQ(search.IncSearchText(), "\xF0\x9D\x94\xB8x");
    QTest::keyClick(f.grid.get(), Qt::Key_Backspace);
    EXPECT_EQ(search.IncSearchText(), "\xF0\x9D\x94\xB8");
    QTest::keyClick(f.grid.get(), Qt::Key_Backspace);
    EXPECT_EQ(search.IncSearchText(), "");
}

} // namespace
} // namespace vendrok::grid
