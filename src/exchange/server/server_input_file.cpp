#include "exchange/server/server_input_file.h"

#include "platform/atomic_file.h"
#include "platform/durable_step.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vendrok::exchange {
namespace {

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
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

class FileCloser {
public:
    explicit FileCloser(int fd) : fd_(fd) {}
    ~FileCloser() { ::close(fd_); }
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;

private:
    int fd_;
};

} // namespace

InputFileState takeInputFile(const std::string& path, std::int64_t nowUnix, InputFile& file, int& error)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return InputFileState::Gone;
    if (S_ISLNK(info.st_mode))
        return InputFileState::Link;
    if (!S_ISREG(info.st_mode))
        return InputFileState::NotAFile;
    const std::int64_t age = nowUnix - static_cast<std::int64_t>(info.st_mtim.tv_sec);
    if (age < kInputSettleSeconds && age > -kInputSettleSeconds)
        return InputFileState::BeingWritten;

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
        error = errno != 0 ? errno : EIO;
        return InputFileState::Unreadable;
    }
    file.stamp = stampOf(after);
    if (stampOf(before) != file.stamp || static_cast<std::int64_t>(file.bytes.size()) != file.stamp.size)
        return InputFileState::BeingWritten;
    return InputFileState::Taken;
}

bool stillAsTaken(const InputFile& file)
{
    const int fd = ::open(file.path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    FileCloser closer(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || stampOf(info) != file.stamp)
        return false;
    std::string bytes;
    bytes.reserve(file.bytes.size());
    return readAll(fd, bytes) && bytes == file.bytes;
}

std::optional<std::string> writeBackupCopy(const std::string& folder, std::string_view name,
                                           std::string_view bytes, int& error)
{
    error = 0;
    // Written whole under a hidden name first, then linked under the first
    // free name: link() never replaces an existing file.
    const std::string prefix = folder + "/";
    const std::string temporary = prefix + "." + std::string(name) + ".bkp.tmp" + std::to_string(::getpid());
    if (!platform::writeFileAtomically(temporary, bytes)) {
        error = errno != 0 ? errno : EIO;
        return std::nullopt;
    }
    std::optional<std::string> result;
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
    if (result)
        syncFolder(folder);
    else if (error == 0)
        error = EEXIST;
    return result;
}

bool removeInputFile(const std::string& path, int& error)
{
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) {
        const std::size_t slash = path.rfind('/');
        syncFolder(slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1));
        platform::durableStepDone();
        return true;
    }
    error = errno;
    return false;
}

} // namespace vendrok::exchange
