/*
 * Converts between numbers and the text of numeric fields. Readers return an empty optional for
 * text they reject and leave the fallback to the caller. Fixed-place writers print with
 * std::to_chars, which knows no locale, and then put in the locale's decimal separator. Pattern
 * formatting counts the places of the section in use, rounds to them and hands the result to the
 * platform formatter.
 */
#include "controls/edits/number_text.h"

#include "platform/control_text_routines.h"
#include "platform/extended_float_text.h"
#include "platform/locale_settings.h"
#include "platform/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace vendrok::controls {

namespace {

const std::string& decimalSeparator()
{
    return platform::programLocale().decimalSeparator;
}

// Beyond this magnitude nothing is rounded to decimal places any more.
constexpr long double roundingLimit = 1e18L;

std::string withLocaleSeparator(const std::string& text)
{
    return platform::ReplaceSubstr(text, ".", decimalSeparator());
}

// A text printed by to_chars that rounds to zero carries no minus sign.
void dropNegativeZero(std::string& text)
{
    if (!text.empty() && text.front() == '-' && text.find_first_of("123456789") == std::string::npos)
        text.erase(0, 1);
}

std::string fixedText(long double value, int digits)
{
    char buffer[128];
    // The library rounds the exact binary value, and true halves go to the even digit: at two
    // places 0.125 prints as "0.12" and 0.375 as "0.38".
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, digits);
    std::string text(buffer, result.ptr);
    dropNegativeZero(text);
    return text;
}

// The pattern's section that a value is written with, and the number of
// decimal places it shows.
int patternDecimals(std::string_view pattern, long double value)
{
    std::vector<std::string_view> sections;
    char quote = 0;
    size_t start = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            sections.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(pattern.substr(start));
    std::string_view section = sections[0];
    // An empty second section falls back to the first. For "0.00;(0.0)" the value -1 uses "(0.0)"
    // and one place, while 1 uses "0.00" and two.
    if (value < 0 && sections.size() >= 2 && !sections[1].empty())
        section = sections[1];
    int decimals = 0;
    bool afterPoint = false;
    quote = 0;
    for (const char c : section) {
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '.') {
            afterPoint = true;
        } else if (afterPoint && (c == '0' || c == '#')) {
            ++decimals;
        }
    }
    return decimals;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<long double> textToFloat(std::string_view text)
{
    return platform::parseExtended(text, decimalSeparator());
}

std::optional<long double> textToWholeNumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    if (i == text.size())
        return std::nullopt;
    // Accumulating in floating point lets long digit strings lose precision instead of overflowing
    // an integer.
    long double value = 0;
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i]))
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

std::optional<long double> hexToWholeNumber(std::string_view text)
{
    if (text.empty() || text.size() > 16)
        return std::nullopt;
    std::uint64_t bits = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), bits, 16);
    // Parsing must reach the end: "0x1F" stops at the x after reading 0 and is rejected.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    // The 64 bits are taken as two's complement, so sixteen F digits read as -1.
    return static_cast<long double>(static_cast<std::int64_t>(bits));
}

std::string NormalizeNumberText(std::string_view text)
{
    const auto& locale = platform::programLocale();
    const std::string& dec = locale.decimalSeparator;
    const std::string& thousands = locale.thousandSeparator;
    std::string t = platform::TrimBothBlanks(text);
    // Grouping goes first, since a point or comma left afterwards is taken as the decimal
    // separator. With comma as decimal and point as grouping, "1.234,5" becomes "1234,5"; with a
    // blank as grouping, "1 234.5" gives the same.
    if (dec != thousands)
        t = platform::ReplaceSubstr(t, thousands, "");
    if (dec != "." && thousands != ".")
        t = platform::ReplaceSubstr(t, ".", dec);
    if (dec != "," && thousands != ",")
        t = platform::ReplaceSubstr(t, ",", dec);
    if (t.empty())
        return "0";
    if (t == "-")
        return "-0";
    return t;
}

bool IsNumberText(std::string_view text, long double& value)
{
    const std::string& dec = decimalSeparator();
    for (const char c : text)
        if (!isDigit(c) && c != '+' && c != '-' && c != 'E' && c != 'e' && dec.find(c) == std::string::npos)
            return false;
    // Just the first 63 characters are read, though the loop above checks all of them; value is
    // written on success alone.
    const auto read = textToFloat(text.substr(0, 63));
    if (!read)
        return false;
    value = *read;
    return true;
}

long double roundHalfEven(long double value, int decimals)
{
    if (!std::isfinite(value) || std::fabs(value) >= roundingLimit)
        return value;
    // Rounds by printing and reading back, which takes over the half-to-even rule of fixedText;
    // both directions use a point, whatever the locale.
    const std::string text = fixedText(value, decimals);
    long double rounded = 0;
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    return rounded;
}

long double roundWhole(long double value)
{
    // Uses the current rounding mode, by default half to even: 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(value);
}

std::string wholeNumberText(long double value)
{
    // A value of -0.3 rounds to negative zero, whose sign fixedText then drops, giving "0".
    return fixedText(roundWhole(value), 0);
}

std::string hexNumberText(long double value)
{
    long double whole = roundWhole(value);
    constexpr long double lowest = static_cast<long double>(std::numeric_limits<std::int64_t>::min());
    constexpr long double highest = static_cast<long double>(std::numeric_limits<std::int64_t>::max());
    whole = std::isnan(whole) ? 0 : std::clamp(whole, lowest, highest);
    const auto bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(whole));
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, bits, 16);
    std::string text(buffer, result.ptr);
    for (char& c : text)
        if (c >= 'a' && c <= 'f')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string formatByPattern(std::string_view pattern, long double value)
{
    // Rounded here at extended precision because the formatter is given a double; 2.125 with
    // "0.##" is passed on as 2.12.
    const long double rounded = roundHalfEven(value, patternDecimals(pattern, value));
    return platform::formatFloat(pattern, static_cast<double>(rounded));
}

std::string formatFixedPrecision(long double value, int precision, int digits)
{
    char buffer[64];
    // Rounds to the significant digits first. The value must be finite, as the exponent is looked
    // up behind the 'e'; 1234.5 prints with exponent 3.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, precision - 1);
    const std::string_view scientific(buffer, static_cast<size_t>(result.ptr - buffer));
    const size_t e = scientific.find('e');
    int exponent = 0;
    // std::from_chars does not accept a leading plus sign, so it is stepped over.
    std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+' ? 1 : 0),
                    scientific.data() + scientific.size(), exponent);
    // Numbers with more integer digits than the precision go to the general form: with 15 that
    // begins at 1e15, while 1234.5 at two places ends as "1234.50".
    if (exponent >= precision)
        return formatGeneralText(value, precision);
    long double rounded = 0;
    std::from_chars(scientific.data(), scientific.data() + scientific.size(), rounded);
    return withLocaleSeparator(fixedText(rounded, std::min(digits, 18)));
}

std::string formatFixed(long double value, int digits)
{
    return withLocaleSeparator(fixedText(value, digits));
}

std::string formatGeneralText(long double value, int digits)
{
    return platform::formatGeneralExtended(value, digits, decimalSeparator());
}

} // namespace vendrok::controls
