#include "gridprobe/probe_table.h"
#include "platform/dataset/field.h"
#include "scroll_bar_drag.h"
#include "support_qt/expect_soon.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace vendrok::grid::test {
namespace {

using gridprobe::ProbeTable;

constexpr int kId = 0;
constexpr int kPrice = 3;

// The probe grid with one footer row: the count of records under "ID" and
// the sum of "PRICE" under its column. Every footer text the grid paints is
// kept by column.
struct FooterProbe {
    explicit FooterProbe(int rows) : probe(rows)
    {
        TDBGridEx& g = probe.grid();
        g.Columns()[kId].Footer().SetValueType(fvtCount);
        g.Columns()[kPrice].Footer().SetValueType(fvtSum);
        g.SetFooterRowCount(1);
        g.SumList().SetActive(true);
        g.OnGetFooterParams = [this](int dataCol, int, TColumnEx&, ui::Font&, ui::Color&, ui::TAlignment&,
                                     int, std::string& text) { painted[dataCol] = text; };
        probe.show(600, 300);
    }
    std::string paintedPrice() const
    {
        const auto it = painted.find(kPrice);
        return it == painted.end() ? std::string("<none>") : it->second;
    }
    std::string paintedCount() const
    {
        const auto it = painted.find(kId);
        return it == painted.end() ? std::string("<none>") : it->second;
    }

    ProbeTable probe;
    std::map<int, std::string> painted;
};

// Prices of the probe's records 1, 2, 3: 0.37, 0.74, 1.11. The sum is shown
// in the price's display format ("### ### ##0.00": its two spaces stay).
TEST(GridFooterRows, SumFollowsEditInsertAndDelete)
{
    FooterProbe f(3);
    TDBGridEx& g = f.probe.grid();
    auto& table = f.probe.table();
    EXPECT_SOON_EQ(f.paintedPrice(), std::string("  2,22"));
    EXPECT_SOON_EQ(f.paintedCount(), std::string("3"));

    table.first();
    table.edit();
    table.fieldByName("PRICE").setAsFloat(10.0);
    table.post();
    EXPECT_SOON_EQ(f.paintedPrice(), std::string("  11,85"));

    table.append();
    table.fieldByName("ID").setAsInteger(4);
    table.fieldByName("PRICE").setAsFloat(100.5);
    table.post();
    EXPECT_SOON_EQ(f.paintedPrice(), std::string("  112,35"));
    EXPECT_SOON_EQ(f.paintedCount(), std::string("4"));

    table.first();
    table.deleteRecord(); // the 10.00 one
    EXPECT_SOON_EQ(f.paintedPrice(), std::string("  102,35"));
    EXPECT_SOON_EQ(f.paintedCount(), std::string("3"));
    EXPECT_EQ(g.FooterValueText(0, g.Columns()[kPrice]), "  102,35");
}

// The footer row sits at the bottom of the client area whatever the number
// of records; the data rows above it are the only ones the link buffers.
TEST(GridFooterRows, FooterRowStaysAtTheBottom)
{
    for (int rows : {2, 200}) {
        SCOPED_TRACE(rows);
        FooterProbe f(rows);
        TDBGridEx& g = f.probe.grid();
        const int footerRaw = g.rowCount() - 1;
        EXPECT_EQ(g.FooterRowOf(footerRaw), 0);
        EXPECT_EQ(g.FooterRowOf(footerRaw - 1), -1); // the spacer
        const QRect footer = g.CellRect(g.IndicatorOffset() + kPrice, footerRaw);
        const int client = g.viewport()->height();
        EXPECT_GE(footer.bottom(), client - 2);
        EXPECT_LE(footer.bottom(), client);
        const int lastData = g.TitleOffset() + g.DataLink().recordCount() - 1;
        EXPECT_LT(g.CellRect(1, lastData).bottom(), footer.top());
        EXPECT_EQ(g.DataRowCount(), g.DataLink().recordCount());
        if (rows == 2) {
            EXPECT_EQ(g.DataLink().recordCount(), 2);
        }
        // A click on the footer never makes it current.
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, footer.center());
        EXPECT_LT(g.row(), footerRaw - 1);
    }
}

// Scaling takes the footer fonts along, the assigned ones of the columns too.
TEST(GridFooterRows, ScalingScalesFooterFonts)
{
    FooterProbe f(2);
    TDBGridEx& g = f.probe.grid();
    QFont font = g.Font();
    font.setPixelSize(10);
    g.SetFooterFont(font);
    g.Columns()[kPrice].Footer().SetFont(font);
    TColumnFooterEx& second = g.Columns()[kPrice].Footers().Add();
    second.SetFont(font);
    g.ChangeScale(3, 2);
    EXPECT_EQ(g.FooterFont().pixelSize(), 15);
    EXPECT_EQ(g.Columns()[kPrice].Footer().Font().pixelSize(), 15);
    EXPECT_EQ(second.Font().pixelSize(), 15);
    EXPECT_EQ(g.Columns()[kId].Footer().Font().pixelSize(), 15); // follows the grid's
}

// Drags the bar's thumb to the bottom of its groove.
void dragThumbToEnd(QScrollBar& bar)
{
    const QPoint start = test::scrollBarThumb(bar).center();
    test::dragScrollBarThumb(bar, QPoint(0, bar.height() + 50 - start.y()));
}

// A filtered table has no record numbers of its own: the bar shows five
// positions until the sum list numbers the records from its bookmarks.
TEST(GridFooterRows, ScrollBarTakesTheSumListsRecordNumbers)
{
    ProbeTable probe(60);
    TDBGridEx& g = probe.grid();
    auto& table = probe.table();
    table.setOnFilterRecord(
        [](platform::DataSet& d, bool& accept) { accept = d.fieldByName("ID").asInteger() % 2 == 0; });
    table.setFiltered(true);
    probe.show(600, 200);
    QScrollBar& bar = *g.verticalScrollBar();
    ASSERT_FALSE(table.isSequenced());
    EXPECT_EQ(bar.maximum(), 4);

    g.SumList().SetVirtualRecords(true);
    g.SumList().SetActive(true);
    table.next(); // any scroll updates the bar
    const int page = g.VisibleDataRowCount();
    EXPECT_EQ(bar.value(), 2);
    EXPECT_EQ(bar.minimum(), 1);
    EXPECT_EQ(bar.maximum(), 30); // the thumb's position is the record number
    EXPECT_EQ(bar.pageStep(), page);

    dragThumbToEnd(bar);
    EXPECT_EQ(table.fieldByName("ID").asInteger(), 60);
    EXPECT_EQ(g.SumList().RecordNumber(), 30);
}

} // namespace
} // namespace vendrok::grid::test
