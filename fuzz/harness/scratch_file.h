#pragma once

#include <fcntl.h>
#include <unistd.h>

#include "support/temp_dir.h"

#include <cstdlib>

#include <filesystem>
#include <memory>
#include <string_view>

namespace vendrok::fuzz {

// A file in a target's own scratch folder, written plainly: the folder goes
// with the process, so the program's safe replace (a temporary, a sync to the
// disk, a rename) would only cost each input a disk flush. Plain system calls:
// a stream's buffers cost more than the write under the sanitizers.
inline void putScratchFile(const std::filesystem::path& path, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

// Temporary folders made from now on (the scratch folder, a harness's
// program folder) go to memory where the system has a folder there: the
// program's safe replace syncs every file it writes, and on a disk those
// syncs cost a run that writes a few files more than all its work.
inline void keepScratchInMemory()
{
    if (::access("/dev/shm", W_OK | X_OK) == 0)
        ::setenv("TMPDIR", "/dev/shm", 1);
}

// The target's scratch folder for the whole run, in memory where it can be;
// made at the fuzzer's start and removed as the process ends.
inline test::TempDir& runScratchFolder()
{
    static const std::unique_ptr<test::TempDir> folder = [] {
        keepScratchInMemory();
        return std::make_unique<test::TempDir>();
    }();
    return *folder;
}

} // namespace vendrok::fuzz
