/*
 * Turns doubles into text, either by a picture pattern or in the general notation. formatFloat
 * cuts the pattern into sections, parses each into tokens and placeholder counts, picks one by the
 * value's sign and by whether it rounds to zero, and has writeSection walk the tokens over the
 * decimal digits. The sign is passed apart from the digits, so the section writer works on a
 * magnitude. Tokens hold views into the caller's pattern and are valid only while that text lives.
 */
#include "platform/number_format.h"

#include "platform/decimal_digits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace vendrok::platform {
namespace {

using Decimal = DecimalDigits;

std::string specialValueText(double value)
{
    // NaN is tested first because it also fails the comparison with 0 and would come out as INF.
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

// One section of a picture pattern, split into what the writer walks over.
struct PatternToken {
    enum Kind { Digit, Point, Literal } kind;
    char placeholder = 0; // '0' or '#'
    std::string_view text;
};

struct Section {
    std::vector<PatternToken> tokens;
    int intPlaces = 0;
    int fracPlaces = 0;
    int minIntDigits = 0;  // placeholders from the first integer '0' to the point
    int minFracDigits = 0; // placeholders up to the last fraction '0'
    bool thousands = false;
    bool empty = true;
};

Section parseSection(std::string_view pattern)
{
    Section s;
    s.empty = pattern.empty();
    bool afterPoint = false;
    int firstIntZero = -1;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '"' || c == '\'') {
            // An unclosed quote runs to the end of the pattern; splitSections treats it the same
            // way, so both agree on where a section ends.
            std::size_t end = pattern.find(c, i + 1);
            if (end == std::string_view::npos)
                end = pattern.size();
            s.tokens.push_back({PatternToken::Literal, 0, pattern.substr(i + 1, end - i - 1)});
            i = end + 1;
            continue;
        }
        if (c == '0' || c == '#') {
            s.tokens.push_back({PatternToken::Digit, c, {}});
            if (afterPoint) {
                ++s.fracPlaces;
                if (c == '0')
                    s.minFracDigits = s.fracPlaces;
            } else {
                if (c == '0' && firstIntZero < 0)
                    firstIntZero = s.intPlaces;
                ++s.intPlaces;
            }
        } else if (c == '.') {
            if (!afterPoint)
                s.tokens.push_back({PatternToken::Point, 0, {}});
            afterPoint = true;
        } else if (c == ',') {
            s.thousands = true;
        } else {
            s.tokens.push_back({PatternToken::Literal, 0, pattern.substr(i, 1)});
        }
        ++i;
    }
    // A '#' to the right of the first '0' also forces a digit: "#0#0" has intPlaces 4 and
    // firstIntZero 1, so minIntDigits is 3.
    if (firstIntZero >= 0)
        s.minIntDigits = s.intPlaces - firstIntZero;
    return s;
}

// The result has one to three sections, so the first can be read without a check. A third ';'
// stays inside the last section: "a;b;c;d" gives "a", "b" and "c;d".
std::vector<std::string_view> splitSections(std::string_view pattern)
{
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';' && sections.size() < 2) {
            sections.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(pattern.substr(start));
    return sections;
}

