#pragma once

#include <string>
#include <string_view>

namespace vendrok::platform {

// Keeps a second copy of the program from running on the same program folder
// (its settings, logs and tables would be written by two processes at once).
// The lock is an abstract Unix socket named after the folder: the kernel drops
// it with the process however that ends, so a crashed copy never blocks the
// next start, and no file is left behind.
class SingleInstanceLock {
public:
    // Tries to take the lock for the folder; held() tells whether it did.
    explicit SingleInstanceLock(std::string_view programFolder);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Gives the lock up now (it also goes with the object).
    void release();

    // The socket's name (without its leading zero byte) for a folder: the same
    // folder, however written, gives the same name.
    static std::string lockName(std::string_view programFolder);

private:
    int fd_ = -1;
};

} // namespace vendrok::platform
