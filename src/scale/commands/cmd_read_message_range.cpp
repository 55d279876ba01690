/*
 * Fills the message set with a run of numbers read one at a time from the scale or, where the
 * protocol keeps messages in the program, only counts what the set already holds in that run. The
 * command opens the link, asks whether messages can be read and checks the range, and any refusal
 * returns before the set's records change. readRange collects into a separate vector while it
 * tallies, and the set is replaced once that loop has ended. This command sets Error to 0 only on
 * its last line, after a full or a stopped run.
 */
#include "scale/commands/cmd_read_message_range.h"

#include "scale/codecs/message_codec.h"
#include "scale/commands/bulk_transfer_guard.h"
#include "scale/commands/cmd_read_message.h"
#include "scale/commands/command_skeleton.h"
#include "scale/commands/message_texts.h"
#include "scale/context/app_services.h"
#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"
#include "scale/context/set_status.h"
#include "scale/log/log_level.h"
#include "scale/protocol/message_protocol.h"
#include "scale/protocol/scale_protocol.h"
#include "scale/session/scale_session.h"

#include <optional>
#include <string>
#include <vector>

namespace vendrok::scale {

namespace {

constexpr std::string_view kBadRange = "Указан неверный диапазон сообщений.";
constexpr std::int32_t kLastRangeNumber = 90000;

// In a read from the scale, empty counts the "no data" replies; in a count of memory it is
// whatever the range has left after loaded.
struct RangeCounts {
    std::int32_t loaded = 0;
    std::int32_t empty = 0;
};

std::string countsText(const RangeCounts& counts)
{
    return "Считано для " + std::to_string(counts.loaded) + ", нет данных у " + std::to_string(counts.empty) +
           ".";
}

void logRangeLine(ScaleSession& session, std::int32_t first, std::int32_t last)
{
    ScaleContext& ctx = session.context();
    // The "c" is the Latin letter, as the log has always shown it.
    logCommandLine(ctx, "Считать сообщения", " c " + std::to_string(first) + " по " + std::to_string(last));
}

// Messages of the CL5000J family live in program memory: the range reports
// what memory holds of it and changes nothing.
RangeCounts countHeld(const T_CAS_Array_Mess& set, std::int32_t first, std::int32_t last)
{
    RangeCounts counts;
    for (const MessageRecord& message : set)
        if (message.Number >= first && message.Number <= last)
            ++counts.loaded;
    // Both ends belong to the range, hence the + 1: 5 to 9 with two messages held gives 9 - 5 + 1
    // - 2 = 3. The sum relies on a number occurring once in the set, as a duplicate would count as
    // loaded twice.
    counts.empty = last - first + 1 - counts.loaded;
    return counts;
}

// Reads first..last from the scale; returns the read that failed, if one
// did. `reached` is the last number read.
std::optional<CmdResult> readRange(ScaleSession& session, std::int32_t first, std::int32_t last,
                                   std::vector<MessageRecord>& read, RangeCounts& counts,
                                   std::int32_t& reached)
{
    ScaleContext& ctx = session.context();
    AppServices& services = ctx.services;
    const bool pump = !services.options().CB_Break;
    // The stop flag is looked at only between reads, so a read in progress is completed and
    // counted. If the flag is up at the start, nothing is read and reached keeps the caller's
    // value.
    for (std::int32_t n = first; n <= last && !ctx.AbortFlag; ++n) {
        reached = n;
        ShowProgress(ctx, n, session.model());
        if (pump)
            services.pumpEvents();
        MessageCmdRecord one;
        readMessageFromScale(session, n, one);
        if (one.Result.Error == 0) {
            read.push_back(one.Message);
            // A gap is told from a real failure by the message text alone, so the one-message read
            // must report exactly kNoData for it; any other text ends the range.
            ++counts.loaded;
        } else if (one.Result.Msg == command_text::kNoData) {
            ++counts.empty;
        } else {
            return one.Result;
        }
    }
    return std::nullopt;
}

} // namespace

void CmdReadMessageRange(ScaleSession& session, std::int32_t first, std::int32_t last)
{
    ScaleContext& ctx = session.context();
    BusyGuard busy(ctx);
    auto& set = ctx.Records.messagesToChange();
    // This refers to the Result inside the set and is written again after set.clear(), so set must
    // stay the same object throughout.
    CmdResult& status = set.Result;
    startResult(status, kLp16MessageReadBytes);
    const MessageProtocol& messages = session.protocol().messages();
    const bool inMemory = messages.rules().keptInProgram;
    if (!inMemory && session.OpenLink(status))
        return;
    if (!messages.rules().readable) {
        status.Len = 1;
        status.Msg = message_text::kReadNotImplemented;
        return;
    }
    BulkTransferGuard bulk(ctx);
    if (first < 1 || last < first || last > kLastRangeNumber) {
        status.Msg = kBadRange;
        return;
    }
    logRangeLine(session, first, last);
    AppServices& services = ctx.services;
    services.setProgressLabel(std::to_string(first));
    services.SetGaugeRange(first, last);
    services.setGaugePercentText(true);

    RangeCounts counts;
    std::optional<CmdResult> failed;
    bool stopped = false;
    // One below the range means nothing was read: a stop before the first read of 10 to 20 is
    // logged as "after message 9".
    std::int32_t reached = first - 1;
    if (inMemory) {
        counts = countHeld(set, first, last);
    } else {
        std::vector<MessageRecord> read;
        failed = readRange(session, first, last, read, counts, reached);
        stopped = !failed && reached < last;
        // Runs after a failure too: if 1 to 50 fails at 31, the set holds what was found in 1 to
        // 30 and its former records are gone.
        set.clear();
        set.reserve(read.size());
        for (MessageRecord& message : read)
            set.append(std::move(message));
    }
    ctx.Records.settleMessages();
    if (failed) {
        status.Msg = failed->Msg;
        ctx.Log.LogLine(LogError, status.Msg);
        return;
    }
    // What was read before a stop stays; the log says where it ended.
    if (stopped)
        ctx.Log.LogLine(LogError,
                        "Чтение прервано пользователем после сообщения " + std::to_string(reached) + ".");
    status.Msg = countsText(counts);
    ctx.Log.LogLine(LogSuccess, status.Msg);
    status.Error = 0;
}

} // namespace vendrok::scale
