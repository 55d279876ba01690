#include "exchange/command_line/job_scale_files.h"

#include "platform/atomic_file.h"
#include "platform/file_routines.h"
#include "platform/text_utils.h"

namespace vendrok::exchange {

namespace {

constexpr std::string_view kScaleFilePrefix = "CAS_NAME_";

} // namespace

int copyJobScaleFiles(const std::string& jobFolder, const std::filesystem::path& programDir)
{
    const std::string folder = jobFolder.empty() ? std::string("./") : jobFolder;
    std::error_code ec;
    if (std::filesystem::equivalent(folder, programDir, ec))
        return 0;
    int copied = 0;
    for (const auto& name : platform::ListDir(folder, "CAS_NAME_*.ini", false)) {
        // The listing also finds names that only contain the mask.
        if (!platform::upperCase(name).starts_with(kScaleFilePrefix))
            continue;
        const std::filesystem::path source = std::filesystem::path(folder) / name;
        if (!std::filesystem::is_regular_file(source, ec))
            continue;
        const auto bytes = platform::readFile(source.string());
        if (bytes && platform::writeFileAtomically((programDir / name).string(), *bytes))
            ++copied;
    }
    return copied;
}

} // namespace vendrok::exchange
