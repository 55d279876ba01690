/*
 * Builds the frames for writing user settings (0x8A followed by the encoded settings) and for
 * clearing totals (0x86 alone), and hands each to RunCommand, which does the exchange and fills in
 * the status.
 */
#include "scale/commands/cmd_write_settings.h"

#include "scale/codecs/settings_codec.h"
#include "scale/commands/command_skeleton.h"
#include "scale/records/user_settings_record.h"
#include "scale/session/scale_session.h"

namespace vendrok::scale {

void CmdWriteUserSettings(ScaleSession& session, const UserSettingsRecord& settings,
                          UserSettingsRecord& result)
{
    Bytes frame{0x8A};
    appendBytes(frame, encodeUserSettings(settings)); // before result is cleared: it may be settings
    result = UserSettingsRecord{};
    // The returned reply is dropped: RunCommand has already checked the acknowledgement and left
    // the outcome in result.Result.
    RunCommand(session, result.Result,
               {.name = "Записать настройки пользователя",
                .frame = std::move(frame),
                .lp15 = Lp15Check::BeforeOpen});
}

void CmdClearTotals(ScaleSession& session, CmdResult& result)
{
    RunCommand(session, result,
               {.name = "Обнуление итога продаж", .frame = {0x86}, .lp15 = Lp15Check::BeforeOpen});
}

} // namespace vendrok::scale
