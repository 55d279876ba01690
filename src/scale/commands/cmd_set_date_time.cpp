/*
 * Sends the computer's date and then its time as two commands. The clock is read again once the
 * date is out, so the time is not late by the length of that exchange. Each command goes out only
 * if the one before it succeeded, and they share one Result, which therefore tells how the last
 * one ended.
 */
#include "scale/commands/cmd_set_date_time.h"

#include "platform/clock.h"
#include "scale/codecs/settings_codec.h"
#include "scale/commands/command_skeleton.h"
#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"
#include "scale/records/date_time_record.h"
#include "scale/session/scale_session.h"

#include <cmath>

namespace vendrok::scale {

namespace {

CommandPlan digitsCommand(std::string_view name, std::uint8_t opcode,
                          const std::array<std::uint8_t, 6>& digits)
{
    Bytes frame{opcode};
    appendBytes(frame, digits);
    return {.name = name, .frame = std::move(frame)};
}

bool sendDate(ScaleSession& session, CmdResult& result, platform::DateTime now)
{
    return RunCommand(session, result,
                      digitsCommand("Установка в весах даты компьютера", 0x99, dateDigitBytes(now)))
        .has_value();
}

double dayOf(platform::DateTime value)
{
    // The whole part of the value is the day: 45000.99 and 45001.01 fall on days 45000 and 45001.
    return std::floor(value);
}

} // namespace

void CmdSetDateTime(ScaleSession& session, DateTimeRecord& result)
{
    ScaleContext& ctx = session.context();
    result = DateTimeRecord{};
    BusyGuard busy(ctx); // one busy state for both frames
    const platform::DateTime dateSent = ctx.clock.now();
    if (!sendDate(session, result.Result, dateSent))
        return;
    const platform::DateTime now = ctx.clock.now();
    // The second send is tried only when the day differs, as with a date sent at 23:59:59 and a
    // clock now at 00:00:01.
    if (dayOf(now) != dayOf(dateSent) && !sendDate(session, result.Result, now))
        return;
    result.SentTime = now;
    RunCommand(session, result.Result,
               digitsCommand("Установка в весах времени компьютера", 0x9A, timeDigitBytes(now)));
}

} // namespace vendrok::scale
