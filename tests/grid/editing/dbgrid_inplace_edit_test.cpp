/*
 * Drives the grid's in-place cell editor with simulated keys, clicks and wheel turns, and follows
 * a value through its three stages: the editor's text, the grid's CellEditText() and the field of
 * the record. A test sets up a column, calls f.edit() to bring the editor to it, and then works
 * its buttons, pick list, calendar or lookup list. An open list leaves the focus in the editor, so
 * keys meant for the list are sent to the editor. The work area query and the message sink are
 * shared by the whole program, so a test that replaces one puts it back before it ends.
 */
#include "editing/editable_grid_fixture.h"

#include "grid/dropdown/popup_data_list.h"
#include "grid/dropdown/popup_month_calendar.h"
#include "grid/dropdown/size_grip.h"
#include "grid/edit_buttons/edit_button_control.h"
#include "grid/editing/popup_listbox.h"
#include "platform/ui/error_reporter.h"
#include "support_qt/expect_soon.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

using test::EditableGridFixture;

class InplaceEditTest : public testing::Test {
protected:
    // Qt calls a widget visible only when its parents are shown too, so without this the
    // visibility checks on the editor and its buttons would fail.
    void SetUp() override { f.show(); }

    EditableGridFixture f;
};

TEST_F(InplaceEditTest, EachEditStyleShowsItsButton)
{
    struct Case {
        EditableGridFixture::Column column;
        int style;
        bool button;
        TEditButtonStyleEx look;
    };
    const Case cases[] = {
        {EditableGridFixture::kName, TDBGridInplaceEdit::esPickList, true, ebsDropDownEx},
        {EditableGridFixture::kDay, TDBGridInplaceEdit::esDateCalendar, true, ebsDropDownEx},
        {EditableGridFixture::kQty, TDBGridInplaceEdit::esUpDown, true, ebsUpDownEx},
        {EditableGridFixture::kN, TDBGridInplaceEdit::esEllipsis, true, ebsEllipsisEx},
        {EditableGridFixture::kCode, TDBGridInplaceEdit::esPickList, true, ebsDropDownEx},
    };
    for (const Case& c : cases) {
        TDBGridInplaceEdit* editor = f.edit(c.column);
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->isVisible()) << c.column;
        EXPECT_EQ(editor->EditStyle(), c.style) << c.column;
        TEditButtonControlEx* button = editor->EditButton(0);
        EXPECT_EQ(button->isVisible(), c.button) << c.column;
        EXPECT_EQ(button->Style(), c.look) << c.column;
        // right() is the last pixel inside the button, so this means it touches the editor's right
        // edge.
        EXPECT_EQ(button->geometry().right(), editor->width() - 1) << c.column;
        EXPECT_EQ(editor->ButtonWidth(), button->width()) << c.column;
    }

    // A plain column: no button; a drop-down button style: button 6.
    f.column(EditableGridFixture::kN).SetButtonStyle(cbsNone);
    TDBGridInplaceEdit* editor = f.edit(EditableGridFixture::kN);
    EXPECT_EQ(editor->EditStyle(), TDBGridInplaceEdit::esSimple);
    EXPECT_FALSE(editor->EditButton(0)->isVisible());
    EXPECT_EQ(editor->ButtonWidth(), 0);
    // The style changes while the editor stands on this column, so f.edit() is called again before
    // the new style is read.
    f.column(EditableGridFixture::kN).SetButtonStyle(cbsDropDown);
    editor = f.edit(EditableGridFixture::kN);
    EXPECT_EQ(editor->EditStyle(), TDBGridInplaceEdit::esDropDown);
}

