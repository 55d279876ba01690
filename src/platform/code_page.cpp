/*
 * Converts between single-byte text and UTF-8 by table lookup. The two constant tables of 128
 * characters are the one source: a forward table of ready UTF-8 pieces and a reverse table of
 * 65536 bytes are made from each on first use and then shared unchanged by later calls. Bytes
 * below 0x80 mean the same in both pages and in UTF-8, so they bypass the tables. decode and
 * encode wrap the appending forms, which grow the output to its worst case, write through a raw
 * pointer and cut the string to the length used.
 */
#include "platform/code_page.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace vendrok::platform {
namespace {

// Unicode values of the bytes 0x80..0xFF. The one byte Windows-1251 leaves
// undefined (0x98) maps to U+0098, as the Windows converter does, so that every
// byte decodes and encodes back to itself.
constexpr std::array<char16_t, 128> kWindows1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Entry i belongs to byte 0x80 + i, so byte 0xE0 is entry 96, U+0440. No entry is 0 or occurs
// twice; the reverse table needs both, since 0 means "no code" there and a repeat would overwrite
// an earlier byte.
constexpr std::array<char16_t, 128> kOem866High = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C,
    0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429,
    0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436,
    0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, 0x0401, 0x0451, 0x0404, 0x0454, 0x0407,
    0x0457, 0x040E, 0x045E, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

// The UTF-8 form of each byte 0x80..0xFF of a page, made once.
struct Utf8Char {
    // Three bytes are enough because every entry of both tables lies between U+0080 and U+FFFF,
    // which UTF-8 writes in two or three bytes. A shorter character leaves zero padding behind its
    // length.
    std::array<char, 3> bytes{};
    std::size_t length = 0;
};
using HighUtf8 = std::array<Utf8Char, 128>;

HighUtf8 makeHighUtf8(const std::array<char16_t, 128>& high)
{
    // Encoding happens here once per table entry, so that decoding a byte later is a plain copy.
    HighUtf8 out;
    for (std::size_t i = 0; i < high.size(); ++i) {
        std::string text;
        appendUtf8(text, high[i]);
        std::copy(text.begin(), text.end(), out[i].bytes.begin());
        out[i].length = text.size();
    }
    return out;
}

const HighUtf8& highUtf8(CodePage page)
{
    // Function-local statics are built on the first call, and the language makes that thread-safe.
    // Both pages are built then, whichever one is asked for.
    static const HighUtf8 windows = makeHighUtf8(kWindows1251High);
    static const HighUtf8 oem = makeHighUtf8(kOem866High);
    return page == CodePage::Windows1251 ? windows : oem;
}

// Byte of every character below U+10000 in one page, 0 where it has none
// (only U+0000 maps to byte 0, and it never reaches the table).
using ReverseTable = std::array<std::uint8_t, 0x10000>;

std::unique_ptr<ReverseTable> makeReverse(const std::array<char16_t, 128>& high)
{
    // 64 KB is too large to put on the stack lightly, so the table lives on the heap.
    auto reverse = std::make_unique<ReverseTable>();
    reverse->fill(0);
    // Inverts the table: for Windows-1251, entry 0 is U+0402, so element 0x0402 becomes 0x80.
    for (std::size_t i = 0; i < high.size(); ++i)
        (*reverse)[high[i]] = static_cast<std::uint8_t>(0x80 + i);
    return reverse;
}

const ReverseTable& reverseTable(CodePage page)
{
    // These pointers own their tables until the program ends, so the returned reference stays
    // valid between calls.
    static const auto windows = makeReverse(kWindows1251High);
    static const auto oem = makeReverse(kOem866High);
    return page == CodePage::Windows1251 ? *windows : *oem;
}

// The page's byte of a character at or above U+0080; 0 when it has none.
std::uint8_t highByte(const ReverseTable& reverse, char32_t cp)
{
    // Without the range test a character such as U+1F600 would index past the end of the table.
    return cp < 0x10000 ? reverse[cp] : 0;
}

} // namespace

int windows1251Code(char32_t cp)
{
    // ASCII is answered before the lookup, which also keeps U+0000 apart from the 0 that means "no
    // code".
    if (cp < 0x80)
        return static_cast<int>(cp);
    const std::uint8_t byte = highByte(reverseTable(CodePage::Windows1251), cp);
    return byte != 0 ? byte : -1;
}

std::string decode(CodePage page, std::string_view bytes)
{
    std::string out;
    appendDecoded(page, bytes, out);
    return out;
}

void appendDecoded(CodePage page, std::string_view bytes, std::string& out)
{
    // bytes must not view the storage of out, because the resize below may move it.
    const auto& high = highUtf8(page);
    const std::size_t start = out.size();
    out.resize(start + bytes.size() * 3); // no character of either page takes more
    char* to = out.data() + start;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            *to++ = c;
            continue;
        }
        const Utf8Char& u = high[b - 0x80];
        // Copies all three bytes whatever the length, then steps on by the real length, so the
        // next character overwrites the padding. The room reserved above keeps even the last such
        // copy inside the string.
        std::memcpy(to, u.bytes.data(), u.bytes.size());
        to += u.length;
    }
    // Cuts off the unused room: the Windows-1251 bytes 0x41 0xC0 reserve six bytes and fill three,
    // one for A and two for U+0410.
    out.resize(static_cast<std::size_t>(to - out.data()));
}

EncodeResult encode(CodePage page, std::string_view utf8)
{
    EncodeResult result;
    result.replaced = appendEncoded(page, utf8, result.bytes);
    return result;
}

std::size_t appendEncoded(CodePage page, std::string_view utf8, std::string& out)
{
    // As in appendDecoded, the input must not view the storage of out.
    const auto& reverse = reverseTable(page);
    const std::size_t start = out.size();
    out.resize(start + utf8.size()); // never more bytes than the UTF-8 text has
    char* to = out.data() + start;
    std::size_t replaced = 0;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[pos]);
        if (lead < 0x80) {
            // A run of ASCII goes eight bytes at a time.
            std::uint64_t eight;
            // Written as a subtraction of what is left, so fewer than eight remaining bytes are
            // never read as a block. memcpy is used because the text need not be aligned.
            if (utf8.size() - pos >= sizeof eight) {
                std::memcpy(&eight, utf8.data() + pos, sizeof eight);
                // The mask picks the top bit of each byte, so the result is 0 just when all eight
                // are ASCII, whatever the byte order. Otherwise one ASCII byte is copied and the
                // test is made again from the next one.
                if ((eight & 0x8080808080808080u) == 0) {
                    std::memcpy(to, &eight, sizeof eight);
                    to += sizeof eight;
                    pos += sizeof eight;
                    continue;
                }
            }
            *to++ = utf8[pos++];
            continue;
        }
        // nextUtf8 moves pos past what it read, so pos is not advanced here.
        const std::uint8_t byte = highByte(reverse, nextUtf8(utf8, pos));
        if (byte != 0) {
            *to++ = static_cast<char>(byte);
        } else {
            *to++ = '?';
            // Counts characters, not bytes: one three-byte character without a code adds a single
            // '?' and 1 to the count.
            ++replaced;
        }
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return replaced;
}

} // namespace vendrok::platform
