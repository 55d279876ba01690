/*
 * Trims, changes case, compares and builds sort keys for UTF-8 text by the order of Windows-1251.
 * mapChars and compareBy decode the text character by character and take the mapping or folding as
 * a parameter, so the public functions only choose it. Comparisons and sort keys share weight()
 * and upperChar, which keeps their orders the same; a change to either reaches both.
 */
#include "platform/text_utils.h"

#include "platform/code_page.h"
#include "platform/utf8.h"

#include <cstdint>

namespace vendrok::platform {
namespace {

bool isTrimmed(char c)
{
    // The cast matters where char is signed: bytes from 0x80 up would be negative and get trimmed
    // off the ends of Cyrillic text.
    return static_cast<unsigned char>(c) <= 0x20;
}

// Cyrillic letters U+0400..U+040F pair with U+0450..U+045F; Windows-1251 has
// all of them except U+0400, U+040D and their small letters.
bool isPairedCyrillicCapital(char32_t cp)
{
    return cp >= 0x0401 && cp <= 0x040F && cp != 0x040D;
}

template <typename Map> std::string mapChars(std::string_view text, Map map)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[pos]);
        if (lead < 0x80) { // fast path, and keeps any byte as it is
            // The map must keep ASCII within ASCII, as upperChar and lowerChar do, because its
            // result is written as one byte.
            out.push_back(static_cast<char>(map(lead)));
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        const char32_t cp = nextUtf8(text, pos);
        if (cp == kReplacementChar) // a malformed byte: copy it unchanged
            out.append(text.substr(start, pos - start));
        else
            appendUtf8(out, map(cp));
    }
    return out;
}

// Ordering weight of a character: its Windows-1251 byte, or past every byte.
std::uint32_t weight(char32_t cp)
{
    // Ё has byte 0xA8 and so comes before А at 0xC0; U+4E2D is not in the page and weighs 0x100 +
    // 0x4E2D = 0x4F2D.
    const int code = windows1251Code(cp);
    return code >= 0 ? static_cast<std::uint32_t>(code) : 0x100u + cp;
}

template <typename Fold> int compareBy(std::string_view a, std::string_view b, Fold fold)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const std::uint32_t wa = weight(fold(nextUtf8(a, i)));
        const std::uint32_t wb = weight(fold(nextUtf8(b, j)));
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    // All characters so far were equal, so the text with some left is the longer one and goes
    // last.
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

} // namespace

std::string_view trimView(std::string_view text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isTrimmed(text[first]))
        ++first;
    while (last > first && isTrimmed(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

std::string trim(std::string_view text)
{
    return std::string(trimView(text));
}

std::string trimLeft(std::string_view text)
{
    std::size_t first = 0;
    while (first < text.size() && isTrimmed(text[first]))
        ++first;
    return std::string(text.substr(first));
}

std::string trimRight(std::string_view text)
{
    std::size_t last = text.size();
    while (last > 0 && isTrimmed(text[last - 1]))
        --last;
    return std::string(text.substr(0, last));
}

char32_t upperChar(char32_t cp)
{
    if (cp >= 'a' && cp <= 'z')
        return cp - 0x20;
    if (cp >= 0x0430 && cp <= 0x044F)
        return cp - 0x20;
    // ё is U+0451 and gives U+0401; U+0450 and U+045D fail the test and stay unchanged.
    if (cp >= 0x0450 && isPairedCyrillicCapital(cp - 0x50))
        return cp - 0x50;
    if (cp == 0x0491)
        return 0x0490;
    return cp;
}

char32_t lowerChar(char32_t cp)
{
    if (cp >= 'A' && cp <= 'Z')
        return cp + 0x20;
    if (cp >= 0x0410 && cp <= 0x042F)
        return cp + 0x20;
    if (isPairedCyrillicCapital(cp))
        return cp + 0x50;
    if (cp == 0x0490)
        return 0x0491;
    return cp;
}

std::string upperCase(std::string_view text)
{
    return mapChars(text, upperChar);
}

std::string lowerCase(std::string_view text)
{
    return mapChars(text, lowerChar);
}

int compareWindows1251(std::string_view a, std::string_view b)
{
    return compareBy(a, b, [](char32_t cp) { return cp; });
}

int compareIgnoreCase(std::string_view a, std::string_view b)
{
    // Folding to upper case puts '_' (0x5F) after every Latin letter, as 'a' counts as 0x41.
    return compareBy(a, b, upperChar);
}

void appendOrderingKey(std::string& out, std::string_view text, bool ignoreCase)
{
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = nextUtf8(text, i);
        const std::uint32_t w = weight(ignoreCase ? upperChar(cp) : cp);
        if (w < 0xFF) {
            out.push_back(static_cast<char>(w));
            continue;
        }
        // 0xFF serves as a marker, so an unfolded я (0xFF) becomes FF 00 00 00, and U+4E2D, with w
        // = 0x4F2D, becomes FF 00 4E 2E. The fixed three bytes after the marker, high byte first,
        // keep byte order equal to weight order.
        const std::uint32_t past = w - 0xFF; // under 2^24: code points end at 0x10FFFF
        out.push_back(static_cast<char>(0xFF));
        out.push_back(static_cast<char>(past >> 16));
        out.push_back(static_cast<char>((past >> 8) & 0xFF));
        out.push_back(static_cast<char>(past & 0xFF));
    }
}

bool equalsIgnoreCase(std::string_view a, std::string_view b)
{
    return compareIgnoreCase(a, b) == 0;
}

} // namespace vendrok::platform
