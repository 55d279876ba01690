#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vendrok::exchange {

// The input files of the scales folder tree (one sub-folder per scale, or
// the scales folder itself) that match the mask, oldest first. The server's
// own folders (Backup, Logs) are not entered and its own files (the copy of
// the operation log, the monthly logs, temporaries of its atomic writes, the
// lock that holds a scale folder, a file it moved aside to remove it) are
// left out, names compared without regard to letter case; a scale's
// database is listed, so that the server can say why it skips it. Symbolic
// links to folders are not followed.
std::vector<std::string> listInputFiles(std::string_view scalesFolder, std::string_view mask,
                                        const std::function<bool()>& shouldStop);

// True for a name the server writes itself and never takes as input.
bool isServerOwnFile(std::string_view name);

// The file name of a path, and its folder with a trailing "/".
std::string_view fileNameOf(std::string_view path);
std::string folderOf(std::string_view path);

} // namespace vendrok::exchange
