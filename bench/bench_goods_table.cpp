// Filling the goods table window from the goods set, the way the table
// builder does it (declaring the columns, loading every record through
// GoodsToRow and AddRecord, with a grid-sized link on the table), at 10,000
// and 100,000 goods: the cost per record should not grow with the count.
// The grid's first paint joins this benchmark once the grid exists.
#include "app/goods_list/goods_columns.h"
#include "app/goods_list/goods_row.h"
#include "app/table_window/search_table.h"
#include "platform/data_link.h"
#include "platform/data_source.h"
#include "scale/records/goods_record.h"
#include "support/scale_harness.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace vendrok;

class BenchTable final : public app::SearchTable {
protected:
    void ShowSystemError(const std::string&, const std::string&) override {}
    int visibleRowCount() const override { return 30; }
    void progressShow(int) override {}
    void progressAdvance(int) override {}
    void progressClose() override {}
};

void fillGoodsTable(benchmark::State& state)
{
    const auto count = static_cast<std::int32_t>(state.range(0));
    test::ScaleHarness h;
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
        h.ctx.GoodsSet.append(g);
    }
    const app::GoodsTableKind kind{scale::ScaleModel::LP16, false, false};
    BenchTable table;
    table.BaseFolder = h.dir.path();
    platform::DataSource source{&table.Tbl()};
    platform::DataLink grid;
    grid.setDataSource(&source);
    grid.setBufferCount(30);
    for (auto _ : state) {
        table.SetReferenceName("CAS_Goods");
        table.ResetTable();
        app::declareColumns(table, app::goodsColumns(kind));
        table.SetDataFile("Товары ");
        table.BeginLoad(count);
        auto& tbl = table.Tbl();
        for (const scale::GoodsRecord& goods : h.ctx.GoodsSet) {
            tbl.append();
            app::GoodsToRow(h.ctx, kind, tbl, goods);
            tbl.post();
            table.AddRecord();
        }
        table.EndProgress();
        benchmark::DoNotOptimize(tbl.recordCount());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(fillGoodsTable)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
