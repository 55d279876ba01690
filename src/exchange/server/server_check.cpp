/*
 * Runs one check of the scales folder, keeping the files of each scale in order and holding its
 * folder against other programs. CheckScalesFolder tests the options, lists the files and then
 * decides by folder whether a file runs, waits, or first needs its folder taken. The holds belong
 * to a local object, so they last over all the files and are released when the function ends, by
 * whatever path.
 */
#include "exchange/server/server_check.h"

#include "exchange/server/scale_folder_hold.h"
#include "exchange/server/server_input_run.h"
#include "exchange/server/server_scan.h"
#include "exchange/server/server_texts.h"
#include "platform/text_utils.h"
#include "scale/context/scale_context.h"
#include "scale/link/system_error_text.h"
#include "scale/log/log_level.h"

#include <filesystem>
#include <map>
#include <set>

namespace vendrok::exchange {
namespace {

using scale::LogError;
using scale::LogNote;
using scale::LogPlain;
using scale::LogSuccess;

constexpr std::string_view kNoMask = "Маска файлов для загрузки данных весов не задана!";
constexpr std::string_view kWaiting = "Сервер Весов, ожидание следующей проверки каталога весов...";

// A path that cannot be examined counts as no folder, as does an empty one; the error_code
// overload keeps such a path from throwing.
bool isFolder(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

} // namespace

std::optional<std::string> scalesFolderObstacle(const scale::ProgramOptions& options)
{
    // An empty result means that nothing stands in the way. The test uses the trimmed path, while
    // the message quotes the option as it was entered.
    if (!isFolder(platform::trim(options.DE_ScalesDir)))
        return "Каталог " + quotedName(options.DE_ScalesDir) + " не найден!";
    if (platform::trimView(options.SS_Mask).empty())
        return std::string(kNoMask);
    return std::nullopt;
}

void reportServerObstacle(scale::ScaleContext& ctx, scale::OperatorPrompts& prompts,
                          const std::string& reason, std::string_view consequence)
{
    ctx.Log.LogLine(LogError, reason);
    ctx.Log.LogLine(LogError, consequence);
    // The dialog goes to the prompts passed in, not to those of the context, while the log lines
    // go through the context.
    prompts.ShowDialog("Внимание", std::string(consequence) + std::string(kDialogLineBreak) + reason,
                       scale::DialogIcon::Warning, scale::DialogButtons::Ok, true, scale::AppWindow::Main);
}

ServerCheck::ServerCheck(scale::ScaleContext& ctx, const scale::OptionsSource& options,
                         scale::OperatorPrompts& prompts)
    : ctx_(ctx), options_(options), prompts_(prompts), errorBox_(ctx)
{
}

void ServerCheck::CheckScalesFolder()
{
    // One copy of the options serves the whole check, so a change made meanwhile counts from the
    // next one.
    const auto options = options_.options();
    if (const auto obstacle = scalesFolderObstacle(options)) {
        reportServerObstacle(ctx_, prompts_, *obstacle, kWaiting);
        return;
    }
    const std::string folder = platform::trim(options.DE_ScalesDir);
    const auto files = listInputFiles(folder, options.SS_Mask, [this] { return ctx_.AbortFlag != 0; });
    if (files.empty())
        return;

    // The operation log starts empty for this check.
    ctx_.Report.clear();
    ctx_.Log.DeleteLogFile();
    ctx_.Report.SaveAndShowReport();
    ctx_.Log.LogLine(LogPlain, "");
    ctx_.Log.LogLine(LogSuccess, std::string(kServerPrefix) + "Найден(о) " + std::to_string(files.size()) +
                                     " файл(ов) для обработки...");
    // Files of one scale folder reach its scale in their order: once one
    // stays, the later ones wait behind it for a later check.
    ScaleFolderHolds holds;
    // Take files A/1, B/1, A/2 and A/3 where A/1 stays. A/1 puts A in keptIn, B/1 runs as usual,
    // A/2 logs the notice and moves A to waiting, and A/3 is passed over in silence.
    std::set<std::string> entered;             // folders the check works in
    std::map<std::string, std::string> keptIn; // folder -> its file that stays
    std::set<std::string> waiting;             // folders left for a later check
    for (const auto& path : files) {
        const std::string scaleFolder = folderOf(path);
        // This test comes first so that the reason for waiting is logged once for a folder and not
        // for each of its files.
        if (waiting.contains(scaleFolder))
            continue;
        if (const auto kept = keptIn.find(scaleFolder); kept != keptIn.end()) {
            logWaitingBehind(scaleFolder, kept->second);
            waiting.insert(scaleFolder);
            continue;
        }
        // A folder is taken just before its first file runs. The set also covers folders that
        // could not be locked: without it, each further file would try the lock again and repeat
        // the note.
        if (!entered.contains(scaleFolder)) {
            if (!holdFolder(holds, scaleFolder)) {
                waiting.insert(scaleFolder);
                continue;
            }
            entered.insert(scaleFolder);
        }
        const FileOutcome outcome = InputFileRun(ctx_, errorBox_, path).run();
        // EndCheck stops the files of all folders, not just this one.
        if (outcome == FileOutcome::EndCheck)
            break;
        // This happens once at most for a folder, since its later files are turned away above
        // before they run.
        if (outcome == FileOutcome::Kept)
            keptIn.emplace(scaleFolder, path);
    }
}

bool ServerCheck::holdFolder(ScaleFolderHolds& holds, const std::string& folder)
{
    // take sets this only when it returns Failed, the one case that reads it.
    int error = 0;
    switch (holds.take(folder, error)) {
    case ScaleFolderHolds::Take::Held:
        return true;
    case ScaleFolderHolds::Take::HeldElsewhere:
        ctx_.Log.LogLine(LogNote, std::string(kServerPrefix) + "Каталог весов " + quotedName(folder) +
                                      " занят другой программой, его файлы будут обработаны при следующей "
                                      "проверке.");
        return false;
    case ScaleFolderHolds::Take::Failed:
        // A folder whose file system takes no lock is worked in all the
        // same, unguarded, rather than never.
        ctx_.Log.LogLine(LogNote,
                         std::string(kServerPrefix) + "Каталог весов " + quotedName(folder) +
                             " не удалось занять для этой программы: " + scale::SystemErrorText(error) +
                             "; файлы обрабатываются без защиты от другой программы.");
        return true;
    }
    // The cases above all return; this line covers a value outside the enumerators, so that each
    // path returns something.
    return true;
}

// Said in the folder's own text logs too: that is where its files' story is.
void ServerCheck::logWaitingBehind(const std::string& folder, const std::string& kept)
{
    // The order matters: the folder is set before the line is logged, and the log is flushed while
    // it is still set. Afterwards the folder is left empty, not put back to an earlier value, so
    // this belongs between file runs.
    ctx_.ScaleFolder = folder;
    ctx_.Log.LogLine(LogNote, std::string(kServerPrefix) + "Файл " + quotedName(kept) +
                                  " остался, следующие файлы каталога будут обработаны после него, при "
                                  "следующей проверке.");
    ctx_.Log.flush();
    ctx_.ScaleFolder.clear();
}

} // namespace vendrok::exchange
