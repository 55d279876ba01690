/*
 * Reads dates and times with a small cursor, Scanner, which scanDate and scanTime move along the
 * text. The public parsers accept a result only when atEnd confirms that nothing is left over.
 * parseDateTime tries a date first and then a time from where the date stopped; if no date can be
 * read, it starts afresh and reads the whole text as a time.
 */
#include "platform/date_parse.h"

namespace vendrok::platform {
namespace {

// Two-digit years fall in the hundred years that end 50 years after the current one.
constexpr int kTwoDigitYearWindow = 50;

int expandTwoDigitYear(int year, int currentYear)
{
    // With 2024 as the current year the base is 1974: 74 becomes 1974, while 73 first gives 1973,
    // which is below the base, and moves on to 2073.
    const int base = currentYear - kTwoDigitYearWindow;
    year += base / 100 * 100;
    if (year < base)
        year += 100;
    return year;
}

// A forward cursor over text it does not own. A failed read may already have passed blanks or
// digits, so a caller that wants to go on after a failure must save pos() beforehand and reset to
// it.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    void skipBlanks()
    {
        while (pos_ < text_.size() && text_[pos_] == ' ')
            ++pos_;
    }

    // A run of at most 9 decimal digits (no sign); digits holds its length.
    bool number(int& value, int& digits)
    {
        skipBlanks();
        value = 0;
        digits = 0;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            // Nine digits make at most 999,999,999, which fits an int; a tenth fails the read
            // before the value can overflow.
            if (++digits > 9)
                return false;
            value = value * 10 + (text_[pos_++] - '0');
        }
        return digits > 0;
    }

    bool number(int& value)
    {
        int digits;
        return number(value, digits);
    }

    bool separator(std::string_view sep)
    {
        skipBlanks();
        // An empty separator does not match; otherwise a mere blank between two numbers would pass
        // for one.
        if (sep.empty() || text_.substr(pos_, sep.size()) != sep)
            return false;
        pos_ += sep.size();
        return true;
    }

    bool atEnd()
    {
        skipBlanks();
        return pos_ == text_.size();
    }

    std::size_t pos() const { return pos_; }
    void reset(std::size_t pos) { pos_ = pos; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

std::optional<DateTime> scanDate(Scanner& in, int currentYear, const LocaleSettings& locale)
{
    int first, second, third = 0;
    int firstDigits, secondDigits, thirdDigits = 0;
    if (!in.number(first, firstDigits) || !in.separator(locale.dateSeparator) ||
        !in.number(second, secondDigits))
        return std::nullopt;
    // Saved because the year is optional. If no number follows the second separator, the cursor
    // goes back in front of it, so with a dot as separator "5.3." keeps its last dot and parseDate
    // refuses it.
    const std::size_t afterTwo = in.pos();
    const bool hasYear = in.separator(locale.dateSeparator) && in.number(third, thirdDigits);
    if (!hasYear)
        in.reset(afterTwo);
    const DateOrder order = dateOrderOf(locale.shortDateFormat);
    int day, month, year, yearDigits;
    if (!hasYear) {
        year = currentYear, yearDigits = 4;
        // Without a year, a year-first format reads the two numbers as month and day, the same as
        // a month-first one.
        day = order == DateOrder::DayMonthYear ? first : second;
        month = order == DateOrder::DayMonthYear ? second : first;
    } else if (order == DateOrder::DayMonthYear) {
        day = first, month = second, year = third, yearDigits = thirdDigits;
    } else if (order == DateOrder::MonthDayYear) {
        month = first, day = second, year = third, yearDigits = thirdDigits;
    } else {
        year = first, month = second, day = third, yearDigits = firstDigits;
    }
    // The count of digits decides, not the value: "24" is widened to a full year, "0024" stays the
    // year 24.
    if (yearDigits <= 2)
        year = expandTwoDigitYear(year, currentYear);
    // Has to come before encodeDate, which does not check its arguments.
    if (!isValidDate(year, month, day))
        return std::nullopt;
    return static_cast<DateTime>(encodeDate(year, month, day));
}

std::optional<double> scanTime(Scanner& in, const LocaleSettings& locale)
{
    int hour, minute, second = 0;
    if (!in.number(hour) || !in.separator(locale.timeSeparator) || !in.number(minute))
        return std::nullopt;
    // Seconds may be missing, but a separator after the minutes demands them: "9:05:" fails.
    if (in.separator(locale.timeSeparator) && !in.number(second))
        return std::nullopt;
    // number reads no sign, so the lower bounds need no test.
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return encodeTime(hour, minute, second);
}

int yearOf(const Clock& clock)
{
    return decodeDateTime(clock.now()).year;
}

} // namespace

DateOrder dateOrderOf(std::string_view format)
{
    for (char c : format) {
        switch (c) {
        case 'd':
        case 'D':
            return DateOrder::DayMonthYear;
        case 'm':
        case 'M':
            return DateOrder::MonthDayYear;
        case 'y':
        case 'Y':
            return DateOrder::YearMonthDay;
        default:
            break;
        }
    }
    return DateOrder::DayMonthYear;
}

std::optional<DateTime> parseDate(std::string_view text, const Clock& clock, const LocaleSettings& locale)
{
    Scanner in(text);
    const auto date = scanDate(in, yearOf(clock), locale);
    return date && in.atEnd() ? date : std::nullopt;
}

std::optional<DateTime> parseTime(std::string_view text, const LocaleSettings& locale)
{
    Scanner in(text);
    const auto time = scanTime(in, locale);
    return time && in.atEnd() ? time : std::nullopt;
}

std::optional<DateTime> parseDateTime(std::string_view text, const Clock& clock, const LocaleSettings& locale)
{
    Scanner in(text);
    if (const auto date = scanDate(in, yearOf(clock), locale)) {
        if (in.atEnd())
            return date;
        // Once a date has been read, a bad remainder fails the whole text; the time-only reading
        // below is not tried.
        const auto time = scanTime(in, locale);
        if (!time || !in.atEnd())
            return std::nullopt;
        // Before the epoch the time still counts forward from midnight.
        return *date < 0 ? *date - *time : *date + *time;
    }
    return parseTime(text, locale);
}

} // namespace vendrok::platform
