/*
 * Simulated clicks and key presses drive an editable probe grid, and the resulting edits are
 * checked in the table beneath it. Each test opens a cell's editor, checks which edit style the
 * column got, changes the value by typing or through a drop-down, then posts by leaving the
 * record. The stored field is read only after the table is back on its first record, since field
 * reads go to the current one. The window must be active and the grid focused before any key is
 * sent.
 */
#include "grid/dropdown/popup_data_list.h"
#include "grid/dropdown/popup_month_calendar.h"
#include "grid/editing/dbgrid_inplace_edit.h"
#include "grid/editing/editable_db_grid.h"
#include "grid/editing/popup_listbox.h"
#include "gridprobe/probe_table.h"
#include "platform/dataset/field.h"
#include "platform/date_time.h"
#include "support_qt/expect_soon.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

using gridprobe::ProbeMode;
using gridprobe::ProbeTable;

// The editable probe driven as a user would: a click selects the cell, F2
// opens its editor, Down leaves the record and so posts it.
class EditableProbeTest : public testing::Test {
protected:
    // Data column indexes, as SelectedIndex() reports them; DataToRawColumn() turns them into the
    // grid's own columns before a cell is located.
    enum Column { kName = 2, kGroup = 4, kDay = 5, kUnit = 6 };

    void SetUp() override
    {
        // Fatal, because grid() dereferences this pointer; a failure here also keeps the test body
        // from running.
        ASSERT_NE(probe.editableGrid(), nullptr);
        probe.show(900, 400);
        grid().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&grid()));
        grid().setFocus();
    }

    TEditableDBGridEx& grid() { return *probe.editableGrid(); }
    platform::Field& field(const char* name) { return probe.table().fieldByName(name); }

    TDBGridInplaceEdit* openEditor(Column column)
    {
        // The row is the grid's current one, so the table must already stand on the record to be
        // edited.
        const QRect cell = grid().cellRect(grid().DataToRawColumn(column), grid().row());
        // Non-fatal checks are used because ASSERT macros need a void function; callers therefore
        // test the returned editor for null themselves.
        EXPECT_FALSE(cell.isEmpty());
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(grid().SelectedIndex(), column);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        TDBGridInplaceEdit* editor = grid().Editor();
        EXPECT_TRUE(editor != nullptr && editor->isVisible());
        return editor;
    }

    // Down leaves the record, which posts it; then back to the first one.
    void postAndReturn(TDBGridInplaceEdit* editor)
    {
        QTest::keyClick(editor, Qt::Key_Down);
        // Holds only when the edit began on record 1 and a second record exists to move to.
        EXPECT_EQ(probe.table().recNo(), 2);
        probe.table().first();
    }

    // A member of the fixture, so each test starts with newly built data and sees no other test's
    // posts.
    ProbeTable probe{5, ProbeMode::Editable};
};

TEST_F(EditableProbeTest, ATextCellTakesWhatIsTyped)
{
    TDBGridInplaceEdit* editor = openEditor(kName);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->EditStyle(), TDBGridInplaceEdit::esSimple);
    // End drops any selection and puts the caret last, so the typing appends instead of replacing
    // the text.
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, " new");
    postAndReturn(editor);
    EXPECT_EQ(field("NAME").asString(), "Товар № 1 штучный new");
}

TEST_F(EditableProbeTest, APickListCellTakesALineClickedInItsList)
{
    EXPECT_EQ(field("GRP").asString(), "Группа 2");
    TDBGridInplaceEdit* editor = openEditor(kGroup);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->EditStyle(), TDBGridInplaceEdit::esPickList);
    QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
    TPopupListbox* list = editor->PickListBox();
    ASSERT_TRUE(list != nullptr && list->isVisible());
    // Rows count from zero: "Группа 2" is row 1, and item(4) below is "Группа 5".
    EXPECT_EQ(list->currentRow(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(4)).center());
    EXPECT_SOON(!editor->ListVisible());
    EXPECT_EQ(editor->text(), "Группа 5");
    postAndReturn(editor);
    EXPECT_EQ(field("GRP").asString(), "Группа 5");
}

TEST_F(EditableProbeTest, ADateCellStepsADayInItsCalendar)
{
    TDBGridInplaceEdit* editor = openEditor(kDay);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->EditStyle(), TDBGridInplaceEdit::esDateCalendar);
    QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(editor->Calendar() != nullptr && editor->Calendar()->isVisible());
    QTest::keyClick(editor, Qt::Key_Right);
    QTest::keyClick(editor, Qt::Key_Return);
    // The list has to be closed before the next Down, which is meant to leave the record.
    EXPECT_FALSE(editor->ListVisible());
    postAndReturn(editor);
    EXPECT_EQ(field("DAY").asDateTime(), platform::encodeDate(2026, 1, 2));
}

TEST_F(EditableProbeTest, ALookupCellWritesTheKeyOfTheChosenUnit)
{
    EXPECT_EQ(field("UNIT").asString(), "шт");
    TDBGridInplaceEdit* editor = openEditor(kUnit);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->EditStyle(), TDBGridInplaceEdit::esDataList);
    QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(editor->DataList() != nullptr && editor->DataList()->isVisible());
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(editor->text(), "уп");
    postAndReturn(editor);
    // The choice is stored as key 3 in UNIT_ID, while UNIT shows the matching name; both are
    // checked after the post.
    EXPECT_EQ(field("UNIT_ID").asInteger(), 3);
    EXPECT_EQ(field("UNIT").asString(), "уп");
}

} // namespace
} // namespace vendrok::grid
