#include "exchange/server/server_check.h"

#include "exchange/server/server_input_run.h"
#include "exchange/server/server_scan.h"
#include "exchange/server/server_texts.h"
#include "platform/text_utils.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_level.h"

#include <filesystem>

namespace vendrok::exchange {
namespace {

using scale::LogError;
using scale::LogPlain;
using scale::LogSuccess;

constexpr std::string_view kNoMask = "Маска файлов для загрузки данных весов не задана!";
constexpr std::string_view kWaiting = "Сервер Весов, ожидание следующей проверки каталога весов...";

bool isFolder(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

} // namespace

std::optional<std::string> scalesFolderObstacle(const scale::ProgramOptions& options)
{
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
    for (const auto& path : files) {
        if (InputFileRun(ctx_, errorBox_, path).run() == FileOutcome::EndCheck)
            break;
    }
}

} // namespace vendrok::exchange