TEST_F(InplaceEditTest, TheStripEndsWithTheColumnsExtraButtons)
{
    TEditButtonsEx& extra = f.column(EditableGridFixture::kN).EditButtons();
    TEditButtonEx& plus = extra.Add();
    plus.SetStyle(ebsPlusEx);
    plus.SetWidth(12);
    // A button fresh from Add() is hidden, and a hidden one would take no room in the strip.
    plus.SetVisible(true);
    int clicks = 0;
    plus.OnClick = [&](QObject*, bool&) { ++clicks; };
    TDBGridInplaceEdit* editor = f.edit(EditableGridFixture::kN);
    // Index 0 stays the built-in button even though it stands left of the column's own one.
    ASSERT_EQ(editor->EditButtonCount(), 2);
    TEditButtonControlEx* builtIn = editor->EditButton(0);
    TEditButtonControlEx* own = editor->EditButton(1);
    EXPECT_TRUE(own->isVisible());
    EXPECT_EQ(own->width(), 12);
    EXPECT_EQ(own->geometry().right(), editor->width() - 1);
    EXPECT_EQ(builtIn->geometry().right() + 1, own->geometry().left());
    EXPECT_EQ(editor->ButtonWidth(), 12 + builtIn->width());
    QTest::mouseClick(own, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(clicks, 1);
}

TEST_F(InplaceEditTest, APickListOpensOnAltDownAndEnterWritesTheLine)
{
    TDBGridInplaceEdit* editor = f.edit(EditableGridFixture::kName);
    QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(editor->ListVisible());
    TPopupListbox* list = editor->PickListBox();
    ASSERT_TRUE(list->isVisible());
    EXPECT_TRUE(editor->hasFocus()) << "the list leaves the focus in the editor";
    EXPECT_EQ(list->currentRow(), 0); // the line of the text
    // The column has four lines, and the list is 4 pixels higher than the lines need.
    EXPECT_EQ(list->height(), 4 * list->ItemHeight() + 4);
    EXPECT_EQ(list->geometry().top(), editor->mapToGlobal(QPoint(0, editor->height())).y());
    EXPECT_EQ(list->SizeGrip().GripPosition(), gpBottomRight);

    // The lines are Apple, Apricot, Banana and Cherry, so two steps from row 0 reach Banana.
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(editor->text(), "Banana") << "the text follows the list";
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(editor->ListVisible());
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(editor->text(), "Banana");
    // Enter brings the text as far as the grid's cell text; the record gets it further down, when
    // the editor leaves the row.
    EXPECT_EQ(f.grid.CellEditText(), "Banana");

    // The list moves off Banana before Esc, so the check below shows that the text really goes
    // back.
    QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(editor->ListVisible());
    EXPECT_EQ(editor->text(), "Banana") << "Esc returns to the grid's text";

    QTest::keyClick(editor, Qt::Key_Down); // to the next record: posts it
    // Down has moved to the next record, so the written one must be made current again before its
    // field is read.
    f.table.first();
    EXPECT_EQ(f.table.field(0).asString(), "Banana");
}

TEST_F(InplaceEditTest, ThePickListOpensFromItsButtonAndCloses)
{
    TDBGridInplaceEdit* editor = f.edit(EditableGridFixture::kName);
    TEditButtonControlEx* button = editor->EditButton(0);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_TRUE(editor->ListVisible());
    EXPECT_TRUE(button->Down()) << "the button stays pressed while the list is open";
    // With the list open the same click closes it; it must not close and open again.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(editor->ListVisible());
    EXPECT_FALSE(button->Down());
}

TEST_F(InplaceEditTest, TypedPrefixesCompleteFromThePickList)
{
    TDBGridInplaceEdit* editor = f.edit(EditableGridFixture::kName);
    editor->selectAll();
    // Both Apple and Apricot start with "ap", and the first line wins. The text takes the letter
    // case of the line.
    QTest::keyClicks(editor, "ap");
    EXPECT_EQ(editor->text(), "Apple");
    EXPECT_EQ(editor->selectedText(), "ple");
    // The caret stands before the completed tail, which is selected, so the next character
    // replaces the tail: "Ap" and "r" make "Apr", which completes to Apricot.
    EXPECT_EQ(editor->cursorPosition(), 2);
    QTest::keyClicks(editor, "r");
    EXPECT_EQ(editor->text(), "Apricot");
    EXPECT_EQ(editor->selectedText(), "icot");
    EXPECT_EQ(f.grid.CellEditText(), "Apricot");

    // The refusal leaves the selected tail as it was, which is why the same key further down still
    // gives "Aprx" and not "Apricotx".
    QTest::keyClicks(editor, "x"); // no line starts "aprx"
    EXPECT_EQ(editor->text(), "Apricot");

    bool asked = false;
    // Having a handler is enough for the text to be taken, although this one leaves its bool
    // argument untouched.
    f.column(EditableGridFixture::kName).OnNotInList = [&](TColumnEx&, const QString& t, bool&) {
        asked = true;
        EXPECT_EQ(t, "Aprx");
    };
    QTest::keyClicks(editor, "x");
    EXPECT_TRUE(asked);
    EXPECT_EQ(editor->text(), "Aprx");
    EXPECT_EQ(f.grid.CellEditText(), "Aprx");
}

TEST_F(InplaceEditTest, DeleteAndBackspaceInAKeyPickList)
{
    TDBGridInplaceEdit* editor = f.edit(EditableGridFixture::kCode);
    EXPECT_EQ(editor->text(), "Beta");

    // Without a not-in-list handler: Delete of part of the text does nothing,
    // Backspace only moves the caret.
    editor->setCursorPosition(4);
    // Selects "ta", two characters from position 2.
    editor->setSelection(2, 2);
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(editor->text(), "Beta");
    editor->setCursorPosition(4);
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_EQ(editor->text(), "Beta");
    EXPECT_EQ(editor->cursorPosition(), 3);

    // With it: Backspace takes the character before the caret.
    f.column(EditableGridFixture::kCode).OnNotInList = [](TColumnEx&, const QString&, bool&) {};
    // The caret is still at 3 from the step above, so the "t" goes: "Beta" becomes "Bea" with the
    // caret at 2.
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_EQ(editor->text(), "Bea");
    EXPECT_EQ(editor->cursorPosition(), 2);
    EXPECT_EQ(f.grid.CellEditText(), "Bea");
    // Selects "ea", which leaves "B".
    editor->setSelection(1, 2);
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(editor->text(), "B");
    EXPECT_EQ(editor->cursorPosition(), 1);

    // The whole text selected: Delete clears the value.
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(editor->text(), "");
    EXPECT_EQ(f.grid.CellEditText(), "");
}

TEST_F(InplaceEditTest, NearTheBottomOfTheScreenTheListOpensAboveWithItsGripOnTop)
{
    TDBGridInplaceEdit* editor = f.edit(EditableGridFixture::kName);
    // Taken in screen coordinates, since the work area and the list's geometry are in them too.
    const QRect cell(editor->mapToGlobal(QPoint(0, 0)), editor->size());
    // The area ends 9 pixel rows below the cell, too few for the list, so it has to open upwards.
    TSizeGripEx::SetWorkAreaQuery([cell](const QWidget&) { return QRect(0, 0, 2000, cell.bottom() + 10); });
    QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
    // The list is placed by now, and the query would otherwise stay in force for later tests.
    TSizeGripEx::SetWorkAreaQuery({});
    TPopupListbox* list = editor->PickListBox();
    ASSERT_TRUE(list->isVisible());
    // The list's last pixel row lies directly above the cell.
    EXPECT_EQ(list->geometry().bottom(), cell.top() - 1);
    EXPECT_EQ(list->SizeGrip().GripPosition(), gpTopRight);
    EXPECT_EQ(list->SizeGrip().geometry().top(), 0);
    QTest::keyClick(editor, Qt::Key_Escape);
}

TEST_F(InplaceEditTest, UpDownHalvesStepTheNumber)
{
    TDBGridInplaceEdit* editor = f.edit(EditableGridFixture::kQty);
    EXPECT_EQ(editor->text(), "10");
    TEditButtonControlEx* button = editor->EditButton(0);
    const int h = button->height();
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(3, 1)); // top half lowers
    EXPECT_EQ(editor->text(), "9");
    // Two clicks near the lower edge raise 9 to 11.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(3, h - 2));
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(3, h - 2));
    EXPECT_EQ(editor->text(), "11");
    EXPECT_EQ(f.grid.CellEditText(), "11");

    // From here a double click on the text steps the number up, and with Shift down.
    f.column(EditableGridFixture::kQty).SetDblClickNextVal(true);
    QTest::mouseDClick(editor, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(editor->text(), "12");
    QTest::mouseDClick(editor, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
    EXPECT_EQ(editor->text(), "11");
}

TEST_F(InplaceEditTest, TheEllipsisButtonAndCtrlEnterRaiseTheGridsClick)
{
    int clicks = 0;
    f.grid.OnEditButtonClick = [&] { ++clicks; };
    TDBGridInplaceEdit* editor = f.edit(EditableGridFixture::kN);
    QTest::mouseClick(editor->EditButton(0), Qt::LeftButton, {}, QPoint(3, 3));
    // On an ellipsis column Ctrl+Enter does the same as a click on the button, so both raise the
    // one grid event.
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(clicks, 2);
}

TEST_F(InplaceEditTest, TheCalendarEditsADateCell)
{
    TDBGridInplaceEdit* editor = f.edit(EditableGridFixture::kDay);
    QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(editor->ListVisible());
    TPopupMonthCalendarEx* calendar = editor->Calendar();
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 3, 11));
    EXPECT_TRUE(editor->hasFocus());
    // The key goes to the editor, which passes it on to the calendar: two steps lead from the 11th
    // to the 13th.
    QTest::keyClick(editor, Qt::Key_Right);
    QTest::keyClick(editor, Qt::Key_Right);
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 3, 13));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(calendar->isVisible());
    // Unlike a line of a pick list, the date is in the field right after Enter, with no move to
    // another record.
    EXPECT_DOUBLE_EQ(f.table.field(1).asDateTime(), platform::encodeDate(2026, 3, 13));
    EXPECT_EQ(editor->text().toStdString(), f.table.field(1).text());

    // A click on a day accepts it too.
    QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
    // This is the object name Qt gives the day table inside its calendar widget.
    auto* view = calendar->findChild<QTableView*>("qt_calendar_calendarview");
    ASSERT_NE(view, nullptr);
    // Row 4, column 3 lies well inside the days. Which date stands there depends on the month
    // shown, so the expected value below is taken from the calendar.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(4, 3)).center());
    EXPECT_FALSE(editor->ListVisible());
    // Dates count as days from 30 December 1899, so 13 March 2026 is 46094.
    EXPECT_EQ(f.table.field(1).asDateTime(),
              platform::DateTime(QDate(1899, 12, 30).daysTo(calendar->selectedDate())));
}

