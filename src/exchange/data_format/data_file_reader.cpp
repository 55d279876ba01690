/*
 * Cuts a byte source into lines through a buffer refilled from a descriptor. The caller opens a
 * path or hands over bytes, then calls next() until it returns false; next() scans from pos_ to
 * size_ and calls fill() when the two meet. A line or a CR LF pair may straddle two refills, so
 * the partial line is kept in the caller's string and the expected LF in skipLineFeed_.
 */
#include "exchange/data_format/data_file_reader.h"

#include "platform/failure_errno.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vendrok::exchange {
namespace {

constexpr std::size_t kBufferBytes = 64 * 1024;

} // namespace

DataFileReader::~DataFileReader()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool DataFileReader::open(const std::string& path)
{
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        errorCode_ = platform::failureErrno();
        return false;
    }
    struct stat info {};
    // The size stays 0 when fstat fails; reading goes on without it.
    if (::fstat(fd_, &info) == 0 && info.st_size > 0)
        fileSize_ = static_cast<std::uint64_t>(info.st_size);
    buffer_.resize(kBufferBytes);
    return true;
}

void DataFileReader::openBytes(std::string_view bytes)
{
    // With no descriptor open, fill() ends the input once these bytes are used up.
    buffer_.assign(bytes.begin(), bytes.end());
    fileSize_ = bytes.size();
    pos_ = 0;
    size_ = bytes.size();
}

bool DataFileReader::fill()
{
    if (atEnd_ || fd_ < 0) {
        atEnd_ = true;
        return false;
    }
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
        // A signal interrupted the read before it got data, so it is tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            errorCode_ = platform::failureErrno();
            atEnd_ = true;
            return false;
        }
        pos_ = 0;
        size_ = static_cast<std::size_t>(got);
        atEnd_ = got == 0;
        return !atEnd_;
    }
}

bool DataFileReader::next(std::string& line)
{
    line.clear();
    bool any = false; // something of a line was seen, if only its break
    for (;;) {
        // At the end of the input, text gathered without a break still counts as a line; after a
        // read error it is dropped. The LF of a final CR LF leaves any false, so it adds no line.
        if (pos_ == size_ && !fill())
            return any && !failed();
        if (skipLineFeed_) {
            skipLineFeed_ = false;
            if (buffer_[pos_] == '\n') {
                ++pos_;
                continue;
            }
        }
        const char* begin = buffer_.data() + pos_;
        const std::size_t left = size_ - pos_;
        const void* lf = std::memchr(begin, '\n', left);
        // The CR search stops at the LF, so the earlier break wins: in "a\nb\r" no CR is found
        // before the LF and the line is "a".
        const void* cr = std::memchr(begin, '\r', lf ? static_cast<const char*>(lf) - begin : left);
        const char* brk = static_cast<const char*>(cr ? cr : lf);
        if (brk == nullptr) {
            line.append(begin, left);
            pos_ = size_;
            any = true;
            continue;
        }
        line.append(begin, static_cast<std::size_t>(brk - begin));
        pos_ += static_cast<std::size_t>(brk - begin) + 1;
        skipLineFeed_ = *brk == '\r';
        return true;
    }
}

} // namespace vendrok::exchange
