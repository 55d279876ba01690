/*
 * Converts field text to integers, dates and flags. convertInteger does the strict parsing and
 * returns either a value or a message; the GetDelimited functions pass that outcome on, while the
 * date and flag functions turn unusable text into 0 and report nothing.
 */
#include "exchange/data_format/field_conversion.h"

#include "exchange/data_format/delimited_line.h"
#include "exchange/data_format/quoted_text.h"
#include "platform/date_parse.h"
#include "platform/text_utils.h"

#include <limits>

namespace vendrok::exchange {
namespace {

IntConversion notAnInteger(std::string_view text)
{
    return {std::nullopt, "'" + quotedExcerpt(text) + "' is not a valid integer value"};
}

} // namespace

IntConversion convertInteger(std::string_view text)
{
    // Just the space character is skipped; a leading tab reaches the digit loop and fails there.
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';

    std::uint32_t base = 10;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // No digits follow: "", "-" and "0x" all end here.
    if (i == text.size())
        return notAnInteger(text);

    // Decimal magnitudes up to 2^31 (the most negative value), hexadecimal
    // ones up to 2^32 - 1.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFull
                                : negative ? std::uint64_t{1} << 31
                                           : std::uint64_t{std::numeric_limits<std::int32_t>::max()};
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = platform::hexDigitValue(text[i]);
        if (digit < 0 || static_cast<std::uint32_t>(digit) >= base)
            return notAnInteger(text);
        magnitude = magnitude * base + static_cast<std::uint32_t>(digit);
        // Checked after each digit, so the magnitude is below 2^32 before the next step and the
        // 64-bit product cannot wrap, however long the field is.
        if (magnitude > limit)
            return notAnInteger(text);
    }
    // Two's complement in 32 bits: "$FFFFFFFF" is -1, "-2147483648" fits.
    auto bits = static_cast<std::uint32_t>(magnitude);
    // Negating the unsigned bits avoids signed overflow: for "-2147483648" they are 0x80000000
    // before and after, which reads as the minimum.
    if (negative)
        bits = ~bits + 1u;
    return {static_cast<std::int32_t>(bits), {}};
}

IntConversion GetDelimitedInt(const DelimitedLine& line, std::size_t n)
{
    return convertInteger(line.field(n));
}

IntConversion GetDelimitedIntOrZero(const DelimitedLine& line, std::size_t n)
{
    const std::string_view field = line.field(n);
    // Trimming decides just whether the field is empty; the untrimmed text is converted, so "5 "
    // is still an error.
    if (platform::trimView(field).empty())
        return {0, {}};
    return convertInteger(field);
}

platform::DateTime dateTimeFieldValue(std::string_view text, const platform::Clock& clock)
{
    if (platform::trimView(text).empty())
        return 0;
    return platform::parseDateTime(text, clock).value_or(0);
}

std::uint8_t flagFieldValue(std::string_view text)
{
    // "2" and "-1" give 1; "0", "yes" and an empty field give 0.
    return integerOrNothing(text).value_or(0) != 0 ? 1 : 0;
}

} // namespace vendrok::exchange
