/*
 * Quotes CSV cells, and splits pasted text with one character of lookahead: checkState() consumes
 * and classifies a character, and readValue() gathers ordinary ones into a cell.
 */
#include "grid/clipboard/text_clipboard_format.h"

#include "grid/clipboard/clipboard_format_error.h"

namespace vendrok::grid {

const char* const kTextFormatErrorText = "TDBGridExImportAsText.CheckState: Неверный формат текста";

std::string csvQuoted(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (char c : text) {
        // The text a"b comes out as "a""b".
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

TextClipboardReader::CharClass TextClipboardReader::checkState()
{
    if (pos_ >= data_.size() || data_[pos_] == 0) {
        atEnd_ = true;
        return class_ = DataEnd;
    }
    current_ = static_cast<char>(data_[pos_++]);
    switch (current_) {
    case '\t':
        return class_ = Tab;
    case '\n':
        return class_ = LineEnd;
    case '\r':
        if (pos_ >= data_.size() || data_[pos_] != '\n')
            throw ClipboardFormatError(kTextFormatErrorText);
        ++pos_;
        return class_ = LineEnd;
    default:
        return class_ = Ordinary;
    }
}

void TextClipboardReader::readValue()
{
    // The checkState() call that found this character has already moved past it, so the value
    // starts with current_.
    value_.assign(1, current_);
    while (checkState() == Ordinary)
        value_ += current_;
    // Steps over the separator, so that class_ describes what follows it.
    if (class_ == Tab)
        checkState();
}

} // namespace vendrok::grid
