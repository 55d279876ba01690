#include "scale/log/operation_log.h"

#include "scale/context/app_services.h"
#include "scale/context/scale_context.h"
#include "scale/log/info_window.h"
#include "scale/log/log_html.h"
#include "scale/log/log_level.h"
#include "scale/log/server_text_log.h"

#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "platform/file_routines.h"
#include "platform/text_utils.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace vendrok::scale {

namespace {

std::size_t countLines(std::string_view bytes)
{
    std::size_t lines = 0;
    for (std::size_t at = bytes.find('\n'); at != std::string_view::npos; at = bytes.find('\n', at + 1))
        ++lines;
    if (!bytes.empty() && bytes.back() != '\n')
        ++lines;
    return lines;
}

// Where the last n lines begin (0 when there are no more than n).
std::size_t startOfLastLines(std::string_view bytes, std::size_t n)
{
    // A closing line feed ends the last line; it does not begin another.
    std::size_t end = bytes.size();
    if (end > 0 && bytes[end - 1] == '\n')
        --end;
    for (; n > 0; --n) {
        const void* found = ::memrchr(bytes.data(), '\n', end);
        if (!found)
            return 0;
        end = static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
    }
    return end + 1;
}

} // namespace

OperationLog::OperationLog(ScaleContext& context)
    : WireTrace(std::getenv("VENDROK_WIRE_TRACE") != nullptr), context_(context),
      path_(context.ProgramDir / "CAS_Log.html")
{
}

void OperationLog::traceWire(bool sent, std::string_view bytes)
{
    if (!WireTrace || bytes.empty())
        return;
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string line = sent ? "TX:" : "RX:";
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        line += ' ';
        line += kHex[b >> 4];
        line += kHex[b & 15];
    }
    LogLine(LogPlain, line);
}

OperationLog::~OperationLog()
{
    closeHandle();
}

void OperationLog::formatQueuedLines()
{
    std::size_t begin = 0;
    for (const QueuedLine& line : queued_) {
        appendLogFileLine(pendingLogText_, line.when, line.level,
                          std::string_view(queuedText_).substr(begin, line.end - begin));
        begin = line.end;
    }
    queued_.clear();
    queuedText_.clear();
}

void OperationLog::writeQueuedLines()
{
    if (queued_.empty())
        return;
    formatQueuedLines();
    if (memory_) {
        memory_->append(pendingLogText_);
        pendingLogText_.clear();
    } else if (handle_) {
        writePending();
    }
}

void OperationLog::writePending()
{
    const std::string& bytes = pendingLogText_;
    // A bulk transfer writes a line or two per record: its lines reach the
    // file when the buffer fills and when the transfer ends.
    if (std::fwrite(bytes.data(), 1, bytes.size(), handle_) == bytes.size() &&
        (BulkTransferFlag || std::fflush(handle_) == 0)) {
        knownSize_ += bytes.size();
        knownLines_ += countLines(bytes);
    } else {
        forgetSize();
    }
    pendingLogText_.clear();
}

void OperationLog::closeHandle()
{
    if (handle_) {
        // Queued lines were meant for this file.
        writeQueuedLines();
        std::fclose(handle_);
        handle_ = nullptr;
    }
}

void OperationLog::forgetSize()
{
    known_ = false;
    knownSize_ = 0;
    knownLines_ = 0;
}

std::string OperationLog::HtmlRed(std::string_view text) const
{
    return colourByLevel(LogError, text);
}

std::string OperationLog::HtmlGreen(std::string_view text) const
{
    return colourByLevel(LogSuccess, text);
}

std::string OperationLog::HtmlBlue(std::string_view text)
{
    context_.LastCommandText = std::string(text);
    return colourByLevel(LogCommand, text);
}

std::string OperationLog::HtmlDarkBlue(std::string_view text)
{
    context_.LastCommandText = std::string(text);
    return colourByLevel(LogNote, text);
}