TEST_F(InplaceEditTest, LosingTheFocusToAnotherWindowClosesWithoutAccepting)
{
    TDBGridInplaceEdit* editor = f.edit(EditableGridFixture::kName);
    QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(editor, Qt::Key_Down);
    // The text has followed the list to Apricot, but nothing is accepted yet; without this step
    // the return to Apple below would prove nothing.
    ASSERT_EQ(editor->text(), "Apricot");
    QLineEdit other;
    other.show();
    other.activateWindow();
    // Activation comes from the window system through the event loop, so it has to be waited for.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_SOON(!editor->ListVisible());
    EXPECT_FALSE(editor->PickListBox()->isVisible());
    EXPECT_EQ(editor->text(), "Apple");
    EXPECT_EQ(f.table.field(0).asString(), "Apple");
}

// A press anywhere else, also on a control that takes no focus, closes an
// open list without taking its line; presses on the list and on the
// editor's own buttons do not.
TEST_F(InplaceEditTest, APressOnAnotherControlClosesTheListWithoutAccepting)
{
    // A tool bar's button, say: it takes no focus, nor does its window.
    QWidget bar;
    bar.setFocusPolicy(Qt::NoFocus);
    bar.setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    bar.setAttribute(Qt::WA_ShowWithoutActivating);
    QPushButton elsewhere("x", &bar);
    elsewhere.setFocusPolicy(Qt::NoFocus);
    bar.show();
    // Showing the bar must not leave the grid inactive, or the list could close for loss of focus
    // and not for the press.
    f.grid.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.grid));
    TDBGridInplaceEdit* editor = f.edit(EditableGridFixture::kName);
    QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(editor, Qt::Key_Down);
    ASSERT_EQ(editor->text(), "Apricot");
    TPopupListbox* list = editor->PickListBox();
    // The grip is part of the list, so a press on it must not count as one outside.
    QTest::mousePress(&list->SizeGrip(), Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseRelease(&list->SizeGrip(), Qt::LeftButton, {}, QPoint(1, 1));
    ASSERT_TRUE(editor->ListVisible()) << "the list's own grip";

    QTest::mouseClick(&elsewhere, Qt::LeftButton);
    // With the focus still in the editor, it is the press alone that closes the list.
    ASSERT_EQ(QApplication::focusWidget(), editor) << "the press took no focus";
    EXPECT_FALSE(editor->ListVisible());
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(editor->text(), "Apple");

    // Closed, the list hears no more presses.
    QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::mouseClick(&elsewhere, Qt::LeftButton);
    EXPECT_EQ(editor->text(), "Apple");
}

