#pragma once

#include "platform/utf8.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vendrok::platform {

// The two single-byte code pages the program meets at its edges: data files,
// INI files, HTML and CL scales use Windows-1251; LP scales use OEM 866.
enum class CodePage { Windows1251, Oem866 };

// Decoding is total and lossless: every byte has a character, and encoding that
// character gives the byte back.
std::string decode(CodePage page, std::string_view bytes);
// The same, appended to out.
void appendDecoded(CodePage page, std::string_view bytes, std::string& out);

struct EncodeResult {
    std::string bytes;
    std::size_t replaced = 0; // characters with no code in the page, written as '?'
};

// A character with no code in the page (or a malformed UTF-8 byte) becomes '?'.
EncodeResult encode(CodePage page, std::string_view utf8);
// The same, appended to out; returns the count of characters written as '?'.
std::size_t appendEncoded(CodePage page, std::string_view utf8, std::string& out);

// The Windows-1251 byte of a character, or -1 when the page has no code for it.
int windows1251Code(char32_t cp);

inline std::string fromCp1251(std::string_view bytes)
{
    return decode(CodePage::Windows1251, bytes);
}
inline std::string toCp1251(std::string_view utf8)
{
    return encode(CodePage::Windows1251, utf8).bytes;
}

} // namespace vendrok::platform
