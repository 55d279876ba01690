#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vendrok::scale {

// Where the operation log's bytes go: the log file by default; a test or a
// fuzz target may give the log a MemoryLogSink, or none at all (the lines
// are then dropped). The log hands bytes over in runs: open, append as
// often as it likes, flush when they must survive the program, close.
class LogSink {
public:
    virtual ~LogSink() = default;

    // Ready for appending; the size it holds, nothing when it cannot be written.
    virtual std::optional<std::uintmax_t> open() = 0;
    virtual bool isOpen() const = 0;
    // Whether the open destination is still the one at its name (a file
    // removed or replaced behind the program's back is not).
    virtual bool stillCurrent() const = 0;
    virtual bool append(std::string_view bytes) = 0;
    // After this the bytes survive the program being killed.
    virtual bool flush() = 0;
    virtual void close() = 0;

    // The content from a byte on (0: the whole), and its replacement (the
    // cut, the clearing).
    virtual std::optional<std::string> readFrom(std::uintmax_t offset) = 0;
    virtual bool replace(std::string_view bytes) = 0;
    virtual void remove() = 0;
};

// The log file; the file stays open between the lines of a run.
class FileLogSink final : public LogSink {
public:
    explicit FileLogSink(std::filesystem::path path) : path_(std::move(path)) {}
    ~FileLogSink() override { close(); }
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;

    std::optional<std::uintmax_t> open() override;
    bool isOpen() const override { return handle_ != nullptr; }
    bool stillCurrent() const override;
    bool append(std::string_view bytes) override;
    bool flush() override;
    void close() override;
    std::optional<std::string> readFrom(std::uintmax_t offset) override;
    bool replace(std::string_view bytes) override;
    void remove() override;

private:
    std::filesystem::path path_;
    std::FILE* handle_ = nullptr;
};

// The log kept in memory.
class MemoryLogSink final : public LogSink {
public:
    std::optional<std::uintmax_t> open() override
    {
        open_ = true;
        return text_.size();
    }
    bool isOpen() const override { return open_; }
    bool stillCurrent() const override { return true; }
    bool append(std::string_view bytes) override
    {
        text_ += bytes;
        return true;
    }
    bool flush() override
    {
        flushed_ = text_.size();
        return true;
    }
    void close() override
    {
        flush();
        open_ = false;
    }
    std::optional<std::string> readFrom(std::uintmax_t offset) override
    {
        if (offset > text_.size())
            return std::nullopt;
        return text_.substr(static_cast<std::size_t>(offset));
    }
    bool replace(std::string_view bytes) override
    {
        text_ = bytes;
        flushed_ = text_.size();
        return true;
    }
    void remove() override { replace({}); }

    // Everything appended, and the part of it a flush has passed.
    const std::string& text() const { return text_; }
    std::string_view flushedText() const { return std::string_view(text_).substr(0, flushed_); }

private:
    std::string text_;
    std::size_t flushed_ = 0;
    bool open_ = false;
};

} // namespace vendrok::scale
