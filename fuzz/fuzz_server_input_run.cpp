// The scale server's check of its folder with one input file, run whole as
// the server runs it: the scale folder's database read from disk, the input
// merged into it, the database saved, the marked records sent to a
// simulated scale whose answers the input scripts (job_scripted_scale.h),
// the input backed up under a name made from its own and removed.
//
// Input: a mode byte (bit 0 back-up copies, bit 1 keep the input after an
// error, bit 2 upload every record, bit 3 age out old goods, bit 4 stop the
// transfer at an error, bit 5 a CL5000J scale, bit 6 an LP 1.5 one, else
// LP 1.6(II), bit 7 one repeat and the stop raised in the link's first wait), the reply
// script, the input file's name up to a line feed, the database's length (two
// bytes, low first) and bytes, then the input file's bytes.
//
// Checks: the input file is never changed; it is removed only with a
// database that reads back whole beside it and, with back-ups on, one
// back-up copy in Backup holding its bytes; a database that could not be
// read whole stays as it was, and so does the input; the scale folder holds
// nothing but the database, the input, the copy of the log, the lock that
// holds the folder, Backup and Logs. A stop during the transfer (not stopped
// at an error) ends the check with the server's two lines saying so, and the
// input stays. Every link of
// the target goes to the scripted scale.
#include "exchange/data_loader/data_file_loader.h"
#include "exchange/server/scale_folder_hold.h"
#include "exchange/server/server_check.h"
#include "exchange/server/server_texts.h"
#include "harness/job_scripted_scale.h"
#include "harness/memory_harness.h"
#include "harness/scratch_file.h"
#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "platform/text_utils.h"
#include "scale/log/log_sink.h"
#include "support/temp_dir.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

using namespace vendrok;

