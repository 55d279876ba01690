#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vendrok::exchange {

// A scale file of a job's folder that could not be put into the program
// folder.
struct ScaleFileNotCopied {
    std::string name;  // its file name, as the job's folder has it
    int errorCode = 0; // why: the system's error number
};

// Copies every scale file ("CAS_NAME_<name>.ini") of a job's folder into the
// program folder, replacing a file of the same name, so that a job can bring
// its own scales. Nothing when the folder is the program folder itself.
// Gives the files that could not be read or written, in the listing's order:
// where one of them names a scale, the program folder still holds another
// file's parameters for it, or none.
std::vector<ScaleFileNotCopied> copyJobScaleFiles(const std::string& jobFolder,
                                                  const std::filesystem::path& programDir);

// The result text of a job whose folder brought that scale file in vain: at
// most 64 characters, the file's name shortened in the middle when the
// whole does not fit, so that its start and its end still tell which it was.
std::string scaleFileNotCopiedText(const std::string& name);

// The log's line for that file: the result's text with the whole source
// path, where it was to go and why it could not.
std::string scaleFileNotCopiedLine(const std::string& source, const std::string& programDir, int errorCode);

} // namespace vendrok::exchange
