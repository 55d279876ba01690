#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace vendrok::test {

// What the link does over TCP, by hand and nothing more: one socket to
// 127.0.0.1, each request sent whole, and exactly the reply's length read
// back. The benchmarks time the program's commands against it.
class BareTcpClient {
public:
    explicit BareTcpClient(int port)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<std::uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ok_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        const int one = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    ~BareTcpClient() { ::close(fd_); }
    BareTcpClient(const BareTcpClient&) = delete;
    BareTcpClient& operator=(const BareTcpClient&) = delete;

    bool ok() const { return ok_; }

    bool send(const std::string& bytes)
    {
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }

    // Reads exactly `bytes` bytes into reply (waiting at most a second for each part).
    bool receive(std::size_t bytes, std::string& reply)
    {
        reply.clear();
        char buffer[1024];
        while (reply.size() < bytes) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 1000) <= 0)
                return false;
            const ssize_t n = ::recv(fd_, buffer, std::min(sizeof buffer, bytes - reply.size()), 0);
            if (n <= 0)
                return false;
            reply.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    }

    bool exchange(const std::string& request, std::size_t replyBytes, std::string& reply)
    {
        return send(request) && receive(replyBytes, reply);
    }

private:
    int fd_ = -1;
    bool ok_ = false;
};

} // namespace vendrok::test
