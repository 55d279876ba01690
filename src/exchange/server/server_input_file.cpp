/*
 * Takes an input file into memory, copies its bytes to a backup and later deletes the file if it
 * is still the one taken. takeInputFile() fills an InputFile with bytes and stamp, and
 * removeTakenFile() needs that same object later to recognise the file. A backup is written from
 * the bytes in memory, so it does not depend on what stands at the path by then. The functions
 * share no state beyond what the caller passes, and their hidden names carry the process number to
 * keep two processes apart.
 */
#include "exchange/server/server_input_file.h"

#include "exchange/server/server_scan.h"
#include "platform/atomic_file.h"
#include "platform/durable_step.h"
#include "platform/failure_errno.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vendrok::exchange {
namespace {

// Uses the modification time, not the change time: a rename leaves it as it was, so the stamp
// still fits after removeTakenFile() has moved the file aside.
FileStamp stampOf(const struct stat& info)
{
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::int64_t>(info.st_size), static_cast<std::int64_t>(info.st_mtim.tv_sec),
            static_cast<std::int64_t>(info.st_mtim.tv_nsec)};
}

// Reads the open file to its end; false on a read error.
bool readAll(int fd, std::string& bytes)
{
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A signal that interrupts the read is no error; the same read is tried again and no bytes
        // are lost.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

// Makes names just added to or removed from the folder last through a power loss. A folder that
// cannot be opened is passed over and the caller's result stays the same.
void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Owns an open descriptor and closes it on every way out of the function. Callers test for a
// negative fd before making one, and copying is forbidden because two owners would close the same
// number twice.
class FileCloser {
public:
    explicit FileCloser(int fd) : fd_(fd) {}
    ~FileCloser() { ::close(fd_); }
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;

private:
    int fd_;
};

enum class TakenFileNow : std::uint8_t { Same, Changed, Gone };

// What the file at path is now, against the file taken.
TakenFileNow compareWithTaken(const InputFile& file, const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    // A file that exists but cannot be opened counts as Changed, so it is put back and not
    // deleted.
    if (fd < 0)
        return errno == ENOENT ? TakenFileNow::Gone : TakenFileNow::Changed;
    FileCloser closer(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || stampOf(info) != file.stamp)
        return TakenFileNow::Changed;
    // The stamp alone is not enough: a rewrite of equal length within one tick of the file
    // system's clock leaves it equal, so the bytes are compared too.
    std::string bytes;
    bytes.reserve(file.bytes.size());
    return readAll(fd, bytes) && bytes == file.bytes ? TakenFileNow::Same : TakenFileNow::Changed;
}

// A file moved aside that is not the one taken goes back under its name,
// unless another file stands there again.
void putBack(const std::string& aside, const std::string& path)
{
    // link() fails with EEXIST instead of replacing a file, so a newer file under the name wins
    // and the one moved aside is dropped below.
    if (::link(aside.c_str(), path.c_str()) != 0 && errno != EEXIST) {
        // A file system without hard links: renamed back, unless the name
        // was taken again.
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 && ::rename(aside.c_str(), path.c_str()) == 0) {
            platform::durableStepDone();
            return;
        }
    }
    ::unlink(aside.c_str());
    platform::durableStepDone();
}

} // namespace

InputFileState takeInputFile(const std::string& path, std::int64_t nowUnix, InputFile& file, int& error)
{
    // lstat() describes the link itself; stat() would follow it and the Link case could not occur.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return InputFileState::Gone;
    if (S_ISLNK(info.st_mode))
        return InputFileState::Link;
    if (!S_ISREG(info.st_mode))
        return InputFileState::NotAFile;
    const std::int64_t age = nowUnix - static_cast<std::int64_t>(info.st_mtim.tv_sec);
    // With a limit of 5, a file changed 4 seconds ago waits and one changed 5 seconds ago is read.
    // A time slightly ahead of the clock, such as age -3, waits as well, but one an hour ahead is
    // read, or it would wait that whole hour.
    if (age < kInputSettleSeconds && age > -kInputSettleSeconds)
        return InputFileState::BeingWritten;

    // O_NOFOLLOW also covers a link put under the name after the lstat() above.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return errno == ENOENT ? InputFileState::Gone : InputFileState::Unreadable;
    }
    FileCloser closer(fd);
    struct stat before {};
    struct stat after {};
    file.path = path;
    file.bytes.clear();
    if (::fstat(fd, &before) != 0 || !readAll(fd, file.bytes) || ::fstat(fd, &after) != 0) {
        error = platform::failureErrno();
        return InputFileState::Unreadable;
    }
    file.stamp = stampOf(after);
    // Equal stamps around the read mean nothing was seen to change meanwhile, and the length must
    // agree too: 4096 bytes read from a file of 4100 is a torn read and waits.
    if (stampOf(before) != file.stamp || static_cast<std::int64_t>(file.bytes.size()) != file.stamp.size)
        return InputFileState::BeingWritten;
    return InputFileState::Taken;
}

std::optional<std::string> writeBackupCopy(const std::string& folder, std::string_view name,
                                           std::string_view bytes, int& error)
{
    error = 0;
    // Written whole under a hidden name first, then linked under the first
    // free name: link() never replaces an existing file.
    const std::string prefix = folder + "/";
    // The temporary lies in the backup folder itself because link() cannot cross file systems.
    const std::string temporary = prefix + "." + std::string(name) + ".bkp.tmp" + std::to_string(::getpid());
    if (!platform::writeFileAtomically(temporary, bytes)) {
        error = platform::failureErrno();
        return std::nullopt;
    }
    std::optional<std::string> result;
    // Tries name.bkp, name_2.bkp and so on up to name_9999.bkp. Only EEXIST moves on to the next
    // number; another failure would repeat for each name and ends the loop.
    for (int n = 1; !result && n < 10000; ++n) {
        const std::string target =
            prefix + std::string(name) + (n == 1 ? std::string() : "_" + std::to_string(n)) + ".bkp";
        if (::link(temporary.c_str(), target.c_str()) == 0) {
            result = target;
            platform::durableStepDone();
        } else if (errno != EEXIST) {
            error = errno;
            break;
        }
    }
    if (::unlink(temporary.c_str()) == 0)
        platform::durableStepDone();
    // No result and no error means that each name tried was taken, which is reported as EEXIST.
    if (result)
        syncFolder(folder);
    else if (error == 0)
        error = EEXIST;
    return result;
}

TakenFileRemoval removeTakenFile(const InputFile& file, int& error)
{
    const std::string folder = folderOf(file.path);
    const std::string aside = folder + std::string(kTakenAsideName) + std::to_string(::getpid());
    if (::rename(file.path.c_str(), aside.c_str()) != 0) {
        if (errno == ENOENT)
            return TakenFileRemoval::Gone;
        error = errno;
        return TakenFileRemoval::Failed;
    }
    platform::durableStepDone();
    // The comparison comes after the rename: from then on a writer that puts a new file under the
    // original name no longer touches the one being judged.
    if (compareWithTaken(file, aside) != TakenFileNow::Same) {
        putBack(aside, file.path);
        return TakenFileRemoval::Changed;
    }
    if (::unlink(aside.c_str()) != 0) {
        error = errno;
        return TakenFileRemoval::Failed;
    }
    syncFolder(folder);
    platform::durableStepDone();
    return TakenFileRemoval::Removed;
}

} // namespace vendrok::exchange
