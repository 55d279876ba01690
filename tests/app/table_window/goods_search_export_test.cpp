/*
 * Drives the goods table window with keys and menu actions over goods loaded from a file, and
 * checks the search, the sums, the spreadsheet export and the printing. GoodsSearchWindow loads
 * the goods and opens the window with Ctrl+G; the window is modal, so a test hands withGoodsTable
 * a function that works in it and closes it. The export fixture notes the workbooks' paths instead
 * of opening them, and the print fixture takes the printers away. A typed search runs a little
 * later, so its results are waited for.
 */
#include "../app_fixture.h"

#include "app/goods_list/table_windows.h"
#include "app/main_window/tform1.h"
#include "app/services/window_services.h"
#include "app/spreadsheet/spreadsheet_application.h"
#include "app/spreadsheet/xlsx_file_reader.h"
#include "app/table_export/table_export_feed.h"
#include "app/table_print/table_print.h"
#include "app/table_search/search_panel.h"
#include "app/table_window/db_grid_table_view.h"
#include "app/table_window/table_status_bar.h"
#include "app/table_window/tf_search.h"
#include "app/table_window/tf_search_param.h"
#include "exchange/data_loader/data_file_loader.h"
#include "exchange/data_loader/load_profile.h"
#include "grid/core/db_grid_ex.h"
#include "grid/preview/preview_form.h"
#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "platform/ui/print/pdf_text.h"
#include "platform/ui/print/print_device.h"
#include "scale/context/scale_context.h"
#include "scale/context/set_status.h"
#include "support/temp_dir.h"
#include "support_qt/expect_soon.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <fstream>
#include <sstream>

namespace vendrok::test {
namespace {

using app::TF_Search;
using Names = std::vector<std::string>;

// Five goods: the names "мол" and "3" find are 2 and 5.
constexpr const char* kGoodsLines = "1;1;101;0;Сыр Российский;0;;500;;10;0;3;0;1;\r\n"
                                    "1;2;102;0;Молоко 3.2;0;;1250;;5;0;3;0;1;\r\n"
                                    "1;3;103;0;Молоко 2.5;0;;1100;;5;0;3;0;1;\r\n"
                                    "1;4;104;0;Хлеб 3 зерна;0;;900;;2;0;3;0;1;\r\n"
                                    "1;5;105;0;Кокос молотый 300г;0;;4000;;2;0;3;0;1;\r\n";

// Base of the search, export and print tests. SetUp loads whatever goodsLines() gives; the
// function is virtual so that a derived fixture can bring other goods.
class GoodsSearchWindow : public AppFixture {
protected:
    void SetUp() override
    {
        // The program has to be running first, since load puts the goods into its context.
        start();
        load(goodsLines());
    }
    virtual std::string goodsLines() const { return kGoodsLines; }

    // Takes the goods through the program's own file loader. The lines are UTF-8 here and are
    // turned into code page 1251 before they are written.
    void load(const std::string& lines)
    {
        const auto file = home / "goods.txt";
        platform::writeFileAtomically(file.string(), platform::toCp1251(lines));
        exchange::LoadDataFile(program().context(), file.string(), exchange::kOpenFileLoad);
    }

