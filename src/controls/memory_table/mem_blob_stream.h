#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vendrok::platform {
class Field;
}

namespace vendrok::controls {

enum class BlobStreamMode { Read, Write, ReadWrite };
enum class SeekOrigin { Beginning, Current, End };

// A byte stream over the text of one Memo or Blob field of a data set's
// active row. Writing needs the data set in edit or insert mode and a field
// that is not read-only (checked on creation); Write mode starts empty.
// What was written is stored into the row when the stream is destroyed, and
// the linked controls are told that the field changed; a failure then goes
// to the data set's exception handler.
class TMemBlobStream {
public:
    TMemBlobStream(platform::Field& field, BlobStreamMode mode);
    ~TMemBlobStream();
    TMemBlobStream(const TMemBlobStream&) = delete;
    TMemBlobStream& operator=(const TMemBlobStream&) = delete;

    // False when the data set had no active row: then nothing is read or
    // written.
    bool isOpen() const { return open_; }
    std::size_t Read(char* buffer, std::size_t count);
    std::size_t Write(const char* data, std::size_t count);
    // Returns the new position (never below 0).
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin);
    std::size_t Size() const { return open_ ? text_.size() : 0; }
    void Truncate();

private:
    bool writable() const { return open_ && mode_ != BlobStreamMode::Read; }

    platform::Field& field_;
    BlobStreamMode mode_;
    bool open_ = false;
    bool modified_ = false;
    std::string text_;
    std::size_t position_ = 0;
};

} // namespace vendrok::controls
