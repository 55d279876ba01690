/*
 * Converts values of a stored layout to text and back. readValue picks a reader by the first
 * character: a quote or # for text, ( for a list, { for bytes, and anything else for a number or a
 * name; it wants the whole string used up. The Of functions then turn the resulting Value into the
 * wanted type, or into nothing when its kind does not fit. The writers produce the forms these
 * readers take, so a change to one side needs the same change on the other.
 */
#include "grid/columns/stream_values.h"

#include "platform/text_utils.h"

#include <charconv>

namespace vendrok::grid::stream {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Reads `'a''b'#13'c'` from `at`; nothing when it is not such a text.
std::optional<std::string> readText(std::string_view s, std::size_t& at)
{
    std::string out;
    bool any = false;
    // Each round takes one quoted run or one #n and joins it to the text, so 'a'#13'b' gives three
    // characters. at ends just past the last part, and the caller decides what may follow.
    while (at < s.size() && (s[at] == '\'' || s[at] == '#')) {
        any = true;
        if (s[at] == '#') {
            std::size_t end = ++at;
            while (end < s.size() && s[end] >= '0' && s[end] <= '9')
                ++end;
            int code = 0;
            const auto r = std::from_chars(s.data() + at, s.data() + end, code);
            // A # without digits fails in from_chars. Codes stop at 127 so that each one is a
            // single UTF-8 byte.
            if (r.ec != std::errc() || code < 0 || code > 127)
                return std::nullopt;
            out += static_cast<char>(code);
            at = end;
            continue;
        }
        for (++at;; ++at) {
            if (at >= s.size())
                return std::nullopt;
            if (s[at] == '\'') {
                if (at + 1 < s.size() && s[at + 1] == '\'') {
                    out += '\'';
                    ++at;
                    continue;
                }
                ++at;
                break;
            }
            out += s[at];
        }
    }
    if (!any)
        return std::nullopt;
    return out;
}

// A value that is not a text, a list or bytes: a number, a colour or a name.
std::optional<Value> readWord(std::string_view s)
{
    Value v;
    if (s.empty())
        return std::nullopt;
    if (s.front() == '$') {
        std::uint32_t bits = 0;
        const auto r = std::from_chars(s.data() + 1, s.data() + s.size(), bits, 16);
        if (r.ec != std::errc() || r.ptr != s.data() + s.size() || s.size() == 1)
            return std::nullopt;
        v.kind = Value::Int;
        // Eight digits fill all 32 bits, so the top bit becomes the sign: $FFFFFFFF is read as -1.
        // This keeps the number within what intOf accepts.
        v.number = static_cast<std::int32_t>(bits);
        return v;
    }
    if (s.front() == '-' || (s.front() >= '0' && s.front() <= '9')) {
        // A point or an exponent makes the number a float: 2 is an Int, 2.0 a Float.
        const bool real = s.find_first_of(".eE") != std::string_view::npos;
        const auto r = real ? std::from_chars(s.data(), s.data() + s.size(), v.real)
                            : std::from_chars(s.data(), s.data() + s.size(), v.number);
        if (r.ec != std::errc() || r.ptr != s.data() + s.size())
            return std::nullopt;
        v.kind = real ? Value::Float : Value::Int;
        return v;
    }
    if (!isIdentifier(s))
        return std::nullopt;
    v.kind = Value::Ident;
    v.text = std::string(s);
    return v;
}

std::optional<Value> readList(std::string_view s)
{
    Value v;
    v.kind = Value::List;
    std::size_t at = 1;
    for (;;) {
        while (at < s.size() && s[at] == ' ')
            ++at;
        if (at >= s.size())
            return std::nullopt;
        // The bracket must be the last character, so text after the list makes it invalid.
        if (s[at] == ')')
            return at + 1 == s.size() ? std::optional<Value>(std::move(v)) : std::nullopt;
        if (s[at] == '\'' || s[at] == '#') {
            auto text = readText(s, at);
            if (!text)
                return std::nullopt;
            Value element;
            element.kind = Value::Text;
            element.text = std::move(*text);
            v.list.push_back(std::move(element));
            continue;
        }
        // A word runs to the next space or closing bracket. Nested lists and bytes fail in
        // readWord, so elements are texts, numbers and names.
        const std::size_t end = s.find_first_of(" )", at);
        if (end == std::string_view::npos)
            return std::nullopt;
        auto element = readWord(s.substr(at, end - at));
        if (!element)
            return std::nullopt;
        v.list.push_back(std::move(*element));
        at = end;
    }
}

std::optional<Value> readBinary(std::string_view s)
{
    // With both braces the length is even just when the digits come in pairs; {} is valid and
    // holds no bytes.
    if (s.size() < 2 || s.back() != '}' || s.size() % 2 != 0)
        return std::nullopt;
    Value v;
    v.kind = Value::Binary;
    for (std::size_t i = 1; i + 1 < s.size(); i += 2) {
        const int high = platform::hexDigitValue(s[i]);
        const int low = platform::hexDigitValue(s[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        v.text += static_cast<char>(high * 16 + low);
    }
    return v;
}

} // namespace

std::string quoted(std::string_view text)
{
    std::string out;
    bool open = false;
    for (const char ch : text) {
        // Taken as unsigned, or the bytes of UTF-8 letters could be negative and pass for control
        // characters.
        const auto code = static_cast<unsigned char>(ch);
        if (code < 32) {
            if (open)
                out += '\'';
            open = false;
            out += '#' + std::to_string(code);
            continue;
        }
        if (!open)
            out += '\'';
        open = true;
        out += ch;
        if (ch == '\'')
            out += '\'';
    }
    // Text that ends in a control character has its quotes closed already: a newline alone gives
    // #10.
    if (!open && !out.empty())
        return out;
    return open ? out + '\'' : "''";
}

std::string boolText(bool value)
{
    return value ? "True" : "False";
}

std::string colorText(ui::Color color)
{
    auto bits = static_cast<std::uint32_t>(color);
    std::string out = "$00000000";
    // Fills the digits from the right, lowest four bits first, and leaves the $ at index 0.
    for (int i = 8; i >= 1; --i, bits >>= 4)
        out[static_cast<std::size_t>(i)] = kHexDigits[bits & 0xF];
    return out;
}

std::string floatText(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string out(buffer, result.ptr);
    // to_chars writes 2.0 as 2, which would be read back as an Int.
    if (out.find_first_of(".e") == std::string::npos)
        out += ".0";
    return out;
}

std::string binaryText(std::string_view bytes)
{
    std::string out = "{";
    for (const char ch : bytes) {
        const auto code = static_cast<unsigned char>(ch);
        out += kHexDigits[code >> 4];
        out += kHexDigits[code & 0xF];
    }
    return out + "}";
}

bool isIdentifier(std::string_view text)
{
    // readWord would take a leading digit for a number.
    if (text.empty() || (text.front() >= '0' && text.front() <= '9'))
        return false;
    for (const char ch : text)
        if (!((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_'))
            return false;
    return true;
}

std::optional<Value> readValue(std::string_view s)
{
    if (s.empty())
        return std::nullopt;
    if (s.front() == '\'' || s.front() == '#') {
        std::size_t at = 0;
        auto text = readText(s, at);
        if (!text || at != s.size())
            return std::nullopt;
        Value v;
        v.kind = Value::Text;
        v.text = std::move(*text);
        return v;
    }
    if (s.front() == '(')
        return readList(s);
    if (s.front() == '{')
        return readBinary(s);
    return readWord(s);
}

std::optional<bool> boolOf(const Value& v)
{
    if (v.kind == Value::Ident && (v.text == "True" || v.text == "False"))
        return v.text == "True";
    return std::nullopt;
}

std::optional<int> intOf(const Value& v)
{
    // number has 64 bits; 3000000000 is refused here rather than cut to 32 bits.
    if (v.kind != Value::Int || v.number < INT32_MIN || v.number > INT32_MAX)
        return std::nullopt;
    return static_cast<int>(v.number);
}

std::optional<QFont> fontOf(const Value& v)
{
    QFont font;
    if (v.kind != Value::Text || !font.fromString(QString::fromStdString(v.text)))
        return std::nullopt;
    return font;
}

std::string fontText(const QFont& font)
{
    return quoted(font.toString().toStdString());
}

std::optional<std::string> textOf(const Value& v)
{
    if (v.kind != Value::Text)
        return std::nullopt;
    return v.text;
}

} // namespace vendrok::grid::stream
