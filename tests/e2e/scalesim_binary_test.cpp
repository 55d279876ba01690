// The simulated scale as a program: it says where it listens and answers there
// until it is told to stop.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

TEST(ScalesimBinary, ServesTcpUntilTerminated)
{
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::execl(VENDROK_SCALESIM_BINARY, VENDROK_SCALESIM_BINARY, "--generation", "lp16", "--tcp", "0",
                "--scale-number", "3", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    // The parent has closed its write end, so if the exec fails the child's exit ends the pipe:
    // read returns 0, the line stays empty and the sscanf check fails at once. Reading byte by
    // byte stops exactly at the newline; each byte may take up to 5 seconds.
    std::string line;
    char c;
    pollfd p{out[0], POLLIN, 0};
    while (::poll(&p, 1, 5000) > 0 && ::read(out[0], &c, 1) == 1 && c != '\n')
        line += c;
    ::close(out[0]);
    int port = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "tcp 127.0.0.1:%d", &port), 1) << line;

    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // The same number as passed with --scale-number; the answer expected below begins with it.
    const char address = 3;
    ASSERT_EQ(::send(fd, &address, 1, 0), 1);
    std::string answer;
    char buffer[8];
    pollfd q{fd, POLLIN, 0};
    // TCP may deliver the two bytes separately, so one recv is not enough. A timeout or a closed
    // connection leaves the answer short, and the comparison reports it.
    while (answer.size() < 2 && ::poll(&q, 1, 5000) > 0) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    EXPECT_EQ(answer, std::string("\x03\xAA"));

    ::kill(pid, SIGTERM);
    // Death by the signal's default action would make WIFEXITED false, so the program has to
    // handle SIGTERM and exit with 0.
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
