/*
 * Copies the field's text into a buffer on creation, serves reads, writes and seeks from that
 * copy, and stores it back once, in the destructor, if it was modified. Until then the field keeps
 * its old value, so the stream must be destroyed before the new text is read from the field. The
 * field has to outlive the stream.
 */
#include "controls/memory_table/mem_blob_stream.h"

#include "platform/dataset/data_set.h"
#include "platform/dataset/data_set_error.h"

#include <algorithm>
#include <cstring>

namespace vendrok::controls {

namespace text = platform::data_set_text;

TMemBlobStream::TMemBlobStream(platform::Field& field, BlobStreamMode mode) : field_(field), mode_(mode)
{
    platform::DataSet& ds = field.dataSet();
    const auto state = ds.state();
    // In the Filter state a row counts as present even when isEmpty() is true.
    const bool hasRow = ds.active() && (!ds.isEmpty() || state == platform::DataSetState::Filter);
    if (!hasRow) {
        return;
    }
    if (mode != BlobStreamMode::Read) {
        if (field.readOnly()) {
            throw platform::DataSetError(
                ds.name(), platform::formatDataSetText(text::kFieldReadOnly, {field.displayName()}));
        }
        if (state != platform::DataSetState::Edit && state != platform::DataSetState::Insert) {
            throw platform::DataSetError(ds.name(), std::string(text::kNotEditing));
        }
    }
    open_ = true;
    text_ = field.asString();
    // Needs open_ set already. Truncate() also marks the text modified, so a Write stream that is
    // never written to still empties the field.
    if (mode == BlobStreamMode::Write) {
        Truncate();
    }
}

TMemBlobStream::~TMemBlobStream()
{
    if (!modified_) {
        return;
    }
    // An exception leaving a destructor would end the program.
    try {
        field_.setValue(text_);
    } catch (const std::exception& e) {
        field_.dataSet().reportError(e.what());
    }
}

std::size_t TMemBlobStream::Read(char* buffer, std::size_t count)
{
    // Seek() may go past the end; this test keeps the subtraction below from wrapping.
    if (!open_ || position_ >= text_.size()) {
        return 0;
    }
    const std::size_t n = std::min(count, text_.size() - position_);
    std::memcpy(buffer, text_.data() + position_, n);
    position_ += n;
    return n;
}

std::size_t TMemBlobStream::Write(const char* data, std::size_t count)
{
    if (!writable()) {
        return 0;
    }
    // A gap is filled with zero bytes: 2 bytes written at position 5 of a 3-byte text give 7
    // bytes, with bytes 3 and 4 zero.
    if (text_.size() < position_ + count) {
        text_.resize(position_ + count);
    }
    std::memcpy(text_.data() + position_, data, count);
    position_ += count;
    modified_ = true;
    return count;
}

std::int64_t TMemBlobStream::Seek(std::int64_t offset, SeekOrigin origin)
{
    std::int64_t base = 0;
    if (origin == SeekOrigin::Current) {
        base = static_cast<std::int64_t>(position_);
    } else if (origin == SeekOrigin::End) {
        base = static_cast<std::int64_t>(Size());
    }
    position_ = static_cast<std::size_t>(std::max<std::int64_t>(0, base + offset));
    return static_cast<std::int64_t>(position_);
}

void TMemBlobStream::Truncate()
{
    if (writable()) {
        text_.clear();
        position_ = 0;
        modified_ = true;
    }
}

} // namespace vendrok::controls
