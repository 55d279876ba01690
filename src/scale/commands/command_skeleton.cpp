/*
 * Runs a single-exchange command from cleared status to final outcome, and supplies the status,
 * logging and reply checks that other commands can use separately. RunCommand starts with Error 1,
 * refuses unsupported generations, opens the link, logs the command, exchanges the frame and
 * checks the acknowledgement. Only succeedCommand sets Error to 0 here.
 */
#include "scale/commands/command_skeleton.h"

#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_level.h"
#include "scale/protocol/scale_protocol.h"
#include "scale/session/scale_session.h"

#include <string>

namespace vendrok::scale {

void startResult(CmdResult& result, std::uint16_t len)
{
    result = CmdResult{};
    result.Len = len;
    result.Error = 1;
}

void logCommandLine(ScaleContext& context, std::string_view name, std::string_view suffix)
{
    // Every record of a bulk transfer logs its command: the line is put
    // together in a buffer that keeps its room.
    thread_local std::string line;
    // assign overwrites the previous text but keeps the capacity; being thread_local, the buffer
    // is not shared between threads.
    line.assign("команда \"").append(name).append(1, '"').append(suffix);
    context.Log.LogLine(LogCommand, line);
}

void failCommand(ScaleContext& context, CmdResult& result, std::string_view text)
{
    result.Msg = text;
    result.Error = 1;
    context.Log.LogLine(LogError, result.Msg);
}

void succeedCommand(ScaleContext& context, CmdResult& result, bool logIt)
{
    if (logIt)
        context.Log.LogLine(LogSuccess, command_text::kSuccess);
    result.Msg = command_text::kSuccess;
    result.Error = 0;
}

bool lp16Acknowledged(const ScaleContext& context, ByteView reply)
{
    // A reply of AA 01 passes if CmdOK is set; EE, or an empty reply read as FF, does not.
    const std::uint8_t first = reply.empty() ? 0xFF : reply[0];
    return context.CmdOK && first == kLp16Ack;
}

bool lp15Answered(const ScaleContext& context, ByteView reply)
{
    return context.CmdOK && !reply.empty();
}

// Returns the whole reply, leading acknowledgement byte included, so a decoder must allow for it;
// nullopt means the command did not succeed.
std::optional<Bytes> RunCommand(ScaleSession& session, CmdResult& result, const CommandPlan& plan)
{
    ScaleContext& context = session.context();
    startResult(result, plan.len);
    BusyGuard busy(context);
    auto refused = [&] {
        if (session.protocol().takesCommand(true))
            return false;
        failCommand(context, result, command_text::kNotImplemented);
        return true;
    };
    // None is treated as BeforeOpen, so a plan that leaves lp15 unset still gets the generation
    // check.
    const Lp15Check check = plan.lp15 == Lp15Check::None ? Lp15Check::BeforeOpen : plan.lp15;
    if (check == Lp15Check::BeforeOpen && refused())
        return std::nullopt;
    if (session.OpenLink(result))
        return std::nullopt;
    if (check == Lp15Check::AfterOpen && refused())
        return std::nullopt;
    logCommandLine(context, plan.name);
    if (plan.afterCommandLine)
        plan.afterCommandLine();
    Bytes reply = session.Exchange(plan.frame, plan.len, plan.addressed);
    if (!lp16Acknowledged(context, reply)) {
        failCommand(context, result, command_text::kNoAnswer);
        return std::nullopt;
    }
    succeedCommand(context, result);
    return reply;
}

} // namespace vendrok::scale
