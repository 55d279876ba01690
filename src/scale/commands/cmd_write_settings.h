#pragma once

namespace vendrok::scale {

struct CmdResult;
class ScaleSession;
struct ScaleContext;
struct UserSettingsRecord;

// Writes the user settings to an LP 1.6(II) scale; result carries only the
// status. Every other generation is refused before the link opens.
void CmdWriteUserSettings(ScaleSession& session, const UserSettingsRecord& settings,
                          UserSettingsRecord& result);

// Clears the sales totals of an LP 1.6(II) scale; every other generation is
// refused before the link opens.
void CmdClearTotals(ScaleSession& session, CmdResult& result);

} // namespace vendrok::scale
