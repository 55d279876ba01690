#pragma once

#include "exchange/command_line/command_line_params.h"
#include "exchange/command_line/job_result_file.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vendrok::scale {
struct ScaleContext;
}

namespace vendrok::exchange {

struct LoadResult;

// The unattended command-line mode: "<file> <n> /L" loads a data file and
// uploads it to the n-th scale of the scale list, leaving CAS_Result.txt
// beside the file; "<n> /DG <from> <to> /DM <from> <to> <file>" reads ranges
// of goods and messages into the file. The program closes itself a few
// seconds after the job.
//
// The app calls ParseCommandLine at the end of the main window's first show,
// Timer1Timer on each tick of MainTimer::CommandLineJob (armed here, 1 s) and
// CloseTimerTimer on each tick of MainTimer::CloseCountdown (1 s).
class CommandLineJob {
public:
    explicit CommandLineJob(scale::ScaleContext& ctx);

    // Examines the program's parameters (after its name). A job brings the
    // scale files of its folder into the program folder, removes the stale
    // result (or output) file and arms the job timer. In scale-server mode,
    // or when the parameters are no job, it logs why and the program stays
    // open.
    void ParseCommandLine(std::span<const std::string> params);

    // Runs the job once.
    void Timer1Timer();

    // One second of the close countdown: "Закрыть 3", 2, 1 on the close
    // button, then the main window closes.
    void CloseTimerTimer();

    const T_Param& CmdLineState() const { return state_; }
    std::int32_t CloseCountdown() const { return closeCountdown_; }

private:
    // The scale the job names, selected; false (logged) when the list has
    // no such position.
    bool selectJobScale();
    void runLoadJob(bool scaleSelected, LoadResult& load);
    void runRangeJob(bool scaleSelected);
    JobResult uploadFile(LoadResult& load);
    void finishLoadJob(const JobResult& result);
    void startCloseCountdown();

    scale::ScaleContext& ctx_;
    T_Param state_;
    std::int32_t closeCountdown_ = 0;
};

// What a job that cannot run leaves for its caller: a load job gets result
// code 1 with the reason, a range job loses its stale output file. For a
// second copy of the program, which ends at once, and for the scale-server
// mode, which refuses command-line work.
void refuseCommandLineJob(std::span<const std::string> params, std::string_view reason);

// The reason a second copy of the program gives.
inline constexpr std::string_view kAlreadyRunningText = "Ошибка! Программа уже запущена.";

} // namespace vendrok::exchange