// The wheel over the grid while a list is open turns the list, not the
// records under it.
TEST_F(InplaceEditTest, TheWheelOverTheGridTurnsTheOpenList)
{
    TDBGridInplaceEdit* editor = f.edit(EditableGridFixture::kName);
    QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(editor->ListVisible());
    ASSERT_EQ(editor->PickListBox()->currentRow(), 0);
    QWidget* viewport = f.grid.viewport();
    const QPoint over(20, viewport->height() - 10);
    auto wheel = [&](int notches) {
        // Qt counts 120 units for one notch, and a negative turn goes down.
        QWheelEvent e(over, viewport->mapToGlobal(over), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &e);
    };
    wheel(-1);
    EXPECT_EQ(editor->PickListBox()->currentRow(), 1);
    EXPECT_EQ(f.table.recNo(), 1);
    EXPECT_TRUE(editor->ListVisible());

    // The same turn is sent again with the list closed, to show that the open list was what kept
    // the record at 1.
    QTest::keyClick(editor, Qt::Key_Escape);
    wheel(-1);
    EXPECT_EQ(f.table.recNo(), 2) << "with the list closed the wheel moves the records";
}

TEST_F(InplaceEditTest, AMaskTheEditorCannotHonourIsRefusedWithAMessage)
{
    QStringList messages;
    // Collects the messages in a list; the sink that was set before is kept for the end of the
    // test.
    const auto previous = ui::ErrorReporter::setSink([&](const QString& m) { messages << m; });
    struct Case {
        const char* mask;
        bool refused;
    };
    // A leading "!" passes with places of "0" and is refused with places of "9", while an escaped
    // one is accepted. "000-000" with 0 as its second part is refused as well.
    for (const Case& c : {Case{"000;1;_", false}, Case{"!99/99/9999;1;_", true}, Case{"!00/00;1;_", false},
                          Case{"000-000;0;_", true}, Case{"\\!999;1;_", false}}) {
        messages.clear();
        f.table.field(3).setEditMask(c.mask);
        TDBGridInplaceEdit* editor = f.edit(EditableGridFixture::kN);
        EXPECT_EQ(!messages.isEmpty(), c.refused) << c.mask;
        // An accepted mask becomes the editor's input mask; a refused one leaves it empty.
        EXPECT_EQ(editor->inputMask().isEmpty(), c.refused) << c.mask;
        if (c.refused) {
            EXPECT_TRUE(messages.front().contains(QString::fromUtf8(c.mask)))
                << messages.front().toStdString();
            // After a refusal the editor still works, showing the plain text without a mask.
            EXPECT_EQ(editor->text(), "1");
        }
    }
    f.table.field(3).setEditMask("");
    ui::ErrorReporter::setSink(previous);
}

} // namespace
} // namespace vendrok::grid

