#pragma once

namespace vendrok::scale {

struct AdLinesRecord;
struct FactorySettingsRecord;
struct SalesTotalsRecord;
struct ScaleContext;
struct UserSettingsRecord;

// Reads of the settings an LP 1.6(II) scale keeps. Each clears its record,
// fills it from the scale's reply and reports in its Result (Error 0 on
// success); every other generation is refused with "Ошибка! Не реализовано в
// данной версии весов." after the link opened, without a frame sent.
void CmdReadFactorySettings(ScaleContext& ctx, FactorySettingsRecord& result);
void CmdReadUserSettings(ScaleContext& ctx, UserSettingsRecord& result);
// The two advertising lines (the shop name).
void CmdReadAdLines(ScaleContext& ctx, AdLinesRecord& result);
// The sales totals and counters.
void CmdReadTotals(ScaleContext& ctx, SalesTotalsRecord& result);

} // namespace vendrok::scale
