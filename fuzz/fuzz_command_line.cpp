// A job's command line, as an accounting system may pass it: the input's
// lines are the program's parameters. They are read into a job that keeps
// its own rules (a range job has a file and a usable range), and the job is
// armed as at the program's start: every scale file of the job's folder is
// then in the program folder with its bytes, the job's stale result (or
// output) is gone, and parameters that are no job removed nothing. Every
// path stays inside a scratch folder made for the run: parameters are taken
// relative to it. The program folder lies there too; the folder is laid out
// afresh for each input, and the log is kept in memory.
#include "exchange/command_line/command_line_job.h"
#include "exchange/command_line/command_line_params.h"
#include "exchange/command_line/job_result_file.h"
#include "exchange/data_format/output_file_name.h"
#include "harness/memory_harness.h"
#include "harness/scratch_file.h"
#include "platform/atomic_file.h"
#include "platform/file_mask.h"
#include "platform/text_utils.h"
#include "support/temp_dir.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

using namespace vendrok;

namespace {

test::TempDir* scratch = nullptr;

// An option ("/L", "/DG", "/DM") stays; any other parameter, read as the
// program reads it (trimmed), loses its leading slashes and its ".." so that
// it names something inside the scratch folder. A path outside would let an
// input copy from and delete in any folder of the machine: the system's, or
// the scratch folder of another process running this target, whose name an
// input may learn from a listing of the temporary folder.
std::string insideScratch(std::string param)
{
    const std::string option = platform::upperCase(platform::trim(param));
    if (option == "/L" || option == "/DG" || option == "/DM")
        return param;
    // Blanks and control characters go too: the program trims them, and a
    // slash behind them would lead out again.
    for (std::string rest = param;; param = rest) {
        rest = platform::trimLeft(rest);
        rest.erase(0, std::min(rest.find_first_not_of('/'), rest.size()));
        if (rest == param)
            break;
    }
    for (std::size_t at = param.find(".."); at != std::string::npos; at = param.find("..", at))
        param.replace(at, 2, "__");
    return param;
}

std::filesystem::path programFolder()
{
    return scratch->path() / "program";
}

// The scratch folder as every input finds it, whatever the last one left.
void fillScratch()
{
    const auto& dir = scratch->path();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        std::filesystem::remove_all(entry.path(), ec);
    std::filesystem::create_directories(dir / "sub");
    fuzz::putScratchFile(dir / "goods.txt", "1;1;Товар;1000\r\n");
    fuzz::putScratchFile(dir / "sub" / "in.txt", "2;1;Акция;\r\n");
    fuzz::putScratchFile(dir / "sub" / "CAS_NAME_Весы №2.ini", "[Param]\r\nModel=1\r\n");
    fuzz::putScratchFile(dir / "CAS_Result.txt", "0\r\n");
    std::filesystem::create_directory(programFolder());
}

// Every path a job names lies inside the scratch folder.
bool inScratch(const std::string& fileName)
{
    if (fileName.empty())
        return true;
    std::error_code ec;
    const std::filesystem::path full =
        std::filesystem::weakly_canonical(std::filesystem::absolute(fileName), ec);
    const std::string root = std::filesystem::weakly_canonical(scratch->path(), ec).string() + "/";
    return full.string().starts_with(root);
}

bool usable(std::uint8_t valid, std::int32_t from, std::int32_t to)
{
    return !valid || (0 < from && from < to);
}

bool present(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// Every scale file of the job's folder has reached the program folder whole.
void checkScaleFilesCopied(const exchange::T_Param& job)
{
    if (job.FileName.empty())
        return;
    const std::string folder = exchange::jobFolderOf(job.FileName);
    const std::filesystem::path from =
        folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder);
    std::error_code ec;
    if (std::filesystem::equivalent(from, programFolder(), ec))
        return;
    for (const auto& entry : std::filesystem::directory_iterator(from, ec)) {
        const std::string name = entry.path().filename().string();
        if (!platform::upperCase(name).starts_with("CAS_NAME_") || !platform::matchesMask(name, "*.ini") ||
            !entry.is_regular_file(ec))
            continue;
        if (platform::readFile(entry.path().string()) !=
            platform::readFile((programFolder() / name).string()))
            std::abort();
    }
}

// The result a caller of this job polls for, or the output it waits for, is
// gone; with no job, both scratch results are still there.
void checkStaleResultRemoved(const exchange::T_Param& job)
{
    if (job.Mode == exchange::JobMode::Load &&
        present(exchange::jobResultPath(exchange::jobFolderOf(job.FileName))))
        std::abort();
    if (job.Mode == exchange::JobMode::Range && present(exchange::TextBeforeSecondDot(job.FileName)))
        std::abort();
    if (!job.Active &&
        !(present(scratch->path() / "CAS_Result.txt") && present(scratch->path() / "goods.txt")))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    scratch = new test::TempDir;
    std::filesystem::current_path(scratch->path());
    std::atexit([] { delete scratch; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> params;
    for (std::size_t at = 0; at <= bytes.size() && params.size() < 64;) {
        const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
        params.push_back(insideScratch(std::string(bytes.substr(at, end - at))));
        at = end + 1;
    }
    if (!bytes.empty() && bytes.back() == '\n')
        params.pop_back();

    fillScratch();
    const exchange::T_Param job = exchange::parseJobParams(params);
    if (job.ScaleIndex < -1 || job.ScaleIndex > 254 || !usable(job.GoodsValid, job.GoodsFrom, job.GoodsTo) ||
        !usable(job.MessagesValid, job.MessagesFrom, job.MessagesTo))
        std::abort();
    if (job.Active && job.Mode == exchange::JobMode::Range &&
        (job.FileName.empty() || !(job.GoodsValid || job.MessagesValid)))
        std::abort();
    if (job.Active != (job.Mode != exchange::JobMode::None))
        std::abort();
    if (!inScratch(job.FileName))
        std::abort();
    if (!exchange::jobFolderOf(job.FileName).empty() &&
        job.FileName.rfind(exchange::jobFolderOf(job.FileName), 0) != 0)
        std::abort();

    fuzz::MemoryHarness h(programFolder());
    exchange::prepareCommandLineJob(h.ctx, h.optionsSource, h.scales, params);
    checkScaleFilesCopied(job);
    checkStaleResultRemoved(job);
    return 0;
}
