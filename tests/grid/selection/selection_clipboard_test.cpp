// What the clipboard keys take from the grid's own selection.
#include "grid/input/grid_key_input.h"
#include "grid/selection/grid_selection.h"

#include "grid_fixture.h"
#include "platform/dataset/data_set.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vendrok::grid {
namespace {

using test::GridFixture;

// Reads the text/plain bytes as they are, so the \r\n between lines is compared too. Gives an
// empty string when the clipboard has no data object.
std::string clipboardText()
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    return mime ? mime->data("text/plain").toStdString() : std::string();
}

// Four columns N, A, B, C over five records; the current record is 3, the
// current column A.
struct ClipGrid {
    explicit ClipGrid(TDBGridOptions options)
    {
        f.grid->SetOptions(options);
        for (const char* name : {"N", "A", "B", "C"})
            f.add(name, 50);
        f.grid->SetDataSource(&f.source);
        f.show(400, 250);
        f.table.setRecNo(3);
        f.grid->SetSelectedIndex(1);
        f.grid->setFocus();
    }
    // Leaves the current record at recNo, so the tests set it back to 3 before they press a key.
    void selectRow(int recNo)
    {
        f.table.setRecNo(recNo);
        f.grid->Selection().Rows().SetCurrentRowSelected(true);
    }
    // Moves the current record as well; a test that cares about it has to restore it.
    platform::Bookmark at(int recNo)
    {
        f.table.setRecNo(recNo);
        return f.table.bookmark();
    }
    GridFixture f{5};
};