void OperationLog::LogLine(int level, std::string_view text, bool defer)
{
    const platform::DateTime now = context_.clock.now();
    if (!platform::trimView(context_.ScaleFolder).empty())
        textLogs_.add(context_.ScaleFolder, context_.services.options().DE_ScalesDir, now, text);
    if (BulkTransferFlag && context_.services.progressLabelVisible())
        context_.services.setProgressLabel(text);
    if ((level == LogCommand || level == LogNote) && !platform::trimView(text).empty())
        context_.LastCommandText.assign(text);

    // While a bulk transfer has the file open, a line is only queued: the
    // link formats it while the scale works on the next frame.
    if (BulkTransferFlag && handle_) {
        queuedText_ += text;
        queued_.push_back({now, level, queuedText_.size()});
        // Work that logs without sending (a link that fails each time) still
        // gets its lines written as it goes.
        if (queuedText_.size() >= kQueuedBytesWritten)
            writeQueuedLines();
        return;
    }
    // Lines wait, as the file holds them, until an immediate one writes them;
    // the buffer keeps its room from line to line. A character the log's
    // code page lacks is written as "?"; the line itself is never lost.
    // Queued lines reach the file first: a size check must see them.
    writeQueuedLines();
    appendLogFileLine(pendingLogText_, now, level, text);
    if (defer)
        return;
    textLogs_.flush();
    if (memory_) {
        memory_->append(pendingLogText_);
        pendingLogText_.clear();
        return;
    }

    if (!BulkTransferFlag && !CutHeld)
        cutIfTooLarge();
    if (!BulkTransferFlag || !handle_) {
        platform::ClearFileAttributes(path_.string());
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(path_, ec);
        const bool fresh = ec || size == 0; // missing or empty: it gets the header
        closeHandle();
        handle_ = std::fopen(path_.c_str(), "ab");
        if (fresh) {
            pendingLogText_.insert(0, platform::toCp1251(logHeader()));
            known_ = true;
            knownSize_ = 0;
            knownLines_ = 0;
        }
    }
    if (handle_)
        writePending();
    pendingLogText_.clear();
    if (!BulkTransferFlag)
        closeHandle();
    if (lastLogPath_.native() != path_.native())
        lastLogPath_ = path_;
    if (!BulkTransferFlag)
        ShowInfoPage(context_, path_);
}

void OperationLog::cutIfTooLarge()
{
    // Lines a bulk transfer left in the buffer belong to the file before it
    // is measured or replaced.
    closeHandle();
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path_, ec);
    if (ec || size <= kMaxBytes)
        return;
    std::optional<std::string> bytes;
    if (!known_ || knownSize_ != size) {
        // First sight of a large file, or someone else changed it: count once.
        bytes = platform::readFile(path_.string());
        if (!bytes)
            return;
        known_ = true;
        knownSize_ = bytes->size();
        knownLines_ = countLines(*bytes);
    }
    if (knownLines_ <= kKeptLines)
        return;
    if (!bytes)
        bytes = platform::readFile(path_.string());
    if (!bytes)
        return;
    std::string kept = platform::toCp1251(logHeader());
    std::string_view rest = std::string_view(*bytes).substr(startOfLastLines(*bytes, kKeptLines));
    kept.reserve(kept.size() + rest.size() + kKeptLines);
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view line = rest.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        kept += line;
        kept += kCrLf;
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    if (platform::writeFileAtomically(path_.string(), kept)) {
        knownSize_ = kept.size();
        knownLines_ = countLines(kept);
    } else {
        forgetSize();
    }
}

void OperationLog::ClearLog()
{
    if (memory_) {
        memory_->clear();
        return;
    }
    closeHandle();
    platform::writeFileAtomically(path_.string(), {});
    known_ = true;
    knownSize_ = 0;
    knownLines_ = 0;
    ShowInfoPage(context_, path_);
}

void OperationLog::DeleteLogFile()
{
    if (memory_) {
        memory_->clear();
        return;
    }
    closeHandle();
    platform::DeleteFileIfExists(path_.string());
    forgetSize();
}

} // namespace vendrok::scale
