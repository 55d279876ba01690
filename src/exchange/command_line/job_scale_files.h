#pragma once

#include <filesystem>
#include <string>

namespace vendrok::exchange {

// Copies every scale file ("CAS_NAME_<name>.ini") of a job's folder into the
// program folder, replacing a file of the same name, so that a job can bring
// its own scales. Nothing when the folder is the program folder itself.
// Gives the number of files copied.
int copyJobScaleFiles(const std::string& jobFolder, const std::filesystem::path& programDir);

} // namespace vendrok::exchange
