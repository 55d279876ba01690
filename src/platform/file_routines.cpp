/*
 * Lists, dates, reads, writes and deletes files through POSIX calls, turning failures into plain
 * results. Both listing functions walk a folder through one entry loop that hands names to a
 * callback. The dated scan recurses, puts a fixed-width date key before each path, and leaves one
 * sort of the combined list to its caller. Writing and deleting make the file owner-writable
 * first, so that step must come before the change itself.
 */
#include "platform/file_routines.h"

#include "platform/durable_step.h"

#include "platform/atomic_file.h"
#include "platform/date_format.h"
#include "platform/file_mask.h"
#include "platform/text_utils.h"
#include "platform/utf8.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace vendrok::platform {
namespace {

// The file times the program shows and compares have the 2-second resolution
// of the old file-system dates, and the same range of years.
DateTime fileDateFromUnix(std::time_t seconds)
{
    std::tm local{};
    if (!localtime_r(&seconds, &local))
        return 0;
    const int year = local.tm_year + 1900;
    if (year < 1980 || year > 2107)
        return 0;
    // Odd seconds drop to the even one below: 37 - 37 % 2 gives 36. tm_mon counts from 0, hence
    // the + 1.
    return encodeDateTime({year, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                           local.tm_sec - local.tm_sec % 2, 0});
}

DateTime fileDateOf(const struct stat& info)
{
    return S_ISDIR(info.st_mode) ? 0 : fileDateFromUnix(info.st_mtim.tv_sec);
}

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

// Calls visit(name) for each entry of the folder except "." and "..".
template <typename Visit> void forEachEntry(const std::string& folder, Visit visit)
{
    // An empty folder means the root: callers join folder + "/" + name, so "" yields "/name" and
    // must open "/".
    std::unique_ptr<DIR, DirCloser> dir(opendir(folder.empty() ? "/" : folder.c_str()));
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir.get())) {
        // The name points into readdir's own buffer, which the next call may overwrite, so a
        // visitor must copy what it keeps.
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        if (!visit(name))
            return;
    }
}

constexpr std::size_t kStopCheckEvery = 100;
constexpr std::size_t kKeyLength = 14; // "yyyymmddhhmmss"

// Walks a folder tree and collects keyed entries. It holds a view and two references, not copies,
// so the mask and both functions must outlive it.
class DateScan {
public:
    DateScan(std::string_view mask, const std::function<bool()>& shouldStop,
             const std::function<bool(std::string_view)>& skipFolder)
        : mask_(mask), shouldStop_(shouldStop), skipFolder_(skipFolder)
    {
    }

    // The keyed entries of one folder and its sub-folders, unsorted.
    std::vector<std::string> scan(const std::string& folder) const
    {
        std::vector<std::string> found;
        if (stopRequested())
            return found;
        const std::string prefix = folder + "/";
        bool stopped = false;
        std::size_t taken = 0;
        // First pass: entries that match the mask. The mask is tried first, which spares other
        // names the lstat in skippedFolder.
        forEachEntry(folder, [&](std::string_view name) {
            if (!matchesMask(name, mask_) || skippedFolder(name, prefix + std::string(name)))
                return true;
            if (taken % kStopCheckEvery == 0 && stopRequested()) {
                stopped = true;
                return false;
            }
            ++taken;
            const std::string path = prefix + std::string(name);
            struct stat info {};
            // An entry whose lstat fails stays in the list with date 0. A link is dated by itself,
            // not by its target.
            const DateTime date = ::lstat(path.c_str(), &info) == 0 ? fileDateOf(info) : 0;
            found.push_back(formatDateTime("yyyymmddhhmmss", date) + " " + path);
            return true;
        });
        if (stopped)
            return {};

        // Second pass: sub-folders are entered whether or not their names match the mask, since
        // matching files may lie below. This folder stays open during the recursion, one open
        // handle per level.
        std::size_t folders = 0;
        forEachEntry(folder, [&](std::string_view name) {
            const std::string path = prefix + std::string(name);
            struct stat info {};
            // lstat: a link to a folder is not followed, so no loop and no
            // escape from the tree.
            if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
                (skipFolder_ && skipFolder_(name)))
                return true;
            if (folders % kStopCheckEvery == 0 && stopRequested()) {
                stopped = true;
                return false;
            }
            ++folders;
            auto inner = scan(path);
            found.insert(found.end(), std::make_move_iterator(inner.begin()),
                         std::make_move_iterator(inner.end()));
            return true;
        });
        if (stopped)
            return {};
        return found;
    }

