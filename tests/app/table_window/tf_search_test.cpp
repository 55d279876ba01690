/*
 * Drives a real table window from loading to closing and checks what the operator sees and what
 * the owner gets back. Most tests take one path: declare() resets the table and names its fields,
 * load() adds the records, and show() runs a callback on the active window, which ends by closing
 * it. The same window serves every showing in a test, so what a close keeps or forgets can be read
 * afterwards or at the next showing. Looks are checked on grabbed images, and effects that need
 * the event loop are awaited with EXPECT_SOON.
 */
#include "app/table_window/db_grid_table_view.h"
#include "app/table_window/table_grid_view.h"
#include "app/table_window/table_images.h"
#include "app/table_window/table_status_bar.h"
#include "app/table_window/tf_search.h"
#include "app/table_window/tf_search_param.h"
#include "app/table_window/tf_search_progress_bar.h"
#include "grid/core/db_grid_ex.h"
#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "platform/ui/color.h"
#include "platform/ui/image_list.h"
#include "support/temp_dir.h"
#include "support_qt/expect_soon.h"
#include "support_qt/image_probe.h"
#include "table_window/shown_table_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace vendrok::app {
namespace {

using platform::Alignment;

// A table window of its own, filled through the loading interface.
class TableWindow : public ::testing::Test {
protected:
    // Called again before each reload. STYLE is not declared here yet comes first among the
    // columns, so in the tests CODE is column 1, DESCR 2 and PRICE 3.
    void declare()
    {
        w.BaseFolder = dir.path();
        w.SetReferenceName("CAS_Test");
        w.ResetTable();
        w.CS_SetField("CODE", 6, SearchFieldKind::Integer, Alignment::Right, "Код", "");
        w.CS_SetField("DESCR", 56, SearchFieldKind::Text, Alignment::Left, "Наименование", "");
        w.CS_SetField("PRICE", 15, SearchFieldKind::Integer, Alignment::Right, "Цена", "");
        w.SetDataFile("Товары ");
    }
    // Adds records 1 to count, whose IDs are those numbers as text. It does not set the caption,
    // so the window still counts as loading when it returns.
    void load(int count)
    {
        w.BeginLoad(count);
        for (int i = 1; i <= count; ++i) {
            test::addTopLevelRecord(w, i, styleOf(i), [i](controls::TExMemoryData& tbl) {
                // The fields are looked up and may be missing, because one test loads a table that
                // has only CODE.
                if (platform::Field* descr = tbl.findField("DESCR"))
                    descr->setAsString("товар " + std::to_string(i));
                // Prices fall as the numbers rise (999, 998, 997), so sorting by price upwards and
                // downwards gives different first records.
                if (platform::Field* price = tbl.findField("PRICE"))
                    price->setAsInteger(1000 - i);
            });
        }
    }
    // Shows the window and runs act once it is active; act closes it.
    void show(const std::function<void()>& act) { test::showTableWindow(w, act); }
    // The key goes to the widget given, whichever has the focus. That is why a test can close the
    // window with Escape on the grid while the search line is focused.
    void key(QWidget* target, int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(target, static_cast<Qt::Key>(k), modifiers);
    }
    QWidget* grid() { return w.grid().widget(); }
    // Gives object names, not captions, and leaves out the separators and the hidden items.
    QStringList shownItems(QMenu* menu)
    {
        QStringList names;
        for (QAction* action : menu->actions())
            if (action->isVisible() && !action->isSeparator())
                names << action->objectName();
        return names;
    }

