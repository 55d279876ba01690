/*
 * Finds the input files for a check and keeps the server's own files and folders out of the list,
 * so that it does not take its own output as input.
 */
#include "exchange/server/server_scan.h"

#include "exchange/server/scale_folder_hold.h"
#include "exchange/server/server_input_file.h"
#include "exchange/server/server_texts.h"
#include "platform/file_mask.h"
#include "platform/file_routines.h"
#include "platform/text_utils.h"

#include <algorithm>

namespace vendrok::exchange {

// A wide mask such as * would match these too. The temporary names end in * because a changing
// suffix follows, such as a process number. The scale's database is not among them:
// InputFileRun::run() skips it.
bool isServerOwnFile(std::string_view name)
{
    return platform::equalsIgnoreCase(name, "CAS_Log.html") ||
           platform::matchesMask(name, "ScalesServer_*.log") ||
           platform::matchesMask(name, ".ScalesBD.dat.tmp*") ||
           platform::matchesMask(name, ".CAS_Log.html.tmp*") ||
           platform::equalsIgnoreCase(name, kHoldFileName) ||
           platform::matchesMask(name, std::string(kTakenAsideName) + "*");
}

// The result points into path and is valid only as long as that text lives.
std::string_view fileNameOf(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Keeps the slash, so folderOf() and fileNameOf() together give the path back: /s/7/in.txt splits
// into /s/7/ and in.txt.
std::string folderOf(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::vector<std::string> listInputFiles(std::string_view scalesFolder, std::string_view mask,
                                        const std::function<bool()>& shouldStop)
{
    std::string folder(scalesFolder);
    // /scales// becomes /scales, while a lone / stays.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    const auto serverFolder = [](std::string_view name) {
        return platform::equalsIgnoreCase(name, kBackupFolder) ||
               platform::equalsIgnoreCase(name, kLogsFolder);
    };
    auto files = platform::ScanFilesByDate(folder, platform::trim(mask), true, shouldStop, serverFolder);
    // Removing entries keeps the order of the rest, so the order by date holds.
    std::erase_if(files, [](const std::string& path) { return isServerOwnFile(fileNameOf(path)); });
    return files;
}

} // namespace vendrok::exchange
