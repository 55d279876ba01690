// Exporting 100,000 goods through the table window's export feed (the
// workbook's rows written to the .xlsx as they are read) against libxlsxwriter
// writing the same cells with the same formats straight to a file in its
// constant-memory mode. Each run goes in a child process of its own, so its
// peak memory is its own: peak_MB is the child's peak, export_MB what the
// export added to the memory the goods already took.

#include "app/spreadsheet/spreadsheet_application.h"
#include "app/table_export/table_export_feed.h"
#include "controls/memory_table/ex_memory_data.h"

#include "judged_ratios.h"

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace vendrok;

// Both benchmarks build this many goods, numbered from 1, so their files hold the same rows.
constexpr int kGoods = 100'000;
// The order is a contract: goodsRow fills texts by position, and the table columns and the
// baseline's cells follow it too.
const char* const kFields[] = {"PLU",  "CODE", "NAME1", "NAME2", "PRICE",
                               "TARE", "GRP",  "SHELF", "MSG",   "TYPE"};

// The texts of one goods record as the table shows them.
struct GoodsRow {
    // Read as bits by writeBaseline: 1 makes a group row, 4 a marked one, 0 a plain one.
    int style;
    bool logo;
    std::vector<std::string> texts; // one per kFields
};

// Depends on nothing but i, so the table and the baseline get identical cells without sharing data
// between processes.
GoodsRow goodsRow(int i)
{
    GoodsRow row;
    // The test for 50 comes first: 7 gives 4, 50 gives 1, and 350, divisible by both, gives 1.
    row.style = i % 50 == 0 ? 1 : i % 7 == 0 ? 4 : 0;
    row.logo = i % 3 == 0;
    // One text per kFields entry, in its order. For i = 7 the price is "7,17" and the tare
    // "0,107".
    row.texts = {std::to_string(i),
                 std::to_string(2'000'000 + i * 13),
                 "Товар весовой номер " + std::to_string(i),
                 "фасовка " + std::to_string(i % 900) + " г",
                 std::to_string(i % 1000) + "," + std::to_string(10 + i % 90),
                 "0," + std::to_string(100 + i % 900),
                 std::to_string(i % 40),
                 std::to_string(i % 30),
                 std::to_string(i % 200),
                 i % 2 ? "весовой" : "штучный"};
    return row;
}

// Stands in for the table window: it hands the feed a filled table and its columns, while the
// calls that would touch a screen, caption or log do nothing.
class BenchWindow : public app::TableExportWindow {
public:
    BenchWindow()
    {
        table.addField("ID", platform::FieldType::Integer);
        table.addField("STYLE", platform::FieldType::Integer);
        for (const char* f : kFields)
            table.addField(f, platform::FieldType::String, 40);
        table.addField("LOGO", platform::FieldType::Boolean);
        table.open();
        for (int i = 1; i <= kGoods; ++i) {
            const GoodsRow row = goodsRow(i);
            table.append();
            table.fieldByName("ID").setAsInteger(i);
            table.fieldByName("STYLE").setAsInteger(row.style);
            for (std::size_t f = 0; f < std::size(kFields); ++f)
                table.fieldByName(kFields[f]).setAsString(row.texts[f]);
            table.fieldByName("LOGO").setAsBoolean(row.logo);
            table.post();
        }
        // STYLE first, then kFields, then LOGO: the same twelve columns, in the same order, as
        // writeBaseline writes.
        columns.push_back({"STYLE", "Отм", 20, true, platform::Alignment::Center});
        for (const char* f : kFields)
            columns.push_back({f, f, 80, true, platform::Alignment::Left});
        columns.push_back({"LOGO", "Логотип", 30, true, platform::Alignment::Center});
    }
    std::vector<app::TableExportColumn> exportColumns() const override { return columns; }
    platform::DataSet& exportTable() override { return table; }
    std::string displayName() const override { return "Товары"; }
    // Escape never counts as pressed, so no key press can cut a measured export short.
    bool escapePressed() override { return false; }
    std::string applicationTitle() const override { return {}; }
    void setApplicationTitle(const std::string&) override {}
    std::string caption() const override { return {}; }
    void setCaption(const std::string&) override {}
    void setStatusText(const std::string&) override {}
    void repaintWindow() override {}
    void logLine(const std::string&) override {}