private:
    bool stopRequested() const { return shouldStop_ && shouldStop_(); }
    // A matching sub-folder that is not to be entered is not listed either.
    bool skippedFolder(std::string_view name, const std::string& path) const
    {
        // A plain file whose name skipFolder accepts is still listed, because only a real folder
        // counts here.
        struct stat info {};
        return skipFolder_ && skipFolder_(name) && ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }

    std::string_view mask_;
    const std::function<bool()>& shouldStop_;
    const std::function<bool(std::string_view)>& skipFolder_;
};

} // namespace

std::vector<std::string> ListDir(std::string_view folder, std::string_view mask, bool fullPaths)
{
    std::vector<std::string> entries;
    const std::string folderText(folder);
    const std::string pattern = "*" + std::string(mask);
    forEachEntry(folderText, [&](std::string_view name) {
        if (matchesMask(name, pattern))
            entries.push_back(fullPaths ? folderText + "/" + std::string(name) : std::string(name));
        return true;
    });
    return entries;
}

std::vector<std::string> ScanFilesByDate(std::string_view folder, std::string_view mask, bool cutKeys,
                                         const std::function<bool()>& shouldStop,
                                         const std::function<bool(std::string_view)>& skipFolder)
{
    if (trimView(mask).empty())
        return {};
    // One sort, here: the nested folders' entries need no order of their own.
    std::vector<std::string> entries = DateScan(mask, shouldStop, skipFolder).scan(std::string(folder));
    // The key has fixed-width digits with the year first, so text order is date order, and equal
    // keys fall through to the path.
    std::sort(entries.begin(), entries.end(),
              [](const std::string& a, const std::string& b) { return compareIgnoreCase(a, b) < 0; });
    if (cutKeys) {
        // The path exactly, trailing blanks included: a name here may end in one.
        for (auto& entry : entries)
            entry.erase(0, kKeyLength + 1);
    }
    return entries;
}

// Links are left alone, because chmod would change the target instead. The other permission bits
// survive: 0444 | 0200 gives 0644.
void ClearFileAttributes(const std::string& fileName)
{
    struct stat info {};
    if (::lstat(fileName.c_str(), &info) == 0 && !S_ISLNK(info.st_mode) && !(info.st_mode & S_IWUSR))
        ::chmod(fileName.c_str(), (info.st_mode & 07777) | S_IWUSR);
}

// stat follows a link, so this gives the target's date, unlike the tree scan.
DateTime FileDateTime(const std::string& fileName)
{
    struct stat info {};
    return ::stat(fileName.c_str(), &info) == 0 ? fileDateOf(info) : 0;
}

// lstat also finds a link whose target is gone. The durable step is reported only after unlink has
// succeeded.
void DeleteFileIfExists(const std::string& fileName)
{
    struct stat info {};
    if (::lstat(fileName.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return;
    ClearFileAttributes(fileName);
    if (::unlink(fileName.c_str()) == 0)
        durableStepDone();
}

bool WriteBufferToFile(const std::string& fileName, std::string_view bytes)
{
    ClearFileAttributes(fileName);
    return writeFileAtomically(fileName, bytes);
}

bool ReadFileToString(const std::string& fileName, void* buffer, std::size_t byteCount)
{
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // A block of its own, since a short file must leave the caller's buffer untouched.
    std::string block(byteCount, '\0');
    std::size_t got = 0;
    while (got < byteCount) {
        // read may return fewer bytes than asked, so the next call continues at got. EINTR repeats
        // the call; the end of the file or another error ends the loop.
        const ssize_t n = ::read(fd, block.data() + got, byteCount - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got != byteCount)
        return false;
    std::memcpy(buffer, block.data(), byteCount);
    return true;
}

bool EnsureDirectory(const std::string& folder)
{
    // An existing folder also gives false, so false alone does not mean that the folder is absent.
    return ::mkdir(folder.c_str(), 0777) == 0;
}

std::string NameWithoutExt(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Counts characters, not bytes, so Cyrillic letters are cut whole. "report.docx" has 11, keeps
    // 7 and gives "report."; a name of four or fewer gives an empty text.
    const std::size_t length = utf8Length(name);
    return length <= 4 ? std::string() : std::string(utf8Left(name, length - 4));
}

} // namespace vendrok::platform
