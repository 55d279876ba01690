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
#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"
#include "scale/context/set_status.h"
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
// the file, left part of the file off the scale, one whose records were
// turned away sent none of them, and one whose advertising lines were not
// written left those off; the caller must not take the job for done.
// Nothing when the whole file was loaded and applied.
std::optional<std::string> loadFailureText(const LoadResult& load)
{
    if (load.status != LoadStatus::Loaded)
        return load.firstError.empty() ? std::string(kLoadFailedText) : load.firstError;
    if (!load.declined.empty())
        return load.declined;
    if (load.rejectedLines > 0)
        return notLoadedLinesText(load.rejectedLines);
    if (!load.adLinesFailure.empty())
        return load.adLinesFailure;
    return std::nullopt;
}

JobResult uploadFile(scale::ScaleContext& ctx, const std::string& fileName, LoadResult& load)
{
    load = LoadDataFile(ctx, fileName, kOpenFileLoad);
    ctx.Records.settleGoods();
    // Memory holds what the file put there, or, where the file was not read
    // or its records were turned away, what was there before: those are not
    // the caller's, and none of them goes to the scale. Connection lines of a
    // file not read to its end may have set only some of the parameters: the
    // scale they lead to need not be the file's.
    const bool partOfTheConnection = load.linkParams.present && load.status != LoadStatus::Loaded;
    if (!load.recordsTaken() || partOfTheConnection)
        return {JobResultCode::TransferError, *loadFailureText(load)};
    // The file may have brought the scale's connection parameters.
    scale::ScaleSession session(ctx, load.connection);
    scale::CmdResult status;
    UploadEnd end = UploadEnd::Done;
    // A failed record the option let the goods upload pass: the messages
    // still go, and the caller still learns of it.
    std::optional<scale::CmdResult> skipped;
    if (!ctx.Records.goods().empty())
        end = SaveInCAS_Goods(session, status);
    if (end == UploadEnd::Incomplete)
        skipped = status;
    // After a stop nothing more goes to the scale. The windows get no turn
    // between the uploads nor before the result is written: the info window
    // would lay out the whole log there, which costs a large job a good part
    // of its wire time, and the caller waits for the result. They catch up
    // once the job returns to the event loop.
    const bool goodsWentToTheEnd = end == UploadEnd::Done || end == UploadEnd::Incomplete;
    if (goodsWentToTheEnd && !ctx.Records.messages().empty()) {
        ctx.Records.settleMessages();
        end = SaveInCAS_Mess(session, status);
    }

    if (end == UploadEnd::Stopped)
        return {JobResultCode::Stopped, std::string(kStoppedText)};
    if (status.Error != 0)
        return {JobResultCode::TransferError, status.Msg.str()};
    if (skipped)
        return {JobResultCode::TransferError, skipped->Msg.str()};
    if (auto text = loadFailureText(load))
        return {JobResultCode::TransferError, std::move(*text)};
    return {JobResultCode::Done, status.Msg.str()};
}

void writeResultFile(scale::ScaleContext& ctx, const std::string& fileName, const JobResult& result)
{
    const std::string path = jobResultPath(jobFolderOf(fileName));
    // The job's lines are on disk before the caller can see its result.
    ctx.Log.flush();
    errno = 0;
    const bool written = writeJobResult(path, result);
    ctx.Log.CutHeld = false;
    if (written)
        ctx.Log.LogLine(LogCommand, "Записан файл результата \"" + path + "\"");
    else
        ctx.Log.LogLine(LogError, scale::FileWriteErrorText(path, errno));
}

} // namespace

HeldLogCut::HeldLogCut(scale::OperationLog& log) : log_(log), heldBefore_(log.CutHeld)
{
    log_.CutHeld = true;
}

HeldLogCut::~HeldLogCut()
{
    log_.CutHeld = heldBefore_;
}

std::string noSuchScaleText(std::int32_t scaleIndex)
{
    return "Ошибка! Нет весов с номером " + std::to_string(scaleIndex + 1) + " в списке весов.";
}