    controls::TExMemoryData table;
    std::vector<app::TableExportColumn> columns;
};

// The process id keeps benchmarks running at once out of each other's folder. It is called before
// the fork, so parent and child work with one path.
std::filesystem::path benchFolder()
{
    auto folder =
        std::filesystem::temp_directory_path() / ("vendrok-bench-xlsx-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

// What libxlsxwriter writes by itself: the same rows, texts and formats.
void writeBaseline(const std::string& path, const std::vector<GoodsRow>& rows)
{
    lxw_workbook_options options{};
    // In this mode the library keeps only the current row in memory and flushes it when a later
    // one begins, so cells must be written in row order, as the loop below does.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Товары");
    lxw_format* title = workbook_add_format(book);
    format_set_font_name(title, "Arial");
    format_set_font_size(title, 12);
    format_set_bold(title);
    format_set_align(title, LXW_ALIGN_CENTER);
    format_set_text_wrap(title);
    // Plain, group and marked rows, each for the first, a middle and the last column.
    lxw_format* formats[3][3];
    // Nine formats made once and shared by all rows; a format per cell would add its own memory to
    // the baseline.
    for (int kind = 0; kind < 3; ++kind)
        for (int place = 0; place < 3; ++place) {
            lxw_format* f = workbook_add_format(book);
            format_set_font_name(f, "MS Sans Serif");
            format_set_font_size(f, kind == 1 ? 10 : 8);
            format_set_bold(f);
            if (kind == 2)
                format_set_font_color(f, 0x800000);
            if (kind == 1) {
                format_set_pattern(f, LXW_PATTERN_SOLID);
                format_set_fg_color(f, 0xFEFED6);
            }
            format_set_num_format_index(f, 49);
            const std::uint8_t line = kind == 1 ? LXW_BORDER_MEDIUM : LXW_BORDER_THIN;
            format_set_top(f, line);
            format_set_bottom(f, line);
            // Only the outer columns get a side border, so a row is framed as a whole, with no
            // lines between its cells.
            if (place == 0)
                format_set_left(f, line);
            if (place == 2)
                format_set_right(f, line);
            formats[kind][place] = f;
        }
    // Ten fields plus the style and logo columns make 12, so the last column's index is 11.
    const int columns = static_cast<int>(std::size(kFields)) + 2;
    for (int c = 0; c < columns; ++c)
        worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), 15, nullptr);
    worksheet_write_string(sheet, 0, 0, "Отм", title);
    for (std::size_t f = 0; f < std::size(kFields); ++f)
        worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(f + 1), kFields[f], title);
    worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(columns - 1), "Логотип", title);
    // The title is in row 0 and row 1 stays empty; the goods start at index 2.
    lxw_row_t r = 2;
    for (const GoodsRow& row : rows) {
        // Bit 1 is tested before bit 4, so a style with both set would be written as a group row.
        const int kind = row.style & 1 ? 1 : row.style & 4 ? 2 : 0;
        auto cell = [&](int c, const std::string& text) {
            lxw_format* f = formats[kind][c == 0 ? 0 : c == columns - 1 ? 2 : 1];
            // An empty text still needs a cell, or its borders and fill would be missing from the
            // row.
            if (text.empty())
                worksheet_write_blank(sheet, r, static_cast<lxw_col_t>(c), f);
            else
                worksheet_write_string(sheet, r, static_cast<lxw_col_t>(c), text.c_str(), f);
        };
        cell(0, row.style & 4 ? "X" : "");
        for (std::size_t f = 0; f < row.texts.size(); ++f)
            cell(static_cast<int>(f + 1), row.texts[f]);
        cell(columns - 1, row.logo ? "V" : "");
        ++r;
    }
    // Closing assembles the file and frees the book with its sheets and formats. An abort here
    // ends the child by a signal, which inChild notices.
    if (workbook_close(book) != LXW_NO_ERROR)
        std::abort();
}