    // Three elements, the second of them marked.
    void loadWithSecondMarked()
    {
        // Set before load(), which asks styleOf for each record as it adds it.
        styleOf = [](int record) {
            return record == 2 ? style_bits::Element | style_bits::Marked : style_bits::Element;
        };
        declare();
        load(3);
    }
    // What the grid shows, as drawn.
    QImage rendered() { return dbGrid().viewport()->grab().toImage(); }
    // The cast is unchecked: it holds only while the window's grid is a DbGridTableView.
    grid::TDBGridEx& dbGrid() { return static_cast<DbGridTableView&>(w.grid()).dbGrid(); }
    // Takes a data column and a data row counted from zero and shifts both to the grid's raw
    // cells, past the title. With the grid at its top, row 1 is record 2.
    QRect cellRect(int column, int row)
    {
        return dbGrid().CellRect(dbGrid().DataToRawColumn(column), row + dbGrid().TitleOffset());
    }
    // The pictures of the list drawn one over the other.
    QImage pictures(std::initializer_list<int> indices) const
    {
        // Starts transparent, and later pictures cover earlier ones, so the mark has to come last
        // in the list.
        QImage all(16, 16, QImage::Format_ARGB32_Premultiplied);
        all.fill(Qt::transparent);
        QPainter painter(&all);
        for (int i : indices)
            painter.drawImage(0, 0, w.ImageList1().image(i));
        return all;
    }

    // Each column title's size in points and its colour (blue << 16 |
    // green << 8 | red).
    using TitleLooks = std::vector<std::pair<int, ui::Color>>;
    // Reads what the columns are set to, not what is painted: titleInked() checks the pixels.
    TitleLooks titleLooks()
    {
        TitleLooks looks;
        for (int i = 0; i < dbGrid().Columns().Count(); ++i) {
            grid::TColumnTitleEx& title = dbGrid().Columns()[i].Title();
            looks.emplace_back(title.Font().qfont().pointSize(), title.FontColor());
        }
        return looks;
    }
    // Whether the column's title, as painted, has pixels of that colour.
    bool titleInked(int column, QColor color)
    {
        // The title is raw row 0, so no title offset is added here. One pixel of exactly the
        // colour is enough, and the blended edges of letters do not count.
        const QImage title =
            dbGrid().viewport()->grab(dbGrid().CellRect(dbGrid().DataToRawColumn(column), 0)).toImage();
        for (int y = 0; y < title.height(); ++y)
            for (int x = 0; x < title.width(); ++x)
                if (title.pixelColor(x, y) == color)
                    return true;
        return false;
    }

    // Declared before the window and so destroyed after it: the folder lasts as long as the window
    // that is given its path.
    test::TempDir dir;
    TF_Search w{QStringLiteral("F_Test")};
    std::function<int(int record)> styleOf = [](int) { return style_bits::Element; };
};

TEST_F(TableWindow, LoadingShowsItsProgressUntilTheCaption)
{
    declare();
    load(3);
    EXPECT_TRUE(w.F_Search_ProgressBar().isVisible());
    // The blank before the closing quote comes from the name given to SetDataFile, "Товары ".
    EXPECT_EQ(w.windowTitle(), QStringLiteral(" загрузка справочника \"Товары \""));
    // Setting the caption is what ends the loading: it hides the progress and clears Loading. The
    // window puts one more blank before the text, so the title checked below starts with two.
    w.SetCaption(" Товары : записей: 3");
    EXPECT_FALSE(w.F_Search_ProgressBar().isVisible());
    EXPECT_FALSE(w.Loading);
    show([&] {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("  Товары : записей: 3"));
        key(grid(), Qt::Key_Escape);
    });
}

TEST_F(TableWindow, ATableThatCannotBeShownSaysWhyInTheSystemErrorBox)
{
    // Done by hand instead of through declare(), so that DESCR is left out and the check for
    // required fields fails.
    w.BaseFolder = dir.path();
    w.SetReferenceName("CAS_Test");
    w.CS_SetField("CODE", 6, SearchFieldKind::Integer, Alignment::Right, "Код", "");
    load(1);
    QString text;
    // Queued before ExecuteSearch, because the message box runs an event loop of its own and the
    // call does not return until the box is accepted.
    QTimer::singleShot(0, [&text] {
        EXPECT_SOON(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        text = box->text();
        box->accept();
    });
    w.ExecuteSearch();
    EXPECT_FALSE(w.isVisible());
    // Only the beginning is compared, as the text goes on after the last label.
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("Системная ошибка!\nНет одного из обязательных полей \"CODE\", "
                                       "\"DESCR\"!\n       при исполнении:\nContextSearch \"CheckBD\"\n\n"
                                       "разработчик: ")))
        << text.toStdString();
}

