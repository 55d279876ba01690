#pragma once

namespace vendrok::scale {

struct AdLinesRecord;
struct FactorySettingsRecord;
struct SalesTotalsRecord;
class ScaleSession;
struct ScaleContext;
struct UserSettingsRecord;

// Reads of the settings an LP 1.6(II) scale keeps. Each clears its record,
// fills it from the scale's reply and reports in its Result (Error 0 on
// success); every other generation is refused with "Ошибка! Не реализовано в
// данной версии весов." after the link opened, without a frame sent.
void CmdReadFactorySettings(ScaleSession& session, FactorySettingsRecord& result);
void CmdReadUserSettings(ScaleSession& session, UserSettingsRecord& result);
// The two advertising lines (the shop name).
void CmdReadAdLines(ScaleSession& session, AdLinesRecord& result);
// The sales totals and counters.
void CmdReadTotals(ScaleSession& session, SalesTotalsRecord& result);

} // namespace vendrok::scale
