#include "../app_fixture.h"
#include "goods_table_fixture.h"

#include "app/dialog/program_dialog.h"
#include "app/goods_list/goods_lists.h"
#include "app/goods_list/table_windows.h"
#include "app/main_window/tform1.h"
#include "app/options/tf_prog_param.h"
#include "app/services/window_services.h"
#include "app/table_window/db_grid_table_view.h"
#include "app/table_window/table_status_bar.h"
#include "app/table_window/tf_search.h"
#include "exchange/data_loader/data_file_loader.h"
#include "exchange/data_loader/load_profile.h"
#include "grid/core/db_grid_ex.h"
#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "scale/context/scale_context.h"
#include "scale/context/set_status.h"
#include "scale/store/record_store.h"
#include "support_qt/expect_soon.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

namespace vendrok::test {
namespace {

using app::TF_Search;

class GoodsTableWindow : public AppFixture {
protected:
    void SetUp() override
    {
        start();
        loadThreeGoods(program().context(), home.path());
    }

    TF_Search& goodsWindow() { return program().tables()->F_SearchGoods(); }
    // Messages in memory, each with the text "Сообщение <number>".
    void holdMessages(std::initializer_list<int> numbers)
    {
        for (int number : numbers)
            holdMessage(number, {("Сообщение " + std::to_string(number)).c_str()});
        program().context().Records.settleMessages();
    }
    // One message in memory with the given lines.
    void holdMessage(int number, std::initializer_list<const char*> lines)
    {
        scale::MessageRecord m;
        m.Number = number;
        std::size_t i = 0;
        for (const char* line : lines)
            m.S[i++] = line;
        program().context().Records.messagesToChange().append(m);
    }
    app::GoodsLists& lists() { return program().tables()->lists(); }
    app::TableGridView& grid(TF_Search& w) { return w.grid(); }
    grid::TDBGridEx& dbGrid(TF_Search& w) { return tableGrid(w); }
    int columnOf(TF_Search& w, const std::string& field)
    {
        for (std::size_t i = 0; i < w.columns().size(); ++i)
            if (w.columns()[i].fieldName == field)
                return static_cast<int>(i);
        ADD_FAILURE() << field;
        return -1;
    }
    std::vector<std::string> column(TF_Search& w, const char* field)
    {
        std::vector<std::string> values;
        auto& tbl = w.Tbl();
        for (tbl.first(); !tbl.eof(); tbl.next())
            values.push_back(tbl.fieldByName(field).asString());
        return values;
    }
    // Opens the goods table with Ctrl+G and runs act in it; the window
    // must be closed by act.
    void withGoodsTable(std::function<void(TF_Search&)> act)
    {
        inModalFromMainKey("vendrok::app::TF_Search", Qt::Key_G, Qt::ControlModifier,
                           [&](QWidget& modal) { act(static_cast<TF_Search&>(modal)); });
        EXPECT_FALSE(goodsWindow().isVisible());
    }
    void key(TF_Search& w, int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(w.grid().widget(), static_cast<Qt::Key>(k), modifiers);
    }
    std::vector<std::string> shown(TF_Search& w, const std::string& field) { return gridTexts(w, field); }
    // The text of the grid's current cell row in a column.
    std::string currentShown(TF_Search& w, const std::string& field)
    {
        grid::TDBGridEx& g = dbGrid(w);
        const auto texts = shown(w, field);
        const int r = g.row() - g.TitleOffset();
        return r >= 0 && r < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(r)] : "?";
    }
    QPoint titleCentre(TF_Search& w, const std::string& field)
    {
        grid::TDBGridEx& g = dbGrid(w);
        const QRect cell = g.CellRect(g.DataToRawColumn(columnOf(w, field)), 0);
        EXPECT_FALSE(cell.isEmpty()) << field;
        return cell.center();
    }
    QPoint cellCentre(TF_Search& w, const std::string& field, int row)
    {
        grid::TDBGridEx& g = dbGrid(w);
        const QRect cell = g.CellRect(g.DataToRawColumn(columnOf(w, field)), row + g.TitleOffset());
        EXPECT_FALSE(cell.isEmpty()) << field << row;
        return cell.center();
    }
    // The columns of a data cell where its text leaves dark pixels, counted
    // from the cell's left edge: the same words give the same columns,
    // whatever the row's background.
    std::vector<int> inkColumns(TF_Search& w, const std::string& field, int row)
    {
        grid::TDBGridEx& g = dbGrid(w);
        const QRect cell = g.CellRect(g.DataToRawColumn(columnOf(w, field)), row + g.TitleOffset());
        const QImage image = g.viewport()->grab(cell).toImage();
        std::vector<int> columns;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qGray(image.pixel(x, y)) < 100) {
                    columns.push_back(x);
                    break;
                }
        return columns;
    }
    // Two rows of a column leave their dark pixels in the same columns.
    void expectSameInk(TF_Search& w, const std::string& field, int row, int otherRow)
    {
        const std::vector<int> ink = inkColumns(w, field, otherRow);
        EXPECT_FALSE(ink.empty());
        EXPECT_EQ(inkColumns(w, field, row), ink);
    }
    // The title row's menu opens after every click on the title row; closed
    // here so that the next click reaches the grid.
    void closeTitleMenu(TF_Search& w)
    {
        EXPECT_SOON(w.ExPopupMenu3()->isVisible());
        w.ExPopupMenu3()->hide();
    }
};