TEST(SelectionClipboard, CopyTakesTheSelectedRowsRectangleColumnsOrEverything)
{
    const TDBGridOptions multi = TDBGridOptions(dgTitles) | dgMultiSelect;
    // The expected text has a line of column titles, tabs between cells and \r\n between lines,
    // with none after the last. "before" means that the key left the clipboard alone.
    struct Case {
        const char* name;
        TDBGridOptions options;
        std::function<void(ClipGrid&)> select;
        const char* expected;
    } const cases[] = {
        {"rows 4 and 2, in record order", multi,
         [](ClipGrid& g) {
             g.selectRow(4);
             g.selectRow(2);
         },
         "N\tA\tB\tC\r\n2\ta2\tb2\tc2\r\n4\ta4\tb4\tc4"},
        {"a rectangle", multi,
         [](ClipGrid& g) {
             // The anchor is column B of record 4 and the far corner column A of record 3; the
             // copy still runs from left to right and top to bottom.
             g.f.grid->Selection().Rect().Select(2, g.at(4), false);
             g.f.grid->Selection().Rect().Select(1, g.at(3), true);
         },
         "A\tB\r\na3\tb3\r\na4\tb4"},
        {"columns", multi,
         [](ClipGrid& g) {
             // C is selected first and N added to it, but the copy lists N before C, in the grid's
             // column order.
             g.f.grid->Selection().Columns().Select(g.f.grid->Columns()[3], false);
             g.f.grid->Selection().Columns().Select(g.f.grid->Columns()[0], true);
         },
         "N\tC\r\n1\tc1\r\n2\tc2\r\n3\tc3\r\n4\tc4\r\n5\tc5"},
        {"everything", multi, [](ClipGrid& g) { g.f.grid->Selection().SelectAll(); },
         "N\tA\tB\tC\r\n1\ta1\tb1\tc1\r\n2\ta2\tb2\tc2\r\n3\ta3\tb3\tc3\r\n4\ta4\tb4\tc4\r\n5\ta5\tb5\tc5"},
        // With nothing to copy the clipboard keeps its text.
        {"nothing selected", multi, [](ClipGrid&) {}, "before"},
        // Without multi-select the model holds nothing the keys could take.
        {"rows without multi-select", TDBGridOptions(dgTitles),
         [](ClipGrid& g) {
             g.selectRow(4);
             g.selectRow(2);
         },
         "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClipGrid g(c.options);
        g.f.grid->EditActions = geaCopyEx;
        c.select(g);
        // Selecting has moved the current record in some cases. With it at 3 throughout, the
        // copied text can depend only on the selection.
        g.f.table.setRecNo(3);
        // Put there afresh for each case, so text left by the case before cannot pass for a result
        // of this one.
        QGuiApplication::clipboard()->setText("before");
        QTest::keyClick(g.f.grid.get(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(clipboardText(), c.expected);
    }
}

TEST(SelectionClipboard, ADeletedSelectedColumnLeavesTheSelection)
{
    ClipGrid g(TDBGridOptions(dgTitles) | dgMultiSelect);
    g.f.grid->EditActions = geaCopyEx;
    TDBGridExSelectionCols& columns = g.f.grid->Selection().Columns();
    columns.Select(g.f.grid->Columns()[2], false);
    columns.SelectShift(g.f.grid->Columns()[3]); // the anchor is B, the shift end C
    g.f.grid->Columns().Delete(2);               // B goes, with the anchor
    // The anchor is cleared along with its column, so a later extension does not start from a
    // column that no longer exists.
    EXPECT_EQ(columns.Anchor, nullptr);
    QGuiApplication::clipboard()->setText("before");
    QTest::keyClick(g.f.grid.get(), Qt::Key_C, Qt::ControlModifier);
    // C has moved from index 2 + 1 to index 2 and is still selected, so the copy holds it alone.
    EXPECT_EQ(clipboardText(), "C\r\nc1\r\nc2\r\nc3\r\nc4\r\nc5");
    g.f.grid->Columns().Delete(2); // C goes too: nothing is selected any more
    EXPECT_EQ(g.f.grid->Selection().SelectionType(), gstNon);
}

TEST(SelectionClipboard, CtrlDeleteRemovesTheSelectedRowsAfterItsQuestion)
{
    // The actions choose the path: empty ones leave Ctrl+Delete to the record keys, geaDeleteEx
    // gives it to the delete action. Both have to ask the same question and leave the same
    // records.
    struct Case {
        const char* name;
        TDBGridExEditActions actions;
        std::vector<int> selected;
        std::vector<std::string> asked;
        std::vector<int> left; // the N of the records left
    } const cases[] = {
        {"two rows, by the record keys", {}, {2, 4}, {"Delete all selected records?"}, {1, 3, 5}},
        {"one row, by the record keys", {}, {4}, {"Delete record?"}, {1, 2, 3, 5}},
        {"two rows, by the delete action", geaDeleteEx, {2, 4}, {"Delete all selected records?"}, {1, 3, 5}},
        {"nothing selected: the current record", {}, {}, {"Delete record?"}, {1, 2, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClipGrid g(TDBGridOptions(dgTitles) | dgMultiSelect | dgConfirmDelete | dgEditing);
        g.f.grid->EditActions = c.actions;
        // Both hooks write into this one list, so a case in which both paths asked would show two
        // questions and fail.
        std::vector<std::string> asked;
        g.f.grid->KeyInput().ConfirmDelete = [&](const std::string& q) {
            asked.push_back(q);
            return true;
        };
        // The delete action asks through its clipboard adapter and not through KeyInput(), so its
        // hook is set when the grid hands that adapter over.
        g.f.grid->OnPrepareClipboard = [&](DBGridExClipboard& adapter) {
            adapter.Confirm = [&](const std::string& q) {
                asked.push_back(q);
                return true;
            };
        };
        for (int recNo : c.selected)
            g.selectRow(recNo);
        // Record 3 is in none of the selections. It has to survive whenever rows are selected, and
        // goes only in the last case, where the current record stands in for them.
        g.f.table.setRecNo(3);
        QTest::keyClick(g.f.grid.get(), Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(asked, c.asked);
        std::vector<int> left;
        // Collects the values of N, which stay with their records, while the record numbers shift
        // after a delete.
        for (g.f.table.first(); !g.f.table.eof(); g.f.table.next())
            left.push_back(g.f.table.field(0).asInteger());
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(g.f.grid->Selection().SelectionType(), gstNon);
    }
}

// Answers every message box that shows while it lives, by a click on the
// button `press`, and notes what each box asked and offered.
class MessageBoxAnswerer {
public:
    // One box as it stood before it was answered.
    struct Asked {
        std::string text;
        QMessageBox::StandardButtons buttons;
    };

    // A modal box keeps the key press from returning, so the answer has to come from inside the
    // box's own event loop. The timer fires there and looks for a visible box every 5 ms.
    explicit MessageBoxAnswerer(QMessageBox::StandardButton press)
    {
        QObject::connect(&poll_, &QTimer::timeout, [this, press] {
            // The cast gives null both when nothing is modal and when the modal widget is no
            // message box; the next tick looks again.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible())
                return;
            // Noted before the click, since the click closes the box.
            asked.push_back({box->text().toStdString(), box->standardButtons()});
            // A box without that button is closed instead: the test reads
            // its buttons afterwards rather than hanging or crashing here.
            if (QAbstractButton* button = box->button(press))
                QTest::mouseClick(button, Qt::LeftButton);
            else
                box->reject();
        });
        poll_.start(5);
    }

    std::vector<Asked> asked;

private:
    // Declared after asked and so destroyed before it: the timer is gone before the list its
    // handler writes to.
    QTimer poll_;
};

// Where no owner's hook answers, both deletes of Ctrl+Delete (the record
// keys' and the delete action's) ask in a box with OK and Cancel; Cancel
// leaves every record.
TEST(SelectionClipboard, CtrlDeleteAsksInABoxWhenNoHookAnswers)
{
    const char* const one = "Delete record?";
    const char* const two = "Delete all selected records?";
    // In the cases without dgConfirmDelete, press is Cancel on purpose: if a box did come up, it
    // would be cancelled, the records would stay and the case would fail.
    struct Case {
        const char* name;
        TDBGridExEditActions actions;
        bool confirm; // dgConfirmDelete
        std::vector<int> selected;
        QMessageBox::StandardButton press;
        std::vector<std::string> asked;
        std::vector<int> left; // the N of the records left
    } const cases[] = {
        {"one row, OK", {}, true, {4}, QMessageBox::Ok, {one}, {1, 2, 3, 5}},
        {"one row, Cancel", {}, true, {4}, QMessageBox::Cancel, {one}, {1, 2, 3, 4, 5}},
        {"nothing selected: the current record, OK", {}, true, {}, QMessageBox::Ok, {one}, {1, 2, 4, 5}},
        {"nothing selected, Cancel", {}, true, {}, QMessageBox::Cancel, {one}, {1, 2, 3, 4, 5}},
        {"two rows, OK", {}, true, {2, 4}, QMessageBox::Ok, {two}, {1, 3, 5}},
        {"two rows, Cancel", {}, true, {2, 4}, QMessageBox::Cancel, {two}, {1, 2, 3, 4, 5}},
        {"two rows by the delete action, OK", geaDeleteEx, true, {2, 4}, QMessageBox::Ok, {two}, {1, 3, 5}},
        {"two rows by the delete action, Cancel",
         geaDeleteEx,
         true,
         {2, 4},
         QMessageBox::Cancel,
         {two},
         {1, 2, 3, 4, 5}},
        {"without dgConfirmDelete nothing is asked", {}, false, {2, 4}, QMessageBox::Cancel, {}, {1, 3, 5}},
        {"nor by the delete action", geaDeleteEx, false, {2, 4}, QMessageBox::Cancel, {}, {1, 3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TDBGridOptions options = TDBGridOptions(dgTitles) | dgMultiSelect | dgEditing;
        ClipGrid g(c.confirm ? options | dgConfirmDelete : options);
        g.f.grid->EditActions = c.actions;
        for (int recNo : c.selected)
            g.selectRow(recNo);
        g.f.table.setRecNo(3);
        // Has to exist before the key is pressed, or the first box would wait for an answer for
        // ever.
        MessageBoxAnswerer answerer(c.press);
        QTest::keyClick(g.f.grid.get(), Qt::Key_Delete, Qt::ControlModifier);
        std::vector<std::string> asked;
        for (const MessageBoxAnswerer::Asked& box : answerer.asked) {
            asked.push_back(box.text);
            // The exact set is compared, so an extra button fails the case just as a missing one
            // does.
            EXPECT_EQ(box.buttons, QMessageBox::Ok | QMessageBox::Cancel);
        }
        EXPECT_EQ(asked, c.asked);
        std::vector<int> left;
        for (g.f.table.first(); !g.f.table.eof(); g.f.table.next())
            left.push_back(g.f.table.field(0).asInteger());
        EXPECT_EQ(left, c.left);
    }
}

} // namespace
} // namespace vendrok::grid
