#include "exchange/server/server_transfer.h"

#include "exchange/server/server_texts.h"
#include "scale/commands/bulk_transfer_guard.h"
#include "scale/commands/record_kinds.h"
#include "scale/context/busy_state.h"
#include "scale/context/job_progress.h"
#include "scale/context/options_source.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_level.h"
#include "scale/protocol/message_protocol.h"
#include "scale/protocol/scale_protocol.h"
#include "scale/records/message_lines.h"
#include "scale/session/scale_session.h"
#include "scale/store/record_store.h"

#include <vector>

namespace vendrok::exchange {
namespace {

using scale::LogError;
using scale::LogNote;
using scale::LogSuccess;

// What differs between transferring goods and transferring messages, beyond
// the kind itself.
struct GoodsTransfer : scale::GoodsKind {
    static bool keptAfterWrite(const scale::ScaleSession&, const Record&) { return true; }
};

struct MessagesTransfer : scale::MessagesKind {
    // As the write command keeps it in memory: a message without text for
    // the model is not kept.
    static bool keptAfterWrite(const scale::ScaleSession& session, const Record& m)
    {
        return !scale::messageIsEmpty(m, session.model());
    }

    // A scale without a message delete (LP 1.5) would refuse the deletion at
    // every check, its mark staying in the database for ever: there the
    // message is erased as the message editor erases it, by writing it
    // empty.
    static scale::CmdResult remove(scale::ScaleSession& session, scale::WriteMode mode, const Record& m)
    {
        if (session.protocol().messages().rules().deletable)
            return MessagesKind::remove(session, mode, m);
        session.context().Log.LogLine(LogNote,
                                      std::string(kServerPrefix) + "весы не удаляют сообщения, сообщение № " +
                                          std::to_string(m.Number) + " стираем, записав его пустым.");
        Record empty;
        empty.Number = m.Number;
        return write(session, mode, empty);
    }
};

// Records a failed command; true when the loop must end.
bool failed(scale::ScaleContext& ctx, const scale::CmdResult& result, ServerFileError& error)
{
    error.record(result.Msg.str());
    if (result.PortError != 0)
        return true;
    if (!ctx.optionsSource.options().CB_BreakOnError)
        return false;
    ctx.Log.LogLine(LogError, std::string(kServerPrefix) +
                                  "Ошибка работы с весами, дальнейшая обработка прервана, см. " +
                                  std::string(kSeeOptions));
    return true;
}

void logStopped(scale::ScaleContext& ctx, const std::string& inputPath)
{
    ctx.Log.LogLine(LogError, std::string(kServerPrefix) + "Обработка файла " + quotedName(inputPath) +
                                  " прервана пользователем.");
    ctx.Log.LogLine(LogError,
                    std::string(kServerPrefix) + "Файл не удален и будет обработан при следующей проверке.");
}

enum class Step { Next, EndLoop, Stop };

// One record: its deletion when it is marked for one, else its write. keep
// tells whether the record stays in the set.
template <class Kind>
Step transferRecord(scale::ScaleSession& session, typename Kind::Record& record, bool& keep,
                    std::int32_t& changes, ServerFileError& error)
{
    scale::ScaleContext& ctx = session.context();
    keep = true;
    if (record.SS_Delete != 0) {
        ++changes;
        const scale::CmdResult result = Kind::remove(session, scale::WriteMode::ScaleAndMemory, record);
        if (result.Error == 0) {
            keep = false;
            return Step::Next;
        }
        // Not written either: a record its file deleted would be back on
        // the scale. Both marks stay for a later run.
        return failed(ctx, result, error) ? Step::EndLoop : Step::Next;
    }
    if (ctx.AbortFlag != 0)
        return Step::Stop;
    if (record.SS_Updated != 0) {
        ++changes;
        const scale::CmdResult result = Kind::write(session, scale::WriteMode::ScaleAndMemory, record);
        if (result.Error != 0)
            return failed(ctx, result, error) ? Step::EndLoop : Step::Next;
        record.SS_Updated = 0;
        keep = Kind::keptAfterWrite(session, record);
    }
    return Step::Next;
}

// One set's loop. The set is emptied while the commands run, so that what
// they do to it in memory costs nothing; it then receives the records that
// stay, in their order: exactly the deleted ones go.
template <class Kind>
TransferEnd transferSet(scale::ScaleSession& session, const std::string& inputPath, ServerFileError& error)
{
    scale::ScaleContext& ctx = session.context();
    auto& set = Kind::set(ctx);
    if (set.empty())
        return TransferEnd::Done;
    const std::vector<typename Kind::Record> pending(set.begin(), set.end());
    set.clear();
    typename Kind::Set kept;
    kept.reserve(pending.size());
    ctx.progress.SetGaugeRange(0, static_cast<std::int32_t>(pending.size()) - 1);
    ctx.progress.setGaugePercentText(true);
    std::int32_t changes = 0;
    bool stopped = false;
    std::size_t next = 0;
    {
        scale::BulkTransferScope bulk(ctx);
        while (next < pending.size()) {
            scale::ShowProgress(ctx, static_cast<std::int32_t>(next), session.model());
            auto record = pending[next++];
            bool keep = true;
            const Step step = transferRecord<Kind>(session, record, keep, changes, error);
            if (keep)
                kept.append(std::move(record));
            if (step == Step::EndLoop)
                break;
            if (step == Step::Next)
                ctx.progress.pumpEvents();
            if (step == Step::Stop || ctx.AbortFlag != 0) {
                stopped = true;
                break;
            }
        }
    }
    // What the loop did not reach stays as it was.
    for (; next < pending.size(); ++next)
        kept.append(pending[next]);
    set = std::move(kept);
    if (stopped) {
        logStopped(ctx, inputPath);
        return TransferEnd::Stopped;
    }
    ctx.Log.LogLine(LogSuccess,
                    std::string(kServerPrefix) + "В файле " + quotedName(inputPath) +
                        (changes == 0 ? std::string(" не зафиксировано изменений.")
                                      : " изменений " + std::to_string(changes) + " в БД весов."));
    return TransferEnd::Done;
}

} // namespace

TransferEnd transferMarkedRecords(scale::ScaleContext& ctx, const scale::ConnectionParams& connection,
                                  const std::string& inputPath, ServerFileError& error)
{
    scale::BusyGuard busy(ctx);
    // The status lines and table windows follow once, at the end.
    scale::RecordStore::Batch batch(ctx.Records);
    scale::ScaleSession session(ctx, connection);
    if (transferSet<GoodsTransfer>(session, inputPath, error) == TransferEnd::Stopped)
        return TransferEnd::Stopped;
    return transferSet<MessagesTransfer>(session, inputPath, error);
}

} // namespace vendrok::exchange
