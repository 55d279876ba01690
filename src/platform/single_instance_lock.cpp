/*
 * Guards a program folder by binding a socket name derived from its path; the name stays taken for
 * as long as the descriptor in fd_ is open. The socket never listens, since the bind alone claims
 * the name.
 */
#include "platform/single_instance_lock.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace vendrok::platform {

namespace {

// FNV-1a, with unsigned wraparound. Every copy of the program must compute the same hash, or two
// copies would bind different names.
std::uint64_t fnv1a64(std::string_view text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace

std::string SingleInstanceLock::lockName(std::string_view programFolder)
{
    std::error_code error;
    std::filesystem::path folder =
        std::filesystem::weakly_canonical(std::filesystem::path(programFolder), error);
    if (error)
        folder = std::filesystem::path(programFolder).lexically_normal();
    std::string text = folder.string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fnv1a64(text)));
    return "Program_Vendrok-" + std::string(hex);
}

SingleInstanceLock::SingleInstanceLock(std::string_view programFolder)
{
    const std::string name = lockName(programFolder);
    // Close-on-exec keeps a child program from inheriting the descriptor and holding the name
    // after this process ends.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // An abstract address: a zero byte, then the name.
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    // The length counts the name exactly, because in an abstract address trailing zero bytes would
    // be part of the name.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

SingleInstanceLock::~SingleInstanceLock()
{
    release();
}

void SingleInstanceLock::release()
{
    if (fd_ >= 0)
        ::close(fd_);
    // Makes a second call, such as the destructor's, close nothing.
    fd_ = -1;
}

} // namespace vendrok::platform