TEST_F(TableWindow, TabCyclesBetweenSearchLineAndGridWithoutTheTree)
{
    declare();
    load(3);
    show([&] {
        grid()->setFocus();
        key(grid(), Qt::Key_Tab);
        EXPECT_SOON(w.Edit1()->hasFocus());
        key(w.Edit1(), Qt::Key_Tab); // the tree is hidden: nothing
        EXPECT_TRUE(w.Edit1()->hasFocus());
        // Shift+Tab reaches a widget as Key_Backtab, so this is the way back from the search line
        // to the grid.
        key(w.Edit1(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_SOON(grid()->hasFocus());
        key(grid(), Qt::Key_F3);
        EXPECT_SOON(w.Edit1()->hasFocus());
        key(w.Edit1(), Qt::Key_Escape);
    });
    EXPECT_EQ(w.ResultChosen, PickResult::Escaped);
}

TEST_F(TableWindow, ContextMenuItemsFollowTheFocus)
{
    declare();
    load(3);
    show([&] {
        grid()->setFocus();
        EXPECT_SOON(grid()->hasFocus());
        // Emitted by hand so that the items are set for the present focus without a menu opening,
        // which could disturb that focus.
        emit w.ExPopupMenu1()->aboutToShow();
        const QStringList onGrid = shownItems(w.ExPopupMenu1());
        EXPECT_FALSE(onGrid.contains(QStringLiteral("N12")));
        EXPECT_FALSE(onGrid.contains(QStringLiteral("GroupedMenu")));
        EXPECT_FALSE(onGrid.contains(QStringLiteral("N11")));
        EXPECT_TRUE(onGrid.contains(QStringLiteral("N18")));
        EXPECT_TRUE(onGrid.contains(QStringLiteral("Action61")));
        w.Edit1()->setFocus();
        EXPECT_SOON(w.Edit1()->hasFocus());
        emit w.ExPopupMenu1()->aboutToShow();
        EXPECT_TRUE(shownItems(w.ExPopupMenu1()).contains(QStringLiteral("N12")));
        key(grid(), Qt::Key_Escape);
    });
}

// The searched-column submenu's item tells its key when the pointer rests
// on it; the other items show no hint.
TEST_F(TableWindow, TheSearchColumnItemHintsItsKey)
{
    declare();
    load(3);
    show([&] {
        QMenu* menu = w.ExPopupMenu1();
        menu->popup(w.mapToGlobal(QPoint(10, 10)));
        EXPECT_SOON(menu->isVisible());
        const auto hintOver = [&](const QString& name) {
            QAction* item = menu->findChild<QAction*>(name);
            if (!item) // a submenu's own action
                for (QAction* a : menu->actions())
                    if (a->objectName() == name)
                        item = a;
            EXPECT_NE(item, nullptr) << name.toStdString();
            if (!item)
                return QString();
            const QPoint at = menu->actionGeometry(item).center();
            // The event is sent directly to the menu, which avoids waiting for the hover delay.
            QHelpEvent help(QEvent::ToolTip, at, menu->mapToGlobal(at));
            QApplication::sendEvent(menu, &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        // The item without a hint is asked first, while no tip from the other one can still be on
        // the screen.
        EXPECT_EQ(hintOver(QStringLiteral("N18")), QString());
        EXPECT_EQ(hintOver(QStringLiteral("SearchColumn")), QStringLiteral(" F11 "));
        menu->close();
        key(grid(), Qt::Key_Escape);
    });
}

TEST_F(TableWindow, StatusPanelsAndTheirMenus)
{
    declare();
    load(3);
    // Together with DefaultSearchField this makes "Наименование" the searched column, which panel
    // 2 names below.
    w.ResetStateOnShow = true;
    w.DefaultSearchField = "DESCR";
    show([&] {
        TableStatusBar* bar = w.StatusBar1();
        EXPECT_EQ(bar->panelText(4), QStringLiteral("инфо вкл."));
        key(grid(), Qt::Key_F4);
        EXPECT_EQ(bar->panelText(4), QStringLiteral("инфо выкл."));
        EXPECT_EQ(bar->panelText(5), QStringLiteral(" нет сортировки"));
        EXPECT_EQ(bar->panelText(2), QStringLiteral(" искать в \"Наименование\""));

        // The sort menu numbers its items; a press on the sort panel offers them.
        QStringList sortItems;
        for (QAction* a : w.SortMenu()->actions())
            if (!a->isSeparator())
                sortItems << a->text();
        EXPECT_EQ(sortItems, (QStringList{"&0. без сортировки", "&1. гр эл", "&2. Код", "&3. Наименование",
                                          "&4. Цена"}));
        // The click needs the panel's rectangle, which may be null until the bar has been painted,
        // so the test repaints and waits for it.
        bar->repaint();
        EXPECT_SOON(!bar->panelRect(5).isNull());
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->panelRect(5).center());
        QStringList offered;
        // This is the popup that also offers the searched column's menu, so its items have to be
        // those of the menu asked for last.
        for (QAction* a : w.ExPopupMenu2()->actions())
            if (!a->isSeparator())
                offered << a->text();
        EXPECT_EQ(offered, sortItems);
        w.ExPopupMenu2()->hide();

        // "Цена" from the menu sorts descending; "без сортировки" puts the load order back.
        w.SortMenu()->actions().last()->trigger();
        EXPECT_EQ(bar->panelText(5), QStringLiteral("\"Цена\""));
        // Record 1 has the highest price, 999, so it comes first in a descending sort. An
        // ascending one would start with record 3, at 997.
        w.Tbl().first();
        EXPECT_EQ(w.Tbl().fieldByName("ID").asString(), "1");
        w.SortMenu()->actions().first()->trigger();
        EXPECT_EQ(bar->panelText(5), QStringLiteral(" нет сортировки"));
        // Taking the sort away has to clear the marker in every title, not only the text in the
        // panel.
        for (const TableColumn& c : w.columns())
            EXPECT_EQ(c.sortMarker, SortMarker::None);
        key(grid(), Qt::Key_Escape);
    });
}

// The STYLE cells show the record's pictures instead of its number: an
// element's sheet, with the mark over it for a marked record. The status
// panels and the menu items show theirs too.
TEST_F(TableWindow, StyleCellsStatusPanelsAndMenusShowTheirPictures)
{
    loadWithSecondMarked();
    show([&] {
        ASSERT_EQ(w.columns().front().fieldName, "STYLE");
        EXPECT_EQ(dbGrid().Columns()[0].DisplayText(), "");
        // Looks for the picture near its place in the cell, 3 pixels in and 1 up. The tests take a
        // result above 20 as a match and expect -1 for a picture that is not there.
        const auto styleCellShows = [&](int row, const QImage& expected) {
            const QRect cell = cellRect(0, row);
            return test::pictureMatches(rendered(), expected, cell.topLeft() + QPoint(3, -1), cell);
        };
        EXPECT_SOON(styleCellShows(0, pictures({table_image::Element})) > 20);
        // Repeats the awaited condition as a comparison, so that a failure prints the number.
        EXPECT_GT(styleCellShows(0, pictures({table_image::Element})), 20);
        // Row 1 is record 2, the marked one. Row 2 is unmarked, and the check on it shows that the
        // match does tell the two pictures apart.
        EXPECT_GT(styleCellShows(1, pictures({table_image::Element, table_image::Marked})), 20);
        EXPECT_EQ(styleCellShows(2, pictures({table_image::Element, table_image::Marked})), -1);

        TableStatusBar* bar = w.StatusBar1();
        ASSERT_EQ(bar->panel(4).image, table_image::InfoLine);
        bar->repaint();
        EXPECT_SOON(!bar->panelRect(4).isNull());
        const QImage panels = bar->grab().toImage();
        EXPECT_GT(test::pictureMatches(panels, w.ImageList1().image(table_image::InfoLine),
                                 bar->panelRect(4).topLeft() + QPoint(1, 0), bar->rect()),
                  20);
        for (QAction* item : w.ExPopupMenu1()->actions()) {
            if (item->objectName() == QLatin1String("N1")) {
                EXPECT_FALSE(item->icon().isNull());
            }
        }
        key(grid(), Qt::Key_Escape);
    });
}

// A marked record is written in dark red, the others in black.
TEST_F(TableWindow, MarkedRecordsAreWrittenInDarkRed)
{
    loadWithSecondMarked();
    show([&] {
        const int descr = 2;
        ASSERT_EQ(w.columns()[descr].fieldName, "DESCR");
        // Rows 2 and 3 are neither current nor focused: white behind the text.
        const auto inks = [&](int row) {
            const QImage shown = rendered();
            const QRect cell = cellRect(descr, row);
            int red = 0;
            int dark = 0;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    const QColor c = shown.pixelColor(x, y);
                    // Adds 1 for each pixel whose red exceeds both green and blue by more than 80.
                    // A pixel of (128, 0, 0) counts as red but not as dark, since its red is not
                    // below 100, and (0, 0, 0) counts only as dark.
                    red += c.red() > c.green() + 80 && c.red() > c.blue() + 80;
                    dark += c.red() < 100 && c.green() < 100 && c.blue() < 100;
                }
            return std::pair{red, dark};
        };
        EXPECT_SOON(inks(1).first > 5);
        EXPECT_GT(inks(1).first, 5);
        // No red at all is allowed in the unmarked record, and the dark count makes sure that its
        // text was painted.
        EXPECT_EQ(inks(2).first, 0);
        EXPECT_GT(inks(2).second, 5);
        key(grid(), Qt::Key_Escape);
    });
}

TEST_F(TableWindow, ClosingForgetsHelpTopicAndHooksButKeepsTheCtrlEnterHook)
{
    declare();
    load(2);
    // The topic and the hooks are set after the load and before the showing, since the close is
    // what clears them.
    w.HelpTopic = "Docs\\part2.htm#2.4";
    w.OnRecordEnter = [] {};
    w.OnRecordCtrlEnter = [] {};
    show([&] { key(grid(), Qt::Key_Escape); });
    EXPECT_TRUE(w.HelpTopic.empty());
    EXPECT_FALSE(w.OnRecordEnter);
    // This hook outlives the showing, so an owner that uses the window again finds it still set.
    EXPECT_TRUE(w.OnRecordCtrlEnter);
}

TEST_F(TableWindow, HomeEndCtrlUpAndCopyingTheCurrentCell)
{
    declare();
    load(5);
    show([&] {
        key(grid(), Qt::Key_End);
        EXPECT_EQ(w.Tbl().fieldByName("ID").asString(), "5");
        key(grid(), Qt::Key_Up, Qt::ControlModifier); // no group above: the first record
        EXPECT_EQ(w.Tbl().fieldByName("ID").asString(), "1");
        // Goes to the last record again, because Home would prove nothing from record 1, where
        // Ctrl+Up has left the table.
        key(grid(), Qt::Key_End);
        key(grid(), Qt::Key_Home);
        EXPECT_EQ(w.Tbl().fieldByName("ID").asString(), "1");
        w.grid().setCurrentColumn(2); // DESCR
        key(grid(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("товар 1"));
        key(grid(), Qt::Key_Escape);
    });
}

// The record number follows the grid's paints, once they settle.
TEST_F(TableWindow, StatusPanelZeroFollowsTheCurrentRecordAfterPaints)
{
    declare();
    load(5);
    show([&] {
        w.Tbl().first();
        // Two records on from the first is record 3, which the panel shows with a blank before it.
        w.Tbl().moveBy(2);
        grid()->repaint();
        EXPECT_SOON(w.StatusBar1()->panelText(0) == QStringLiteral(" 3"));
        key(grid(), Qt::Key_Escape);
    });
}

TEST_F(TableWindow, DoubleClickRunsTheEnterHookOrPicksEvenWithoutAllowPick)
{
    declare();
    load(3);
    int hooked = 0;
    w.OnRecordEnter = [&hooked] { ++hooked; };
    show([&] {
        // With the hook set the double click does not pick: the window stays open and needs the
        // Escape below.
        w.DBGridEx1DblClick();
        EXPECT_EQ(hooked, 1);
        EXPECT_TRUE(w.isVisible());
        key(grid(), Qt::Key_Escape);
    });
    // The close has cleared OnRecordEnter, so in the second showing nothing stands before the
    // pick.
    declare();
    load(3);
    w.AllowPick = false;
    show([&] {
        w.Tbl().last();
        // The pick closes the window by itself, so this callback sends no Escape.
        w.DBGridEx1DblClick();
    });
    EXPECT_EQ(w.ResultChosen, PickResult::Picked);
    EXPECT_EQ(w.ResultID, "3");
}

// Enter in the search line sends the focus to the grid; only an owner that
// allows picking from there (2) gets the record picked by that Enter.
TEST_F(TableWindow, EnterInTheSearchLinePicksOnlyWhenTheOwnerAllowsIt)
{
    declare();
    load(3);
    // With 1 the Enter only moves the focus, and the result is still None while the window is
    // open. With 2, further down, the same key picks the record and closes the window.
    w.AllowPick = 1;
    show([&] {
        w.Tbl().setRecNo(2);
        w.Edit1()->setFocus();
        EXPECT_SOON(w.Edit1()->hasFocus());
        key(w.Edit1(), Qt::Key_Return);
        EXPECT_SOON(grid()->hasFocus());
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.ResultChosen, PickResult::None);
        key(grid(), Qt::Key_Escape);
    });
    declare();
    load(3);
    w.AllowPick = 2;
    show([&] {
        w.Tbl().setRecNo(2);
        w.Edit1()->setFocus();
        EXPECT_SOON(w.Edit1()->hasFocus());
        key(w.Edit1(), Qt::Key_Return);
        EXPECT_SOON(!w.isVisible());
        if (w.isVisible()) // not picked: close it all the same
            key(grid(), Qt::Key_Escape);
    });
    EXPECT_EQ(w.ResultChosen, PickResult::Picked);
    EXPECT_EQ(w.ResultID, "2");
}

// The search options live in PF9_<name>.dat as the form storage writes INI
// files; a file that is garbage leaves the options as they were.
TEST_F(TableWindow, SearchOptionsAreKeptInTheirIniFile)
{
    declare();
    load(2);
    show([&] {
        // Changed during the showing so that the close writes it to the file.
        w.F_Search_Param().CB_CountVariant()->setChecked(true);
        key(grid(), Qt::Key_Escape);
    });
    const auto bytes = platform::readFile(w.pf9FilePath().string());
    ASSERT_TRUE(bytes);
    const std::string text = platform::fromCp1251(*bytes);
    // Searching backwards from position 0 makes this a test of the beginning only, and it stops
    // before the version's value.
    EXPECT_EQ(text.rfind("[TF_Search_Param]\r\nFormVersion=", 0), 0u) << text;
    EXPECT_NE(text.find("CB_CountVariant_Checked=True"), std::string::npos) << text;
    EXPECT_NE(text.find("CB_AutoWidth_Checked=True"), std::string::npos) << text;
    EXPECT_NE(text.find("Label2_Color="), std::string::npos) << text;

    // Cleared in memory, so the checked box at the next showing can have come only from the file.
    w.F_Search_Param().CB_CountVariant()->setChecked(false);
    declare();
    load(2);
    show([&] {
        EXPECT_TRUE(w.F_Search_Param().CB_CountVariant()->isChecked());
        key(grid(), Qt::Key_Escape);
    });
    // The section's header has no closing bracket and no option is named after it, so nothing here
    // can set the box. It has to stay checked from the showing before.
    platform::writeFileAtomically(w.pf9FilePath().string(),
                                  std::string("\x01\xff[TF_Search_Param\n=\n\0", 20));
    declare();
    load(2);
    show([&] {
        EXPECT_TRUE(w.F_Search_Param().CB_CountVariant()->isChecked());
        key(grid(), Qt::Key_Escape);
    });
}

// The record current at the close is current at the next showing.
TEST_F(TableWindow, ReopensOnTheRememberedRecord)
{
    declare();
    load(50);
    show([&] {
        w.Tbl().first();
        w.Tbl().Locate("ID", platform::FieldValue(std::string("42")));
        key(grid(), Qt::Key_Escape);
    });
    // Escape leaves the current record's ID here too, so an owner has to look at ResultChosen to
    // tell a pick from a plain close.
    EXPECT_EQ(w.ResultID, "42");
    declare();
    load(50);
    show([&] {
        EXPECT_EQ(w.Tbl().fieldByName("ID").asString(), "42");
        key(grid(), Qt::Key_Escape);
    });
}

// F9 gives the titles the options' colour and font afresh: the searched
// column's title alone stands out, in the highlight colour at 12 points,
// and every other title, the column searched before among them, is black
// at the table font's size; the grid's current column does not matter.
TEST_F(TableWindow, F9MarksTheSearchedTitleAfreshInTheChosenColourAndFont)
{
    // Blue is the high byte in these values, the reverse of the usual web order: 0xFF0000 is blue
    // and 0x0000FF is red.
    constexpr ui::Color black = 0x000000;
    constexpr ui::Color blue = 0xFF0000;
    constexpr ui::Color red = 0x0000FF;
    declare();
    load(3);
    w.ResetStateOnShow = true;
    w.DefaultSearchField = "DESCR";
    show([&] {
        // STYLE, Код, Наименование, Цена.
        EXPECT_EQ(titleLooks(), (TitleLooks{{8, black}, {8, black}, {12, blue}, {8, black}}));
        EXPECT_SOON(titleInked(2, Qt::blue));

        // F11 searches in the grid's current column, so moving to "Цена" first hands the highlight
        // over from "Наименование".
        w.grid().setCurrentColumn(3);
        key(grid(), Qt::Key_F11);
        EXPECT_EQ(titleLooks(), (TitleLooks{{8, black}, {8, black}, {8, black}, {12, blue}}));

        // Moves the current column away from the searched one, so that marking the wrong title at
        // F9 would show.
        w.grid().setCurrentColumn(1);
        TF_Search_Param& options = w.F_Search_Param();
        bool chosen = false;
        // Queued before F9 is sent, because the options open as a modal window and the key call
        // returns only after they close.
        QTimer::singleShot(0, &options, [&] {
            EXPECT_SOON(QApplication::activeModalWidget() == &options);
            // The text colour of Label2 is the highlight colour, and the font of ListBox1 is the
            // table's font.
            QPalette palette = options.Label2()->palette();
            palette.setColor(QPalette::WindowText, Qt::red);
            options.Label2()->setPalette(palette);
            QFont font = options.ListBox1()->font();
            font.setPointSize(10);
            options.ListBox1()->setFont(font);
            QTest::mouseClick(options.findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
            chosen = true;
        });
        key(grid(), Qt::Key_F9);
        EXPECT_TRUE(chosen);
        // The chosen 10 points reach every title except the searched one, which keeps its 12 and
        // takes only the new colour.
        EXPECT_EQ(titleLooks(), (TitleLooks{{10, black}, {10, black}, {10, black}, {12, red}}));
        EXPECT_SOON(titleInked(3, Qt::red));
        // Column 2 was searched first and column 1 is the current one: neither may have highlight
        // ink left or added.
        EXPECT_FALSE(titleInked(2, Qt::blue));
        EXPECT_FALSE(titleInked(1, Qt::red));
        key(grid(), Qt::Key_Escape);
    });
}

} // namespace
} // namespace vendrok::app
