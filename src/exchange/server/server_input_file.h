#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vendrok::exchange {

// What the file system says of a file: enough to see that it changed.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = -1;
    std::int64_t changedSeconds = 0;
    std::int64_t changedNanoseconds = 0;

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// An input file as the scale server took it: the bytes it read, all of
// them, and the file's stamp when it read them.
struct InputFile {
    std::string path;
    std::string bytes;
    FileStamp stamp;
};

enum class InputFileState : std::uint8_t {
    Taken,        // read whole
    Gone,         // vanished since the scan, or a folder whose name matched
    Link,         // a symbolic link: not followed
    NotAFile,     // a device, a pipe, a socket
    BeingWritten, // changed in the last seconds, or while it was read
    Unreadable,   // could not be opened or read; error holds the errno value
};

// A file changed less than this many seconds ago (by the server's clock) may
// still be being written: it waits for the next check.
inline constexpr std::int64_t kInputSettleSeconds = 5;

// Reads the input file whole, unless it is not a plain file of its own or
// may still be being written. nowUnix: the server's clock in seconds since
// 1970.
InputFileState takeInputFile(const std::string& path, std::int64_t nowUnix, InputFile& file, int& error);

// Writes the bytes as a new file <folder>/<name>.bkp, or <name>_2.bkp,
// <name>_3.bkp ... when that name is taken: a backup never replaces another.
// The file appears whole or not at all. The path written, or nothing (error
// then holds the errno value).
std::optional<std::string> writeBackupCopy(const std::string& folder, std::string_view name,
                                           std::string_view bytes, int& error);

enum class TakenFileRemoval : std::uint8_t {
    Removed, // it was still exactly what was taken, and it is gone
    Changed, // it changed or was replaced since: it stays, as it is now
    Gone,    // someone else removed it first
    Failed,  // it could not be removed; error holds the errno value
};

// Removes the taken file, and only as it was taken (the same file, not
// changed since, holding the same bytes). Its writer may replace it under
// its name at any moment, so the file is first moved aside under a hidden
// name (kTakenAsideName), and what is compared is what is removed. A
// file that is not the one taken goes back under its name, unless its
// writer has put another there meanwhile, which takes its place.
TakenFileRemoval removeTakenFile(const InputFile& file, int& error);

// A file moved aside is named this, followed by the process's number.
inline constexpr std::string_view kTakenAsideName = ".ScalesServer.taken.tmp";

} // namespace vendrok::exchange