TEST_F(GoodsTableWindow, CtrlGShowsTheGoodsWithTheStatusLineAsCaption)
{
    const QString status = QStringLiteral(" Товары : записей: 3, пустых: 1 PLU: 1..4");
    EXPECT_EQ(form1().label(7)->text(), status);
    withGoodsTable([&](TF_Search& w) {
        EXPECT_TRUE(w.windowTitle().contains(status)) << w.windowTitle().toStdString();
        EXPECT_EQ(column(w, "DESCR"), (std::vector<std::string>{"Сыр", "Молоко", "Хлеб"}));
        EXPECT_EQ(w.columns().front().fieldName, "STYLE");
        EXPECT_EQ(shown(w, "DESCR"), (std::vector<std::string>{"Сыр", "Молоко", "Хлеб"}));
        EXPECT_EQ(shown(w, "PLU"), (std::vector<std::string>{"1", "2", "4"}));
        EXPECT_EQ(dbGrid(w).Columns()[columnOf(w, "PRICE")].Title().Caption(), "Цена");
        key(w, Qt::Key_Escape);
    });
    EXPECT_EQ(goodsWindow().ResultChosen, app::PickResult::Escaped);
    EXPECT_EQ(goodsWindow().Tbl().fieldCount(), 0); // emptied after the showing
}

// Three clicks on the price title sort down, up and back, whether the title
// button's handler is called or the mouse clicks the title on the screen.
enum class TitleClick { Handler, Mouse };

class PriceTitleClicks : public GoodsTableWindow, public testing::WithParamInterface<TitleClick> {};

TEST_P(PriceTitleClicks, SortDownUpAndBack)
{
    withGoodsTable([&](TF_Search& w) {
        const int price = columnOf(w, "PRICE");
        const struct {
            QString panel;
            int image;
            grid::TSortMarkerEx marker;
            std::vector<std::string> names;
        } steps[] = {
            {QStringLiteral("\"Цена\""), 7, grid::smDownEx, {"Молоко", "Хлеб", "Сыр"}},
            {QStringLiteral("\"Цена\""), 6, grid::smUpEx, {"Сыр", "Хлеб", "Молоко"}},
            {QStringLiteral(" нет сортировки"), -1, grid::smNoneEx, {"Сыр", "Молоко", "Хлеб"}},
        };
        for (std::size_t i = 0; i < std::size(steps); ++i) {
            if (GetParam() == TitleClick::Handler) {
                w.DBGridEx1TitleBtnClick(price);
            } else {
                QTest::mouseClick(dbGrid(w).viewport(), Qt::LeftButton, {}, titleCentre(w, "PRICE"));
                closeTitleMenu(w);
            }
            EXPECT_EQ(w.StatusBar1()->panelText(5), steps[i].panel) << i;
            EXPECT_EQ(w.StatusBar1()->panel(5).image, steps[i].image) << i;
            EXPECT_EQ(dbGrid(w).Columns()[price].Title().SortMarker(), steps[i].marker) << i;
            EXPECT_EQ(column(w, "DESCR"), steps[i].names) << i;
            EXPECT_EQ(shown(w, "DESCR"), steps[i].names) << i;
        }
        key(w, Qt::Key_Escape);
    });
}

INSTANTIATE_TEST_SUITE_P(ByHandlerOrMouse, PriceTitleClicks,
                         testing::Values(TitleClick::Handler, TitleClick::Mouse),
                         [](const testing::TestParamInfo<TitleClick>& info) {
                             return info.param == TitleClick::Handler ? "Handler" : "Mouse";
                         });

TEST_F(GoodsTableWindow, DoubleClickOnARowEditsThatGoodsItem)
{
    std::vector<int> edited;
    form1().recordWindows().openGoodsEditor = [&edited](int plu) { edited.push_back(plu); };
    withGoodsTable([&](TF_Search& w) {
        QTest::mouseDClick(dbGrid(w).viewport(), Qt::LeftButton, {}, cellCentre(w, "DESCR", 1));
        EXPECT_SOON(edited == std::vector<int>{2});
        EXPECT_EQ(edited, std::vector<int>{2});
        EXPECT_EQ(currentShown(w, "DESCR"), "Молоко");
        EXPECT_TRUE(w.isVisible());
        key(w, Qt::Key_Escape);
    });
}