namespace {

std::filesystem::path scalesFolder()
{
    return fuzz::runScratchFolder().path() / "scales";
}

std::filesystem::path scaleFolder()
{
    return scalesFolder() / "Весы 1";
}

scale::ScaleModel modelOf(std::uint8_t mode)
{
    if (mode & 64)
        return scale::ScaleModel::LP15;
    return (mode & 32) ? scale::ScaleModel::CL5000J : scale::ScaleModel::LP16;
}

fuzz::JobScriptedScale& scaleFor(scale::ScaleModel model, bool repeat)
{
    static std::map<std::pair<scale::ScaleModel, bool>, std::unique_ptr<fuzz::JobScriptedScale>> scales;
    auto& slot = scales[{model, repeat}];
    if (!slot) {
        // A short time-out: an answer that never comes waits it out.
        slot = std::make_unique<fuzz::JobScriptedScale>(model, 30, repeat ? 1 : 0);
    }
    return *slot;
}

// A name the input file can have in its folder: one component, not the
// folder itself nor its parent, no longer than a file system takes.
std::string inputName(std::string_view line)
{
    std::string name;
    for (char c : line)
        if (c != '/' && c != '\0' && name.size() < 120)
            name += c;
    if (name.empty() || name == "." || name == "..")
        name = "Vygruzka.txt";
    return name;
}

bool whole(const exchange::LoadResult& load)
{
    return load.status == exchange::LoadStatus::Missing || load.status == exchange::LoadStatus::Empty ||
           (load.status == exchange::LoadStatus::Loaded && load.rejectedLines == 0);
}

// A file read as the server reads its database, in memory; advertising lines
// go to the scale, which answers them for itself.
exchange::LoadResult readDatabase(fuzz::JobScriptedScale& scale, std::string_view bytes)
{
    fuzz::MemoryHarness h;
    h.countLogOnly();
    h.optionsSource.programOptions = scale.windows().optionsSource.programOptions;
    h.connectionSettings.connectionParams = scale.windows().connectionSettings.connectionParams;
    exchange::LoadResult read;
    scale.aside(h.ctx, [&] {
        read = exchange::LoadDataFileContents(h.ctx, "ScalesBD.dat", bytes, exchange::kServerDatabaseLoad);
    });
    return read;
}

// Whether the log holds the text.
bool logged(fuzz::JobScriptedScale& scale, std::string_view text)
{
    scale.ctx().Log.flush();
    const auto* sink = static_cast<const scale::MemoryLogSink*>(scale.ctx().Log.sink());
    return sink->text().find(platform::toCp1251(text)) != std::string::npos;
}

std::optional<std::string> fileBytes(const std::filesystem::path& path)
{
    return platform::readFile(path.string());
}

// The scale folder holds only what the server may leave there; the
// back-ups (the folder's only entries) in `backups`.
void checkFolderContents(const std::string& input, std::vector<std::filesystem::path>& backups)
{
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(scaleFolder(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name == input || name == exchange::kDatabaseName || name == "CAS_Log.html" ||
            name == exchange::kLogsFolder || name == exchange::kHoldFileName)
            continue;
        if (name != exchange::kBackupFolder || !entry.is_directory(ec))
            std::abort();
        for (const auto& backup : std::filesystem::directory_iterator(entry.path(), ec)) {
            if (!backup.is_regular_file(ec) || !backup.path().filename().string().ends_with(".bkp"))
                std::abort();
            backups.push_back(backup.path());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::runScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    auto [mode, script] = fuzz::takeModeAndReplies(input);
    const std::size_t nameEnd = std::min(input.find('\n'), input.size());
    const std::string name = inputName(input.substr(0, nameEnd));
    input.remove_prefix(std::min(nameEnd + 1, input.size()));
    if (input.size() < 2)
        return 0;
    const std::size_t databaseSize =
        std::min<std::size_t>(static_cast<std::uint8_t>(input[0]) |
                                  (static_cast<std::size_t>(static_cast<std::uint8_t>(input[1])) << 8),
                              input.size() - 2);
    const std::string_view database = input.substr(2, databaseSize);
    const std::string_view bytes = input.substr(2 + databaseSize);
    // The server's own database is never taken as input; a file of that name
    // is its database.
    const bool inputIsDatabase = platform::equalsIgnoreCase(name, exchange::kDatabaseName);

    fuzz::JobScriptedScale& scale = scaleFor(modelOf(mode), (mode & 128) != 0);
    scale.reset(std::move(script));
    scale.stopInFirstWait((mode & 128) != 0);
    auto& windows = scale.windows();
    auto& ctx = scale.ctx();
    auto& o = windows.optionsSource.programOptions;
    o.CB_ScalesServer = true;
    o.DE_ScalesDir = scalesFolder().string();
    o.SS_Mask = "*";
    o.CB_Backup = (mode & 1) != 0;
    o.CB_NotDelFileOnError = (mode & 2) != 0;
    o.CB_AlwaysDownload = (mode & 4) != 0;
    o.CB_DelOld = (mode & 8) != 0;
    o.CB_BreakOnError = (mode & 16) != 0;
    o.CB_MessageOnError = false;
    windows.prompts.defaultAnswer = {true, scale::DialogResultCode::Yes};

    std::error_code ec;
    std::filesystem::remove_all(scalesFolder(), ec);
    std::filesystem::create_directories(scaleFolder());
    const std::filesystem::path databasePath = scaleFolder() / exchange::kDatabaseName;
    const std::filesystem::path inputPath = scaleFolder() / name;
    if (!database.empty())
        fuzz::putScratchFile(databasePath, database);
    if (!inputIsDatabase)
        fuzz::putScratchFile(inputPath, bytes);
    const exchange::LoadResult databaseRead = readDatabase(scale, database);
    // Connection lines would send the records elsewhere, or open any device
    // as a serial port: the loader's and merge targets take those.
    if (databaseRead.linkParams.present || readDatabase(scale, bytes).linkParams.present)
        return 0;
    const bool databaseWhole = whole(databaseRead);

    exchange::ServerCheck(ctx, windows.optionsSource, windows.prompts).CheckScalesFolder();

    std::vector<std::filesystem::path> backups;
    checkFolderContents(name, backups);
    const auto databaseAfter = fileBytes(databasePath);
    if (inputIsDatabase) {
        if (databaseAfter.value_or("") != database)
            std::abort();
        return 0;
    }
    const auto inputAfter = fileBytes(inputPath);
    if (inputAfter && *inputAfter != bytes)
        std::abort();
    if (scale.stopInTransfer() && !o.CB_BreakOnError &&
        (!inputAfter || !backups.empty() || !logged(scale, "прервана пользователем.") ||
         !logged(scale, "Файл не удален и будет обработан при следующей проверке.")))
        std::abort();
    if (!databaseWhole && (!inputAfter || databaseAfter.value_or("") != database || !backups.empty()))
        std::abort();
    if (!inputAfter) {
        if (!databaseAfter || !whole(readDatabase(scale, *databaseAfter)))
            std::abort();
        if (o.CB_Backup && (backups.size() != 1 || fileBytes(backups[0]) != std::string(bytes)))
            std::abort();
        if (!o.CB_Backup && !backups.empty())
            std::abort();
    }
    return 0;
}