namespace vendrok::grid {
namespace {

// Puts the editor on the goods column before each test, so settings made in a test body reach an
// editor that is already there.
class LookupCellTest : public testing::Test {
protected:
    void SetUp() override
    {
        f.show();
        editor = f.edit(EditableGridFixture::kGoods);
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use the pointer without checking it.
        ASSERT_NE(editor, nullptr);
    }
    // The key as the record holds it once the grid has written the cell.
    platform::Field& postedGoodsCode()
    {
        // Posting is what makes the grid write the cell. With no edit under way there is nothing
        // to post, and the field already holds the key.
        if (f.table.state() == platform::DataSetState::Edit) {
            f.table.post();
        }
        return f.table.field(5);
    }
    // Reading the key can therefore post the record, so a call in the middle of a test also ends
    // the edit that is under way.
    std::int64_t goodsCode() { return postedGoodsCode().asInteger(); }

    EditableGridFixture f;
    TDBGridInplaceEdit* editor = nullptr;
};

TEST_F(LookupCellTest, TheLookupListOpensOnTheKeyAndEnterWritesTheChoice)
{
    EXPECT_EQ(editor->EditStyle(), TDBGridInplaceEdit::esDataList);
    EXPECT_TRUE(editor->EditButton(0)->isVisible());
    EXPECT_EQ(editor->text(), "Banana");
    QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(editor->ListVisible());
    TPopupDataListEx* list = editor->DataList();
    ASSERT_TRUE(list->isVisible());
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(list->RowCount(), 5) << "five goods, fewer than the seven drop-down rows";
    EXPECT_EQ(list->DisplayText(), "Banana");

    // One step from Banana is Cherry, whose key is 3.
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(editor->text(), "Cherry") << "the text follows the list";
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(goodsCode(), 3);
    // Field 5 holds the key and field 6 the text looked up from it; picking a line must bring both
    // into step.
    EXPECT_EQ(f.table.field(6).asString(), "Cherry") << "the record shows the chosen key's text";
    EXPECT_EQ(editor->text(), "Cherry");
    EXPECT_TRUE(VarEquals(editor->EditKeyValue(), KeyValue::single(platform::FieldValue(std::int64_t{3}))));

    QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(goodsCode(), 3) << "Esc changes nothing";
    EXPECT_EQ(editor->text(), "Cherry");
}

TEST_F(LookupCellTest, AClickOnTheListChoosesAndCloses)
{
    QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
    TPopupDataListEx* list = editor->DataList();
    const int h = QFontMetrics(list->font()).height();
    // One pixel at the top, three whole rows and 2 pixels more land in the fourth row, Date with
    // key 4.
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(10, 1 + 3 * h + 2));
    EXPECT_SOON(!editor->ListVisible());
    EXPECT_EQ(goodsCode(), 4);
    EXPECT_EQ(editor->text(), "Date");
}

TEST_F(LookupCellTest, TypingCompletesFromTheLookupValues)
{
    editor->selectAll();
    // The tail is completed as in a pick list, but what gets stored is the key of the match, here
    // 5.
    QTest::keyClicks(editor, "el");
    EXPECT_EQ(editor->text(), "Elderberry");
    EXPECT_EQ(editor->selectedText(), "derberry");
    EXPECT_EQ(goodsCode(), 5);

    QTest::keyClicks(editor, "x"); // matches no value: refused
    EXPECT_EQ(editor->text(), "Elderberry");
    EXPECT_EQ(goodsCode(), 5);

    editor->selectAll();
    // Clearing the whole text gives a null key, in the editor and in the record.
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(editor->text(), "");
    EXPECT_TRUE(editor->EditKeyValue().isNull());
    EXPECT_TRUE(postedGoodsCode().isNull());
}

} // namespace
} // namespace vendrok::grid

namespace vendrok::grid {
namespace {

TEST_F(LookupCellTest, TheSpecialRowsShortCutChoosesItsValue)
{
    TSpecRowEx& row = f.column(EditableGridFixture::kGoods).DropDownSpecRow();
    row.SetCellsText("(no goods)");
    row.SetVisible(true);
    // No shortcut was set on the row, so Alt+Delete is the one it has by default.
    QTest::keyClick(editor, Qt::Key_Delete, Qt::AltModifier);
    EXPECT_EQ(editor->text(), "(no goods)");
    EXPECT_EQ(editor->selectedText(), "(no goods)");
    // No value was set on the row either, so choosing it gives null, the value it starts with.
    EXPECT_TRUE(editor->EditKeyValue().isNull());

    // The open list shows the row on top, chosen.
    QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(editor->ListVisible());
    EXPECT_TRUE(editor->DataList()->SpecRow().Visible());
    EXPECT_TRUE(editor->DataList()->SpecRow().Selected());
    // The special row stands above the goods, so one step down reaches the first of them, Apple
    // with key 1.
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(editor->text(), "Apple");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(goodsCode(), 1);
}

TEST_F(LookupCellTest, PastedTextCompletesLikeTypedText)
{
    // Pasting over the selected text goes through the same completion as typing, down to the key:
    // "da" gives Date, key 4.
    QGuiApplication::clipboard()->setText("da");
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), "Date");
    EXPECT_EQ(goodsCode(), 4);
    QGuiApplication::clipboard()->setText("zz");
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), "Date") << "no value starts so: refused";
}

