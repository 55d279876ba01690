#include "../app_fixture.h"
#include "goods_table_fixture.h"

#include "app/goods_list/table_windows.h"
#include "app/table_window/tf_search.h"
#include "grid/core/db_grid_ex.h"
#include "platform/atomic_file.h"
#include "scale/context/scale_context.h"
#include "scale/store/record_store.h"
#include "support_qt/expect_soon.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <regex>

namespace vendrok::test {
namespace {

using app::TF_Search;

// The goods and message tables as the operator opens them from the main
// window (Ctrl+G, Ctrl+M): three goods and two messages in memory.
class TableShowing : public AppFixture {
protected:
    void SetUp() override
    {
        start();
        loadThreeGoods(program().context(), home.path());
        for (int number : {3, 8}) {
            scale::MessageRecord m;
            m.Number = number;
            m.S[0] = "Сообщение " + std::to_string(number);
            program().context().Records.messagesToChange().append(m);
        }
        program().context().Records.settleMessages();
    }

    struct Table {
        const char* name;
        Qt::Key key;
        const char* prmFile;
    };
    static constexpr Table kGoods{"goods", Qt::Key_G, "CAS_Goods/Prm_Товары .dat"};
    static constexpr Table kMessages{"messages", Qt::Key_M, "CAS_Messages/Prm_Сообщения .dat"};

    // Opens the table from the main window and runs act in it; act closes it.
    void withTable(const Table& table, const std::function<void(TF_Search&)>& act)
    {
        inModalFromMainKey("vendrok::app::TF_Search", table.key, Qt::ControlModifier,
                           [&](QWidget& modal) { act(static_cast<TF_Search&>(modal)); });
    }
    static QWidget* gridOf(TF_Search& w) { return w.grid().widget(); }

    // The titles that stand out (another colour than black, or 12 points):
    // field, size and colour (blue << 16 | green << 8 | red).
    struct MarkedTitle {
        std::string field;
        int points;
        ui::Color color;
        bool operator==(const MarkedTitle&) const = default;
    };
    static std::vector<MarkedTitle> markedTitles(TF_Search& w)
    {
        grid::TDBGridEx& g = tableGrid(w);
        std::vector<MarkedTitle> marked;
        for (int i = 0; i < g.Columns().Count(); ++i) {
            grid::TColumnTitleEx& title = g.Columns()[i].Title();
            if (title.FontColor() != ui::clBlack || title.Font().qfont().pointSize() == 12)
                marked.push_back(
                    {g.Columns()[i].FieldName(), title.Font().qfont().pointSize(), title.FontColor()});
        }
        return marked;
    }
    // Whether the title's caption, as painted, has pixels of that colour.
    static bool titleInked(TF_Search& w, const std::string& field, QColor color)
    {
        grid::TDBGridEx& g = tableGrid(w);
        for (int i = 0; i < g.Columns().Count(); ++i) {
            if (g.Columns()[i].FieldName() != field)
                continue;
            const QImage title = g.viewport()->grab(g.CellRect(g.DataToRawColumn(i), 0)).toImage();
            for (int y = 0; y < title.height(); ++y)
                for (int x = 0; x < title.width(); ++x)
                    if (title.pixelColor(x, y) == color)
                        return true;
        }
        return false;
    }
    static int columnOf(TF_Search& w, const std::string& field)
    {
        for (std::size_t i = 0; i < w.columns().size(); ++i)
            if (w.columns()[i].fieldName == field)
                return static_cast<int>(i);
        ADD_FAILURE() << field;
        return -1;
    }
};

constexpr ui::Color kBlue = 0xFF0000;
constexpr ui::Color kRed = 0x0000FF;

// Both tables start every showing afresh, and still the control that had
// the focus at the close has it again: the search box, or the grid.
TEST_F(TableShowing, TheControlFocusedAtTheCloseHasTheFocusAgain)
{
    for (const Table& table : {kGoods, kMessages}) {
        SCOPED_TRACE(table.name);
        withTable(table, [&](TF_Search& w) {
            EXPECT_TRUE(w.ResetStateOnShow);
            QTest::keyClick(gridOf(w), Qt::Key_F3);
            EXPECT_SOON(w.Edit1()->hasFocus());
            QTest::keyClick(w.Edit1(), Qt::Key_Escape);
        });
        EXPECT_EQ(fileBytes(table.prmFile).substr(0, 1), std::string(1, '\0'));
        withTable(table, [&](TF_Search& w) {
            EXPECT_SOON(w.Edit1()->hasFocus());
            EXPECT_EQ(QApplication::focusWidget(), w.Edit1());
            // Back to the grid, which the next showing focuses.
            QTest::keyClick(w.Edit1(), Qt::Key_Down);
            EXPECT_SOON(gridOf(w)->hasFocus());
            QTest::keyClick(gridOf(w), Qt::Key_Escape);
        });
        EXPECT_EQ(fileBytes(table.prmFile).substr(0, 1), std::string(1, '\1'));
        withTable(table, [&](TF_Search& w) {
            EXPECT_SOON(gridOf(w)->hasFocus());
            QTest::keyClick(gridOf(w), Qt::Key_Escape);
        });
    }
}

// The searched column's title, and only it, is written in the found words'
// colour at 12 points: at the opening (the name), after F11 on another
// column, and after a choice in the menu of searched columns.
TEST_F(TableShowing, TheSearchedColumnsTitleStandsOut)
{
    withTable(kGoods, [&](TF_Search& w) {
        EXPECT_EQ(markedTitles(w), (std::vector<MarkedTitle>{{"DESCR", 12, kBlue}}));
        EXPECT_SOON(titleInked(w, "DESCR", Qt::blue));
        EXPECT_FALSE(titleInked(w, "PLU", Qt::blue));

        w.grid().setCurrentColumn(columnOf(w, "PLU"));
        QTest::keyClick(gridOf(w), Qt::Key_F11);
        EXPECT_EQ(markedTitles(w), (std::vector<MarkedTitle>{{"PLU", 12, kBlue}}));
        EXPECT_SOON(titleInked(w, "PLU", Qt::blue));
        EXPECT_FALSE(titleInked(w, "DESCR", Qt::blue));

        QAction* price = nullptr;
        for (QAction* item : w.SearchColumnMenu()->actions())
            if (item->text().endsWith(QStringLiteral("Цена")))
                price = item;
        ASSERT_NE(price, nullptr);
        price->trigger();
        EXPECT_EQ(markedTitles(w), (std::vector<MarkedTitle>{{"PRICE", 12, kBlue}}));
        QTest::keyClick(gridOf(w), Qt::Key_Escape);
    });

    // The colour the search options keep is the one the title takes.
    const std::string file = "CAS_Goods/PF9_Товары .dat";
    const std::string options = fileBytes(file);
    ASSERT_NE(options.find("Label2_FontColor="), std::string::npos) << options;
    platform::writeFileAtomically((home / file).string(),
                                  std::regex_replace(options, std::regex("Label2_FontColor=-?[0-9]+"),
                                                     "Label2_FontColor=" + std::to_string(kRed)));
    withTable(kGoods, [&](TF_Search& w) {
        EXPECT_EQ(markedTitles(w), (std::vector<MarkedTitle>{{"DESCR", 12, kRed}}));
        EXPECT_SOON(titleInked(w, "DESCR", Qt::red));
        QTest::keyClick(gridOf(w), Qt::Key_Escape);
    });
}

} // namespace
} // namespace vendrok::test
