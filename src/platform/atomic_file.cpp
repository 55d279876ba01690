/*
 * Replaces a whole file through a temporary beside it, and reads a whole file into memory. The
 * write keeps a fixed order: create the temporary, copy the old mode, write, fsync, close, rename,
 * fsync the folder. The data must be flushed before the rename, or a crash could leave the file's
 * name on contents that never reached the disk. durableStepDone is called at two points, before
 * the rename and after the folder flush.
 */
#include "platform/atomic_file.h"

#include "platform/durable_step.h"
#include "platform/failure_errno.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace vendrok::platform {
namespace {

// A temporary name unlikely to collide; O_EXCL settles any collision.
std::string temporarySuffix()
{
    static std::atomic<unsigned> counter{0};
    std::uint64_t seed =
        static_cast<std::uint64_t>(getpid()) * 0x9E3779B97F4A7C15ull ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        (static_cast<std::uint64_t>(counter.fetch_add(1)) << 40);
    std::string suffix = ".tmp";
    for (int i = 0; i < 8; ++i) {
        suffix.push_back("0123456789abcdefghijklmnopqrstuvwxyz"[seed % 36]);
        seed /= 36;
    }
    return suffix;
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // write may take only part of the bytes; the rest goes round again.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool writeFileAtomically(const std::string& path, std::string_view bytes)
{
    std::string target = path;
    struct stat info {};
    // rename replaces a link itself, not the file it leads to, so the link is followed first.
    if (::lstat(target.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        std::error_code ec;
        const auto resolved = std::filesystem::weakly_canonical(target, ec);
        if (!ec)
            target = resolved.string();
    }
    const std::size_t slash = target.rfind('/');
    // "/a/b.txt" splits into "/a/" and "b.txt". The temporary stays in that folder because rename
    // cannot cross file systems.
    const std::string folderPrefix = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = target.substr(folderPrefix.size());
    if (name.empty()) {
        errno = EISDIR; // the path names a folder
        return false;
    }

    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        // Hidden and with its own suffix, so no folder scan or mask takes it.
        temporary = folderPrefix + "." + name + temporarySuffix();
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;

    // The first step that fails gives the reason; the clean-up after it
    // must not change it.
    int failure = 0;
    const auto step = [&failure](bool done) {
        if (!done && failure == 0)
            failure = failureErrno();
        return done;
    };
    bool ok = true;
    // 07777 keeps the permission bits without the file type; a file that did not exist keeps the
    // mode open gave it.
    if (::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        ok = step(::fchmod(fd, info.st_mode & 07777) == 0);
    ok = ok && step(writeAll(fd, bytes)) && step(::fsync(fd) == 0);
    // close comes first in the condition, so the descriptor is closed after a failure too, and an
    // error it reports counts.
    ok = step(::close(fd) == 0) && ok;
    if (ok)
        durableStepDone(); // the temporary is whole, the file not yet replaced
    ok = ok && step(::rename(temporary.c_str(), target.c_str()) == 0);
    if (!ok) {
        ::unlink(temporary.c_str());
        errno = failure;
        return false;
    }
    // Makes the new name itself last through a crash. Its outcome is not checked: the file is
    // already replaced.
    syncFolder(folderPrefix.empty() ? std::string(".") : folderPrefix);
    durableStepDone();
    return true;
}

std::optional<std::string> readFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string contents;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // An interrupted read is repeated; any other error drops what was read so far, so the
        // caller never gets part of a file.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        contents.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return contents;
}

} // namespace vendrok::platform
