/*
 * Runs a test body directly, or for root in a forked child whose exit code carries the result back
 * to the parent's checks.
 */
#include "support/without_root.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace vendrok::test {

namespace {

constexpr uid_t kNobody = 65534;

} // namespace

void runWithoutRootRights(const std::function<void()>& body)
{
    if (::geteuid() != 0) {
        body();
        return;
    }
    // Output still buffered at the fork would be printed by both processes.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0) << "fork failed";
    if (child == 0) {
        // The groups go first: once the user ID has changed, the process may no longer change
        // them.
        const bool dropped = ::setgroups(0, nullptr) == 0 && ::setresgid(kNobody, kNobody, kNobody) == 0 &&
                             ::setresuid(kNobody, kNobody, kNobody) == 0 && ::geteuid() == kNobody;
        int code = 2;
        if (dropped) {
            body();
            code = testing::Test::HasFailure() ? 1 : 0;
        }
        // _exit does not flush stdio, so the child's failure messages would be lost without this.
        std::fflush(nullptr);
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child without root's rights ended abnormally";
    ASSERT_NE(WEXITSTATUS(status), 2) << "root's rights could not be given up";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a check failed without root's rights (see above)";
}

} // namespace vendrok::test
