#include "scale/log/operation_log.h"

#include "scale/context/job_progress.h"
#include "scale/context/options_source.h"
#include "scale/context/scale_context.h"
#include "scale/log/info_window.h"
#include "scale/log/log_html.h"
#include "scale/log/log_level.h"
#include "scale/log/server_text_log.h"

#include "platform/atomic_file.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/file_routines.h"
#include "platform/text_utils.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace vendrok::scale {

namespace {

// The ring of line ends, one more than the lines kept: its oldest entry ends
// the line before them.
constexpr std::size_t kLineEndRing = OperationLog::kKeptLines + 1;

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
      path_(context.ProgramDir / "CAS_Log.html"), sink_(std::make_unique<FileLogSink>(path_))
{
}

void OperationLog::writeWireTrace(bool sent, std::string_view bytes)
{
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
    flush();
}

void OperationLog::setSink(std::unique_ptr<LogSink> sink)
{
    flush();
    sink_ = std::move(sink);
    forgetSize();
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
    writePending();
    cutDuringBulkTransfer();
}

bool OperationLog::openSink()
{
    if (!sink_)
        return false;
    // A run of buffered lines keeps the file it began with; a file removed or
    // replaced before is opened afresh.
    if (sink_->isOpen() && (verified_ || sink_->stillCurrent())) {
        verified_ = true;
        return true;
    }
    verified_ = true;
    sink_->close();
    const auto size = sink_->open();
    if (!size) {
        sink_->close();
        return false;
    }
    if (!known_ || *size != knownSize_) {
        forgetSize();
        known_ = true;
        knownSize_ = *size;
    }
    if (*size == 0) {
        // A missing or empty file gets the header first.
        pendingLogText_.insert(0, platform::toCp1251(logHeader()));
        linesKnown_ = true;
    }
    return true;
}

void OperationLog::writePending()
{
    if (pendingLogText_.empty())
        return;
    if (openSink()) {
        const std::string& bytes = pendingLogText_;
        if (sink_->append(bytes)) {
            if (linesKnown_)
                recordLineEnds(bytes, knownSize_);
            knownSize_ += bytes.size();
        } else {
            forgetSize();
        }
        if (lastLogPath_.native() != path_.native())
            lastLogPath_ = path_;
    }
    pendingLogText_.clear();
}

void OperationLog::flush()
{
    formatQueuedLines();
    writePending();
    if (sink_ && sink_->isOpen() && !sink_->flush())
        forgetSize();
    textLogs_.flush();
}

void OperationLog::endBatch()
{
    flush();
    if (std::exchange(batchLogged_, false) && !BulkTransferFlag)
        ShowInfoPage(context_, path_);
}

void OperationLog::forgetSize()
{
    known_ = false;
    knownSize_ = 0;
    linesKnown_ = false;
    knownLines_ = 0;
    lineEnds_.clear();
    nextLineEnd_ = 0;
}

void OperationLog::recordLineEnds(std::string_view bytes, std::uintmax_t at)
{
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '\n', end - p))) != nullptr;) {
        ++p;
        const std::uintmax_t lineEnd = at + static_cast<std::uintmax_t>(p - begin);
        // The ring grows with the lines: a short log (a test's, a load's in
        // memory) never pays for all of it.
        if (lineEnds_.size() < kLineEndRing)
            lineEnds_.push_back(lineEnd);
        else
            lineEnds_[nextLineEnd_] = lineEnd;
        nextLineEnd_ = (nextLineEnd_ + 1) % kLineEndRing;
        ++knownLines_;
    }
    // A last line without its line feed counts as a line, as countLines has it.
    if (!bytes.empty() && bytes.back() != '\n')
        ++knownLines_;
}

