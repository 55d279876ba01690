// Filling the goods table window from the goods set, the way the table
// builder does it (declaring the columns, loading every record through
// GoodsToRow and AddRecord), at 10,000 and 100,000 goods, in the same run:
//   fillGoodsTable  the table alone, with a grid-sized link on it;
//   openGoodsTable  the whole window: filling, showing it over the data grid
//                   and its first paint, then closing it.
// The grid reads only the rows that fit, so the cost per record of the
// 100,000-goods runs should stay within 1.2x of the 10,000-goods ones.
#include "app/goods_list/goods_columns.h"
#include "app/goods_list/goods_row.h"
#include "app/table_window/db_grid_table_view.h"
#include "app/table_window/search_table.h"
#include "app/table_window/tf_search.h"
#include "grid/core/db_grid_ex.h"
#include "platform/dataset/data_link.h"
#include "platform/dataset/data_source.h"
#include "qt_bench_main.h"
#include "scale/records/goods_record.h"
#include "support/scale_harness.h"

#include <QApplication>
#include <QEvent>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

using namespace vendrok;

const app::GoodsTableKind kKind{scale::ScaleModel::LP16, false, false};

class BenchTable final : public app::SearchTable {
protected:
    void ShowSystemError(const std::string&, const std::string&) override {}
    int visibleRowCount() const override { return 30; }
    void progressShow(int) override {}
    void progressAdvance(int) override {}
    void progressClose() override {}
};

void makeGoods(test::ScaleHarness& h, std::int32_t count)
{
    for (std::int32_t i = 1; i <= count; ++i) {
        scale::GoodsRecord g;
        g.PLU = i;
        g.Code = 100000 + i;
        g.NameLine1 = "Товар номер " + std::to_string(i);
        g.NameLine2 = i % 3 == 0 ? "вторая строка" : "";
        g.Price = i * 7;
        g.Tare = i % 100;
        g.GroupCode = i % 50;
        g.LifeDays = i % 30;
        h.ctx.Records.goodsToChange().append(g);
    }
}

void loadGoods(test::ScaleHarness& h, app::SearchTable& table, std::int32_t count)
{
    table.SetReferenceName("CAS_Goods");
    table.ResetTable();
    app::declareColumns(table, app::goodsColumns(kKind));
    table.SetDataFile("Товары ");
    table.BeginLoad(count);
    auto& tbl = table.Tbl();
    for (const scale::GoodsRecord& goods : h.ctx.Records.goods()) {
        tbl.append();
        app::GoodsToRow(h.ctx, kKind, tbl, goods, nullptr);
        tbl.post();
        table.AddRecord();
    }
}

void fillGoodsTable(benchmark::State& state)
{
    const auto count = static_cast<std::int32_t>(state.range(0));
    test::ScaleHarness h;
    makeGoods(h, count);
    BenchTable table;
    table.BaseFolder = h.dir.path();
    platform::DataSource source{&table.Tbl()};
    platform::DataLink grid;
    grid.setDataSource(&source);
    grid.setBufferCount(30);
    for (auto _ : state) {
        loadGoods(h, table, count);
        table.EndProgress();
        benchmark::DoNotOptimize(table.Tbl().recordCount());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// Closes the window as soon as its grid has painted once.
class CloseAfterFirstPaint final : public QObject {
public:
    explicit CloseAfterFirstPaint(app::TF_Search& window) : window_(&window) {}
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && paints++ == 0)
            QMetaObject::invokeMethod(
                window_, [w = window_] { w->close(); }, Qt::QueuedConnection);
        return false;
    }

private:
    app::TF_Search* window_;
};

void openGoodsTable(benchmark::State& state)
{
    const auto count = static_cast<std::int32_t>(state.range(0));
    test::ScaleHarness h;
    makeGoods(h, count);
    app::TF_Search window(QStringLiteral("F_SearchGoods"));
    window.BaseFolder = h.dir.path();
    auto& grid = static_cast<app::DbGridTableView&>(window.grid()).dbGrid();
    CloseAfterFirstPaint closer(window);
    grid.viewport()->installEventFilter(&closer);
    for (auto _ : state) {
        closer.paints = 0;
        loadGoods(h, window, count);
        window.SetCaption(" Товары ");
        window.ExecuteSearch();
        if (closer.paints == 0)
            state.SkipWithError("the grid never painted");
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// Two seconds a size, several repetitions: the first load of 100,000 goods
// takes its memory from the system page by page, which a single timed
// iteration would count as the cost of every record.
BENCHMARK(fillGoodsTable)
    ->Arg(10000)
    ->Arg(100000)
    ->MinTime(2.0)
    ->Repetitions(kJudgedRepetitions)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(openGoodsTable)
    ->Arg(10000)
    ->Arg(100000)
    ->MinTime(2.0)
    ->Repetitions(kJudgedRepetitions)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv,
                               {{"fillGoodsTable per record, 100,000 over 10,000", "fillGoodsTable/100000",
                                 "fillGoodsTable/10000", 1.2, "", 0.1, true},
                                {"openGoodsTable per record, 100,000 over 10,000", "openGoodsTable/100000",
                                 "openGoodsTable/10000", 1.2, "", 0.1, true}});
}
