#pragma once

#include "exchange/command_line/command_line_params.h"
#include "exchange/command_line/job_result_file.h"
#include "scale/context/window_roles.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vendrok::scale {
struct ScaleContext;
class OperationLog;
} // namespace vendrok::scale

namespace vendrok::exchange {

// The unattended command-line jobs, each run once from start to end:
// "<file> <n> /L" loads a data file and uploads it to the n-th scale of the
// scale list, leaving CAS_Result.txt beside the file; "<n> /DG <from> <to>
// /DM <from> <to> <file>" reads ranges of goods and messages into the file.
// When the job runs, and what the program does before and after it, is the
// caller's.

// What the program's parameters ask for, once the job's folder has brought
// its scale files.
struct PreparedJob {
    T_Param params; // inactive when there is nothing to run
    // Set when a scale file the job's folder brought could not be put into
    // the program folder: the job then talks to no scale, and this is what
    // a load job's caller reads (see JobScale).
    std::string scaleFileFailure;
};

// Examines the program's parameters (after its name). A job brings the
// scale files of its folder into the program folder (each one that could
// not be taken is logged in red), reloads the scale list and removes the
// stale result (or output) file. In scale-server mode it logs why there is
// no job and leaves code 1 for a load job's caller; parameters that are no
// job are logged.
PreparedJob prepareCommandLineJob(scale::ScaleContext& ctx, const scale::OptionsSource& options,
                                  scale::ScaleList& scales, std::span<const std::string> params);

// The scale a job goes to: the one selected now, or none, with the reason
// its caller reads: the job named a list position that is not there, or a
// scale file its folder brought could not be taken, so that the parameters
// in the program folder may not be the ones the job was sent for.
struct JobScale {
    std::string missing; // empty: the scale selected now
    bool found() const { return missing.empty(); }
};

struct LoadJobEnd {
    JobResult result;
    // The list position selected before the file's connection lines, when it
    // brought some: they were for this job only.
    std::optional<int> scaleBeforeFile;
};

// Loads the data file into the record store, opens a session with the
// connection parameters of the moment (after the load: the file may bring
// its own) and uploads the goods, then the messages; writes the result file
// beside the data file. Sends nothing without its scale, nor when memory
// does not hold the file's records (the file could not be read, or its
// records were turned away), nor when the file's connection lines may have
// been taken only in part (its reading stopped early). Code 0 only when the
// whole file was loaded and every record of it written.
LoadJobEnd runLoadJob(scale::ScaleContext& ctx, const std::string& fileName, const JobScale& scale);

// Reads the job's ranges of goods and messages into its file; the file is
// written only when every read succeeded and found a record. Without its
// scale it reads and writes nothing. True when it was written.
bool runRangeJob(scale::ScaleContext& ctx, const T_Param& job, const JobScale& scale);

// The log's cut waits while one lives: the caller waits for the job's file,
// and the cut of a large log reads and rewrites it. Holds nest: the end of an
// inner one leaves the hold as the outer one had it.
class HeldLogCut {
public:
    explicit HeldLogCut(scale::OperationLog& log);
    ~HeldLogCut();
    HeldLogCut(const HeldLogCut&) = delete;
    HeldLogCut& operator=(const HeldLogCut&) = delete;

private:
    scale::OperationLog& log_;
    bool heldBefore_;
};

// The log line and result text for a job whose scale is not in the list
// (scaleIndex from 0).
std::string noSuchScaleText(std::int32_t scaleIndex);

// What a job that cannot run leaves for its caller: a load job gets result
// code 1 with the reason, a range job loses its stale output file. For a
// second copy of the program, which ends at once, and for the scale-server
// mode, which refuses command-line work.
void refuseCommandLineJob(std::span<const std::string> params, std::string_view reason);

// What a job that was armed but never ran leaves for its caller when the
// program closes first (the operator closed it, or the session ended): a
// load job gets code 2, as an upload stopped before its first record.
void abandonCommandLineJob(const T_Param& job);

// The reason a second copy of the program gives.
inline constexpr std::string_view kAlreadyRunningText = "Ошибка! Программа уже запущена.";

} // namespace vendrok::exchange
