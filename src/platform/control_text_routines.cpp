/*
 * Handles text by character where positions or character sets matter, turning UTF-8 into one
 * char32_t per character and the result back. CountWords, WordStartPos and NthWord share one
 * walker that hands each word to a callback, while NextWord scans by itself and keeps its place in
 * the caller's pos. Replacing and trimming work directly on the UTF-8 bytes, and the XOR pair
 * works on Windows-1251 bytes. No state is kept between calls.
 */
#include "platform/control_text_routines.h"

#include "platform/code_page.h"
#include "platform/text_utils.h"
#include "platform/utf8.h"

namespace vendrok::platform {

namespace {

bool contains(std::u32string_view set, char32_t c)
{
    return set.find(c) != std::u32string_view::npos;
}

// The words of s as (first index, length) pairs, 0-based.
template <class F> void forEachWord(std::u32string_view s, std::u32string_view delims, F&& f)
{
    // With delimiters " ,", the text ", ab c" gives word 1 at index 2 with length 2, then word 2
    // at index 5 with length 1.
    std::size_t i = 0;
    int n = 0;
    while (i < s.size()) {
        while (i < s.size() && contains(delims, s[i]))
            ++i;
        // Delimiters at the end of the text would otherwise be reported as a last, empty word.
        if (i == s.size())
            break;
        const std::size_t start = i;
        while (i < s.size() && !contains(delims, s[i]))
            ++i;
        // The callback receives word numbers from 1 and returns false to stop the walk early.
        if (!f(++n, start, i - start))
            return;
    }
}

} // namespace

bool AllCharsIn(std::string_view s, std::string_view charSet)
{
    const std::u32string set = toU32(charSet);
    for (char32_t c : toU32(s)) {
        if (!contains(set, c))
            return false;
    }
    return true;
}

std::string ReplaceSubstr(std::string_view s, std::string_view find, std::string_view replace)
{
    // An empty find would match at pos without ever moving it on, and the loop below would not
    // end.
    if (find.empty())
        return std::string(s);
    std::string out;
    std::size_t pos = 0;
    // Replacing "aa" by "b" in "aaa" hits at 0, goes on from 2 and keeps the last "a", giving
    // "ba".
    for (std::size_t hit; (hit = s.find(find, pos)) != std::string_view::npos; pos = hit + find.size()) {
        out.append(s, pos, hit - pos);
        out.append(replace);
    }
    out.append(s, pos);
    return out;
}

std::string RemoveChars(std::string_view s, char32_t c)
{
    std::u32string text = toU32(s);
    std::erase(text, c);
    return fromU32(text);
}

std::string TrimLeadBlanks(std::string_view s)
{
    // A byte search will do, since no byte of a multi-byte UTF-8 character equals the space.
    const std::size_t first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(s.substr(first));
}

std::string TrimTrailBlanks(std::string_view s)
{
    const std::size_t last = s.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(s.substr(0, last + 1));
}

std::string TrimBothBlanks(std::string_view s)
{
    return TrimTrailBlanks(TrimLeadBlanks(s));
}

std::string CharString(char32_t c, int n)
{
    // n is tested before the cast, which would turn a negative count into a huge one.
    return n < 1 ? std::string() : fromU32(std::u32string(static_cast<std::size_t>(n), c));
}

int CountWords(std::string_view s, std::string_view delims)
{
    int count = 0;
    forEachWord(toU32(s), toU32(delims), [&](int n, std::size_t, std::size_t) {
        count = n;
        return true;
    });
    return count;
}

int WordStartPos(int n, std::string_view s, std::string_view delims)
{
    // Stays 0 when no word has number n, which includes any n below 1.
    int pos = 0;
    forEachWord(toU32(s), toU32(delims), [&](int k, std::size_t start, std::size_t) {
        if (k != n)
            return true;
        pos = static_cast<int>(start) + 1;
        return false;
    });
    return pos;
}

std::string NthWord(int n, std::string_view s, std::string_view delims)
{
    // Kept in a local because the callback cuts the word out of it by index.
    const std::u32string text = toU32(s);
    std::string word;
    forEachWord(text, toU32(delims), [&](int k, std::size_t start, std::size_t length) {
        if (k != n)
            return true;
        word = fromU32(std::u32string_view(text).substr(start, length));
        return false;
    });
    return word;
}

std::string NextWord(std::string_view s, int& pos, std::string_view delims)
{
    const std::u32string text = toU32(s);
    const std::u32string set = toU32(delims);
    // Out of range gives an empty word and leaves pos alone. A caller has to detect the end by
    // pos, since an empty word may also be a gap: "a,,b" gives "a", "" and "b", with pos going 1,
    // 3, 4, 5.
    if (pos < 1 || static_cast<std::size_t>(pos) > text.size())
        return std::string();
    std::size_t i = static_cast<std::size_t>(pos) - 1;
    const std::size_t start = i;
    while (i < text.size() && !contains(set, text[i]))
        ++i;
    std::string word = fromU32(std::u32string_view(text).substr(start, i - start));
    if (i < text.size())
        ++i;
    pos = static_cast<int>(i) + 1;
    return word;
}

std::string XorHexEncode(std::string_view key, std::string_view s)
{
    static constexpr char digits[] = "0123456789abcdef";
    // Characters that Windows-1251 lacks are already '?' here, so they do not come back on
    // decoding.
    const std::string k = toCp1251(key);
    const std::string bytes = toCp1251(s);
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        // With key "1" (0x31) the letter A (0x41) becomes 0x70, written "70".
        if (!k.empty())
            c ^= static_cast<unsigned char>(k[i % k.size()]);
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

std::string XorHexDecode(std::string_view key, std::string_view hex)
{
    const std::string k = toCp1251(key);
    std::string bytes;
    // The bound asks for both digits of a pair, which is what drops an odd last digit.
    for (std::size_t j = 0; 2 * j + 1 < hex.size(); ++j) {
        const int hi = hexDigitValue(hex[2 * j]);
        const int lo = hexDigitValue(hex[2 * j + 1]);
        int v = hi < 0 || lo < 0 ? 32 : hi * 16 + lo;
        // The key advances with each pair, readable or not, so a bad pair spoils just its own
        // byte. "70" with key "1" gives 112 XOR 49 = 65, the letter A.
        if (!k.empty())
            v ^= static_cast<unsigned char>(k[j % k.size()]);
        bytes.push_back(static_cast<char>(v & 255));
    }
    return fromCp1251(bytes);
}

} // namespace vendrok::platform
