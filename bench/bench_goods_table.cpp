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
#include "runs_in_turns.h"
#include "scale/records/goods_record.h"
#include "support/scale_harness.h"

#include <QApplication>
#include <QEvent>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

constexpr std::int32_t kSmall = 10'000;
constexpr std::int32_t kLarge = 100'000;

// The same work on 10,000 and on 100,000 goods in turns, a run of the
// smaller ten pieces; `caseOf(count, pieces)` makes one size's case. The
// figure is per record: the larger's least run over the smaller's over ten.
void inTurns(benchmark::State& state, const std::function<TurnCase(std::int32_t, int)>& caseOf)
{
    const std::vector<TurnCase> cases{caseOf(kSmall, kLarge / kSmall), caseOf(kLarge, 1)};
    reportTwoSizes(state, leastRunsInTurns(state, cases, 5), kSmall, kLarge, 0.1);
}

// The table alone, with a grid-sized link on it. Each piece loads the goods
// again: the table is emptied first.
TurnCase fillCase(std::int32_t count, int pieces)
{
    struct Fill {
        test::ScaleHarness h;
        BenchTable table;
        platform::DataSource source{&table.Tbl()};
        platform::DataLink grid;
    };
    const auto f = std::make_shared<Fill>();
    makeGoods(f->h, count);
    f->table.BaseFolder = f->h.dir.path();
    f->grid.setDataSource(&f->source);
    f->grid.setBufferCount(30);
    return {{},
            [f, count] {
                loadGoods(f->h, f->table, count);
                f->table.EndProgress();
                benchmark::DoNotOptimize(f->table.Tbl().recordCount());
            },
            pieces};
}

void fillGoodsTable(benchmark::State& state)
{
    inTurns(state, fillCase);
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

// The whole window: each piece fills it, shows it over the data grid, and
// closes it after the grid's first paint.
TurnCase openCase(std::int32_t count, int pieces, bool& painted)
{
    struct Open {
        test::ScaleHarness h;
        app::TF_Search window{QStringLiteral("F_SearchGoods")};
        CloseAfterFirstPaint closer{window};
    };
    const auto o = std::make_shared<Open>();
    makeGoods(o->h, count);
    o->window.BaseFolder = o->h.dir.path();
    static_cast<app::DbGridTableView&>(o->window.grid()).dbGrid().viewport()->installEventFilter(&o->closer);
    return {{},
            [o, count, &painted] {
                o->closer.paints = 0;
                loadGoods(o->h, o->window, count);
                o->window.SetCaption(" Товары ");
                o->window.ExecuteSearch();
                painted = painted && o->closer.paints > 0;
            },
            pieces};
}

void openGoodsTable(benchmark::State& state)
{
    bool painted = true;
    inTurns(state, [&painted](std::int32_t count, int pieces) { return openCase(count, pieces, painted); });
    if (!painted)
        state.SkipWithError("the grid never painted");
}

BENCHMARK(fillGoodsTable)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(openGoodsTable)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(
        argc, argv,
        {{"fillGoodsTable per record, 100,000 over 10,000", "fillGoodsTable", "", 1.2, "ratio"},
         {"openGoodsTable per record, 100,000 over 10,000", "openGoodsTable", "", 1.2, "ratio"}});
}
