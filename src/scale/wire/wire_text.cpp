#include "scale/wire/wire_text.h"

#include "platform/text_utils.h"
#include "platform/utf8.h"
#include "scale/records/record_text.h"

#include <algorithm>

namespace vendrok::scale {

Bytes WireTextEncoder::operator()(std::string_view utf8)
{
    const ByteView bytes = view(utf8);
    return {bytes.begin(), bytes.end()};
}

ByteView WireTextEncoder::view(std::string_view utf8)
{
    scratch_.clear();
    replaced_ += platform::appendEncoded(page_, utf8, scratch_);
    return asBytes(scratch_);
}

ByteView trimWire(ByteView bytes)
{
    const std::string_view chars = asChars(bytes);
    const std::string_view trimmed = platform::trimView(chars);
    return bytes.subspan(static_cast<std::size_t>(trimmed.data() - chars.data()), trimmed.size());
}

Bytes fixedWidth(ByteView bytes, std::size_t width, std::uint8_t pad)
{
    Bytes out(width);
    putFixedWidth(out, bytes, pad);
    return out;
}

void putFixedWidth(std::span<std::uint8_t> field, ByteView bytes, std::uint8_t pad)
{
    const std::size_t n = std::min(field.size(), bytes.size());
    std::copy_n(bytes.begin(), n, field.begin());
    std::fill(field.begin() + static_cast<std::ptrdiff_t>(n), field.end(), pad);
}

ByteView TextBeforeMarker(ByteView bytes)
{
    const auto zero = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    return bytes.first(static_cast<std::size_t>(zero - bytes.begin()));
}

void PutText(std::span<std::uint8_t> buffer, ByteView text, std::size_t offset, std::size_t width)
{
    if (offset > buffer.size() || buffer.size() - offset < width)
        return;
    const ByteView trimmed = trimWire(text);
    const std::size_t n = std::min(width, trimmed.size());
    std::copy_n(trimmed.begin(), n, buffer.begin() + static_cast<std::ptrdiff_t>(offset));
}

namespace {

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

// Whether SanitizeText would change the text: it blanks control characters,
// no-break spaces and the field separator (its first character, when it has
// more); blanks stay as they are. Looked for byte by byte: in UTF-8 a control
// character is its own byte, and a well-formed character is found only where
// it stands, never inside another one.
bool hasCharsToBlank(std::string_view utf8, std::string_view fieldSeparator)
{
    const bool control =
        std::any_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    if (control || utf8.find(kNoBreakSpace) != std::string_view::npos)
        return true;
    if (fieldSeparator.empty())
        return false;
    std::size_t end = 0;
    // A malformed separator stands for every malformed byte: the long way.
    if (platform::nextUtf8(fieldSeparator, end) == platform::kReplacementChar)
        return true;
    return utf8.find(fieldSeparator.substr(0, end)) != std::string_view::npos;
}

} // namespace

std::string_view cleanScaleText(std::string_view utf8, std::string_view fieldSeparator, std::string& changed)
{
    // A zero byte decodes to U+0000 in both pages, so the cut can come after
    // the decoding.
    const std::string_view text = utf8.substr(0, utf8.find('\0'));
    // Most texts from a scale have nothing to blank: they are taken as they are.
    if (!hasCharsToBlank(text, fieldSeparator))
        return text;
    changed = SanitizeText(text, fieldSeparator);
    return changed;
}

std::string cleanScaleText(std::string_view utf8, std::string_view fieldSeparator)
{
    std::string changed;
    return std::string(cleanScaleText(utf8, fieldSeparator, changed));
}

std::string readScaleText(ByteView bytes, platform::CodePage page, std::string_view fieldSeparator)
{
    return cleanScaleText(platform::decode(page, asChars(bytes)), fieldSeparator);
}

} // namespace vendrok::scale
