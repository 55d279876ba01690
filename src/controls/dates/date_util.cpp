/*
 * Reads dates from typed text and builds the default format text and edit mask for the locale's
 * date order. TryTextToDate is the common path of TextToDateByFormat and TextToDateOrDefault. It
 * calls ScanDateByFormat, which first takes the parts from the places their letters hold in the
 * format and, if these make no valid date, hands the text to ScanDateText to read separated
 * numbers from left to right. Nothing is kept between calls: the locale's settings are looked up
 * again each time, and the current year comes from the clock passed in.
 */
#include "controls/dates/date_util.h"

#include "platform/locale_settings.h"
#include "platform/ui/control_error.h"

#include <array>
#include <climits>

namespace vendrok::controls {

namespace {

QString shortDateFormat()
{
    return QString::fromStdString(platform::programLocale().shortDateFormat);
}

QChar dateSeparator()
{
    const QString separator = QString::fromStdString(platform::programLocale().dateSeparator);
    // Only the first character of the setting counts; a point is used when the setting is empty,
    // so the scan has one character to match.
    return separator.isEmpty() ? QChar(u'.') : separator.front();
}

// The reading position in a text, and the small steps of the free scan.
struct Scanner {
    const QString& text;
    int& pos;

    void skipBlanks()
    {
        while (pos < text.size() && text[pos] == u' ')
            ++pos;
    }
    // Stops once the value reaches 1000, so leading zeros cost nothing: "00012" gives 12, but
    // "12345" gives 1234 and leaves the 5 for the next step to reject. Without a digit it returns
    // false and value keeps what it had.
    bool number(int limit, int& value)
    {
        skipBlanks();
        int digits = 0;
        int v = 0;
        while (pos < text.size() && text[pos].isDigit() && text[pos].unicode() < 128 && digits < limit &&
               v < 1000) {
            v = v * 10 + (text[pos].unicode() - u'0');
            ++digits;
            ++pos;
        }
        if (digits == 0)
            return false;
        value = v & 0xFFFF;
        return true;
    }
    bool character(QChar c)
    {
        // Blanks are passed over even when the character then turns out to be missing.
        skipBlanks();
        if (pos < text.size() && text[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }
    void skipToDigit()
    {
        while (pos < text.size() && !(text[pos].unicode() >= u'0' && text[pos].unicode() <= u'9'))
            ++pos;
    }
};

// One date part read from the positions its letters hold in the format.
int extractDatePart(const QString& format, const QString& text, QChar letter, int fallback, int blank,
                    int count)
{
    int length = static_cast<int>(format.size());
    // A longer text cannot be matched place by place, so the part takes its fallback; a shorter
    // one is read as far as it goes.
    if (text.size() > length)
        return fallback;
    if (text.size() < length)
        length = static_cast<int>(text.size());
    const QString upper = format.toUpper();
    // The first run of the letter gives the places to read: in "DD/MM/YY" the M run starts at 3,
    // so "05.03.26" yields "03".
    int pos = static_cast<int>(upper.indexOf(QString(count, letter)));
    if (pos < 0)
        return fallback;
    QString collected;
    for (; pos < length && upper[pos] == letter; ++pos)
        if (text[pos] != u' ' && collected.size() < 20)
            collected += text[pos];
    if (collected.isEmpty())
        return blank;
    if (count > 1) {
        // An unknown name gives -1 rather than 0, because 0 tells ScanDateByFormat that there was
        // no name to read and a number should be tried.
        const int month = MonthFromLongName(collected, static_cast<int>(collected.size()));
        return month == 0 ? -1 : month;
    }
    bool ok = false;
    const int value = collected.toInt(&ok);
    return ok ? value : -1;
}

} // namespace

bool YearHasFourDigits()
{
    return shortDateFormat().toUpper().contains(QStringLiteral("YYYY"));
}

bool IsLeapYearOf(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonthOf(int year, int month)
{
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // With 0 days no day number can pass the check in IsValidYMD.
    if (month < 1 || month > 12)
        return 0;
    return days[static_cast<size_t>(month - 1)] + (month == 2 && IsLeapYearOf(year) ? 1 : 0);
}

bool IsValidYMD(int year, int month, int day)
{
    const auto y = static_cast<std::uint16_t>(year);
    const auto m = static_cast<std::uint16_t>(month);
    const auto d = static_cast<std::uint16_t>(day);
    return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonthOf(y, m);
}

bool IsValidDateValue(platform::DateTime date)
{
    const platform::CivilDateTime civil = platform::decodeDateTime(date);
    return IsValidYMD(civil.year, civil.month, civil.day);
}

int LocalYearNow(const platform::Clock& clock)
{
    return platform::decodeDateTime(clock.now()).year;
}

TDateOrder DateOrderOfFormat(const QString& format)
{
    for (const QChar c : format) {
        switch (c.toUpper().unicode()) {
        case u'D':
            return doDMY;
        case u'E':
        case u'Y':
            return doYMD;
        case u'M':
            return doMDY;
        default:
            break;
        }
    }
    return doDMY;
}

int ExpandTwoDigitYear(int year, const platform::Clock& clock)
{
    if (year >= 100)
        return year;
    // With a clock in 2026 the window starts at 1966: 66 stays 1966, while 65 becomes 1965, falls
    // before the start and moves on to 2065.
    const int windowStart = LocalYearNow(clock) - YearWindowOffset;
    int result = year + (windowStart / 100) * 100;
    if (result < windowStart)
        result += 100;
    return result;
}

bool ScanDateText(const QString& text, const QString& format, int& pos, int& day, int& month, int& year,
                  const platform::Clock& clock)
{
    day = month = year = 0;
    const TDateOrder order = DateOrderOfFormat(format);
    Scanner scan{text, pos};
    // A short format that starts with g lets other text stand ahead of the first number.
    if (shortDateFormat().startsWith(u'g', Qt::CaseInsensitive))
        scan.skipToDigit();
    const QChar separator = dateSeparator();
    int first = 0;
    int second = 0;
    if (!scan.number(INT_MAX, first) || !scan.character(separator) || !scan.number(INT_MAX, second))
        return false;
    // A separator after the second number commits the text to a third one; if that is missing, the
    // scan fails instead of assuming the current year.
    if (scan.character(separator)) {
        int third = 0;
        if (!scan.number(INT_MAX, third))
            return false;
        switch (order) {
        case doMDY:
            month = first, day = second, year = third;
            break;
        case doDMY:
            day = first, month = second, year = third;
            break;
        case doYMD:
            year = first, month = second, day = third;
            break;
        }
        year = ExpandTwoDigitYear(year, clock);
    } else {
        year = LocalYearNow(clock);
        // Without a year, both the month-first and the year-first order read the month before the
        // day.
        if (order == doDMY)
            day = first, month = second;
        else
            month = first, day = second;
    }
    // One closing separator and trailing blanks are accepted after a full date, as in "5.3.2026.";
    // other leftovers keep pos short of the end and the date is refused.
    scan.character(separator);
    scan.skipBlanks();
    return IsValidYMD(year, month, day) && pos >= text.size();
}

bool ScanDateByFormat(const QString& format, const QString& text, int& day, int& month, int& year,
                      const platform::Clock& clock)
{
    // Three M's ask for a month name. 0 means the format has no such run or the text is too long,
    // and only then is the month read as a number.
    month = extractDatePart(format, text, u'M', 0, -1, 3);
    if (month == 0)
        month = extractDatePart(format, text, u'M', 0, -1, 1);
    day = extractDatePart(format, text, u'D', 1, -1, 1);
    // A year left blank is this year, as a date typed without one is; it
    // must not become a year a century back.
    const int thisYear = LocalYearNow(clock);
    year = ExpandTwoDigitYear(extractDatePart(format, text, u'Y', thisYear, thisYear, 1), clock);
    if (IsValidYMD(year, month, day))
        return true;
    // "5.3.26" with "DD/MM/YY" gets here: the D places hold "5.", which is no number, so the day
    // is -1 and the free scan reads 5, 3 and 26 instead.
    int pos = 0;
    return ScanDateText(text, format, pos, day, month, year, clock);
}

bool TryTextToDate(const QString& format, const QString& text, platform::DateTime& date,
                   const platform::Clock& clock)
{
    if (text.isEmpty()) {
        date = EmptyDate;
        return true;
    }
    int day = 0;
    int month = 0;
    int year = 0;
    // On failure date is left as the caller passed it.
    if (!ScanDateByFormat(format, text, day, month, year, clock) || !platform::isValidDate(year, month, day))
        return false;
    date = platform::encodeDate(year, month, day);
    return true;
}

platform::DateTime TextToDateByFormat(const QString& format, const QString& text,
                                      const platform::Clock& clock)
{
    platform::DateTime date = EmptyDate;
    if (!TryTextToDate(format, text, date, clock))
        throw ui::ConversionError("'" + text.toStdString() + "' is not a valid date");
    return date;
}

platform::DateTime TextToDateOrDefault(const QString& format, const QString& text,
                                       platform::DateTime fallback, const platform::Clock& clock)
{
    platform::DateTime date = EmptyDate;
    // The fallback serves unreadable text only; an empty text counts as read and gives EmptyDate.
    return TryTextToDate(format, text, date, clock) ? date : fallback;
}

QString DefaultDateFormatText(bool fourDigitYear)
{
    switch (DateOrderOfFormat(shortDateFormat())) {
    case doMDY:
        return fourDigitYear ? QStringLiteral("MM/DD/YYYY") : QStringLiteral("MM/DD/YY");
    case doYMD:
        return fourDigitYear ? QStringLiteral("YYYY/MM/DD") : QStringLiteral("YY/MM/DD");
    case doDMY:
        break;
    }
    return fourDigitYear ? QStringLiteral("DD/MM/YYYY") : QStringLiteral("DD/MM/YY");
}

QString DefaultDateEditMask(QChar blank, bool fourDigitYear)
{
    QString mask = QStringLiteral("!99/99/99;1;");
    // Two-digit years need no choice, since all three parts then have two places in any order.
    // With four digits only the year-first order moves the wide part to the front.
    if (fourDigitYear)
        mask = DateOrderOfFormat(shortDateFormat()) == doYMD ? QStringLiteral("!9999/99/99;1;")
                                                             : QStringLiteral("!99/99/9999;1;");
    return mask + blank;
}

int MonthFromLongName(const QString& text, int n)
{
    if (text.isEmpty())
        return 0;
    const auto& names = platform::programLocale().longMonthNames;
    for (int month = 1; month <= 12; ++month) {
        const QString name = QString::fromStdString(names[static_cast<size_t>(month - 1)]);
        // The first match in calendar order wins: with English names "Ma" gives March, not May. A
        // text longer than the name does not match.
        if (!name.isEmpty() && name.left(n).compare(text.left(n), Qt::CaseInsensitive) == 0)
            return month;
    }
    return 0;
}

} // namespace vendrok::controls
