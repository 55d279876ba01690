// vendrok-scalesim: a simulated CAS scale for trying the program without one
// and for the end-to-end tests. Prints where it listens, then serves until it
// gets SIGINT or SIGTERM.

#include "scalesim/simulator.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

namespace {

void usage()
{
    std::fputs("usage: vendrok-scalesim [--generation lp15|lp16|cl5000|cl5000j] [--tcp [PORT] | --pty]\n"
               "                        [--scale-number N]\n"
               "                        [--fault silent|slow:MS|garble:INDEX|half|drop[:AFTER]]\n"
               "Prints \"tcp 127.0.0.1:PORT\" or \"pty PATH\" once it serves.\n",
               stderr);
}

// Reads a fault as a name with an optional number after a colon, such as "slow:250". Returns false
// for an unknown name; numbers that do not fit a fault are not reported.
bool parseFault(std::string_view text, vendrok::scalesim::Faults& faults)
{
    using Kind = vendrok::scalesim::Faults::Kind;
    const auto colon = text.find(':');
    const std::string_view name = text.substr(0, colon);
    // -1 stands for a missing number, while atoi gives 0 for text that is none.
    const int value =
        colon == std::string_view::npos ? -1 : std::atoi(std::string(text.substr(colon + 1)).c_str());
    if (name == "silent")
        faults.kind = Kind::Silent;
    else if (name == "slow") {
        faults.kind = Kind::Slow;
        // A plain "slow" keeps the delay Faults starts with.
        if (value >= 0)
            faults.delayMs = value;
    } else if (name == "garble") {
        faults.kind = Kind::Garble;
        // Tests for the colon and not the sign, so a negative index is passed on as given.
        if (colon != std::string_view::npos)
            faults.garbleIndex = value;
    } else if (name == "half")
        faults.kind = Kind::HalfReply;
    else if (name == "drop") {
        faults.kind = Kind::Drop;
        // "drop" and "drop:0" both give 0; "drop:3" gives 3.
        faults.firstReply = value > 0 ? value : 0;
    } else
        return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace vendrok::scalesim;
    Generation generation = Generation::LP16;
    bool pty = false;
    int port = 0;
    int scaleNumber = 1;
    Faults faults;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option that lacks its value fails this test and ends in the usage branch, with exit
        // code 2.
        const bool hasValue = i + 1 < argc;
        if (arg == "--generation" && hasValue) {
            const auto g = parseGeneration(argv[++i]);
            if (!g) {
                usage();
                return 2;
            }
            generation = *g;
        } else if (arg == "--tcp") {
            pty = false;
            // The port is optional, so the next argument counts as one only if it does not start
            // with a dash. In "--tcp --scale-number 2" the port stays as it was.
            if (hasValue && argv[i + 1][0] != '-')
                port = std::atoi(argv[++i]);
        } else if (arg == "--pty") {
            pty = true;
        } else if (arg == "--scale-number" && hasValue) {
            scaleNumber = std::atoi(argv[++i]);
        } else if (arg == "--fault" && hasValue) {
            if (!parseFault(argv[++i], faults)) {
                usage();
                return 2;
            }
        } else {
            usage();
            return 2;
        }
    }

    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Blocked before the simulator exists, as new threads inherit the mask. A signal that arrives
    // early then stays pending for sigwait instead of ending the process by its default action.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        Simulator scale(generation);
        scale.setScaleNumber(scaleNumber);
        scale.setFaults(faults);
        if (pty)
            std::printf("pty %s\n", scale.openPty().c_str());
        else
            std::printf("tcp 127.0.0.1:%d\n", scale.listenTcp(port));
        // Output to a pipe is buffered in full, so without the flush a test waiting for the
        // address would not see it while the scale serves.
        std::fflush(stdout);
        int received = 0;
        sigwait(&signals, &received);
        scale.stop();
    } catch (const std::exception& e) {
        // Failures to open or serve end with 1, apart from the 2 for wrong arguments.
        std::fprintf(stderr, "vendrok-scalesim: %s\n", e.what());
        return 1;
    }
    return 0;
}