// The current record's row is lime once the record number settled after a paint.
TEST_F(GoodsTableWindow, TheCurrentRecordsRowIsPaintedLime)
{
    withGoodsTable([&](TF_Search& w) {
        w.Tbl().first();
        w.Tbl().next();
        EXPECT_SOON(w.StatusBar1()->panelText(0) == QStringLiteral(" 2"));
        // Near the left edge of a right-aligned column: background, never text.
        const auto colourAt = [&](int row) {
            grid::TDBGridEx& g = dbGrid(w);
            const QRect cell = g.CellRect(g.DataToRawColumn(columnOf(w, "CODE")), row + g.TitleOffset());
            return g.viewport()->grab().toImage().pixelColor(QPoint(cell.left() + 3, cell.center().y()));
        };
        EXPECT_SOON(colourAt(1) == QColor(0, 255, 0));
        EXPECT_EQ(colourAt(1), QColor(0, 255, 0));
        EXPECT_NE(colourAt(0), QColor(0, 255, 0));
        EXPECT_NE(colourAt(2), QColor(0, 255, 0));
        key(w, Qt::Key_Escape);
    });
}

// A right click on the rows opens the window's menu; on the titles the column menu instead.
TEST_F(GoodsTableWindow, RightClicksOpenTheRowMenuOrTheTitleMenu)
{
    withGoodsTable([&](TF_Search& w) {
        // The platform turns a right press into a context-menu event; QTest's
        // clicks do not, so the event comes here as the platform would send it.
        const QPoint row = cellCentre(w, "DESCR", 0);
        QTest::mouseClick(dbGrid(w).viewport(), Qt::RightButton, {}, row);
        QContextMenuEvent rowMenu(QContextMenuEvent::Mouse, row, dbGrid(w).viewport()->mapToGlobal(row));
        QApplication::sendEvent(dbGrid(w).viewport(), &rowMenu);
        EXPECT_SOON(w.ExPopupMenu1()->isVisible());
        EXPECT_FALSE(w.ExPopupMenu3()->isVisible());
        w.ExPopupMenu1()->hide();
        const QPoint title = titleCentre(w, "DESCR");
        QTest::mouseClick(dbGrid(w).viewport(), Qt::RightButton, {}, title);
        QContextMenuEvent titleMenu(QContextMenuEvent::Mouse, title,
                                    dbGrid(w).viewport()->mapToGlobal(title));
        QApplication::sendEvent(dbGrid(w).viewport(), &titleMenu);
        EXPECT_SOON(w.ExPopupMenu3()->isVisible());
        EXPECT_FALSE(w.ExPopupMenu1()->isVisible());
        EXPECT_EQ(w.ExPopupMenu3()->actions().front()->text(), QStringLiteral("Спрятать \"Наименование\""));
        w.ExPopupMenu3()->hide();
        key(w, Qt::Key_Escape);
    });
}

// Dragging the title "Цена" before "Код" moves the column: the sort menu
// follows, and the order comes back at the next showing.
TEST_F(GoodsTableWindow, ADraggedColumnKeepsItsPlace)
{
    const auto order = [&](TF_Search& w) {
        std::vector<std::string> fields;
        for (const auto& c : w.grid().currentColumns())
            fields.push_back(c.fieldName);
        return fields;
    };
    std::vector<std::string> moved;
    withGoodsTable([&](TF_Search& w) {
        QWidget* viewport = dbGrid(w).viewport();
        const QPoint from = titleCentre(w, "PRICE");
        const QPoint to = titleCentre(w, "CODE");
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(viewport, from + (to - from) * step / 10);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
        moved = order(w);
        const auto price = std::find(moved.begin(), moved.end(), "PRICE");
        const auto code = std::find(moved.begin(), moved.end(), "CODE");
        EXPECT_LT(price, code);
        EXPECT_EQ(w.columns().size(), moved.size());
        EXPECT_EQ(w.columns()[static_cast<std::size_t>(price - moved.begin())].fieldName, "PRICE");
        // The sort menu lists the columns in their new order.
        const QList<QAction*> items = w.SortMenu()->actions();
        int priceItem = -1, codeItem = -1;
        for (int i = 0; i < items.size(); ++i) {
            if (items[i]->text().endsWith(QStringLiteral(". Цена")))
                priceItem = i;
            if (items[i]->text().endsWith(QStringLiteral(". Код")))
                codeItem = i;
        }
        EXPECT_LT(priceItem, codeItem);
        EXPECT_GE(priceItem, 0);
        if (w.ExPopupMenu3()->isVisible())
            w.ExPopupMenu3()->hide();
        key(w, Qt::Key_Escape);
    });
    withGoodsTable([&](TF_Search& w) {
        EXPECT_EQ(order(w), moved);
        EXPECT_EQ(shown(w, "DESCR"), (std::vector<std::string>{"Сыр", "Молоко", "Хлеб"}));
        key(w, Qt::Key_Escape);
    });
}