// Where the last kKeptLines lines begin, when every one of them was recorded
// ending in a line feed.
std::optional<std::uintmax_t> OperationLog::keptLinesStart() const
{
    // A ring not yet full knows no start: the lines of a file found large
    // were counted, not recorded.
    if (!linesKnown_ || knownLines_ <= kKeptLines || lineEnds_.size() < kLineEndRing || knownSize_ == 0)
        return std::nullopt;
    // The newest entry must be the file's end: a last line without a line
    // feed was not recorded.
    const std::size_t newest = (nextLineEnd_ + kLineEndRing - 1) % kLineEndRing;
    if (lineEnds_[newest] != knownSize_)
        return std::nullopt;
    // The oldest entry ends the line before them.
    return lineEnds_[nextLineEnd_];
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
        textLogs_.add(context_.ScaleFolder, context_.optionsSource.options().DE_ScalesDir, now, text);
    if (BulkTransferFlag && context_.progress.progressLabelVisible())
        context_.progress.setProgressLabel(text);
    if ((level == LogCommand || level == LogNote) && !platform::trimView(text).empty())
        context_.LastCommandText.assign(text);

    // A run's first line checks the file it will keep; outside a run, each
    // line does.
    const bool bulkStarts = BulkTransferFlag && !bulkRunning_;
    bulkRunning_ = BulkTransferFlag;
    if (bulkStarts || (!BulkTransferFlag && batchDepth_ == 0))
        verified_ = false;

    // While a bulk transfer has the file open, a line is only queued: the
    // link formats it while the scale works on the next frame.
    if (BulkTransferFlag && !bulkStarts && sink_ && sink_->isOpen()) {
        queuedText_ += text;
        queued_.push_back({now, level, queuedText_.size()});
        // An error is on disk at once. Work that logs without sending (a link
        // that fails each time) still gets its lines written as it goes.
        if (level == LogError)
            flush();
        if (queuedText_.size() >= kQueuedBytesWritten)
            writeQueuedLines();
        return;
    }
    // Lines wait, as the file holds them, until an immediate one writes them;
    // the buffer keeps its room from line to line. A character the log's
    // code page lacks is written as "?"; the line itself is never lost.
    // Queued lines come first. A size check that may cut sees every line
    // before this one in the file, and this one comes after the cut.
    formatQueuedLines();
    if (!defer && !BulkTransferFlag && !CutHeld &&
        (!known_ || knownSize_ + pendingLogText_.size() > kMaxBytes)) {
        writePending();
        cutIfTooLarge();
    }
    appendLogFileLine(pendingLogText_, now, level, text);
    if (defer)
        return;

    const bool buffered = BulkTransferFlag || batchDepth_ > 0;
    if (!buffered || level == LogError)
        flush();
    else if (BulkTransferFlag || pendingLogText_.size() >= kQueuedBytesWritten)
        writePending(); // a bulk transfer queues once the file is open
    if (bulkStarts)
        bulkCutBase_ = knownSize_;
    if (batchDepth_ > 0)
        batchLogged_ = true;
    else if (!BulkTransferFlag)
        ShowInfoPage(context_, path_);
}

void OperationLog::cutDuringBulkTransfer()
{
    if (!BulkTransferFlag || !known_ || knownSize_ <= kMaxBytes || knownSize_ < bulkCutBase_ + kBulkCutGrowth)
        return;
    cutIfTooLarge();
    bulkCutBase_ = knownSize_;
}

void OperationLog::cutIfTooLarge()
{
    if (!sink_ || (!known_ && !openSink()))
        return;
    if (knownSize_ <= kMaxBytes || (linesKnown_ && knownLines_ <= kKeptLines))
        return;
    std::string kept = platform::toCp1251(logHeader());
    if (const auto start = keptLinesStart()) {
        // The lines kept are the program's own, each ended by CR LF.
        const auto lines = sink_->readFrom(*start);
        if (!lines || lines->size() != knownSize_ - *start)
            return forgetSize();
        kept += *lines;
    } else {
        // First sight of a large file: its lines are counted once.
        const std::optional<std::string> bytes = sink_->readFrom(0);
        if (!bytes)
            return;
        knownSize_ = bytes->size();
        knownLines_ = countLines(*bytes);
        linesKnown_ = true;
        if (knownSize_ <= kMaxBytes || knownLines_ <= kKeptLines)
            return;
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
    }
    if (!sink_->replace(kept))
        return forgetSize();
    forgetSize();
    known_ = true;
    linesKnown_ = true;
    recordLineEnds(kept, 0);
    knownSize_ = kept.size();
}

void OperationLog::ClearLog()
{
    flush();
    if (sink_)
        sink_->replace({});
    forgetSize();
    known_ = true;
    linesKnown_ = true;
    ShowInfoPage(context_, path_);
}

void OperationLog::DeleteLogFile()
{
    flush();
    if (sink_)
        sink_->remove();
    forgetSize();
}

} // namespace vendrok::scale
