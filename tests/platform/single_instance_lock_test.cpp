/*
 * Checks that one folder grants its lock to one holder at a time. The first test competes within a
 * single process; the second does so across a fork, where a pipe tells the parent when the child
 * has tried the lock.
 */
#include "platform/single_instance_lock.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace {

using vendrok::platform::SingleInstanceLock;

TEST(SingleInstanceLock, OneHolderPerProgramFolder)
{
    vendrok::test::TempDir first;
    vendrok::test::TempDir second;
    SingleInstanceLock lock(first.path().string() + "/");
    ASSERT_TRUE(lock.held());
    // The same folder, however written, is refused.
    EXPECT_FALSE(SingleInstanceLock(first.path().string()).held());
    EXPECT_FALSE(SingleInstanceLock((first.path() / "." / "").string()).held());
    // Another folder is another program's.
    EXPECT_TRUE(SingleInstanceLock(second.path().string()).held());

    // Gives the folder up while the object still lives; its destructor runs only at the end of the
    // test.
    lock.release();
    EXPECT_TRUE(SingleInstanceLock(first.path().string()).held());
}

// A holder that dies without cleaning up (killed) leaves nothing behind.
TEST(SingleInstanceLock, DiesWithItsProcess)
{
    vendrok::test::TempDir folder;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SingleInstanceLock lock(folder.path().string());
        const char held = lock.held() ? '1' : '0';
        (void)!write(ready[1], &held, 1);
        // Stays alive with the lock held, so that the parent's attempt meets a holder.
        pause();
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, '1');
    EXPECT_FALSE(SingleInstanceLock(folder.path().string()).held());

    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, with its files closed, before the lock is tried again.
    waitpid(child, &status, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_TRUE(SingleInstanceLock(folder.path().string()).held());
}

} // namespace
