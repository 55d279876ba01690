#include "exchange/server/scale_folder_hold.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vendrok::exchange {
namespace {

// Opens the folder's lock file, made when missing; -1 with errno set when it
// cannot be opened.
int openHoldFile(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    // Made by a program of another user: a descriptor for reading locks as
    // well, on a local file system.
    if (fd < 0 && errno == EACCES)
        fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    return fd;
}

bool namesTheOpenFile(const std::string& path, int fd)
{
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

} // namespace

ScaleFolderHolds::~ScaleFolderHolds()
{
    for (const auto& [folder, fd] : held_)
        ::close(fd);
}

ScaleFolderHolds::Take ScaleFolderHolds::take(const std::string& folder, int& error)
{
    if (held_.contains(folder))
        return Take::Held;
    const std::string path = folder + std::string(kHoldFileName);
    // Between our open and our lock the file may be removed and made anew by
    // another program, which then locks the new one: a lock on the removed
    // file would guard nothing, so it is taken again on the file that stands.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = openHoldFile(path);
        if (fd < 0) {
            error = errno;
            return Take::Failed;
        }
        int locked = 0;
        do
            locked = ::flock(fd, LOCK_EX | LOCK_NB);
        while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            const int lockError = errno;
            ::close(fd);
            if (lockError == EWOULDBLOCK)
                return Take::HeldElsewhere;
            error = lockError;
            return Take::Failed;
        }
        if (namesTheOpenFile(path, fd)) {
            held_.emplace(folder, fd);
            return Take::Held;
        }
        ::close(fd);
    }
    error = EBUSY;
    return Take::Failed;
}

} // namespace vendrok::exchange