std::string writeSection(const Section& s, Decimal d, bool minus, const LocaleSettings& locale)
{
    // Rounding comes before the digit strings are built, since a carry can lengthen the integer
    // part, as when 9.96 becomes 10.0.
    roundToDigits(d, d.exponent + s.fracPlaces);
    // Integer digits, most significant first, padded to the minimum width.
    std::string intDigits;
    for (int i = 0; i < d.exponent; ++i)
        intDigits.push_back(i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)]
                                                                  : '0');
    if (static_cast<int>(intDigits.size()) < s.minIntDigits)
        intDigits.insert(0, static_cast<std::size_t>(s.minIntDigits) - intDigits.size(), '0');
    std::string fracDigits;
    for (int i = 0; i < s.fracPlaces; ++i) {
        // The decimal point stands before digits[exponent]; a negative exponent means leading
        // zeros, so 0.05 with digits "5" and exponent -1 yields "05" for two places.
        const int at = d.exponent + i;
        fracDigits.push_back(
            at >= 0 && at < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(at)] : '0');
    }
    // Trailing zeros are cut down to the required places: 1.5 under "0.0##" has "500", of which
    // one digit shows, while 2 still shows "2.0".
    int fracShown = static_cast<int>(fracDigits.find_last_not_of('0') + 1); // npos + 1 == 0
    fracShown = std::max(fracShown, s.minFracDigits);

    const int intCount = static_cast<int>(intDigits.size());
    std::string out;
    if (minus)
        out.push_back('-');
    const auto putIntDigit = [&](int place) { // place counts from 1 at the units
        out.push_back(intDigits[static_cast<std::size_t>(intCount - place)]);
        // A separator follows places 4, 7 and so on, giving 1,234,567; the test place > 1 keeps
        // one from following the units.
        if (s.thousands && place > 1 && (place - 1) % 3 == 0)
            out += locale.thousandSeparator;
    };
    const auto putAllIntDigits = [&](int downTo) {
        for (int place = intCount; place >= downTo; --place)
            putIntDigit(place);
    };

    int place = s.intPlaces; // of the next integer placeholder
    int fracIndex = 0;
    bool afterPoint = false;
    for (const auto& token : s.tokens) {
        switch (token.kind) {
        case PatternToken::Literal:
            out += token.text;
            break;
        case PatternToken::Point:
            // With no integer placeholder to carry them, the integer digits go before the point:
            // 12.5 under ".00" gives "12.50".
            if (s.intPlaces == 0)
                putAllIntDigits(1);
            if (fracShown > 0)
                out += locale.decimalSeparator;
            afterPoint = true;
            break;
        case PatternToken::Digit:
            if (afterPoint) {
                if (fracIndex < fracShown)
                    out.push_back(fracDigits[static_cast<std::size_t>(fracIndex)]);
                ++fracIndex;
            } else {
                // Under "00-00", 12345 has five digits for four places, so the first placeholder
                // writes the extra 1 and then its own 2, giving "123-45".
                if (place == s.intPlaces) // the first placeholder takes every extra digit
                    putAllIntDigits(place + 1);
                if (place <= intCount)
                    putIntDigit(place);
                --place;
            }
            break;
        }
    }
    if (s.intPlaces == 0 && !afterPoint)
        putAllIntDigits(1);
    return out;
}

} // namespace

std::string formatFloat(std::string_view pattern, double value, const LocaleSettings& locale)
{
    if (!std::isfinite(value))
        return specialValueText(value);
    const auto texts = splitSections(pattern);
    std::vector<Section> sections;
    for (auto text : texts)
        sections.push_back(parseSection(text));
    if (sections[0].empty || std::fabs(value) >= 1e18)
        return formatGeneral(value, 15, locale.decimalSeparator);

    Decimal d = decimalDigitsOf(value);
    const bool negative = d.negative && !d.isZero();
    d.negative = false;
    const bool ownNegative = negative && sections.size() > 1 && !sections[1].empty;
    const Section& chosen = ownNegative ? sections[1] : sections[0];

    // The chosen section's precision decides whether the value counts as zero: -0.004 under
    // "0.00;(0.00)" takes the first section, without parentheses or minus. The copy serves this
    // test only; writeSection rounds d itself.
    Decimal rounded = d;
    roundToDigits(rounded, rounded.exponent + chosen.fracPlaces);
    if (rounded.isZero()) {
        const bool ownZero = sections.size() > 2 && !sections[2].empty;
        return writeSection(ownZero ? sections[2] : sections[0], Decimal{}, false, locale);
    }
    return writeSection(chosen, d, negative && !ownNegative, locale);
}

std::string formatGeneral(double value, int significantDigits, std::string_view decimalSeparator)
{
    if (!std::isfinite(value))
        return specialValueText(value);
    Decimal d = decimalDigitsOf(value);
    if (d.isZero())
        return "0";
    if (significantDigits > 0)
        roundToDigits(d, significantDigits);
    // With 0 the digits stay unrounded, and 15 is only the precision handed to generalNumberText.
    const int precision = significantDigits > 0 ? significantDigits : 15;
    return generalNumberText(d, precision, decimalSeparator);
}

} // namespace vendrok::platform
