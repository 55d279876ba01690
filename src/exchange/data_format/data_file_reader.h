#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vendrok::exchange {

// Reads a data file line by line through a fixed buffer, so a file of any
// size is never held whole in memory. CR LF, CR and LF each end a line; a
// break at the very end adds no empty line. Lines come as the file's bytes
// (Windows-1251), NUL bytes included.
class DataFileReader {
public:
    DataFileReader() = default;
    ~DataFileReader();
    DataFileReader(const DataFileReader&) = delete;
    DataFileReader& operator=(const DataFileReader&) = delete;

    // False when the file cannot be opened; errorCode() tells why.
    bool open(const std::string& path);
    // Reads these bytes, already read from a file, as its contents.
    void openBytes(std::string_view bytes);

    // The next line, without its break. False at the end of the file and
    // after a read error (failed() then tells them apart).
    bool next(std::string& line);

    // The file's size in bytes when it was opened.
    std::uint64_t fileSize() const { return fileSize_; }

    bool failed() const { return errorCode_ != 0; }
    // The errno value of the failure, 0 when none.
    int errorCode() const { return errorCode_; }

private:
    bool fill();

    int fd_ = -1;
    std::uint64_t fileSize_ = 0;
    int errorCode_ = 0;
    bool atEnd_ = false;
    bool skipLineFeed_ = false; // the last line ended with CR: an LF next belongs to it
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t size_ = 0;
};

} // namespace vendrok::exchange
