#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vendrok::exchange {

// The outcome of a command-line load job as the calling program reads it.
// When several apply, the higher code wins.
enum class JobResultCode : std::uint8_t {
    Done = 0,          // the job ran and its last transfer succeeded
    TransferError = 1, // the transfer (or the job itself) failed
    Stopped = 2,       // the operator stopped an upload
    FileNotFound = 3,  // the data file does not exist
};

struct JobResult {
    JobResultCode code = JobResultCode::Done;
    std::string text; // at most kMaxJobResultText characters
};

inline constexpr std::size_t kMaxJobResultText = 64;

// The result's text for the data file that does not exist.
std::string fileNotFoundText(std::string_view fileName);

// The result file's name in a job's folder (see jobFolderOf).
std::string jobResultPath(const std::string& jobFolder);

// The result file's two lines, each ended by CR LF, in Windows-1251: the
// code, then the text in double quotes.
std::string jobResultFileText(const JobResult& result);

// Replaces the result file atomically; false when it could not be written.
bool writeJobResult(const std::string& path, const JobResult& result);

} // namespace vendrok::exchange
