/*
 * Reads integers and floats from text, accepting a number only when it uses up the whole trimmed
 * text. Both paths end in std::from_chars, which ignores the locale. The integer one checks the
 * sign and passes the text on, while parseFloat copies its characters into a plain form with '.'
 * as separator, so the caller's separator can be of any length.
 */
#include "platform/number_parse.h"

#include "platform/text_utils.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace vendrok::platform {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

template <typename T> std::optional<T> parseInteger(std::string_view text)
{
    text = trimView(text);
    // from_chars takes a leading '-' but no '+', and neither may be doubled.
    const std::size_t digitsAt = !text.empty() && (text.front() == '+' || text.front() == '-') ? 1 : 0;
    // Requiring a digit after the sign rejects "+-5", which would become a valid "-5" once the
    // plus is removed; it also turns away an empty text before front() is called below.
    if (digitsAt >= text.size() || !isDigit(text[digitsAt]))
        return std::nullopt;
    if (text.front() == '+')
        text.remove_prefix(1);
    T value{};
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<std::int32_t> parseInt32(std::string_view text)
{
    return parseInteger<std::int32_t>(text);
}

std::optional<std::int64_t> parseInt64(std::string_view text)
{
    return parseInteger<std::int64_t>(text);
}

std::optional<double> parseFloat(std::string_view text, std::string_view decimalSeparator)
{
    text = trimView(text);
    // Rewrite into the plain form from_chars reads, checking the shape on the way.
    std::string plain;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            plain.push_back('-');
        ++i;
    }
    std::size_t mantissaDigits = 0;
    while (i < text.size() && isDigit(text[i])) {
        plain.push_back(text[i++]);
        ++mantissaDigits;
    }
    // An empty separator must be skipped here: it would match at any position and add a '.' the
    // text does not have.
    if (!decimalSeparator.empty() && text.substr(i, decimalSeparator.size()) == decimalSeparator) {
        plain.push_back('.');
        i += decimalSeparator.size();
        while (i < text.size() && isDigit(text[i])) {
            plain.push_back(text[i++]);
            ++mantissaDigits;
        }
    }
    // Lets "5." and ".5" through but not a lone separator.
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            plain.push_back(text[i++]);
        std::size_t expDigits = 0;
        while (i < text.size() && isDigit(text[i])) {
            plain.push_back(text[i++]);
            ++expDigits;
        }
        if (expDigits == 0)
            return std::nullopt;
    }
    // A second separator, grouping or other text stops the scan early and fails here; "-1,5e+3"
    // with ',' gets through as "-1.5e+3".
    if (i != text.size())
        return std::nullopt;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec != std::errc{} || ptr != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace vendrok::platform
