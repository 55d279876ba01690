#pragma once

#include <string>
#include <string_view>

namespace vendrok::platform {

// Trimming in the classic sense: every character up to U+0020 (blank and
// control characters) is removed at the ends.
std::string_view trimView(std::string_view text);
std::string trim(std::string_view text);
std::string trimLeft(std::string_view text);
std::string trimRight(std::string_view text);

// Case mapping under the Windows-1251 rules: ASCII letters and the Cyrillic
// letters of that code page (А-Я/а-я, Ё/ё, Ђ/ђ, Ѓ/ѓ, Љ/љ, Њ/њ, Ќ/ќ, Ћ/ћ, Џ/џ,
// Ў/ў, Ј/ј, Ґ/ґ, Є/є, Ї/ї, І/і, Ѕ/ѕ). Every other character stays as it is.
char32_t upperChar(char32_t cp);
char32_t lowerChar(char32_t cp);
std::string upperCase(std::string_view text);
std::string lowerCase(std::string_view text);

// Compares two texts by their Windows-1251 codes, unsigned, byte by byte, as
// if both were encoded to that page; a character the page lacks orders after
// every character it has (by its code point), so distinct well-formed texts
// never tie.
// Result < 0, 0 or > 0.
int compareWindows1251(std::string_view a, std::string_view b);

// The same comparison with letters folded to upper case first.
int compareIgnoreCase(std::string_view a, std::string_view b);

// A text's sort key, appended to out: two keys compare as unsigned bytes
// (std::string's own comparison) as compareWindows1251 (with ignoreCase,
// compareIgnoreCase) compares the texts, so a sort can take them once per
// text instead of once per comparison. A character of the code page is its
// byte, but 0xFF and a character the page lacks are 0xFF and three bytes of
// their order past 0xFE.
void appendOrderingKey(std::string& out, std::string_view text, bool ignoreCase);
bool equalsIgnoreCase(std::string_view a, std::string_view b);

// The value of a hexadecimal digit in either case; -1 for any other character.
constexpr int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace vendrok::platform
