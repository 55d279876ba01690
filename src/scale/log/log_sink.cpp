#include "scale/log/log_sink.h"

#include "platform/file_routines.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vendrok::scale {

std::optional<std::uintmax_t> FileLogSink::open()
{
    if (!handle_) {
        platform::ClearFileAttributes(path_.string());
        handle_ = std::fopen(path_.c_str(), "ab");
        if (!handle_)
            return std::nullopt;
    }
    struct stat info {};
    if (::fstat(::fileno(handle_), &info) != 0)
        return std::nullopt;
    // What stdio still holds counts too.
    const long held = std::ftell(handle_);
    return held > info.st_size ? static_cast<std::uintmax_t>(held)
                               : static_cast<std::uintmax_t>(info.st_size);
}

bool FileLogSink::stillCurrent() const
{
    if (!handle_)
        return false;
    struct stat open {};
    struct stat named {};
    return ::fstat(::fileno(handle_), &open) == 0 && ::stat(path_.c_str(), &named) == 0 &&
           open.st_ino == named.st_ino && open.st_dev == named.st_dev;
}

bool FileLogSink::append(std::string_view bytes)
{
    return handle_ && std::fwrite(bytes.data(), 1, bytes.size(), handle_) == bytes.size();
}

bool FileLogSink::flush()
{
    return handle_ && std::fflush(handle_) == 0;
}

void FileLogSink::close()
{
    if (handle_) {
        std::fclose(handle_);
        handle_ = nullptr;
    }
}

std::optional<std::string> FileLogSink::readFrom(std::uintmax_t offset)
{
    flush();
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    auto at = static_cast<off_t>(offset);
    for (;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ::close(fd);
            return got < 0 ? std::nullopt : std::optional<std::string>(std::move(bytes));
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
        at += got;
    }
}

bool FileLogSink::replace(std::string_view bytes)
{
    close();
    // A cut comes every few hundred kilobytes of a long job, so it is made in
    // place, without waiting for the disk. Its bytes are the file's own last
    // lines after a header: until the file is shortened, every line they
    // overwrite is still further on, so a program killed meanwhile leaves
    // lines twice, never lost.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote =
            ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            break;
        done += static_cast<std::size_t>(wrote);
    }
    const bool ok = done == bytes.size() && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
    return ::close(fd) == 0 && ok;
}

void FileLogSink::remove()
{
    close();
    platform::DeleteFileIfExists(path_.string());
}

} // namespace vendrok::scale
