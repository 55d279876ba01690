#include "scale/commands/cmd_write_settings.h"

#include "scale/codecs/settings_codec.h"
#include "scale/commands/command_skeleton.h"
#include "scale/records/user_settings_record.h"

namespace vendrok::scale {

void CmdWriteUserSettings(ScaleContext& ctx, const UserSettingsRecord& settings, UserSettingsRecord& result)
{
    Bytes frame{0x8A};
    appendBytes(frame, encodeUserSettings(settings)); // before result is cleared: it may be settings
    result = UserSettingsRecord{};
    RunCommand(ctx, result.Result,
               {.name = "Записать настройки пользователя",
                .frame = std::move(frame),
                .lp15 = Lp15Check::BeforeOpen,
                .lp16Only = true});
}

void CmdClearTotals(ScaleContext& ctx, CmdResult& result)
{
    RunCommand(
        ctx, result,
        {.name = "Обнуление итога продаж", .frame = {0x86}, .lp15 = Lp15Check::BeforeOpen, .lp16Only = true});
}

} // namespace vendrok::scale
