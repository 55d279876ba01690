// An operation log CAS_Log.html that someone edited, read back by the
// program: the info window's plain-text view strips its markup, and the next
// line logged finds it and, when it is too large, cuts it to its last lines.
// First byte: a low half of 1 makes the log large enough to be cut (the
// input repeated; one input in sixteen, as each takes a megabyte), bit 4 has
// the info window show plain text. Nothing may crash or hang; a cut log keeps
// the header, at most the kept number of lines after it, and ends with the
// line just logged. The log is kept in memory; the info window then reads
// the cut log from a file in a scratch folder made once per run.
#include "harness/memory_harness.h"
#include "harness/scratch_file.h"
#include "platform/code_page.h"
#include "scale/log/info_window.h"
#include "scale/log/log_html.h"
#include "scale/log/log_level.h"
#include "scale/log/log_sink.h"
#include "scale/log/operation_log.h"
#include "support/temp_dir.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace vendrok;

namespace {

test::TempDir* scratch = nullptr;

std::size_t lineCount(std::string_view text)
{
    std::size_t lines = 0;
    for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1))
        ++lines;
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    scratch = new test::TempDir;
    std::atexit([] { delete scratch; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const bool large = (data[0] & 15) == 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    scale::stripLogMarkup(platform::fromCp1251(bytes));
    if (!large || bytes.empty())
        return 0;

    fuzz::MemoryHarness h;
    h.optionsSource.programOptions.CB_TXT_Log = (data[0] & 16) != 0;
    // Kept from input to input: a megabyte each time costs the allocator a
    // fresh mapping.
    static std::string file;
    file.clear();
    while (file.size() <= scale::OperationLog::kMaxBytes)
        file += bytes;
    h.ctx.Log.sink()->replace(file);
    constexpr std::string_view kLast = "Последняя строка";
    h.ctx.Log.LogLine(scale::LogCommand, kLast);

    const std::string& after = h.log();
    if (after.size() > file.size() + 1000 || after.find(platform::toCp1251(kLast)) == std::string::npos)
        std::abort();
    if (lineCount(file) > scale::OperationLog::kKeptLines + 1 &&
        lineCount(after) >
            scale::OperationLog::kKeptLines + lineCount(platform::toCp1251(scale::logHeader())) + 2)
        std::abort();
    // The info window shows the cut log: as the browser's page, or in plain text.
    const auto path = scratch->path() / "CAS_Log.html";
    fuzz::putScratchFile(path, after);
    if (h.optionsSource.programOptions.CB_TXT_Log)
        scale::ShowInfoPage(h.ctx, path);
    else if (const auto memo = scale::LoadLogIntoMemo(path))
        scale::stripLogMarkup(*memo);
    return 0;
}
