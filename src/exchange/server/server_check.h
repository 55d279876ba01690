#pragma once

#include "exchange/server/mes_box.h"
#include "scale/context/window_roles.h"

#include <optional>
#include <string>
#include <string_view>

namespace vendrok::scale {
struct ScaleContext;
struct ProgramOptions;
} // namespace vendrok::scale

namespace vendrok::exchange {

class ScaleFolderHolds;

// One check of the scale server's folder: the scales folder holds one
// sub-folder per scale, and each input file found there, oldest first, is
// merged into its scale's database, what changed is uploaded, what is marked
// or stale deleted, and the work logged to text files (see InputFileRun for
// one file). A scale folder is the check's alone while it works there
// (ScaleFolderHolds), and once a file of a folder stays for a later check,
// so do the folder's later files. When checks come is the caller's.
class ServerCheck {
public:
    ServerCheck(scale::ScaleContext& ctx, const scale::OptionsSource& options,
                scale::OperatorPrompts& prompts);
    // Over an object that plays every role.
    template <class Services>
    ServerCheck(scale::ScaleContext& ctx, Services& services) : ServerCheck(ctx, services, services)
    {
    }
    ServerCheck(const ServerCheck&) = delete;
    ServerCheck& operator=(const ServerCheck&) = delete;

    // Checks the scales folder now: every input file, oldest first. A
    // missing folder or mask is logged and shown, and nothing else happens.
    void CheckScalesFolder();

    // Closes the last error box, when it is still open.
    void CloseMesBox() { errorBox_.CloseMesBox(); }

private:
    // True when the check may work in the folder: it holds it now, or the
    // folder cannot be held here at all; a folder held by another program is
    // logged and left.
    bool holdFolder(ScaleFolderHolds& holds, const std::string& folder);
    void logWaitingBehind(const std::string& folder, const std::string& kept);

    scale::ScaleContext& ctx_;
    const scale::OptionsSource& options_;
    scale::OperatorPrompts& prompts_;
    MesBox errorBox_;
};

// What stands in the way of a check: the scales folder that does not exist,
// or the missing file mask. Nothing when a check can run.
std::optional<std::string> scalesFolderObstacle(const scale::ProgramOptions& options);

// The obstacle and its consequence as two red lines, and the warning dialog.
void reportServerObstacle(scale::ScaleContext& ctx, scale::OperatorPrompts& prompts,
                          const std::string& reason, std::string_view consequence);

} // namespace vendrok::exchange