// A click on the border right of a title fits the column to its widest value.
TEST_F(GoodsTableWindow, AClickOnATitleBorderFitsTheColumn)
{
    // A name longer than the title's word, so that the fit is the name's.
    auto& ctx = program().context();
    scale::GoodsRecord goods;
    goods.PLU = 7;
    goods.NameLine1 = "Колбаса докторская";
    ctx.Records.goodsToChange().append(goods);
    ctx.Records.settleGoods();
    withGoodsTable([&](TF_Search& w) {
        grid::TDBGridEx& g = dbGrid(w);
        const int descr = columnOf(w, "DESCR");
        const QRect title = g.CellRect(g.DataToRawColumn(descr), 0);
        const QPoint border(title.right() + 1, title.center().y());
        // The pointer comes to rest on the border: the grid shows its sizing cursor.
        QMouseEvent hover(QEvent::MouseMove, border, g.viewport()->mapToGlobal(border), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(g.viewport(), &hover);
        EXPECT_TRUE(g.SizingCursorShown());
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, border);
        const int fitted = QFontMetrics(g.font()).horizontalAdvance(QStringLiteral("_Колбаса докторская"));
        ASSERT_NE(w.columns()[static_cast<std::size_t>(descr)].width, fitted);
        EXPECT_SOON(w.columns()[static_cast<std::size_t>(descr)].width == fitted);
        EXPECT_EQ(w.columns()[static_cast<std::size_t>(descr)].width, fitted);
        EXPECT_EQ(grid(w).currentColumns()[static_cast<std::size_t>(descr)].width, fitted);
        key(w, Qt::Key_Escape);
    });
}

TEST_F(GoodsTableWindow, HiddenColumnAndSizeSurviveClosingAndReopening)
{
    withGoodsTable([&](TF_Search& w) {
        // A right click on the title "Тара": the menu's first item hides the column.
        QTest::mouseClick(dbGrid(w).viewport(), Qt::RightButton, {}, titleCentre(w, "TARE"));
        EXPECT_SOON(w.ExPopupMenu3()->isVisible());
        QAction* hide = w.ExPopupMenu3()->actions().front();
        EXPECT_EQ(hide->text(), QStringLiteral("Спрятать \"Тара\""));
        hide->trigger();
        w.ExPopupMenu3()->hide();
        EXPECT_FALSE(grid(w).currentColumns()[static_cast<std::size_t>(columnOf(w, "TARE"))].visible);
        EXPECT_TRUE(dbGrid(w).CellRect(dbGrid(w).DataToRawColumn(columnOf(w, "TARE")), 0).isEmpty());
        w.showNormal();
        w.resize(700, 420);
        EXPECT_SOON(w.size() == QSize(700, 420));
        key(w, Qt::Key_Escape);
    });
    const std::string prm = fileBytes("CAS_Goods/Prm_Товары .dat");
    EXPECT_EQ(prm.size(), 2244u);
    const std::string dbg = fileBytes("CAS_Goods/DBG_Товары .dat");
    EXPECT_EQ(dbg.substr(0, 4), std::string("\x68\0\0\0", 4));
    EXPECT_TRUE(exists("CAS_Goods/PF9_Товары .dat"));

    withGoodsTable([&](TF_Search& w) {
        EXPECT_FALSE(dbGrid(w).Columns()[columnOf(w, "TARE")].Visible());
        EXPECT_TRUE(dbGrid(w).Columns()[columnOf(w, "PRICE")].Visible());
        EXPECT_EQ(shown(w, "DESCR"), (std::vector<std::string>{"Сыр", "Молоко", "Хлеб"}));
        EXPECT_EQ(w.size(), QSize(700, 420));
        EXPECT_FALSE(w.isMaximized());
        key(w, Qt::Key_Escape);
    });
}