// Crosses the pipe as raw bytes, so it must stay trivially copyable: no strings, no pointers.
struct ChildRun {
    double seconds = 0;
    long peakKb = 0;
    // The peak reached by the end of the preparation, before the work starts.
    long baseKb = 0;
};

// The highest resident size so far, in kilobytes on Linux. It never falls, so work that only
// reuses memory freed during the preparation adds nothing to the difference of two readings.
long maxRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Prepares, then runs and times the work in a child process.
ChildRun inChild(const std::function<std::function<void()>()>& prepare)
{
    int fds[2];
    if (pipe(fds) != 0)
        std::abort();
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // Prepared in the child, so the goods never enter the parent's memory, which the next fork
        // would pass on.
        const auto work = prepare();
        ChildRun run;
        run.baseKb = maxRssKb();
        const auto start = std::chrono::steady_clock::now();
        work();
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.peakKb = maxRssKb();
        if (write(fds[1], &run, sizeof run) != static_cast<ssize_t>(sizeof run))
            _exit(1);
        // _exit skips destructors, exit handlers and the flush of output buffers copied from the
        // parent, which would otherwise be printed twice.
        _exit(0);
    }
    // The parent must drop its own write end: otherwise the read below would wait forever if the
    // child died before writing.
    close(fds[1]);
    ChildRun run;
    const bool got = read(fds[0], &run, sizeof run) == static_cast<ssize_t>(sizeof run);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A failed fork ends here too: with no writer left, the read gets nothing and got is false.
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::abort();
    return run;
}

// Counters are overwritten by each run, so the memory shown is the last run's, while the time is
// the mean of all. A peak of 307,200 kB over a base of 204,800 gives 300 and 100 MB.
void report(benchmark::State& state, const ChildRun& run)
{
    state.SetIterationTime(run.seconds);
    state.counters["peak_MB"] = static_cast<double>(run.peakKb) / 1024;
    state.counters["export_MB"] = static_cast<double>(run.peakKb - run.baseKb) / 1024;
}

void BM_TableExportFeed(benchmark::State& state)
{
    const auto folder = benchFolder();
    for (auto _ : state) {
        report(state, inChild([&] {
                   app::SpreadsheetDesktop desktop;
                   desktop.folder = folder.string();
                   // Reports success without starting any program on the finished file.
                   desktop.open = [](const std::string&) { return true; };
                   app::SpreadsheetApplication::setDesktop(desktop);
                   auto* window = new BenchWindow; // the child ends without freeing it
                   auto* feed = new app::TableExportFeed(*window);
                   // Only this click is timed; building the window and the feed belongs to the
                   // preparation.
                   return std::function<void()>([feed] { feed->Excel1Click(); });
               }));
        // Emptied after each run, so the next export meets no earlier file.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    std::filesystem::remove_all(folder);
}
// Manual time takes the child's own measurement; the wall clock would also count the fork and the
// filling of the table.
BENCHMARK(BM_TableExportFeed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LibxlsxwriterConstantMemory(benchmark::State& state)
{
    const auto folder = benchFolder();
    for (auto _ : state) {
        report(state, inChild([&] {
                   // The goods held as the table holds them, so both runs
                   // start from the same memory.
                   auto* window = new BenchWindow;
                   // On the heap, because the work runs after this lambda has returned. Its memory
                   // is already in baseKb, so it stays out of export_MB.
                   auto* rows = new std::vector<GoodsRow>;
                   for (int i = 1; i <= kGoods; ++i)
                       rows->push_back(goodsRow(i));
                   (void)window;
                   const std::string path = (folder / "baseline.xlsx").string();
                   return std::function<void()>([rows, path] { writeBaseline(path, *rows); });
               }));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LibxlsxwriterConstantMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // Memory is what is judged, not time: with 20 MB for the baseline, the export reaches the
    // limit at 60 MB.
    return runJudgedBenchmarks(argc, argv,
                               {{"export's memory over libxlsxwriter's alone, the same cells",
                                 "BM_TableExportFeed", "BM_LibxlsxwriterConstantMemory", 3.0, "export_MB"}});
}
