#pragma once

#include "scale/log/server_text_log.h"

#include "platform/date_time.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vendrok::scale {

struct ScaleContext;

// The HTML operation log CAS_Log.html in the program folder: one line per
// logged text, coloured by level, with the date and time. The one logging path
// of the scale and exchange code; wire bytes reach it as hex text too.
// Logging never fails the caller: a file that cannot be written is skipped.
class OperationLog {
public:
    explicit OperationLog(ScaleContext& context);
    ~OperationLog();
    OperationLog(const OperationLog&) = delete;
    OperationLog& operator=(const OperationLog&) = delete;

    // The one log call. level: LogLevel (any other value is written plain).
    // Deferred lines wait, already formatted, until the next immediate line.
    // The text is data, never a format: "%s" in it is written as it stands.
    void LogLine(int level, std::string_view text, bool defer = false);

    // The colour wrappers of the levels; the blue and dark-blue ones also keep
    // the raw text as LastCommandText (the tray hint shows it).
    std::string HtmlRed(std::string_view text) const;
    std::string HtmlGreen(std::string_view text) const;
    std::string HtmlBlue(std::string_view text);
    std::string HtmlDarkBlue(std::string_view text);

    // Formats and writes the lines a bulk transfer queued. The link calls it
    // once a frame is sent: the scale is then at work, and the time spent
    // here is time the program would otherwise only wait.
    void writeQueuedLines();

    // Empties the log and shows it; every operation the user starts calls it.
    void ClearLog();
    // Removes the log file (at start, and by the menu that clears the info window).
    void DeleteLogFile();

    // Set while a range read, a range deletion, a bulk upload or the scale
    // server's transfer runs: the log file then stays open between lines and
    // is written through a buffer, the size check is skipped, each text goes
    // to the progress label instead of refreshing the info window. Hold it
    // with BulkTransferGuard (bulk_transfer_guard.h), whose closing line
    // writes out what is buffered.
    bool BulkTransferFlag = false;

    // Set while a caller waits for a job's result: the size check, which may
    // read and rewrite a log of megabytes, waits for the first line logged
    // after the flag drops. Lines are written as always.
    bool CutHeld = false;

    // Wire bytes, as hex, at the most verbose level: written only while
    // WireTrace is on (the environment variable VENDROK_WIRE_TRACE turns it on
    // at start), for finding out what a scale really sends.
    bool WireTrace = false;
    void traceWire(bool sent, std::string_view bytes);

    // Sends the lines, formatted as the file holds them, to the string
    // instead of the file (nullptr: back to the file). No file is touched
    // and the info window is not refreshed; the fuzz targets load files
    // thousands of times a second this way.
    void keepInMemory(std::string* lines) { memory_ = lines; }

    const std::filesystem::path& LogFilePath() const { return path_; }
    // The path of the last log file written (empty before the first line).
    const std::filesystem::path& LastLogPath() const { return lastLogPath_; }

    // A log over this size is cut to its last kKeptLines lines.
    static constexpr std::uintmax_t kMaxBytes = 1'000'000;
    static constexpr std::size_t kKeptLines = 5000;

private:
    void cutIfTooLarge();
    void formatQueuedLines();
    void writePending();
    void closeHandle();
    void forgetSize();

    ScaleContext& context_;
    const std::filesystem::path path_;
    std::filesystem::path lastLogPath_;
    std::string pendingLogText_;
    // A bulk transfer's lines, as logged, newer than any in pendingLogText_:
    // their texts one after another in queuedText_, each ending at `end`.
    struct QueuedLine {
        platform::DateTime when;
        int level;
        std::size_t end;
    };
    std::vector<QueuedLine> queued_;
    std::string queuedText_;
    static constexpr std::size_t kQueuedBytesWritten = 64 * 1024;
    // The scale server's text logs, whose deferred lines wait as well.
    ServerTextLogBuffer textLogs_;
    std::FILE* handle_ = nullptr;
    std::string* memory_ = nullptr;
    // What the program knows of the file without reading it again: its size
    // and line count as of the last write. The size check reads the file only
    // when these are unknown or the file changed behind the program's back.
    bool known_ = false;
    std::uintmax_t knownSize_ = 0;
    std::size_t knownLines_ = 0;
};

} // namespace vendrok::scale