// A damaged settings file is a missing one: the window opens as on its first day.
TEST_F(GoodsTableWindow, DamagedSettingsFilesGiveTheDefaults)
{
    withGoodsTable([&](TF_Search& w) { key(w, Qt::Key_Escape); });
    std::string prm = fileBytes("CAS_Goods/Prm_Товары .dat");
    prm.replace(1916, 4, std::string("\0\0\0\x80", 4)); // a negative width
    writeIni("CAS_Goods/Prm_Товары .dat", "");
    platform::writeFileAtomically((home / "CAS_Goods/Prm_Товары .dat").string(), prm);
    platform::writeFileAtomically((home / "CAS_Goods/DBG_Товары .dat").string(),
                                  std::string("\x68\0\0\0\x01", 5));
    withGoodsTable([&](TF_Search& w) {
        EXPECT_TRUE(w.isMaximized()); // the builder's state, not the broken record's
        for (const auto& c : grid(w).currentColumns())
            EXPECT_TRUE(c.visible) << c.fieldName;
        EXPECT_EQ(grid(w).currentColumns().size(), w.Tbl().fieldCount() - 2u);
        key(w, Qt::Key_Escape);
    });
}

// The price and tare columns are never cut, however the columns share the
// window: the widest amount of a goods item shows whole, also in the
// smallest window.
TEST_F(GoodsTableWindow, AmountColumnsShowWholeAmountsAlsoInTheSmallestWindow)
{
    auto& ctx = program().context();
    scale::GoodsRecord goods;
    goods.PLU = 7;
    goods.NameLine1 = "Икра";
    goods.Price = 123456789;
    goods.Tare = 123456789;
    ctx.Records.goodsToChange().append(goods);
    ctx.Records.settleGoods();
    withGoodsTable([&](TF_Search& w) {
        grid::TDBGridEx& g = dbGrid(w);
        EXPECT_EQ(shown(w, "PRICE").back(), "1 234 567.89");
        // The picture leaves a blank where a group of digits is missing.
        EXPECT_EQ(shown(w, "TARE").back(), " 123 456.789");
        const auto whole = [&](const char* field, const char* text) {
            const QRect cell = g.CellRect(g.DataToRawColumn(columnOf(w, field)), g.TitleOffset());
            return cell.width() >= QFontMetrics(g.font()).horizontalAdvance(QString::fromUtf8(text)) + 4;
        };
        EXPECT_TRUE(whole("PRICE", "1 234 567.89"));
        EXPECT_TRUE(whole("TARE", "123 456.789"));
        // From a window with room to share (titles keep their columns wide
        // enough for their words, so a narrow one has none to give)...
        w.showNormal();
        w.resize(1200, 640);
        EXPECT_SOON(g.Columns()[columnOf(w, "DESCR")].Width() > g.Columns()[columnOf(w, "DESCR")].MinWidth());
        const int descrWidth = g.Columns()[columnOf(w, "DESCR")].Width();
        // ...to the smallest one.
        w.resize(w.minimumSize());
        EXPECT_SOON(g.Columns()[columnOf(w, "DESCR")].Width() < descrWidth);
        EXPECT_TRUE(whole("PRICE", "1 234 567.89"));
        EXPECT_TRUE(whole("TARE", "123 456.789"));
        key(w, Qt::Key_Escape);
    });
}

TEST_F(GoodsTableWindow, EnterRunsTheEditHookAndKeepsTheWindowOpen)
{
    std::vector<int> edited;
    form1().recordWindows().openGoodsEditor = [&edited](int plu) { edited.push_back(plu); };
    withGoodsTable([&](TF_Search& w) {
        key(w, Qt::Key_Down); // the grid's own key moves the record; the table then stands on PLU 2
        w.Tbl().Locate("ID", platform::FieldValue(std::string("2")));
        key(w, Qt::Key_Return);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.ResultID, "2");
        EXPECT_EQ(w.ResultCode, "102");
        key(w, Qt::Key_Insert);
        key(w, Qt::Key_Escape);
    });
    EXPECT_EQ(edited, (std::vector<int>{2, 3}));
}

