// Printing a grid into the preview's recording and on into a PDF file: the
// time and the memory a page takes must not grow with the length of the
// table. Compare the per-page counters of the two sizes in one run.
#include "controls/memory_table/ex_memory_data.h"
#include "grid/core/db_grid_ex.h"
#include "grid/preview/printer_preview.h"
#include "grid/print/db_grid_print_source.h"
#include "grid/print/print_dbgrid_ex.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/field.h"
#include "platform/ui/print/print_device.h"

#include "grid/print/table_print_source.h"

#include "judged_ratios.h"
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace {

using namespace vendrok;

// Prints `source` `state`'s iterations over and reports the per-page counters.
void printPages(benchmark::State& state, grid::PrintGridSource& source)
{
    grid::TPrintDBGridEx component;
    component.DBGridEx = &source;
    component.Options = grid::pghFitGridToPageWidth | grid::pghColored;
    component.PageHeader.RightText = QStringList{QStringLiteral("Страница &[Page] из &[Pages]")};
    component.PageFooter.CenterText = component.PageHeader.RightText;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.pdf"));
    int pages = 0;
    double heapPerPage = 0;
    double msPerPage = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::size_t before = mallinfo2().uordblks;
        auto preview = std::make_unique<grid::TPrinterPreview>();
        component.LayoutGridPages(*preview);
        pages = preview->RecordedPages();
        // The recording holds every page until the next print: its peak.
        heapPerPage = double(mallinfo2().uordblks - before) / pages;
        ui::writePdf(preview->pages(), path, 1, pages, preview->Title());
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        msPerPage = spent.count() / pages;
    }
    state.counters["pages"] = pages;
    state.counters["ms_per_page"] = msPerPage;
    state.counters["heap_bytes_per_page"] = heapPerPage;
}

void BM_PrintGridToPdf(benchmark::State& state)
{
    test::TablePrintSource source;
    source.addColumn(QStringLiteral("Код"), 60)
        .addColumn(QStringLiteral("Наименование"), 260)
        .addColumn(QStringLiteral("Цена"), 80);
    source.setRowCount(int(state.range(0)));
    printPages(state, source);
}
BENCHMARK(BM_PrintGridToPdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The data grid over an in-memory table: the walk through its records and
// its cell events per printed cell.
void BM_PrintDataGridToPdf(benchmark::State& state)
{
    controls::TExMemoryData table;
    table.addField("CODE", platform::FieldType::Integer);
    table.addField("NAME", platform::FieldType::String, 40);
    table.addField("PRICE", platform::FieldType::Float);
    table.open();
    table.disableControls();
    for (int r = 1; r <= int(state.range(0)); ++r) {
        table.append();
        table.field(0).setAsInteger(r);
        table.field(1).setAsString("товар номер " + std::to_string(r));
        table.field(2).setAsFloat(r * 1.25);
        table.post();
    }
    table.first();
    table.enableControls();
    platform::DataSource dataSource;
    dataSource.setDataSet(&table);
    grid::TDBGridEx grid;
    grid.SetDataSource(&dataSource);
    grid.resize(600, 400);
    grid::DBGridPrintSource source(grid);
    printPages(state, source);
}
BENCHMARK(BM_PrintDataGridToPdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ui::PrintDevice::setInstalledPrintersForTest(QStringList{});
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const bool within = printJudgedRatios(
        reporter, {{"grid, time per page, 10,000 over 1,000 rows", "BM_PrintGridToPdf/10000",
                    "BM_PrintGridToPdf/1000", 1.2, "ms_per_page"},
                   {"grid, heap per page, 10,000 over 1,000 rows", "BM_PrintGridToPdf/10000",
                    "BM_PrintGridToPdf/1000", 1.2, "heap_bytes_per_page"},
                   {"data grid, time per page, 10,000 over 1,000 rows", "BM_PrintDataGridToPdf/10000",
                    "BM_PrintDataGridToPdf/1000", 1.2, "ms_per_page"},
                   {"data grid, heap per page, 10,000 over 1,000 rows", "BM_PrintDataGridToPdf/10000",
                    "BM_PrintDataGridToPdf/1000", 1.2, "heap_bytes_per_page"}});
    return judgedExitCode(within);
}
