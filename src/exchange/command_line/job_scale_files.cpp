/*
 * Brings a job folder's scale files into the program folder and words the failures for two
 * readers. The copy goes file by file and collects what failed instead of stopping, so one bad
 * file does not keep back the rest. From each failure the caller can build a short result text and
 * a full log line.
 */
#include "exchange/command_line/job_scale_files.h"

#include "exchange/command_line/job_result_file.h"
#include "platform/atomic_file.h"
#include "platform/failure_errno.h"
#include "platform/file_routines.h"
#include "platform/text_utils.h"
#include "platform/utf8.h"
#include "scale/link/system_error_text.h"

#include <cerrno>

namespace vendrok::exchange {

namespace {

constexpr std::string_view kScaleFilePrefix = "CAS_NAME_";
constexpr std::string_view kScaleFileExtension = ".ini";
constexpr std::string_view kNotCopied = "Ошибка! Не скопирован файл: ";
constexpr std::string_view kCut = "...";

} // namespace

std::vector<ScaleFileNotCopied> copyJobScaleFiles(const std::string& jobFolder,
                                                  const std::filesystem::path& programDir)
{
    const std::string folder = jobFolder.empty() ? std::string("./") : jobFolder;
    std::error_code ec;
    // Without this check each file would be read and written back over itself. If the comparison
    // itself fails it yields false, and the copy goes ahead.
    if (std::filesystem::equivalent(folder, programDir, ec))
        return {};
    std::vector<ScaleFileNotCopied> failed;
    for (const auto& name : platform::ListDir(folder, "CAS_NAME_*.ini", false)) {
        // The listing also finds names that only contain the mask.
        if (!platform::upperCase(name).starts_with(kScaleFilePrefix))
            continue;
        const std::filesystem::path source = std::filesystem::path(folder) / name;
        if (!std::filesystem::is_regular_file(source, ec))
            continue;
        // Cleared before the read, and again before the write, so that a number left by an earlier
        // call is not reported as this file's error.
        errno = 0;
        const auto bytes = platform::readFile(source.string());
        if (!bytes) {
            failed.push_back({name, platform::failureErrno()});
            continue;
        }
        errno = 0;
        if (!platform::writeFileAtomically((programDir / name).string(), *bytes))
            failed.push_back({name, platform::failureErrno()});
    }
    return failed;
}

std::string scaleFileNotCopiedText(const std::string& name)
{
    // The fixed text takes 28 characters, which leaves 36 of the 64 for the file name.
    const std::size_t room = kMaxJobResultText - platform::utf8Length(kNotCopied);
    const std::size_t length = platform::utf8Length(name);
    if (length <= room)
        return std::string(kNotCopied) + name;
    // The scale's name stands between the prefix and the extension: both of
    // them and as much of either end of the scale's name are kept, its middle
    // gives way.
    const std::size_t scaleNameKept =
        room - kCut.size() - kScaleFilePrefix.size() - kScaleFileExtension.size();
    // Of the 36, the dots take 3, the prefix 9 and the extension 4, leaving 20 for the scale's
    // name. Head is 9 + 10 = 19 and tail 4 + 10 = 14, and 19 + 3 + 14 fills the 36 exactly. The +
    // 1 gives the head the spare character when the remainder is odd.
    const std::size_t head = kScaleFilePrefix.size() + (scaleNameKept + 1) / 2;
    const std::size_t tail = kScaleFileExtension.size() + scaleNameKept / 2;
    return std::string(kNotCopied) + std::string(platform::utf8Left(name, head)) + std::string(kCut) +
           std::string(platform::utf8Mid(name, length - tail, tail));
}

std::string scaleFileNotCopiedLine(const std::string& source, const std::string& programDir, int errorCode)
{
    return std::string(kNotCopied) + "\"" + source + "\" в \"" + programDir +
           "\": " + scale::SystemErrorText(errorCode);
}

} // namespace vendrok::exchange
