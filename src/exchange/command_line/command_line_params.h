#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace vendrok::exchange {

// What a command-line job does.
enum class JobMode : std::uint8_t {
    None = 0,
    Load = 1,  // "/L": load the data file and upload what it holds
    Range = 2, // "/DG", "/DM": read ranges of goods and messages into the file
};

// The command-line job record (one per run), as the program's parameters
// give it.
struct T_Param {
    std::uint8_t Active = 0;      // a valid job is waiting to run
    std::int32_t ScaleIndex = -1; // position in the scale list from 0; -1: none named
    JobMode Mode = JobMode::None;
    std::uint8_t GoodsValid = 0;
    std::int32_t GoodsFrom = -1; // -1: missing or not an integer
    std::int32_t GoodsTo = -1;
    std::uint8_t MessagesValid = 0;
    std::int32_t MessagesFrom = -1;
    std::int32_t MessagesTo = -1;
    std::string FileName;

    friend bool operator==(const T_Param&, const T_Param&) = default;
};

// Reads the program's parameters (after its name, each trimmed): "/L",
// "/DG <from> <to>" and "/DM <from> <to>" in any letter case (the last of them
// decides the mode; a range is usable when 0 < from < to); the scale's
// position 1 to 255 (the first one counts); the data file, a parameter naming
// an existing file or a path in an existing folder (the last one counts). An
// option and its numbers are never taken for the position or the file. A
// range without a file, or a range job without a usable range, is no job.
T_Param parseJobParams(std::span<const std::string> params);

// The folder of a job's data file with its trailing "/", or empty (the
// current folder) for a bare file name.
std::string jobFolderOf(const std::string& fileName);

} // namespace vendrok::exchange
