#include "../app_fixture.h"
#include "../goods_list/goods_table_fixture.h"

#include "app/goods_list/table_windows.h"
#include "app/main_window/tform1.h"
#include "grid/tooltips/cell_tool_tips.h"
#include "support_qt/expect_soon.h"

#include <QTest>

namespace vendrok::test {
namespace {

using app::TF_Search;

// A goods name far longer than the name column of the table window.
constexpr const char* kLongName = "Сыр Российский весовой, жирность 50 процентов, "
                                  "фасованный в вакуумную упаковку по 300 грамм";

// The real goods table (Ctrl+G) over goods 1 with a long name and 2 with a
// short one.
class GoodsTableTooltips : public AppFixture {
protected:
    void SetUp() override
    {
        start();
        const std::string lines = std::string("1;1;101;0;") + kLongName +
                                  ";0;;500;;10;0;3;0;1;\r\n"
                                  "1;2;102;0;Молоко;0;;1250;;5;0;3;0;1;\r\n";
        const auto file = home.path() / "goods.txt";
        platform::writeFileAtomically(file.string(), platform::toCp1251(lines));
        exchange::LoadDataFile(program().context(), file.string(), exchange::kOpenFileLoad);
    }

    void withGoodsTable(const std::function<void(TF_Search&)>& act)
    {
        inModalFromMainKey("vendrok::app::TF_Search", Qt::Key_G, Qt::ControlModifier,
                           [&](QWidget& modal) { act(static_cast<TF_Search&>(modal)); });
    }
    static QRect nameCell(TF_Search& w, int row)
    {
        grid::TDBGridEx& g = tableGrid(w);
        for (int i = 0; i < g.Columns().Count(); ++i)
            if (g.Columns()[i].FieldName() == "DESCR")
                return g.CellRect(g.DataToRawColumn(i), g.TitleOffset() + row);
        ADD_FAILURE() << "no DESCR column";
        return {};
    }
    static grid::TCellToolTips& tips(TF_Search& w)
    {
        auto* tips = tableGrid(w).findChild<grid::TCellToolTips*>(QStringLiteral("CellToolTips"));
        EXPECT_NE(tips, nullptr);
        return *tips;
    }
    // The mouse rests on the long name: its whole text shows over the cell,
    // in the cell's font; on the short name, that fits, none shows.
    static void expectTooltipOnlyOverTheCutName(TF_Search& w)
    {
        grid::TDBGridEx& g = tableGrid(w);
        const QRect longCell = nameCell(w, 0);
        const QRect shortCell = nameCell(w, 1);
        ASSERT_FALSE(longCell.isEmpty());
        ASSERT_LT(longCell.width(), QFontMetrics(g.font()).horizontalAdvance(QString::fromUtf8(kLongName)));
        QWidget* viewport = g.viewport();
        ASSERT_EQ(grid::PrepareCellHint(g, longCell.center(), {}, false).kind, grid::CellHint::ToolTip);
        ASSERT_EQ(grid::PrepareCellHint(g, shortCell.center(), {}, false).kind, grid::CellHint::None);
        // Through the window, as the platform delivers the pointer's moves.
        const auto moveTo = [&](QPoint at) { QTest::mouseMove(w.windowHandle(), viewport->mapTo(&w, at)); };
        moveTo(shortCell.center());
        EXPECT_FALSE(tips(w).Showing());
        moveTo(longCell.center());
        EXPECT_SOON(tips(w).Showing());
        // The whole name as the table holds it (the scale's two lines).
        const std::string whole = gridTexts(w, "DESCR").front();
        EXPECT_EQ(whole.rfind("Сыр Российский весовой,", 0), 0u) << whole;
        EXPECT_EQ(tips(w).Window().Text(), QString::fromStdString(whole));
        // Left-aligned: the tooltip's text starts where the cell's does.
        EXPECT_EQ(tips(w).Window().pos(),
                  viewport->mapToGlobal(QPoint(longCell.left() - 1, longCell.top() - 2)));
        moveTo(shortCell.center());
        EXPECT_SOON(!tips(w).Showing());
        EXPECT_FALSE(tips(w).Showing());
    }
};

// Columns made from the table's fields at the first showing, and those read
// back from DBG_<name>.dat at the next one, both offer the tooltips.
TEST_F(GoodsTableTooltips, ACutOffGoodsNameShowsWholeInATooltipAndAFittingOneShowsNone)
{
    const std::string layoutFile = "CAS_Goods/DBG_Товары .dat";
    EXPECT_FALSE(exists(layoutFile));
    for (const char* showing : {"columns from the field table", "columns from the stored layout"}) {
        SCOPED_TRACE(showing);
        withGoodsTable([&](TF_Search& w) {
            for (const app::TableColumn& c : w.columns()) {
                EXPECT_TRUE(c.toolTips) << c.fieldName;
                EXPECT_TRUE(c.titleToolTips) << c.fieldName;
            }
            expectTooltipOnlyOverTheCutName(w);
            QTest::keyClick(w.grid().widget(), Qt::Key_Escape);
        });
        EXPECT_TRUE(exists(layoutFile));
    }
}

} // namespace
} // namespace vendrok::test
