#pragma once

#include <string>

namespace vendrok::platform {

// Where the program keeps its settings, logs and tables. The first that
// applies, always with a trailing "/":
// 1. $VENDROK_HOME when it is set and not empty (created when missing);
// 2. the executable's folder when the program may write into it;
// 3. ~/.local/share/vendrok/ (created when missing).
struct ProgramFolderSources {
    std::string vendrokHome;    // the variable's value, empty when unset
    std::string executablePath; // empty when unknown
    std::string userHome;
};

std::string chooseProgramFolder(const ProgramFolderSources& sources);

// The folder of this process, chosen from its environment on the first call.
const std::string& programFolder();

} // namespace vendrok::platform