PreparedJob prepareCommandLineJob(scale::ScaleContext& ctx, const scale::OptionsSource& options,
                                  scale::ScaleList& scales, std::span<const std::string> params)
{
    if (params.empty())
        return {};
    auto& log = ctx.Log;
    if (options.options().CB_ScalesServer) {
        log.LogLine(LogError, "Обнаружены параметры в командной строке, ");
        log.LogLine(LogError, " работа из командной строки не возможна так как "
                              "включен режим Сервера Весов.");
        refuseCommandLineJob(params, kServerModeText);
        return {};
    }
    log.LogLine(LogCommand, "Обнаружены параметры в командной строке");
    PreparedJob prepared{parseJobParams(params), {}};
    const T_Param& job = prepared.params;

    // A job folder may bring its own scales; with no data file named there
    // is no folder to take them from.
    if (!job.FileName.empty()) {
        const std::string folder = jobFolderOf(job.FileName);
        for (const ScaleFileNotCopied& failure : copyJobScaleFiles(folder, ctx.ProgramDir)) {
            log.LogLine(LogError, scaleFileNotCopiedLine(folder + failure.name, ctx.ProgramDir.string(),
                                                         failure.errorCode));
            if (prepared.scaleFileFailure.empty())
                prepared.scaleFileFailure = scaleFileNotCopiedText(failure.name);
        }
    }
    scales.LoadScaleList();

    if (job.Active)
        removeStaleResult(job);
    else
        log.LogLine(scale::LogPlain, "<FONT COLOR=Red><B>Неверный формат командной "
                                     "строки.<BR></b></FONT><BR><FONT "
                                     "COLOR=Black>Для ознакомления с формат командной строки обратитесь к "
                                     "документации.<BR></FONT>");
    return prepared;
}

LoadJobEnd runLoadJob(scale::ScaleContext& ctx, const std::string& fileName, const JobScale& scale)
{
    HeldLogCut hold(ctx.Log);
    LoadJobEnd end;
    LoadResult load;
    if (!fileExists(fileName)) {
        end.result = {JobResultCode::FileNotFound, fileNotFoundText(fileName)};
        ctx.Log.LogLine(LogError, "не найден файл: \"" + fileName + "\"");
    } else if (!scale.found()) {
        end.result = {JobResultCode::TransferError, scale.missing};
    } else {
        end.result = uploadFile(ctx, fileName, load);
    }
    writeResultFile(ctx, fileName, end.result);
    if (load.linkParams.present)
        end.scaleBeforeFile = load.linkParams.savedScaleIndex;
    return end;
}

bool runRangeJob(scale::ScaleContext& ctx, const T_Param& job, const JobScale& scale)
{
    if (!scale.found())
        return false;
    HeldLogCut hold(ctx.Log);
    const std::string output = rangeOutputOf(job);
    bool read = true;
    scale::ScaleSession session(ctx);
    {
        // One busy state for both ranges, so that a stop in the first is
        // still there after it: it ends the job, and a range it cut short is
        // not read whole.
        scale::BusyGuard busy(ctx);
        if (job.GoodsValid) {
            scale::CmdReadPLURange(session, job.GoodsFrom, job.GoodsTo);
            read = ctx.Records.goods().Result.Error == 0;
        }
        if (job.MessagesValid && ctx.AbortFlag == 0) {
            scale::CmdReadMessageRange(session, job.MessagesFrom, job.MessagesTo);
            read = read && ctx.Records.messages().Result.Error == 0;
        }
        read = read && ctx.AbortFlag == 0;
    }
    ctx.Log.flush();
    // A range that could not be read whole would look complete to the
    // caller: the file is not written, and its absence says so.
    if (!read) {
        ctx.Log.LogLine(LogError, "Файл не записан, данные считаны не полностью: \"" + output + "\"");
        return false;
    }
    bool written = false;
    if (job.GoodsValid && job.MessagesValid)
        written = WriteTablesFile(ctx, session.params(), output);
    else if (job.GoodsValid)
        written = WriteGoodsBlock(ctx, session.params(), output, nullptr);
    else
        written = WriteMessagesBlock(ctx, output, nullptr);
    // A block of no records writes nothing and still says it succeeded.
    return written && fileExists(output);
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

void abandonCommandLineJob(const T_Param& job)
{
    if (job.Active && job.Mode == JobMode::Load)
        writeJobResult(jobResultPath(jobFolderOf(job.FileName)),
                       {JobResultCode::Stopped, std::string(kStoppedText)});
}

} // namespace vendrok::exchange
