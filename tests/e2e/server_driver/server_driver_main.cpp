// vendrok-server-driver: runs the scale server's core headlessly, check after
// check, over a scales folder and one simulated scale, for the end-to-end
// tests that kill it at random moments.
//
//     vendrok-server-driver <program folder> <scales folder> <TCP port> [--until-empty] [--stop-at <n>]
//
// Without --until-empty it checks until it is killed; with it, it ends once a
// check finds no input file. With --stop-at it kills itself right after its
// n-th change to a file on disk, so a test can end it at every such moment
// in turn, the same moments on every run.

#include "exchange/server/server_check.h"
#include "exchange/server/server_scan.h"
#include "platform/clock.h"
#include "platform/durable_step.h"
#include "scale/context/scale_context.h"
#include "support/fake_windows.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

namespace {

std::atomic<long> stepsLeft{-1};

void countStep()
{
    if (stepsLeft.fetch_sub(1) == 1)
        std::raise(SIGKILL);
}

} // namespace

int main(int argc, char** argv)
{
    using namespace vendrok;
    if (argc < 4) {
        std::fputs("usage: vendrok-server-driver <program folder> <scales folder> <TCP port> [--until-empty] "
                   "[--stop-at <n>]\n",
                   stderr);
        return 2;
    }
    bool untilEmpty = false;
    for (int i = 4; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--until-empty") {
            untilEmpty = true;
        } else if (arg == "--stop-at" && i + 1 < argc) {
            stepsLeft = std::atol(argv[++i]);
            platform::setDurableStepObserver(countStep);
        }
    }

    test::FakeWindows windows;
    auto& options = windows.optionsSource.programOptions;
    options.CB_ScalesServer = true;
    options.DE_ScalesDir = argv[2];
    auto& link = windows.connectionSettings.connectionParams;
    link.Model = scale::ScaleModel::LP16;
    link.Link = scale::LinkKind::Tcp;
    link.CAS_IP_or_COM = "127.0.0.1";
    link.CAS_Port = std::atoi(argv[3]);
    link.CAS_TimeOut = 500;
    link.CAS_Rep = 1;

    for (;;) {
        // A context per check: the fake windows record every call, and a
        // long run must not grow.
        windows.calls.all.clear();
        scale::ScaleContext ctx(windows.roles(), platform::SystemClock::instance(),
                                argv[1]);
        exchange::ServerCheck server(ctx, windows.optionsSource, windows.prompts);
        server.CheckScalesFolder();
        if (untilEmpty && exchange::listInputFiles(options.DE_ScalesDir, options.SS_Mask, {}).empty())
            return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
