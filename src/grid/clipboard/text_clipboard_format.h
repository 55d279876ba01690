#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vendrok::grid {

extern const char* const kTextFormatErrorText; // "TDBGridExImportAsText.CheckState: Неверный формат текста"

// A CSV cell: in double quotes, each quote inside doubled (empty texts too).
std::string csvQuoted(std::string_view text);

// Reads tab-separated lines of pasted text. A line ends with CR LF or with a
// lone LF (text written on this platform); a CR without LF is an error. A
// zero byte ends the data, as the end of the buffer does: clipboard text may
// or may not carry one. Never reads past the buffer.
class TextClipboardReader {
public:
    enum CharClass { Ordinary = 0, Tab = 1, LineEnd = 2, DataEnd = 3 };

    explicit TextClipboardReader(std::span<const std::uint8_t> data) : data_(data) {}

    void readPrefix() { checkState(); }
    // Reads one line; store(k, text) runs for each cell k below columnCount.
    // Cells past the last column are read and dropped; an empty line stores
    // nothing.
    template <class Store> void readRecord(int columnCount, Store&& store);

    bool atEnd() const { return atEnd_; }
    CharClass charClass() const { return class_; }

private:
    CharClass checkState();
    void readValue();

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    char current_ = 0;
    CharClass class_ = Ordinary;
    std::string value_;
    bool atEnd_ = false;
};

template <class Store> void TextClipboardReader::readRecord(int columnCount, Store&& store)
{
    if (class_ == DataEnd)
        return;
    int k = 0;
    if (class_ == Ordinary) {
        readValue();
        if (columnCount > 0)
            store(0, value_);
        k = 1;
    }
    while (class_ != LineEnd && class_ != DataEnd) {
        if (class_ == Tab) {
            value_.clear();
            checkState();
        } else {
            readValue();
        }
        if (k < columnCount)
            store(k, value_);
        ++k;
    }
    checkState();
}

} // namespace vendrok::grid