TEST_F(GoodsTableWindow, PickerPicksWithEnterAndEditsWithCtrlEnter)
{
    std::vector<int> edited;
    form1().recordWindows().openGoodsEditor = [&edited](int plu) { edited.push_back(plu); };
    bool ran = false;
    whenModal("vendrok::app::TF_Search", [&](QWidget& modal) {
        auto& w = static_cast<TF_Search&>(modal);
        w.Tbl().Locate("ID", platform::FieldValue(std::string("4")));
        key(w, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(w.isVisible());
        key(w, Qt::Key_Return);
        ran = true;
    });
    lists().ShowGoodsTable(true);
    EXPECT_TRUE(ran);
    EXPECT_EQ(edited, std::vector<int>{4});
    EXPECT_EQ(goodsWindow().ResultChosen, app::PickResult::Picked);
    EXPECT_EQ(goodsWindow().ResultID, "4");
    EXPECT_EQ(goodsWindow().ResultCode, "104");
}

// What the goods editor's write and the delete command do to a showing table.
TEST_F(GoodsTableWindow, RowRefreshesFollowWritesAndDeletes)
{
    withGoodsTable([&](TF_Search& w) {
        auto& ctx = program().context();
        scale::GoodsRecord changed = ctx.Records.goods()[1];
        changed.NameLine1 = "Молоко 3.2%";
        ctx.Records.putGoods(changed);
        EXPECT_EQ(w.Tbl().fieldByName("ID").asString(), "2") << "the written row is current";
        EXPECT_EQ(currentShown(w, "PLU"), "2");
        EXPECT_EQ(shown(w, "DESCR"), (std::vector<std::string>{"Сыр", "Молоко 3.2%", "Хлеб"}));
        EXPECT_EQ(column(w, "DESCR"), (std::vector<std::string>{"Сыр", "Молоко 3.2%", "Хлеб"}));

        w.Tbl().last();
        ctx.Records.removeGoods(ctx.Records.goods()[2].PLU);
        EXPECT_EQ(column(w, "ID"), (std::vector<std::string>{"1", "2"}));
        w.Tbl().first();
        w.Tbl().Locate("ID", platform::FieldValue(std::string("4")));
        EXPECT_EQ(w.Tbl().fieldByName("ID").asString(), "1") << "4 is gone";
        EXPECT_TRUE(w.windowTitle().contains(QStringLiteral("записей: 2")));
        key(w, Qt::Key_Escape);
    });
}

TEST_F(GoodsTableWindow, DeletingTheLastRowMakesThePreviousOneCurrent)
{
    withGoodsTable([&](TF_Search& w) {
        auto& ctx = program().context();
        ctx.Records.removeGoods(ctx.Records.goods()[2].PLU);
        EXPECT_EQ(w.Tbl().fieldByName("ID").asString(), "2");
        EXPECT_EQ(w.Tbl().recordCount(), 2);
        EXPECT_EQ(shown(w, "PLU"), (std::vector<std::string>{"1", "2"}));
        EXPECT_EQ(currentShown(w, "PLU"), "2");
        key(w, Qt::Key_Escape);
    });
}

TEST_F(GoodsTableWindow, F2CountsAndAltF2SumsTheCurrentColumn)
{
    withGoodsTable([&](TF_Search& w) {
        w.Tbl().first();
        key(w, Qt::Key_F2);
        EXPECT_EQ(w.StatusBar1()->panelText(0), QStringLiteral(" 1/3"));
        EXPECT_EQ(w.StatusBar1()->panelText(1), QStringLiteral("эл 3"));
        w.grid().setCurrentColumn(columnOf(w, "PRICE"));
        key(w, Qt::Key_F2, Qt::AltModifier);
        EXPECT_EQ(w.StatusBar1()->panelText(1), QStringLiteral("26.50"));
        w.grid().setCurrentColumn(columnOf(w, "LOGO1"));
        key(w, Qt::Key_F2, Qt::AltModifier);
        EXPECT_EQ(w.StatusBar1()->panelText(1), QStringLiteral("не верный тип"));
        EXPECT_EQ(w.Tbl().fieldByName("ID").asString(), "1"); // the record stays
        key(w, Qt::Key_Escape);
    });
}

TEST_F(GoodsTableWindow, MessagesTableWithoutMessagesIsRefused)
{
    app::ProgramDialog::setNextAnswer(app::ScopedDialogAnswers::kOk);
    activate(form1());
    QTest::keyClick(&form1(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_FALSE(program().tables()->F_SearchMessages().isVisible());
    ASSERT_FALSE(app::ProgramDialog::answeredRequests().empty());
    EXPECT_EQ(app::ProgramDialog::answeredRequests().back().text,
              QStringLiteral("В памяти программы нет данных по Сообщениям,\rвведите хотя бы одно Сообщение "
                             "(нажав Alt+M)."));
}

// Delete in the table asks (the option is on), deletes in memory and the row goes.
TEST_F(GoodsTableWindow, DeleteKeyAsksAndRemovesTheGoodsRow)
{
    form1().setWriteMode(true);
    find<QCheckBox>(fProgParam(), "CB_TableDelete")->setChecked(true);
    app::ProgramDialog::setNextAnswer(app::ScopedDialogAnswers::kYes);
    withGoodsTable([&](TF_Search& w) {
        w.Tbl().first();
        w.Tbl().Locate("ID", platform::FieldValue(std::string("2")));
        key(w, Qt::Key_Delete);
        EXPECT_EQ(w.Tbl().fieldByName("ID").asString(), "4") << "the next row is current";
        EXPECT_EQ(column(w, "ID"), (std::vector<std::string>{"1", "4"}));
        key(w, Qt::Key_Escape);
    });
    ASSERT_FALSE(app::ProgramDialog::answeredRequests().empty());
    EXPECT_EQ(app::ProgramDialog::answeredRequests().back().text,
              // The name as the name rule joins a file's name without marker:
              // line 1, a blank, the empty line 2.
              QStringLiteral("Удалить из весов данные по товару № 2 \"Молоко\"?"));
    EXPECT_EQ(program().context().Records.goods().size(), 2u);
}

TEST_F(GoodsTableWindow, MessagesTableShowsAndDeleteEmptiesTheMessage)
{
    form1().setWriteMode(true);
    auto& ctx = program().context();
    holdMessages({3, 8});
    bool ran = false;
    whenModal("vendrok::app::TF_Search", [&](QWidget& modal) {
        auto& w = static_cast<TF_Search&>(modal);
        EXPECT_EQ(w.objectName(), QStringLiteral("F_SearchMessages"));
        EXPECT_TRUE(w.windowTitle().contains(QStringLiteral("Сообщения : записей: 2, пустых: 4  PLU: 3..8")));
        EXPECT_EQ(column(w, "DESCR"), (std::vector<std::string>{"Сообщение 3", "Сообщение 8"}));
        EXPECT_EQ(shown(w, "DESCR"), (std::vector<std::string>{"Сообщение 3", "Сообщение 8"}));
        w.Tbl().first();
        key(w, Qt::Key_Delete); // not a CL5000: the message is written empty
        EXPECT_EQ(column(w, "ID"), std::vector<std::string>{"8"});
        EXPECT_EQ(shown(w, "CODE"), std::vector<std::string>{"8"});
        key(w, Qt::Key_Escape);
        ran = true;
    });
    activate(form1());
    QTest::keyClick(&form1(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(ran);
    ASSERT_EQ(ctx.Records.messages().size(), 1u);
    EXPECT_EQ(ctx.Records.messages()[0].Number, 8);
}

TEST_F(GoodsTableWindow, MessagesTableEnterAndInsertOpenTheMessageEditor)
{
    holdMessages({3, 8});
    std::vector<int> edited;
    form1().recordWindows().openMessageEditor = [&edited](int number) { edited.push_back(number); };
    form1().recordWindows().openGoodsEditor = [&edited](int plu) { edited.push_back(-plu); };
    bool ran = false;
    whenModal("vendrok::app::TF_Search", [&](QWidget& modal) {
        auto& w = static_cast<TF_Search&>(modal);
        w.Tbl().Locate("ID", platform::FieldValue(std::string("8")));
        key(w, Qt::Key_Return);
        w.Tbl().Locate("ID", platform::FieldValue(std::string("3")));
        key(w, Qt::Key_Insert);
        EXPECT_TRUE(w.isVisible());
        key(w, Qt::Key_Escape);
        ran = true;
    });
    activate(form1());
    QTest::keyClick(&form1(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(ran);
    EXPECT_EQ(edited, (std::vector<int>{8, 4}));
}

TEST_F(GoodsTableWindow, TheTableWithMessagesShowsEachGoodsItemsMessageText)
{
    form1().setWriteMode(true); // messages read from memory
    auto& ctx = program().context();
    scale::MessageRecord m;
    m.Number = 3;
    m.S[0] = "Хранить при";
    m.S[1] = "+4";
    ctx.Records.messagesToChange().append(m);
    scale::GoodsRecord cheese = ctx.Records.goods()[0];
    cheese.MessageStr = 3;
    ctx.Records.putGoods(cheese);
    bool ran = false;
    whenModal("vendrok::app::TF_Search", [&](QWidget& modal) {
        auto& w = static_cast<TF_Search&>(modal);
        EXPECT_EQ(column(w, "MESSAGE"), (std::vector<std::string>{"Хранить при\r+4", "", ""}));
        EXPECT_EQ(w.Tbl().findField("COUNT"), nullptr); // no sales totals beside the texts
        key(w, Qt::Key_Escape);
        ran = true;
    });
    form1().findChild<QAction*>(QStringLiteral("N111"))->trigger();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(program().tables()->lists().withMessages());
}

// A message's lines stand side by side in its one-line row, a blank between
// them, never run together: the row looks as the same words with blanks.
// So in the messages table and in the goods table with messages.
struct MessageLinesCase {
    const char* name;
    bool goodsTable;   // else the messages table
    const char* field; // the column that shows the message
    const char* first;
    const char* second;
    const char* current; // the ID made current: the current row has colours of its own
};

class MessageLines : public GoodsTableWindow, public testing::WithParamInterface<MessageLinesCase> {};

TEST_P(MessageLines, ShowSideBySideWithABlankBetween)
{
    const MessageLinesCase& c = GetParam();
    auto& ctx = program().context();
    if (c.goodsTable)
        form1().setWriteMode(true); // messages read from memory
    else
        holdMessage(2, {"Первое"});
    holdMessage(3, {c.first, c.second});
    const std::string oneLine = std::string(c.first) + " " + c.second;
    holdMessage(4, {oneLine.c_str()});
    if (c.goodsTable) {
        // Goods 2 and 4 (rows 1 and 2) carry the two messages.
        for (int i : {1, 2}) {
            scale::GoodsRecord goods = ctx.Records.goods()[static_cast<std::size_t>(i)];
            goods.MessageStr = 2 + i;
            ctx.Records.putGoods(goods);
        }
    } else {
        ctx.Records.settleMessages();
    }
    bool ran = false;
    whenModal("vendrok::app::TF_Search", [&](QWidget& modal) {
        auto& w = static_cast<TF_Search&>(modal);
        EXPECT_EQ(column(w, c.field)[1], std::string(c.first) + "\r" + c.second);
        w.Tbl().Locate("ID", platform::FieldValue(std::string(c.current)));
        expectSameInk(w, c.field, 1, 2);
        key(w, Qt::Key_Escape);
        ran = true;
    });
    if (c.goodsTable) {
        form1().findChild<QAction*>(QStringLiteral("N111"))->trigger();
    } else {
        activate(form1());
        QTest::keyClick(&form1(), Qt::Key_M, Qt::ControlModifier);
    }
    EXPECT_TRUE(ran);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, MessageLines,
    testing::Values(MessageLinesCase{"Messages", false, "DESCR", "Хранить при температуре", "от +2 до +6 °C",
                                     "2"},
                    MessageLinesCase{"GoodsWithMessages", true, "MESSAGE", "Хранить при", "+4", "1"}),
    [](const testing::TestParamInfo<MessageLinesCase>& info) { return std::string(info.param.name); });

// In a window of an operator's usual size every word of every title stands
// whole in its column, the narrow check-box columns' included: the columns
// share the room, but none gets narrower than its title's longest word.
TEST_F(GoodsTableWindow, EveryTitleWordFitsItsColumn)
{
    auto params = program().services().connection();
    params.Model = scale::ScaleModel::LP16; // a scale with logos and sales totals
    program().services().setConnection(params);
    withGoodsTable([&](TF_Search& w) {
        w.showNormal();
        w.resize(1200, 640);
        grid::TDBGridEx& g = dbGrid(w);
        EXPECT_SOON(g.viewport()->width() < 1200 && g.viewport()->width() > 1000);
        std::vector<std::string> fields;
        for (int i = 0; i < g.Columns().Count(); ++i) {
            grid::TColumnEx& column = g.Columns()[i];
            fields.push_back(column.FieldName());
            const QRect cell = g.CellRect(g.DataToRawColumn(i), 0);
            ASSERT_FALSE(cell.isEmpty()) << column.FieldName();
            // The title's frame and indent take two pixels on either side.
            const int room = cell.width() - 4;
            const QFontMetrics fm(column.Title().Font().qfont());
            for (const QString& word :
                 QString::fromStdString(column.Title().Caption()).split(u' ', Qt::SkipEmptyParts))
                EXPECT_LE(fm.horizontalAdvance(word), room)
                    << column.FieldName() << " \"" << word.toStdString() << "\"";
        }
        for (const char* narrow : {"LOGO1", "LOGO2", "LABELLOGO"})
            EXPECT_NE(std::find(fields.begin(), fields.end(), narrow), fields.end()) << narrow;
        key(w, Qt::Key_Escape);
    });
}

// A record that places the window where no screen is gives a window on the screen.
TEST_F(GoodsTableWindow, AWindowSavedOffTheScreensComesBackOnOne)
{
    withGoodsTable([&](TF_Search& w) { key(w, Qt::Key_Escape); });
    std::string prm = fileBytes("CAS_Goods/Prm_Товары .dat");
    ASSERT_EQ(prm.size(), 2244u);
    prm.replace(1904, 8, std::string("\x30\x75\0\0\x30\x75\0\0", 8)); // left and top 30000
    prm[1920] = 0;                                                    // normal state
    platform::writeFileAtomically((home / "CAS_Goods/Prm_Товары .dat").string(), prm);
    withGoodsTable([&](TF_Search& w) {
        const QRect screen = w.screen()->availableGeometry();
        EXPECT_TRUE(screen.intersects(w.frameGeometry())) << w.x() << "," << w.y();
        key(w, Qt::Key_Escape);
    });
}

} // namespace
} // namespace vendrok::test
