#pragma once

#include "scale/context/set_status.h"
#include "scale/context/stop_flag.h"
#include "scale/context/window_roles.h"
#include "scale/link/scale_link.h"
#include "scale/log/operation_log.h"
#include "scale/log/report_lines.h"
#include "scale/store/record_store.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace vendrok::platform {
class Clock;
}

namespace vendrok::scale {

// The program-wide state of the scale and exchange code: one per run, owned by
// the app (and made afresh by each test). Everything that the windows hold is
// reached through the roles it is given (ctx.prompts, ctx.progress, ...), each
// code calling the one it needs; time through `clock`.
struct ScaleContext : WindowRoles {
    ScaleContext(const WindowRoles& roles, platform::Clock& clock, std::filesystem::path programDir)
        : WindowRoles(roles), clock(clock), ProgramDir(std::move(programDir))
    {
        Records.setObserver(&statusNotices_);
    }
    ScaleContext(const ScaleContext&) = delete;
    ScaleContext& operator=(const ScaleContext&) = delete;

    platform::Clock& clock;

    // The program folder: settings, logs and reports live here.
    const std::filesystem::path ProgramDir;

    // The goods and messages held; the goods order follows the option.
    RecordStore Records{[this] { return this->optionsSource.options().CB_GoodSort; }};

    std::uint8_t CmdOK = 0;         // the last frame operation succeeded
    StopFlag AbortFlag;             // the operator's or the session end's stop request
    std::int32_t BusyDepth = 0;     // nesting of the busy state; 0 when idle
    std::int32_t StopKeptDepth = 0; // nesting of loops that keep a stop request (StopRequestKept)
    std::string LastCommandText;    // last command or note line logged (tray hint)

    // One character each (UTF-8), copied from the options.
    std::string FieldSeparator = ";"; // field separator of data files
    std::string LineMarker = "|";     // name line-break marker

    // The scale server's current folder; empty outside the processing of a file.
    std::string ScaleFolder;

    // A command-line job runs (its tray icon rules differ).
    std::uint8_t CmdLineJobActive = 0;

    // The operation log, the current report and the link to the scale. They
    // come last: they refer to the members above.
    OperationLog Log{*this};
    ReportLines Report{*this};
    ScaleLink Link{*this};

private:
    // The store's changes reach the status lines and table windows here.
    SetStatusNotices statusNotices_{*this};
};

} // namespace vendrok::scale
