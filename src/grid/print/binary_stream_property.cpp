/*
 * Converts named byte strings to and from text blocks of hexadecimal digits. The writer puts 32
 * bytes on a line, and the reader walks the text line by line, remembering only whether it is
 * inside a block. Errors come back as text with the line number.
 */
#include "grid/print/binary_stream_property.h"

#include "platform/text_utils.h"

#include <algorithm>

namespace vendrok::grid {

namespace {

constexpr std::size_t kBytesPerLine = 32;

bool isNameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}

std::string lineError(int number, const std::string& what)
{
    return "Строка " + std::to_string(number) + ": " + what;
}

// Appends the bytes written as hexadecimal pairs; false when it is no such
// text.
bool appendHex(std::string_view hex, std::string& bytes)
{
    // A byte's two digits must share a line, since each line is decoded on its own.
    if (hex.size() % 2 != 0)
        return false;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = platform::hexDigitValue(hex[i]);
        const int low = platform::hexDigitValue(hex[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes += static_cast<char>(high * 16 + low);
    }
    return true;
}

} // namespace

// The byte 0xAF becomes "AF", and 33 bytes fill one line and start a second. With no bytes the
// result is "name = {}".
std::string WriteBinaryStreamProperty(const BinaryStreamProperty& property)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out = property.name + " = {";
    for (std::size_t i = 0; i < property.bytes.size(); ++i) {
        if (i % kBytesPerLine == 0)
            out += "\n  ";
        // Unsigned, so bytes from 0x80 up do not give a negative digit index.
        const auto byte = static_cast<unsigned char>(property.bytes[i]);
        out += digits[byte >> 4];
        out += digits[byte & 0xF];
    }
    return out + "}\n";
}

// Returns an empty string on success. Properties are replaced only then; any error leaves them
// untouched. A repeated name gives a second entry.
std::string ReadBinaryStreamProperties(std::string_view text, std::span<const std::string_view> names,
                                       std::vector<BinaryStreamProperty>& properties)
{
    std::vector<BinaryStreamProperty> read;
    bool inside = false;
    int number = 0;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t to = text.find('\n', from);
        if (to == std::string_view::npos)
            to = text.size();
        std::string_view line = platform::trimView(text.substr(from, to - from));
        from = to + 1;
        ++number;
        if (!inside) {
            if (line.empty())
                continue;
            const std::size_t eq = line.find(" = {");
            // min turns the npos of a failed search into the line's length, keeping name valid
            // until the check below.
            const std::string_view name = line.substr(0, std::min(eq, line.size()));
            if (eq == std::string_view::npos || name.empty() ||
                !std::all_of(name.begin(), name.end(), isNameCharacter))
                return lineError(number, "ожидалось \"имя = {\"");
            if (std::find(names.begin(), names.end(), name) == names.end())
                return lineError(number, "неизвестное свойство \"" + std::string(name) + "\"");
            read.push_back({std::string(name), {}});
            // The rest of the opening line is read as data, so "name = {}" opens and closes at
            // once.
            line = line.substr(eq + 4);
            inside = true;
        }
        const bool last = !line.empty() && line.back() == '}';
        if (last)
            line.remove_suffix(1);
        // A blank line inside a block adds no bytes and is accepted.
        if (!appendHex(platform::trimView(line), read.back().bytes))
            return lineError(number, "неверные шестнадцатеричные данные свойства " + read.back().name);
        inside = !last;
    }
    if (inside)
        return lineError(number, "данные свойства " + read.back().name + " не закончены");
    properties = std::move(read);
    return {};
}

} // namespace vendrok::grid