TEST_F(InplaceEditTest, APickListResizedByItsGripKeepsItsSizeInTheColumn)
{
    // A large work area keeps the size of the real screen from limiting the list while it is
    // dragged.
    TSizeGripEx::SetWorkAreaQuery([](const QWidget&) { return QRect(0, 0, 3000, 3000); });
    TDBGridInplaceEdit* editor = f.edit(EditableGridFixture::kName);
    QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
    EXPECT_FALSE(editor->PickListBox()->SizeGrip().isVisible()) << "no grip unless the column asks for it";
    QTest::keyClick(editor, Qt::Key_Escape);
    f.grid.ColumnDefValues().DropDownSizing = true; // the column inherits it
    QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
    TPopupListbox* list = editor->PickListBox();
    TSizeGripEx& grip = list->SizeGrip();
    ASSERT_TRUE(grip.isVisible());
    const QPoint local(grip.width() / 2, grip.height() / 2);
    const QPoint global = grip.mapToGlobal(local);
    // 40 pixels wider and two lines lower: of the four lines shown, two remain.
    const QPoint delta(40, -list->ItemHeight() * 2);
    // The grip moves with the list's corner, so the events are built by hand from fixed screen
    // points. For each of them the local position is the press point shifted by the distance
    // travelled on the screen.
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(local + at - global), QPointF(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&grip, &e);
    };
    send(QEvent::MouseButtonPress, global, Qt::LeftButton, Qt::LeftButton);
    // In a move no button changes state, so the held one appears in the set of pressed buttons
    // alone.
    send(QEvent::MouseMove, global + delta, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, global + delta, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(list->UserResized());
    const int width = list->width();
    // Esc gives up the choice of a line but not the new size, which goes to the column as the list
    // closes.
    QTest::keyClick(editor, Qt::Key_Escape);
    TSizeGripEx::SetWorkAreaQuery({});
    TColumnEx& column = f.column(EditableGridFixture::kName);
    EXPECT_EQ(column.DropDownWidth, width);
    EXPECT_EQ(column.DropDownRows, 2);

    QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(list->width(), width);
    // The next opening takes its size from the column: two lines and the same 4 pixels.
    EXPECT_EQ(list->height(), 2 * list->ItemHeight() + 4);
    QTest::keyClick(editor, Qt::Key_Escape);
}

} // namespace
} // namespace vendrok::grid

namespace vendrok::grid {
namespace {

TEST_F(InplaceEditTest, AnExtraButtonWithAMenuOpensItUnderTheButton)
{
    QMenu menu;
    menu.addAction("First");
    TEditButtonEx& extra = f.column(EditableGridFixture::kN).EditButtons().Add();
    extra.SetVisible(true);
    extra.DropdownMenu = &menu;
    TDBGridInplaceEdit* editor = f.edit(EditableGridFixture::kN);
    TEditButtonControlEx* button = editor->EditButton(1);
    // A press without its release: the menu must open while the mouse button is still down.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_SOON(menu.isVisible());
    // The menu's top left corner meets the button's lower left one.
    EXPECT_EQ(menu.geometry().topLeft(), button->mapToGlobal(QPoint(0, button->height())));
    EXPECT_FALSE(button->Down()) << "the button comes up while its menu shows";
    menu.hide();
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(3, 3));
}

} // namespace
} // namespace vendrok::grid

namespace vendrok::grid {
namespace {

TEST_F(InplaceEditTest, TheColumnsCellParametersCanLockAndColourTheEditor)
{
    TColumnEx& n = f.column(EditableGridFixture::kN);
    // The hook also gets calls that are not for the editor; editMode tells them apart, so the cell
    // as drawn in the grid keeps its look.
    n.SetOnGetCellParams([](TColumnEx&, bool editMode, TColCellParamsEx& params) {
        if (editMode) {
            params.ReadOnly = true;
            params.Background = ui::clYellow;
        }
    });
    TDBGridInplaceEdit* editor = f.edit(EditableGridFixture::kN);
    EXPECT_TRUE(editor->ReadOnlyByParams());
    EXPECT_TRUE(editor->isReadOnly());
    EXPECT_EQ(editor->palette().color(QPalette::Base), QColor(Qt::yellow));
    // Moves the caret behind the "1" and drops any selection, so a key let through would give
    // "15".
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, "5");
    EXPECT_EQ(editor->text(), "1");