    TF_Search& goodsWindow() { return program().tables()->F_SearchGoods(); }
    // The cast is not checked: it holds as long as the window's grid view is a DbGridTableView.
    grid::TDBGridEx& dbGrid(TF_Search& w) { return static_cast<app::DbGridTableView&>(w.grid()).dbGrid(); }
    // Gives the index among all the window's columns, hidden ones included. An unknown field fails
    // the test without stopping it and gives -1, which is no column.
    int columnOf(TF_Search& w, const std::string& field)
    {
        for (std::size_t i = 0; i < w.columns().size(); ++i)
            if (w.columns()[i].fieldName == field)
                return static_cast<int>(i);
        ADD_FAILURE() << field;
        return -1;
    }
    // Opens the goods table with Ctrl+G and runs act in it; the window
    // must be closed by act.
    void withGoodsTable(std::function<void(TF_Search&)> act)
    {
        bool ran = false;
        // Registered before Ctrl+G, because the key press does not return until the modal window
        // has closed.
        whenModal("vendrok::app::TF_Search", [&](QWidget& modal) {
            act(static_cast<TF_Search&>(modal));
            ran = true;
        });
        activate(form1());
        QTest::keyClick(&form1(), Qt::Key_G, Qt::ControlModifier);
        // If the window never opened, act and all its checks would have been skipped; this turns
        // that into a failure.
        EXPECT_TRUE(ran);
    }
    // What the grid shows in a column, row by row, from its own rows.
    Names shown(TF_Search& w, const std::string& field)
    {
        grid::TDBGridEx& g = dbGrid(w);
        const int col = columnOf(w, field);
        auto& link = g.DataLink();
        Names texts;
        // Each row is read by making it the link's active record. The old one is put back at the
        // end, so reading does not move the grid's current row.
        const int saved = link.activeRecord();
        for (int r = 0; r < link.recordCount(); ++r) {
            link.setActiveRecord(r);
            texts.push_back(g.Columns()[col].DisplayText());
        }
        link.setActiveRecord(saved);
        return texts;
    }
    // Row 0 is the first row of goods; TitleOffset steps over the title row, and DataToRawColumn
    // turns the window's column index into the grid's own. The rectangle fits an image of the
    // grid's viewport.
    QRect cellRect(TF_Search& w, const std::string& field, int row)
    {
        grid::TDBGridEx& g = dbGrid(w);
        return g.CellRect(g.DataToRawColumn(columnOf(w, field)), row + g.TitleOffset());
    }
    // Typed characters as the keyboard gives them (QTest's own typing knows
    // only Latin letters).
    static void typeText(QWidget* target, const QString& text)
    {
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // A person types: the first character into the grid, which hands it to
    // the search box, the rest into the box.
    void typeFromGrid(TF_Search& w, const QString& text)
    {
        w.grid().widget()->setFocus();
        EXPECT_SOON(w.grid().widget()->hasFocus());
        typeText(w.grid().widget(), text.left(1));
        // The rest is sent only after the box has taken the focus: "мол" goes as "м" to the grid
        // and "ол" to the box.
        EXPECT_SOON(w.Edit1()->hasFocus());
        typeText(w.Edit1(), text.mid(1));
    }
    void key(QWidget* target, int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(target, static_cast<Qt::Key>(k), modifiers);
    }
    // Pixels of exactly this colour inside the rectangle of the image.
    static int pixelsOf(const QImage& image, const QRect& rect, QRgb colour)
    {
        // The right and bottom of a QRect are its last pixels, so the loops include them. The mask
        // leaves the alpha byte out, and a blended shade at a letter's edge does not count as the
        // colour.
        int count = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                    ++count;
        return count;
    }
};

TEST_F(GoodsSearchWindow, TypingNarrowsToTheMatchingGoodsF10NarrowsFurtherF8ShowsAll)
{
    // With this box on, the status bar's count is expected to follow each search without F2.
    goodsWindow().F_Search_Param().CB_CountVariant()->setChecked(true);
    withGoodsTable([&](TF_Search& w) {
        EXPECT_EQ(shown(w, "DESCR").size(), 5u);
        typeFromGrid(w, QStringLiteral("мол  3"));
        // The box keeps both blanks as typed, although they only part the words "мол" and "3".
        EXPECT_EQ(w.Edit1()->text(), QStringLiteral("мол  3"));
        // Every word, in any order, anywhere in the upper-cased name.
        EXPECT_SOON_EQ(shown(w, "DESCR"), (Names{"Молоко 3.2", "Кокос молотый 300г"}));
        EXPECT_EQ(w.StatusBar1()->panelText(1), QStringLiteral("эл 2"));
        EXPECT_EQ(w.StatusBar1()->panelText(2), QStringLiteral(" искать в \"Наименование\""));

        // F10 keeps the goods found; a new search looks only among them.
        key(w.Edit1(), Qt::Key_F10);
        EXPECT_TRUE(w.searchPanel().search().restrictOn());
        // Clearing the box does not lift the restriction: "кок" is looked for among goods 2 and 5
        // and is only in good 5.
        w.Edit1()->clear();
        typeText(w.Edit1(), QStringLiteral("кок"));
        EXPECT_SOON_EQ(shown(w, "DESCR"), Names{"Кокос молотый 300г"});
        w.Edit1()->clear();
        typeText(w.Edit1(), QStringLiteral("хлеб"));
        // The status bar tells when the search has ended; the empty list is read only after that.
        EXPECT_SOON_EQ(w.StatusBar1()->panelText(1), QStringLiteral("нет элементов"));
        EXPECT_EQ(shown(w, "DESCR"), Names{}); // the bread was not among those found

        key(w.Edit1(), Qt::Key_F8);
        // F8 works at once, so the checks from here on do not wait.
        EXPECT_TRUE(w.Edit1()->text().isEmpty());
        EXPECT_FALSE(w.searchPanel().search().restrictOn());
        EXPECT_EQ(shown(w, "DESCR").size(), 5u);
        EXPECT_EQ(w.StatusBar1()->panelText(1), QStringLiteral("эл 5"));
        key(w.Edit1(), Qt::Key_Escape);
    });
}

// F2 counts and Alt+F2 sums the goods the search shows, not the whole table:
// "мол 3" finds goods 2 (12.50) and 5 (40.00) of the five (77.50 together).
TEST_F(GoodsSearchWindow, F2AndAltF2TakeOnlyTheGoodsFound)
{
    // With this box off, the count is asked for by F2.
    goodsWindow().F_Search_Param().CB_CountVariant()->setChecked(false);
    withGoodsTable([&](TF_Search& w) {
        typeFromGrid(w, QStringLiteral("мол 3"));
        EXPECT_SOON_EQ(shown(w, "DESCR"), (Names{"Молоко 3.2", "Кокос молотый 300г"}));
        key(w.grid().widget(), Qt::Key_Down);
        // One step down from good 2 is good 5, since 3 and 4 are filtered out. Standing on the
        // second row also shows later whether the sums moved the current record.
        ASSERT_EQ(w.Tbl().fieldByName("PLU").asString(), "5");

        key(w.grid().widget(), Qt::Key_F2);
        EXPECT_EQ(w.StatusBar1()->panelText(1), QStringLiteral("эл 2"));
        struct Sum {
            const char* field;
            const char* text;
        };
        // Goods 2 and 5 give 12.50 + 40.00 = 52.50 in prices, 2 + 5 = 7 in PLUs and 102 + 105 =
        // 207 in codes. The text shown follows the column: two decimals for the price, whole
        // numbers for the others.
        for (const Sum& s : {Sum{"PRICE", "52.50"}, Sum{"PLU", "7"}, Sum{"CODE", "207"}}) {
            SCOPED_TRACE(s.field);
            w.grid().setCurrentColumn(columnOf(w, s.field));
            key(w.grid().widget(), Qt::Key_F2, Qt::AltModifier);
            EXPECT_EQ(w.StatusBar1()->panelText(1), QString::fromUtf8(s.text));
        }
        // Both leave the search's view and its current record as they were.
        EXPECT_EQ(shown(w, "DESCR"), (Names{"Молоко 3.2", "Кокос молотый 300г"}));
        EXPECT_EQ(w.Tbl().fieldByName("PLU").asString(), "5");

        // With the search let go, the same keys take all five.
        key(w.Edit1(), Qt::Key_F8);
        EXPECT_SOON_EQ(shown(w, "DESCR").size(), 5u);
        key(w.grid().widget(), Qt::Key_F2);
        EXPECT_EQ(w.StatusBar1()->panelText(1), QStringLiteral("эл 5"));
        // All five prices now count: 5.00 + 12.50 + 11.00 + 9.00 + 40.00 = 77.50.
        w.grid().setCurrentColumn(columnOf(w, "PRICE"));
        key(w.grid().widget(), Qt::Key_F2, Qt::AltModifier);
        EXPECT_EQ(w.StatusBar1()->panelText(1), QStringLiteral("77.50"));
        key(w.grid().widget(), Qt::Key_Escape);
    });
}

TEST_F(GoodsSearchWindow, F11SearchesTheCurrentColumnAndANumberColumnByItsDigits)
{
    withGoodsTable([&](TF_Search& w) {
        w.grid().setCurrentColumn(columnOf(w, "CODE"));
        key(w.grid().widget(), Qt::Key_F11);
        EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Label4"))->text(),
                  QStringLiteral("искать в \"Код\": "));
        typeFromGrid(w, QStringLiteral("10"));
        // "10" begins every code from 101 to 105, so five rows would be shown with or without a
        // search. The searched field's name is checked first to show that the code column is the
        // one in use.
        EXPECT_SOON_EQ(w.searchPanel().search().searchFieldName(), std::string("CODE"));
        EXPECT_SOON_EQ(shown(w, "CODE").size(), 5u);
        // The digit is added to the "10" already in the box, and "103" is the code of one good
        // only.
        typeText(w.Edit1(), QStringLiteral("3"));
        EXPECT_SOON_EQ(shown(w, "CODE"), Names{"103"});
        // Back to the names: the text is searched again there, finding nothing.
        w.grid().setCurrentColumn(columnOf(w, "DESCR"));
        key(w.grid().widget(), Qt::Key_F11);
        EXPECT_SOON_EQ(shown(w, "DESCR"), Names{});
        EXPECT_EQ(w.Edit1()->text(), QStringLiteral("103"));
        key(w.Edit1(), Qt::Key_Escape);
    });
}

TEST_F(GoodsSearchWindow, KeysTypedInTheGridGoToTheSearchBoxOrStayThere)
{
    withGoodsTable([&](TF_Search& w) {
        w.Edit1()->setText(QStringLiteral("старый"));
        const struct {
            QString typed;
            QString boxAfter;
            bool boxFocused;
        } cases[] = {
            {QStringLiteral("М"), QStringLiteral("М"), true}, // replaces the old text
            {QStringLiteral("="), QStringLiteral("старый"), false},
            {QStringLiteral("."), QStringLiteral("старый"), false},
            {QStringLiteral("7"), QStringLiteral("7"), true},
        };
        for (const auto& c : cases) {
            // A routed character leaves the focus in the box and a new text there, so each case
            // puts the old text and the grid's focus back.
            w.Edit1()->setText(QStringLiteral("старый"));
            w.grid().widget()->setFocus();
            EXPECT_SOON(w.grid().widget()->hasFocus());
            typeText(w.grid().widget(), c.typed);
            EXPECT_EQ(w.Edit1()->text(), c.boxAfter) << c.typed.toStdString();
            EXPECT_EQ(w.Edit1()->hasFocus(), c.boxFocused) << c.typed.toStdString();
        }
        key(w.Edit1(), Qt::Key_Escape);
    });
}

TEST_F(GoodsSearchWindow, FoundWordsAreDrawnInTheHighlightColourInTheSearchedColumnOnly)
{
    withGoodsTable([&](TF_Search& w) {
        typeFromGrid(w, QStringLiteral("мол"));
        // "мол" alone also finds good 3, "Молоко 2.5", which the two-word searches leave out.
        EXPECT_SOON_EQ(shown(w, "DESCR").size(), 3u);
        ASSERT_EQ(shown(w, "DESCR").front(), "Молоко 3.2");
        w.grid().widget()->repaint();
        const QImage image = dbGrid(w).viewport()->grab().toImage();
        const QRgb blue = qRgb(0, 0, 255); // the default highlight text colour
        const QRect name = cellRect(w, "DESCR", 0);
        const QRect code = cellRect(w, "CODE", 0);
        // An empty rectangle has no pixels, and the checks for no blue further down would pass
        // without looking at anything.
        ASSERT_FALSE(name.isEmpty());
        EXPECT_GT(pixelsOf(image, name, blue), 0);
        EXPECT_EQ(pixelsOf(image, code, blue), 0);
        // Only "Мол" is coloured: the right half of the name cell ("3.2") is not.
        const QRect rest(name.left() + name.width() / 2, name.top(), name.width() / 2, name.height());
        EXPECT_EQ(pixelsOf(image, rest, blue), 0);
        // Nor is it written in a blue of any shade: the rest of the text
        // keeps the row's own text colour.
        int bluish = 0;
        // This test is wider than pixelsOf: blue above 128 with red under 64 and green under 128
        // counts. Pure blue (0, 0, 255) and its darker shades are caught, while black and white
        // are not.
        for (int y = rest.top(); y <= rest.bottom(); ++y)
            for (int x = rest.left(); x <= rest.right(); ++x) {
                const QRgb c = image.pixel(x, y);
                bluish += qBlue(c) > 128 && qRed(c) < 64 && qGreen(c) < 128 ? 1 : 0;
            }
        EXPECT_EQ(bluish, 0);

        key(w.Edit1(), Qt::Key_F8);
        w.grid().widget()->repaint();
        const QImage plain = dbGrid(w).viewport()->grab().toImage();
        // After F8 all goods are back and row 1 is "Молоко 3.2" again, the same name that was
        // marked before.
        EXPECT_EQ(pixelsOf(plain, cellRect(w, "DESCR", 1), blue), 0);
        key(w.Edit1(), Qt::Key_Escape);
    });
}

TEST_F(GoodsSearchWindow, TheHistoryOutlivesClosingWhileTheSearchTextIsForgotten)
{
    withGoodsTable([&](TF_Search& w) {
        typeFromGrid(w, QStringLiteral("хлеб"));
        EXPECT_SOON_EQ(shown(w, "DESCR"), Names{"Хлеб 3 зерна"});
        w.Edit1()->clear();
        typeText(w.Edit1(), QStringLiteral("сыр"));
        EXPECT_SOON_EQ(shown(w, "DESCR"), Names{"Сыр Российский"});
        key(w.Edit1(), Qt::Key_Escape);
    });
    // Closing the window has to take the search filter off its table; this is looked at while the
    // window is closed, before a second opening could do it.
    EXPECT_FALSE(goodsWindow().Tbl().filtered());
    withGoodsTable([&](TF_Search& w) {
        QComboBox* history = w.ComboBox1();
        // The newest search stands first, so "сыр" is above "хлеб".
        ASSERT_EQ(history->count(), 2);
        EXPECT_EQ(history->itemText(0), QStringLiteral("сыр"));
        EXPECT_EQ(history->itemText(1), QStringLiteral("хлеб"));
        // The goods window opens on the whole table every time.
        EXPECT_TRUE(w.Edit1()->text().isEmpty());
        EXPECT_EQ(shown(w, "DESCR").size(), 5u);
        key(w.Edit1(), Qt::Key_Escape);
    });
}

// Shown workbooks go to a temporary folder and are not opened.
class GoodsExportWindow : public GoodsSearchWindow {
protected:
    // Puts a desktop in place that writes into the temporary folder and only notes the path of a
    // workbook it is asked to open.
    void SetUp() override
    {
        GoodsSearchWindow::SetUp();
        app::SpreadsheetDesktop desktop;
        desktop.folder = folder.path().string();
        desktop.open = [this](const std::string& path) {
            opened.push_back(path);
            return true;
        };
        app::SpreadsheetApplication::setDesktop(desktop);
    }
    void TearDown() override
    {
        // The desktop is shared by the whole program and its function refers to this fixture, so
        // it has to be replaced before the fixture's folder and list are gone.
        app::SpreadsheetApplication::setDesktop({});
        GoodsSearchWindow::TearDown();
    }
    // Finds the command by its object name, not its caption. The export has ended when trigger
    // returns, which is why the tests read opened straight away. Without such an action nothing
    // happens, and the check of opened's size fails.
    void exportFromMenu(TF_Search& w)
    {
        for (QAction* action : w.ExPopupMenu1()->actions())
            if (action->objectName() == QLatin1String("Excel1"))
                action->trigger();
    }

