#include "exchange/command_line/command_line_job.h"

#include "exchange/bulk/bulk_upload.h"
#include "exchange/command_line/job_scale_files.h"
#include "exchange/data_format/output_file_name.h"
#include "exchange/data_loader/data_file_loader.h"
#include "exchange/data_writers/goods_block_writer.h"
#include "exchange/data_writers/messages_block_writer.h"
#include "exchange/data_writers/tables_file_writer.h"
#include "platform/file_routines.h"
#include "scale/commands/cmd_read_message_range.h"
#include "scale/commands/cmd_read_plu_range.h"
#include "scale/context/job_progress.h"
#include "scale/context/main_window_control.h"
#include "scale/context/options_source.h"
#include "scale/context/scale_context.h"
#include "scale/context/set_status.h"
#include "scale/context/tray_presentation.h"
#include "scale/link/system_error_text.h"
#include "scale/log/log_level.h"
#include "scale/records/cmd_result.h"
#include "scale/session/scale_session.h"

#include <cerrno>
#include <filesystem>
#include <optional>

namespace vendrok::exchange {
namespace {

using scale::LogCommand;
using scale::LogError;

constexpr std::string_view kServerModeText = "Ошибка! Включен режим Сервера Весов.";
constexpr std::string_view kStoppedText = "прервано пользователем";
constexpr std::string_view kLoadFailedText = "Ошибка! Файл не загружен.";
constexpr std::int32_t kCloseSeconds = 3;

std::string noSuchScaleText(std::int32_t scaleIndex)
{
    return "Ошибка! Нет весов с номером " + std::to_string(scaleIndex + 1) + " в списке весов.";
}

bool fileExists(const std::string& fileName)
{
    std::error_code ec;
    return !fileName.empty() && std::filesystem::is_regular_file(fileName, ec);
}

// The file a range job writes.
std::string rangeOutputOf(const T_Param& job)
{
    return TextBeforeSecondDot(job.FileName);
}

// A caller polling for its job's result must never find the last job's.
void removeStaleResult(const T_Param& job)
{
    if (job.Mode == JobMode::Load)
        platform::DeleteFileIfExists(jobResultPath(jobFolderOf(job.FileName)));
    else if (job.Mode == JobMode::Range)
        platform::DeleteFileIfExists(rangeOutputOf(job));
}

// What the caller must hear about the load itself when every transfer
// succeeded: a load that stopped at an error, or that refused any line of
// the file, left part of the file off the scale, and the caller must not
// take the job for done. Nothing when the whole file was loaded.
std::optional<std::string> loadFailureText(const LoadResult& load)
{
    if (load.status != LoadStatus::Loaded)
        return load.firstError.empty() ? std::string(kLoadFailedText) : load.firstError;
    if (load.rejectedLines > 0)
        return notLoadedLinesText(load.rejectedLines);
    return std::nullopt;
}

} // namespace

CommandLineJob::CommandLineJob(scale::ScaleContext& ctx) : ctx_(ctx) {}

void CommandLineJob::ParseCommandLine(std::span<const std::string> params)
{
    state_ = {};
    ctx_.CmdLineJobActive = 0;
    if (params.empty())
        return;
    auto& log = ctx_.Log;
    if (ctx_.optionsSource.options().CB_ScalesServer) {
        log.LogLine(LogError, "Обнаружены параметры в командной строке, ");
        log.LogLine(LogError, " работа из командной строки не возможна так как "
                              "включен режим Сервера Весов.");
        refuseCommandLineJob(params, kServerModeText);
        return;
    }
    log.LogLine(LogCommand, "Обнаружены параметры в командной строке");
    state_ = parseJobParams(params);

    // A job folder may bring its own scales; with no data file named there
    // is no folder to take them from.
    if (!state_.FileName.empty())
        copyJobScaleFiles(jobFolderOf(state_.FileName), ctx_.ProgramDir);
    ctx_.scales.LoadScaleList();

    if (state_.Active) {
        ctx_.CmdLineJobActive = 1;
        removeStaleResult(state_);
        ctx_.mainWindow.setTimerActive(scale::MainTimer::CommandLineJob, true);
    } else {
        log.LogLine(scale::LogPlain, "<FONT COLOR=Red><B>Неверный формат командной "
                                     "строки.<BR></b></FONT><BR><FONT "
                                     "COLOR=Black>Для ознакомления с формат командной строки обратитесь к "
                                     "документации.<BR></FONT>");
    }
}

bool CommandLineJob::selectJobScale()
{
    ctx_.scales.restoreMainWindowSettings();
    if (state_.ScaleIndex < 0)
        return true; // none named: the scale used last stays selected
    const auto names = ctx_.scales.scaleNames();
    if (static_cast<std::size_t>(state_.ScaleIndex) >= names.size()) {
        ctx_.Log.LogLine(LogError, noSuchScaleText(state_.ScaleIndex));
        return false;
    }
    ctx_.scales.selectScale(state_.ScaleIndex);
    ctx_.scales.LoadScaleSettings();
    ctx_.Log.LogLine(LogCommand,
                     "Выбрали весы \"" + names[static_cast<std::size_t>(state_.ScaleIndex)] + "\"");
    return true;
}

void CommandLineJob::Timer1Timer()
{
    ctx_.mainWindow.setTimerActive(scale::MainTimer::CommandLineJob, false);
    if (!state_.Active)
        return;
    LoadResult load;
    {
        // The caller waits for the job's file: the cut of a large log, which
        // reads and rewrites it, comes after that file (a load job lets it
        // go as soon as its result is written).
        ctx_.Log.CutHeld = true;
        struct CutRelease {
            scale::OperationLog& log;
            ~CutRelease() { log.CutHeld = false; }
        } release{ctx_.Log};
        const bool scaleSelected = selectJobScale();
        if (state_.Mode == JobMode::Load)
            runLoadJob(scaleSelected, load);
        else
            runRangeJob(scaleSelected);
    }
    // The file's connection parameters were for this job only.
    if (load.linkParams.present) {
        ctx_.scales.LoadScaleList();
        ctx_.scales.selectScale(load.linkParams.savedScaleIndex);
        ctx_.scales.applyScaleSelection();
    }
    ctx_.mainWindow.setTimerActive(scale::MainTimer::CommandLineJob, false);
}

void CommandLineJob::runLoadJob(bool scaleSelected, LoadResult& load)
{
    if (ctx_.optionsSource.options().CB_HideAutoLoad)
        ctx_.tray.HideToTray();
    ctx_.progress.pumpEvents();

    JobResult result;
    if (!fileExists(state_.FileName)) {
        result = {JobResultCode::FileNotFound, fileNotFoundText(state_.FileName)};
        ctx_.Log.LogLine(LogError, "не найден файл: \"" + state_.FileName + "\"");
    } else if (!scaleSelected) {
        result = {JobResultCode::TransferError, noSuchScaleText(state_.ScaleIndex)};
    } else {
        result = uploadFile(load);
    }
    finishLoadJob(result);
}

JobResult CommandLineJob::uploadFile(LoadResult& load)
{
    load = LoadDataFile(ctx_, state_.FileName, kOpenFileLoad);
    ctx_.Records.settleGoods();
    // The file may have brought the scale's connection parameters.
    scale::ScaleSession session(ctx_);
    scale::CmdResult status;
    UploadEnd end = UploadEnd::Done;
    if (!ctx_.Records.goods().empty())
        end = SaveInCAS_Goods(session, status);
    // After a stop nothing more goes to the scale. The windows get no turn
    // between the uploads nor before the result is written: the info window
    // would lay out the whole log there, which costs a large job a good part
    // of its wire time, and the caller waits for the result. They catch up
    // once the job returns to the event loop.
    if (end != UploadEnd::Stopped && status.Error == 0 && !ctx_.Records.messages().empty()) {
        ctx_.Records.settleMessages();
        end = SaveInCAS_Mess(session, status);
    }

    if (end == UploadEnd::Stopped)
        return {JobResultCode::Stopped, std::string(kStoppedText)};
    if (status.Error != 0)
        return {JobResultCode::TransferError, status.Msg.str()};
    if (auto text = loadFailureText(load))
        return {JobResultCode::TransferError, std::move(*text)};
    return {JobResultCode::Done, status.Msg.str()};
}

void CommandLineJob::finishLoadJob(const JobResult& result)
{
    const std::string path = jobResultPath(jobFolderOf(state_.FileName));
    // The job's lines are on disk before the caller can see its result.
    ctx_.Log.flush();
    errno = 0;
    const bool written = writeJobResult(path, result);
    ctx_.Log.CutHeld = false;
    if (written)
        ctx_.Log.LogLine(LogCommand, "Записан файл результата \"" + path + "\"");
    else
        ctx_.Log.LogLine(LogError, "Ошибка записи файла: \"" + path +
                                       "\": " + scale::SystemErrorText(errno != 0 ? errno : EIO));
    startCloseCountdown();
}

void CommandLineJob::runRangeJob(bool scaleSelected)
{
    ctx_.progress.pumpEvents();
    const std::string output = rangeOutputOf(state_);
    if (scaleSelected) {
        bool read = true;
        scale::ScaleSession session(ctx_);
        if (state_.GoodsValid) {
            scale::CmdReadPLURange(session, state_.GoodsFrom, state_.GoodsTo);
            read = ctx_.Records.goods().Result.Error == 0;
        }
        if (state_.MessagesValid) {
            scale::CmdReadMessageRange(session, state_.MessagesFrom, state_.MessagesTo);
            read = read && ctx_.Records.messages().Result.Error == 0;
        }
        ctx_.Log.flush();
        // A range that could not be read whole would look complete to the
        // caller: the file is not written, and its absence says so.
        if (!read)
            ctx_.Log.LogLine(LogError, "Файл не записан, данные считаны не полностью: \"" + output + "\"");
        else if (state_.GoodsValid && state_.MessagesValid)
            WriteTablesFile(ctx_, session.params(), output);
        else if (state_.GoodsValid)
            WriteGoodsBlock(ctx_, session.params(), output, nullptr);
        else
            WriteMessagesBlock(ctx_, output, nullptr);
    }
    startCloseCountdown();
}

void CommandLineJob::startCloseCountdown()
{
    closeCountdown_ = kCloseSeconds;
    ctx_.mainWindow.setTimerActive(scale::MainTimer::CloseCountdown, true);
}

void CommandLineJob::CloseTimerTimer()
{
    if (closeCountdown_ <= 0) {
        ctx_.mainWindow.setTimerActive(scale::MainTimer::CloseCountdown, false);
        ctx_.mainWindow.closeMainWindow();
        return;
    }
    ctx_.mainWindow.setCloseButtonCaption("Закрыть " + std::to_string(closeCountdown_));
    --closeCountdown_;
}

void refuseCommandLineJob(std::span<const std::string> params, std::string_view reason)
{
    const T_Param job = parseJobParams(params);
    if (!job.Active)
        return;
    removeStaleResult(job);
    if (job.Mode == JobMode::Load)
        writeJobResult(jobResultPath(jobFolderOf(job.FileName)),
                       {JobResultCode::TransferError, std::string(reason)});
}

} // namespace vendrok::exchange