    n.SetOnGetCellParams(nullptr);
    // Moving to a column without a hook must take the lock off; it is the same editor that goes
    // from cell to cell.
    editor = f.edit(EditableGridFixture::kName);
    EXPECT_FALSE(editor->ReadOnlyByParams());
    EXPECT_FALSE(editor->isReadOnly());
}

// The editor writes in its column font's colour; a column without one in
// the grid's text colour.
TEST_F(InplaceEditTest, TheEditorWritesInTheColumnFontsColour)
{
    f.column(EditableGridFixture::kN).SetFontColor(ui::clRed);
    TDBGridInplaceEdit* editor = f.edit(EditableGridFixture::kN);
    EXPECT_EQ(editor->palette().color(QPalette::Text), QColor(Qt::red));
    // This column has no colour of its own, so the red must not stay behind from the column
    // before.
    editor = f.edit(EditableGridFixture::kName);
    EXPECT_EQ(editor->palette().color(QPalette::Text), f.grid.palette().color(QPalette::Text));
    editor = f.edit(EditableGridFixture::kN);
    EXPECT_EQ(editor->palette().color(QPalette::Text), QColor(Qt::red)) << "back on the coloured column";
}

// The column's hook in edit mode may give the editor another font colour:
// the text being edited is written in it, not in the column font's own.
TEST_F(InplaceEditTest, TheEditorWritesInTheColourItsEditModeHookGives)
{
    TColumnEx& name = f.column(EditableGridFixture::kName);
    // Large and bold, so the strokes are thick enough to hold pixels of the pure colour; smoothed
    // edges are blends and are not counted below.
    QFont big(QStringLiteral("DejaVu Sans"), 14);
    big.setBold(true);
    name.SetFont(big);
    // The column is red and the hook gives blue, so the picture shows which of the two won.
    name.SetFontColor(ui::clRed);
    name.SetOnGetCellParams([](TColumnEx&, bool editMode, TColCellParamsEx& params) {
        if (editMode)
            params.Font.setColor(ui::clBlue);
    });
    TDBGridInplaceEdit* editor = f.edit(EditableGridFixture::kName);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_End); // nothing selected: the text in its own colour
    const QImage image = editor->grab().toImage();
    int blue = 0, red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Only an exact match counts, in both sums.
            blue += p == QColor(Qt::blue).rgb() ? 1 : 0;
            red += p == QColor(Qt::red).rgb() ? 1 : 0;
        }
    EXPECT_GT(blue, 10);
    EXPECT_EQ(red, 0);
}

} // namespace
} // namespace vendrok::grid

namespace vendrok::grid {
namespace {

TEST_F(InplaceEditTest, DraggingFromTheButtonOntoThePickListChoosesWhereItIsLetGo)
{
    TDBGridInplaceEdit* editor = f.edit(EditableGridFixture::kName);
    TEditButtonControlEx* button = editor->EditButton(0);
    // The list opens on the press, and the mouse button stays down for the drag.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_TRUE(editor->ListVisible());
    TPopupListbox* list = editor->PickListBox();
    const QPoint onCherry = list->viewport()->mapToGlobal(list->visualItemRect(list->item(3)).center());
    // While the mouse button is held, Qt keeps sending moves to the widget that was pressed, so
    // the point over the list is given in the button's coordinates and lies outside it.
    const QPoint local = button->mapFromGlobal(onCherry);
    QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(onCherry), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(button, &move);
    // The list's current line follows the drag before anything is chosen.
    EXPECT_EQ(list->currentRow(), 3);
    QTest::mouseRelease(button, Qt::LeftButton, {}, local);
    EXPECT_FALSE(editor->ListVisible());
    EXPECT_EQ(editor->text(), "Cherry");
}

} // namespace
} // namespace vendrok::grid

namespace vendrok::grid {
namespace {

TEST_F(InplaceEditTest, AutoDropDownOpensOnTheFirstCharacterAndCtrlEnterOpensToo)
{
    f.column(EditableGridFixture::kName).SetAutoDropDown(true);
    TDBGridInplaceEdit* editor = f.edit(EditableGridFixture::kName);
    editor->selectAll();
    // One letter both completes the text to Banana and opens the list, with no Alt+Down.
    QTest::keyClicks(editor, "b");
    ASSERT_TRUE(editor->ListVisible());
    EXPECT_EQ(editor->text(), "Banana");
    EXPECT_EQ(editor->PickListBox()->currentRow(), 2) << "the open list follows the completion";
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(editor->ListVisible());

    // With the automatic opening off, it is Ctrl+Enter that opens the list; on an ellipsis column
    // the same keys raise the button's click.
    f.column(EditableGridFixture::kName).SetAutoDropDown(false);
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(editor->ListVisible());
    QTest::keyClick(editor, Qt::Key_Up, Qt::AltModifier);
    EXPECT_FALSE(editor->ListVisible());
}

} // namespace
} // namespace vendrok::grid