    TempDir folder;
    // The workbooks' paths in the order they were to be opened.
    Names opened;
};

TEST_F(GoodsExportWindow, ExportsTheFoundGoodsWithoutTheHiddenColumnToAnXlsxFile)
{
    withGoodsTable([&](TF_Search& w) {
        // The window's columns are first taken from the grid, then changed, then given back; only
        // the last step lets the grid show the change.
        w.takeColumnsFromGrid();
        // If the column were hidden already, hiding it here would prove nothing.
        ASSERT_TRUE(w.columns()[static_cast<std::size_t>(columnOf(w, "CODE"))].visible);
        w.HideColumn(columnOf(w, "CODE"));
        w.giveColumnsToGrid();
        typeFromGrid(w, QStringLiteral("мол  3"));
        EXPECT_SOON_EQ(shown(w, "DESCR").size(), 2u);
        const QString caption = w.windowTitle();

        exportFromMenu(w);

        ASSERT_EQ(opened.size(), 1u);
        XlsxFile file(opened.front());
        const auto cells = file.cells();
        const Names titles = XlsxFile::rowTexts(cells, 1);
        EXPECT_EQ(std::count(titles.begin(), titles.end(), "Наименование"), 1);
        EXPECT_EQ(std::count(titles.begin(), titles.end(), "Код"), 0);
        // Row 1 holds the titles, row 2 is empty and the goods begin at row 3, so two goods end at
        // row 4.
        EXPECT_EQ(XlsxFile::rowTexts(cells, 2), Names{});
        // The name's place is looked up by its title, because leaving out a hidden column moves
        // those after it.
        const auto nameAt = std::find(titles.begin(), titles.end(), "Наименование") - titles.begin();
        ASSERT_EQ(XlsxFile::lastRow(cells), 4);
        EXPECT_EQ(XlsxFile::rowTexts(cells, 3).at(static_cast<std::size_t>(nameAt)), "Молоко 3.2");
        EXPECT_EQ(XlsxFile::rowTexts(cells, 4).at(static_cast<std::size_t>(nameAt)), "Кокос молотый 300г");
        // The export shows its progress in the window's title, so the old title has to come back
        // at the end.
        EXPECT_EQ(w.windowTitle(), caption);
        EXPECT_TRUE(w.isVisible());
        key(w.Edit1(), Qt::Key_Escape);
    });
}

// The close box pressed while the export walks the found goods: the export
// goes on over the same two goods (closing would clear the search under it),
// and the window closes once it has ended.
TEST_F(GoodsExportWindow, ACloseDuringTheExportWaitsForItsEndAndTheWorkbookHoldsTheFoundGoods)
{
    withGoodsTable([&](TF_Search& w) {
        typeFromGrid(w, QStringLiteral("мол  3"));
        EXPECT_SOON_EQ(shown(w, "DESCR").size(), 2u);
        bool asked = false;
        bool held = false;
        const auto connection =
            QObject::connect(&w, &QWidget::windowTitleChanged, &w, [&](const QString& title) {
                // The title changes as records are written. The close is asked for once, after the
                // first of the two records, when the export still has one to go.
                if (asked || !title.startsWith(QStringLiteral("  1 записей экспортировано в Excel")))
                    return;
                asked = true;
                w.windowHandle()->close();
                // Read straight after close(), while the export is still on the stack: the window
                // must not have gone yet.
                held = w.isVisible();
            });
        exportFromMenu(w);
        // The function refers to variables of this block, so it must not hear any later title
        // change.
        QObject::disconnect(connection);
        ASSERT_TRUE(asked);
        EXPECT_TRUE(held) << "closed under the export";
        // Nothing more is pressed here: the close asked for earlier has to take effect by itself.
        EXPECT_SOON(!w.isVisible());

        ASSERT_EQ(opened.size(), 1u);
        const auto cells = XlsxFile(opened.front()).cells();
        const Names titles = XlsxFile::rowTexts(cells, 1);
        const auto nameAt = static_cast<std::size_t>(std::find(titles.begin(), titles.end(), "Наименование") -
                                                     titles.begin());
        // If the title is missing, the index equals the size; stopping here keeps the lookups
        // below from using it.
        ASSERT_LT(nameAt, titles.size());
        EXPECT_EQ(XlsxFile::lastRow(cells), 4);
        EXPECT_EQ(XlsxFile::rowTexts(cells, 3).at(nameAt), "Молоко 3.2");
        EXPECT_EQ(XlsxFile::rowTexts(cells, 4).at(nameAt), "Кокос молотый 300г");
    });
}

TEST_F(GoodsExportWindow, AFileThatCannotBeWrittenIsReportedAndTheWindowComesBack)
{
    // The output folder would have to be made inside a plain file.
    const auto blocker = folder.path() / "file";
    platform::writeFileAtomically(blocker.string(), "x");
    // Only the folder of the present desktop is changed. Its open function stays, so a workbook
    // opened in spite of the failure would still be noted.
    app::SpreadsheetDesktop desktop = app::SpreadsheetApplication::desktop();
    desktop.folder = (blocker / "out").string();
    app::SpreadsheetApplication::setDesktop(desktop);
    withGoodsTable([&](TF_Search& w) {
        const QString caption = w.windowTitle();
        QString reported;
        // The report is a modal box that comes up inside the export, so its answer is registered
        // first; Return closes it and lets the export go back to the window.
        whenModal("QMessageBox", [&](QWidget& box) {
            reported = static_cast<QMessageBox&>(box).text();
            QTest::keyClick(&box, Qt::Key_Return);
        });
        exportFromMenu(w);
        // The failure has to be told, the title restored and nothing opened, with the window still
        // there to work in.
        EXPECT_FALSE(reported.isEmpty());
        EXPECT_EQ(w.windowTitle(), caption);
        EXPECT_TRUE(opened.empty());
        EXPECT_TRUE(w.isVisible());
        key(w.Edit1(), Qt::Key_Escape);
    });
}

TEST_F(GoodsExportWindow, TheMessagesTableSearchesAndExportsTheSameWay)
{
    form1().setWriteMode(true);
    auto& ctx = program().context();
    for (const auto& [number, text] : {std::pair{3, "Хранить в холоде"}, std::pair{8, "Годен 3 суток"}}) {
        scale::MessageRecord m;
        m.Number = number;
        m.S[0] = text;
        ctx.Records.messagesToChange().append(m);
    }
    // Called once after both messages are appended, so the table opened below finds them among the
    // records.
    ctx.Records.settleMessages();
    bool ran = false;
    // Does for Ctrl+M what withGoodsTable does for Ctrl+G, with its own check that the function
    // ran.
    whenModal("vendrok::app::TF_Search", [&](QWidget& modal) {
        auto& w = static_cast<TF_Search&>(modal);
        // The goods and the messages are shown by the same class; the object name tells which
        // table has opened.
        EXPECT_EQ(w.objectName(), QStringLiteral("F_SearchMessages"));
        typeFromGrid(w, QStringLiteral("сут"));
        EXPECT_SOON_EQ(shown(w, "DESCR"), Names{"Годен 3 суток"});
        exportFromMenu(w);
        ASSERT_EQ(opened.size(), 1u);
        const auto cells = XlsxFile(opened.front()).cells();
        // One message found gives the titles, the empty row and a single row of data: three rows.
        EXPECT_EQ(XlsxFile::lastRow(cells), 3);
        const Names row = XlsxFile::rowTexts(cells, 3);
        EXPECT_NE(std::find(row.begin(), row.end(), "Годен 3 суток"), row.end());
        key(w.Edit1(), Qt::Key_Escape);
        ran = true;
    });
    activate(form1());
    QTest::keyClick(&form1(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(ran);
}

// Forty goods, more than the export gets through before the Esc.
class GoodsLongExport : public GoodsExportWindow {
protected:
    // Gives goods 1 to 40 with codes 101 to 140, so the first is "1;1;101;0;Товар 1;" and so on.
    // The base SetUp loads them in place of the five.
    std::string goodsLines() const override
    {
        std::string lines;
        for (int plu = 1; plu <= 40; ++plu)
            lines += "1;" + std::to_string(plu) + ";" + std::to_string(100 + plu) + ";0;Товар " +
                     std::to_string(plu) + ";0;;100;;1;0;3;0;1;\r\n";
        return lines;
    }
};

TEST_F(GoodsLongExport, EscAfter25RecordsKeeps25RowsAndTheWindowStaysOpen)
{
    withGoodsTable([&](TF_Search& w) {
        const QString caption = w.windowTitle();
        const auto connection =
            QObject::connect(&w, &QWidget::windowTitleChanged, &w, [&w](const QString& title) {
                // The Esc is posted, not sent: it waits in the queue until the export next lets
                // events in, as a key pressed by a person would. Qt deletes a posted event itself.
                if (title.startsWith(QStringLiteral("  25 записей экспортировано в Excel")))
                    QCoreApplication::postEvent(
                        w.grid().widget(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            });
        exportFromMenu(w);
        QObject::disconnect(connection);

        ASSERT_EQ(opened.size(), 1u);
        const auto cells = XlsxFile(opened.front()).cells();
        // The titles and the empty row come before the 25 goods written, so the last row is 27 and
        // not the 42 of a full export.
        EXPECT_EQ(XlsxFile::lastRow(cells), 2 + 25);
        EXPECT_TRUE(w.exportFeed().stopped());
        EXPECT_EQ(w.windowTitle(), caption);
        EXPECT_TRUE(w.isVisible()); // the Esc stopped the export, not the window
        // A second Esc, with no export running, closes the window.
        key(w.Edit1(), Qt::Key_Escape);
    });
}

TEST_F(GoodsExportWindow, TheExportsLineWithItsFileGoesToTheOperationLog)
{
    withGoodsTable([&](TF_Search& w) {
        // Nothing is searched here, so the whole table is exported.
        exportFromMenu(w);
        key(w.Edit1(), Qt::Key_Escape);
    });
    ASSERT_EQ(opened.size(), 1u);
    // Read as raw bytes, because the text has to be turned from code page 1251 into UTF-8 before
    // the workbook's path can be looked for in it.
    std::ifstream file(program().context().Log.LogFilePath(), std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    // The log is written in the program's code page.
    const std::string log = platform::fromCp1251(bytes.str());
    EXPECT_NE(log.find(opened.front()), std::string::npos) << log;
}

// No printer on the machine: the preview prints into a PDF file only.
class GoodsPrintWindow : public GoodsSearchWindow {
protected:
    void SetUp() override
    {
        // Set before the base SetUp starts the program, so the program never sees the machine's
        // real printers.
        ui::PrintDevice::setInstalledPrintersForTest(QStringList{});
        GoodsSearchWindow::SetUp();
    }
    void TearDown() override
    {
        // The variable and the printer list belong to the whole process, so both are put back for
        // the tests that follow. An empty list means no printers, while nullopt takes the test's
        // list away.
        qunsetenv("VENDROK_PRINT_PDF");
        ui::PrintDevice::setInstalledPrintersForTest(std::nullopt);
        GoodsSearchWindow::TearDown();
    }
    // Works like exportFromMenu: the action is found by its object name and triggered.
    static void printFromMenu(TF_Search& w)
    {
        for (QAction* action : w.ExPopupMenu1()->actions())
            if (action->objectName() == QLatin1String("N4"))
                action->trigger();
    }
    QString pdfPath() const { return QString::fromStdString((home / "table.pdf").string()); }
};

TEST_F(GoodsPrintWindow, ThePrintCommandPrintsTheTableNameTheSearchAndThePageNumbers)
{
    // Names the file that the printing is to write; it has to be set before the print command
    // runs.
    qputenv("VENDROK_PRINT_PDF", pdfPath().toUtf8());
    withGoodsTable([&](TF_Search& w) {
        w.grid().setCurrentColumn(columnOf(w, "DESCR"));
        w.Edit1()->setText(QStringLiteral("мол"));
        EXPECT_SOON(shown(w, "DESCR").size() == 3u);
        printFromMenu(w);
        grid::TPreviewFormEx& preview = grid::SharedPreviewForm();
        // The print command returns with the preview still open, so the test goes on and waits for
        // the preview and then for the file.
        EXPECT_SOON(preview.isVisible());
        EXPECT_SOON(QFile::exists(pdfPath()));
        const QStringList pages = pdfPages(pdfPath());
        ASSERT_EQ(pages.size(), 1);
        // Line breaks and runs of blanks in the page's text become single blanks, so a phrase is
        // found even where the layout has broken it.
        const QString page = pages[0].simplified();
        EXPECT_TRUE(
            page.contains(QStringLiteral("справочник: \"%1\"").arg(QString::fromStdString(w.DisplayName))))
            << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("строка поиска: \"мол\"; столбец поиска: \"Наименование\"; "
                                                 "не иерархический список;")))
            << page.toStdString();
        // In the header's right corner and in the middle of the footer.
        EXPECT_EQ(page.count(QStringLiteral("Страница 1 из 1")), 2) << page.toStdString();
        // Only the goods found are printed.
        EXPECT_TRUE(page.contains(QStringLiteral("Молоко 2.5")));
        EXPECT_TRUE(page.contains(QStringLiteral("Кокос молотый 300г")));
        // The bread does not match "мол"; finding it on the page would mean that the whole table
        // was printed.
        EXPECT_FALSE(page.contains(QStringLiteral("Хлеб")));
        // The preview opened over the modal table takes the operator's clicks
        // (given to its window, where a modal window's blocking applies).
        auto* close = preview.findChild<QToolButton*>(QStringLiteral("tbClose"));
        ASSERT_NE(close, nullptr);
        // The button's centre is turned into the preview window's coordinates, since the click is
        // given to the window and not to the button.
        QTest::mouseClick(preview.windowHandle(), Qt::LeftButton, {},
                          close->mapTo(&preview, close->rect().center()));
        EXPECT_SOON(!preview.isVisible());
        key(w.Edit1(), Qt::Key_Escape);
    });
    EXPECT_FALSE(goodsWindow().isVisible());
}

// A close (the close box, Esc) while the table prints waits for the
// printing, the preview included (its page setup lays this table out
// again); the window closes once the preview has.
TEST_F(GoodsPrintWindow, TheWindowStaysOpenWhileItsTableIsPrintingAndClosesAfter)
{
    withGoodsTable([&](TF_Search& w) {
        bool visibleAfterClose = false;
        // Called while the table is still printing. Both ways of closing are tried, and the window
        // has to be visible after them.
        w.tablePrint().PrintDBGridEx1().OnAfterPrint = [&](grid::TPrintDBGridEx&) {
            w.close();
            key(&w, Qt::Key_Escape);
            visibleAfterClose = w.isVisible();
        };
        printFromMenu(w);
        // The handler refers to a local variable, so it is taken off as soon as the command has
        // returned.
        w.tablePrint().PrintDBGridEx1().OnAfterPrint = nullptr;
        EXPECT_TRUE(visibleAfterClose);
        grid::TPreviewFormEx& preview = grid::SharedPreviewForm();
        EXPECT_SOON(preview.isVisible());
        // Gives a close that is waiting in the event queue its chance; the open preview still has
        // to hold the window.
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.isVisible()) << "closed under its preview";
        // No new close is asked of the table window: ending the preview has to let the earlier one
        // through.
        preview.close();
        EXPECT_SOON(!w.isVisible());
    });
    EXPECT_FALSE(goodsWindow().isVisible());
    // The result is that of an ordinary Esc, although the window closed only later.
    EXPECT_EQ(goodsWindow().ResultChosen, app::PickResult::Escaped);
}

TEST_F(GoodsPrintWindow, APageWithoutRoomForRowsIsReportedAndTheWindowGoesOn)
{
    withGoodsTable([&](TF_Search& w) {
        // 14.5 cm above and below leave less than a centimetre of the sheet.
        w.tablePrint().PrintDBGridEx1().Page.TopMargin = 145 * grid::currencyOne / 10;
        w.tablePrint().PrintDBGridEx1().Page.BottomMargin = 145 * grid::currencyOne / 10;
        QString reported;
        // The report comes up inside the print command, so it has to be answered from a function
        // registered beforehand.
        whenModal("QMessageBox", [&](QWidget& box) {
            reported = static_cast<QMessageBox&>(box).text();
            QTest::keyClick(&box, Qt::Key_Return);
        });
        printFromMenu(w);
        EXPECT_TRUE(reported.contains(QStringLiteral("не оставляют на листе места для строк")))
            << reported.toStdString();
        // A print that failed must not go on counting as printing, since printing holds the window
        // open and the Esc below has to close it.
        EXPECT_FALSE(w.tablePrint().Printing());
        // The preview is shared by all windows; it is closed here so that it neither holds this
        // window nor stays open for the next test.
        grid::SharedPreviewForm().close();
        EXPECT_TRUE(w.isVisible());
        key(w.Edit1(), Qt::Key_Escape);
    });
    EXPECT_FALSE(goodsWindow().isVisible());
}

} // namespace
} // namespace vendrok::test
