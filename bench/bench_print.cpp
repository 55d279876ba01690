// Printing a grid into the preview's recording and on into a PDF file: the
// time and the memory a page takes must not grow with the length of the
// table. The two sizes print in turns, on the thread's CPU clock, and the
// least run of each counts. A page is the same work at both sizes: under
// callgrind a print after the first took 79.0 million instructions a page at
// 1,000 rows and 79.9 million at 10,000 for the grid, 70.9 and 71.8 million
// for the data grid. One print of each on the wall clock, as this was timed
// before, differed by up to 1.4x: whatever else the machine did while the
// 10,000 rows printed, for seconds, counted as theirs.
#include "controls/memory_table/ex_memory_data.h"
#include "grid/core/db_grid_ex.h"
#include "grid/preview/printer_preview.h"
#include "grid/print/db_grid_print_source.h"
#include "grid/print/print_dbgrid_ex.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/field.h"
#include "platform/ui/print/print_device.h"

#include "grid/print/table_print_source.h"

#include "qt_bench_main.h"
#include "runs_in_turns.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vendrok;

constexpr int kSmallRows = 1000;
constexpr int kLargeRows = 10000;
// A print of 10,000 rows takes one to two seconds: six turns, for the least
// run of each size to come from outside the machine's slower spells. A run
// of 1,000 rows is ten prints.
constexpr int kTurns = 6;
constexpr int kSmallPieces = 10;

// One size's printing: each print lays the pages out into a new recording
// of the preview and writes them on into a PDF file. The last print's
// recording is let go before the next print, outside the timing.
class Printing {
public:
    explicit Printing(grid::PrintGridSource& source) : source_(source)
    {
        component_.DBGridEx = &source_;
        component_.Options = grid::pghFitGridToPageWidth | grid::pghColored;
        component_.PageHeader.RightText = QStringList{QStringLiteral("Страница &[Page] из &[Pages]")};
        component_.PageFooter.CenterText = component_.PageHeader.RightText;
        path_ = dir_.filePath(QStringLiteral("bench.pdf"));
    }

    void reset() { preview_.reset(); }

    void print()
    {
        const std::size_t before = mallinfo2().uordblks;
        preview_ = std::make_unique<grid::TPrinterPreview>();
        component_.LayoutGridPages(*preview_);
        pages_ = preview_->RecordedPages();
        // The recording holds every page until the next print: its peak.
        heapPerPage_ = std::min(heapPerPage_, double(mallinfo2().uordblks - before) / pages_);
        ui::writePdf(preview_->pages(), path_, 1, pages_, preview_->Title());
    }

    int pages() const { return pages_; }
    double heapPerPage() const { return heapPerPage_; }

private:
    grid::PrintGridSource& source_;
    grid::TPrintDBGridEx component_;
    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<grid::TPrinterPreview> preview_;
    int pages_ = 0;
    double heapPerPage_ = std::numeric_limits<double>::infinity();
};

// Prints both sizes in turns and reports the per-page counters of each, and
// the 10,000-row figures over the 1,000-row ones. Of the heap too the least
// print counts: what a first print fills once only ever adds.
void printInTurns(benchmark::State& state, grid::PrintGridSource& small, grid::PrintGridSource& large)
{
    Printing smallPrints(small);
    Printing largePrints(large);
    const std::vector<TurnCase> cases{
        {[&] { smallPrints.reset(); }, [&] { smallPrints.print(); }, kSmallPieces},
        {[&] { largePrints.reset(); }, [&] { largePrints.print(); }}};
    const std::vector<double> least = leastRunsInTurns(state, cases, kTurns);
    const double smallMs = least[0] * 1e3 / smallPrints.pages();
    const double largeMs = least[1] * 1e3 / largePrints.pages();
    state.counters["pages_1000"] = smallPrints.pages();
    state.counters["pages_10000"] = largePrints.pages();
    state.counters["ms_per_page_1000"] = smallMs;
    state.counters["ms_per_page_10000"] = largeMs;
    state.counters["heap_per_page_1000"] = smallPrints.heapPerPage();
    state.counters["heap_per_page_10000"] = largePrints.heapPerPage();
    state.counters["time_ratio"] = largeMs / smallMs;
    state.counters["heap_ratio"] = largePrints.heapPerPage() / smallPrints.heapPerPage();
}

// The grid's own print source over generated rows.
struct GridSource {
    explicit GridSource(int rows)
    {
        source.addColumn(QStringLiteral("Код"), 60)
            .addColumn(QStringLiteral("Наименование"), 260)
            .addColumn(QStringLiteral("Цена"), 80);
        source.setRowCount(rows);
    }
    test::TablePrintSource source;
};

void BM_PrintGridToPdf(benchmark::State& state)
{
    GridSource small(kSmallRows);
    GridSource large(kLargeRows);
    printInTurns(state, small.source, large.source);
}
BENCHMARK(BM_PrintGridToPdf)->Iterations(1)->Unit(benchmark::kMillisecond);

// The data grid over an in-memory table: the walk through its records and
// its cell events per printed cell.
struct DataGridSource {
    explicit DataGridSource(int rows)
    {
        table.addField("CODE", platform::FieldType::Integer);
        table.addField("NAME", platform::FieldType::String, 40);
        table.addField("PRICE", platform::FieldType::Float);
        table.open();
        table.disableControls();
        for (int r = 1; r <= rows; ++r) {
            table.append();
            table.field(0).setAsInteger(r);
            table.field(1).setAsString("товар номер " + std::to_string(r));
            table.field(2).setAsFloat(r * 1.25);
            table.post();
        }
        table.first();
        table.enableControls();
        dataSource.setDataSet(&table);
        grid.SetDataSource(&dataSource);
        grid.resize(600, 400);
    }
    controls::TExMemoryData table;
    platform::DataSource dataSource;
    grid::TDBGridEx grid;
    grid::DBGridPrintSource source{grid};
};

void BM_PrintDataGridToPdf(benchmark::State& state)
{
    DataGridSource small(kSmallRows);
    DataGridSource large(kLargeRows);
    printInTurns(state, small.source, large.source);
}
BENCHMARK(BM_PrintDataGridToPdf)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    ui::PrintDevice::setInstalledPrintersForTest(QStringList{});
    return runWidgetBenchmarks(
        argc, argv,
        {{"grid, time per page, 10,000 over 1,000 rows", "BM_PrintGridToPdf", "", 1.2, "time_ratio"},
         {"grid, heap per page, 10,000 over 1,000 rows", "BM_PrintGridToPdf", "", 1.2, "heap_ratio"},
         {"data grid, time per page, 10,000 over 1,000 rows", "BM_PrintDataGridToPdf", "", 1.2, "time_ratio"},
         {"data grid, heap per page, 10,000 over 1,000 rows", "BM_PrintDataGridToPdf", "", 1.2,
          "heap_ratio"}});
}