namespace vendrok::grid {
namespace {

TEST_F(InplaceEditTest, APickListIsAsHighAsItsLinesUpToTheDropDownRows)
{
    struct Case {
        int lines;
        int rows;
    };
    // The height follows the smaller of the two numbers: 3 lines need 3 rows, while 20 are cut to
    // the 7 rows the column allows.
    for (const Case c : {Case{3, 3}, Case{20, 7}}) {
        QStringList lines;
        for (int i = 0; i < c.lines; ++i) {
            lines << QStringLiteral("Line %1").arg(i, 2, 10, QLatin1Char('0'));
        }
        // The lines are replaced before the editor is asked for and its list opened, so the list
        // is filled from the new ones.
        f.column(EditableGridFixture::kName).PickList() = lines;
        TDBGridInplaceEdit* editor = f.edit(EditableGridFixture::kName);
        QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
        TPopupListbox* list = editor->PickListBox();
        EXPECT_EQ(list->count(), c.lines);
        EXPECT_EQ(list->height(), c.rows * list->ItemHeight() + 4) << c.lines;
        QTest::keyClick(editor, Qt::Key_Escape);
    }
}

} // namespace
} // namespace vendrok::grid

namespace vendrok::grid {
namespace {

TEST_F(InplaceEditTest, CellParametersCanUnlockAReadOnlyColumnForTyping)
{
    TColumnEx& n = f.column(EditableGridFixture::kN);
    n.SetReadOnly(true);
    TDBGridInplaceEdit* editor = f.edit(EditableGridFixture::kN);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, "5");
    EXPECT_EQ(editor->text(), "1") << "a read-only column refuses the key";

    n.SetOnGetCellParams([](TColumnEx&, bool editMode, TColCellParamsEx& params) {
        if (editMode) {
            params.ReadOnly = false;
        }
    });
    // The hook was set while the editor stood on this very column. Going to another column and
    // back makes the editor ask for its parameters again.
    editor = f.edit(EditableGridFixture::kQty);
    editor = f.edit(EditableGridFixture::kN);
    // True although the hook sets ReadOnly to false: the flag says that the parameters decided,
    // not that the editor is locked.
    ASSERT_TRUE(editor->ReadOnlyByParams());
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, "5");
    EXPECT_EQ(editor->text(), "15");
    // The key has also put the data into edit mode, in spite of the column being read-only.
    EXPECT_TRUE(f.grid.DataLink().editing());
    // The field still decides which characters fit.
    QTest::keyClicks(editor, "x");
    EXPECT_EQ(editor->text(), "15");
}

} // namespace
} // namespace vendrok::grid

namespace vendrok::grid {
namespace {

TEST_F(LookupCellTest, AValueTheHandlerAddsIsWrittenByItsNewKey)
{
    std::vector<QString> asked;
    f.column(EditableGridFixture::kGoods).OnNotInList = [&](TColumnEx&, const QString& text, bool&) {
        // The handler is also asked while the text is still growing, so it waits for the whole
        // word. The Locate() test keeps it from adding a second Fig when it is asked about the
        // same text again.
        asked.push_back(text);
        // The handler adds the value once it is whole.
        if (text == "Fig" && !f.goods.Locate("Title", platform::FieldValue(std::string("Fig")), {})) {
            f.goods.append();
            // The five goods have keys 1 to 5, so 6 is free.
            f.goods.field(0).setAsInteger(6);
            f.goods.field(1).setAsString("Fig");
            f.goods.post();
        }
    };
    editor->selectAll();
    QTest::keyClicks(editor, "Fig");
    EXPECT_EQ(editor->text(), "Fig");
    EXPECT_TRUE(editor->EditKeyValue().isNull()) << "not in the list while typed";
    // goodsCode() posts the record, and by then Fig is among the goods, so its key 6 is found and
    // written.
    EXPECT_EQ(goodsCode(), 6);
    EXPECT_EQ(f.table.field(6).asString(), "Fig");
    EXPECT_EQ(asked.back(), "Fig");
}

} // namespace
} // namespace vendrok::grid

namespace vendrok::grid {
namespace {

TEST_F(InplaceEditTest, AKeyListTextNotInTheListIsOfferedToTheHandlerBeforeItIsWritten)
{
    TColumnEx& code = f.column(EditableGridFixture::kCode);
    // Without a handler the list would refuse the text, since no line starts with it.
    code.OnNotInList = [](TColumnEx&, const QString&, bool&) {}; // typing takes the text as it is
    TDBGridInplaceEdit* editor = f.edit(EditableGridFixture::kCode);
    editor->selectAll();
    QTest::keyClicks(editor, "Delta");
    EXPECT_EQ(editor->text(), "Delta");

    // When the record is written the handler may add the line; its key is
    // then what the record gets.
    std::vector<QString> asked;
    // Replaces the first handler only after the typing, so the list of texts holds nothing but the
    // question asked at writing.
    code.OnNotInList = [&](TColumnEx& c, const QString& text, bool&) {
        asked.push_back(text);
        c.PickList().append(text);
        // A line and its key belong together by position, so both lists must grow by one, or the
        // new line would have no key.
        c.SetKeyList(c.KeyList() + QStringList{"D"});
    };
    // Leaving the record posts it, and that is when the handler is asked, exactly once.
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(asked, std::vector<QString>{"Delta"});
    f.table.first();
    // The record holds the key "D" and not the typed text.
    EXPECT_EQ(f.table.field(4).asString(), "D");
}

} // namespace
} // namespace vendrok::grid
