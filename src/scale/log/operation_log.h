#pragma once

#include "scale/log/log_sink.h"
#include "scale/log/server_text_log.h"

#include "platform/date_time.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vendrok::scale {

struct ScaleContext;

// The HTML operation log CAS_Log.html in the program folder: one line per
// logged text, coloured by level, with the date and time. The one logging path
// of the scale and exchange code; wire bytes reach it as hex text too.
// Logging never fails the caller: a file that cannot be written is skipped.
//
// The file stays open from line to line. A line outside a batch or a bulk
// transfer reaches the file (and survives a kill) before LogLine returns;
// inside one, lines are buffered until it ends, an error line comes or the
// buffer fills. flush() writes out whatever waits.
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

    // Everything logged so far (deferred lines too) reaches the file and
    // would survive the program being killed: before a result file is
    // written, and when the program ends.
    void flush();

    // Holds the log's lines in its buffer while it lives (a load of a data
    // file logs a note or two per line); its end writes them out and shows
    // the log once.
    class Batch {
    public:
        explicit Batch(OperationLog& log) : log_(log)
        {
            if (log_.batchDepth_++ == 0)
                log_.verified_ = false;
        }
        ~Batch()
        {
            if (--log_.batchDepth_ == 0)
                log_.endBatch();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        OperationLog& log_;
    };

    // Where the lines go: the log file unless a test or fuzz target gives
    // another destination; nullptr drops them. What waits is written to the
    // old destination first.
    void setSink(std::unique_ptr<LogSink> sink);
    LogSink* sink() const { return sink_.get(); }

    // Empties the log and shows it; every operation the user starts calls it.
    void ClearLog();
    // Removes the log file (at start, and by the menu that clears the info window).
    void DeleteLogFile();

    // Set while a range read, a range deletion, a bulk upload or the scale
    // server's transfer runs: lines are queued and written while the scale
    // works on a frame, the size check is made only there, each text goes to
    // the progress label instead of refreshing the info window. Hold it with
    // BulkTransferGuard (bulk_transfer_guard.h), whose closing line writes
    // out what is buffered.
    bool BulkTransferFlag = false;

    // Set while a caller waits for a job's result: the size check, which
    // reads and rewrites the log, waits for the first line logged after the
    // flag drops. Lines are written as always. Only a bulk transfer that
    // grows the log well past its limit cuts it meanwhile, while the scale
    // works on a frame (never after the last answer).
    bool CutHeld = false;

    // Wire bytes, as hex, at the most verbose level: written only while
    // WireTrace is on (the environment variable VENDROK_WIRE_TRACE turns it on
    // at start), for finding out what a scale really sends.
    bool WireTrace = false;
    // Inline, so that an exchange with the trace off pays one test per
    // frame, not a call.
    void traceWire(bool sent, std::string_view bytes)
    {
        if (WireTrace && !bytes.empty())
            writeWireTrace(sent, bytes);
    }

    const std::filesystem::path& LogFilePath() const { return path_; }
    // The path of the last log file written (empty before the first line).
    const std::filesystem::path& LastLogPath() const { return lastLogPath_; }

    // A log over this size is cut to its last kKeptLines lines.
    static constexpr std::uintmax_t kMaxBytes = 1'000'000;
    static constexpr std::size_t kKeptLines = 5000;
    // A bulk transfer cuts a log past its limit once its own lines grew it by
    // this much since it began or since its last cut.
    static constexpr std::uintmax_t kBulkCutGrowth = 256 * 1024;

private:
    void writeWireTrace(bool sent, std::string_view bytes);
    void cutIfTooLarge();
    void cutDuringBulkTransfer();
    void formatQueuedLines();
    bool openSink();
    void writePending();
    void endBatch();
    void forgetSize();
    void recordLineEnds(std::string_view bytes, std::uintmax_t at);
    std::optional<std::uintmax_t> keptLinesStart() const;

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
    std::unique_ptr<LogSink> sink_;
    int batchDepth_ = 0;
    bool batchLogged_ = false;
    // Whether the open file is still the one at the log's name, as seen at
    // the start of the current run of lines.
    bool verified_ = false;
    // The size when the running bulk transfer began or was last cut.
    bool bulkRunning_ = false;
    std::uintmax_t bulkCutBase_ = 0;
    // What the program knows of the file without reading it again: its size
    // (written bytes, whether or not flushed) and line count. The size check
    // reads the file only when it is over its limit with its lines unknown.
    bool known_ = false;
    std::uintmax_t knownSize_ = 0;
    bool linesKnown_ = false;
    std::size_t knownLines_ = 0;
    // Where the file's last lines end, while the lines are known: the cut
    // then reads only the lines it keeps. A ring of kKeptLines + 1 entries.
    std::vector<std::uintmax_t> lineEnds_;
    std::size_t nextLineEnd_ = 0;
};

} // namespace vendrok::scale
