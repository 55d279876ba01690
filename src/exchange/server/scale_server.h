#pragma once

#include "exchange/server/mes_box.h"

#include <cstdint>
#include <string>

namespace vendrok::scale {
struct ScaleContext;
}

namespace vendrok::exchange {

// The scale-server mode: the program watches a folder with one sub-folder
// per scale and, every few minutes, merges each new data file into its
// scale's database, uploads what changed, deletes what is marked or stale,
// and logs to text files (see InputFileRun for one file).
//
// The app drives it from two timers of the main window (both 1 s):
// MainTimer::ServerStartStop calls Timer_StartStopSSTimer (the options window
// arms it when its settings are restored and when the option changes; it
// stops itself once it has acted), and MainTimer::ServerTick calls
// Timer_SSTimer (started and stopped here). When the program closes, the app
// calls CloseMesBox. Everything runs on the GUI thread; a check holds the
// tick's timer stopped while it runs and pumps events between records.
class ScaleServer {
public:
    explicit ScaleServer(scale::ScaleContext& ctx);
    ScaleServer(const ScaleServer&) = delete;
    ScaleServer& operator=(const ScaleServer&) = delete;

    // Starts or stops the server as the option CB_ScalesServer says, unless
    // the options window is showing or a check runs (then it comes again a
    // second later). A start without an existing scales folder or with an
    // empty mask switches the option off and says why.
    void Timer_StartStopSSTimer();

    // One second of the server: counts down to the next check in the main
    // window's caption, the application title and the tray icon, and checks
    // the scales folder when the count is through. While one of the
    // program's other windows is showing the count stands still.
    void Timer_SSTimer();

    // Checks the scales folder now: every input file, oldest first.
    void CheckScalesFolder();

    // Closes the last error box, when it is still open.
    void CloseMesBox() { errorBox_.CloseMesBox(); }

    // Seconds counted since the last check; kept while the server is stopped.
    std::int32_t ServerSeconds() const { return serverSeconds_; }

private:
    void check();
    void showRemaining(const std::string& text);
    bool checkOptionsAtStart();

    scale::ScaleContext& ctx_;
    MesBox errorBox_;
    std::int32_t serverSeconds_ = 0;
    bool checking_ = false;
};

// The remaining time as minutes and seconds: 75 gives "1:15", 36000 gives
// "600:00"; a negative count shows as "0:00".
std::string RemainingTimeText(std::int32_t seconds);

} // namespace vendrok::exchange
