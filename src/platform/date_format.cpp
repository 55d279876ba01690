/*
 * Turns a date-time into text by walking a pattern from left to right. formatDateTime builds a
 * DateTimeWriter, which decodes the value up front and appends to one output string. Runs of a
 * code letter become numbers or locale names, and codes that stand for a whole locale format call
 * write again with that format. The three short functions at the end go through formatDateTime
 * too.
 */
#include "platform/date_format.h"

#include <cstdio>

namespace vendrok::platform {
namespace {

char upperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

// Whether the pattern shows a day number (d or dd outside quotes), which puts
// month names into the genitive.
bool showsDayNumber(std::string_view pattern)
{
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '"' || c == '\'') {
            const std::size_t end = pattern.find(c, i + 1);
            // A quote without a partner hides the rest of the pattern, just as write takes that
            // rest as literal text.
            i = end == std::string_view::npos ? pattern.size() : end + 1;
            continue;
        }
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        // Longer runs are day names or whole locale formats and do not count: "d mmmm" gives true,
        // "dddd, mmmm" gives false.
        if (upperAscii(c) == 'D' && run <= 2)
            return true;
        i += run;
    }
    return false;
}

class DateTimeWriter {
public:
    DateTimeWriter(DateTime value, const LocaleSettings& locale)
        : parts_(decodeDateTime(value)), dayOfWeek_(dayOfWeek(value)), locale_(locale)
    {
    }

    // Nested formats (ddddd, c, t, ...) expand one level deep; a locale format
    // that named itself again would otherwise recurse for ever.
    void write(std::string_view pattern, std::string& out, int level = 0)
    {
        // The caller's pattern is level 0 and a locale format inside it level 1; a format code
        // within that locale format would be level 2 and adds nothing.
        if (level > 1)
            return;
        // Judged for this pattern alone: a nested locale format decides by its own day codes.
        const bool genitive = showsDayNumber(pattern);
        char lastToken = ' ';
        std::size_t i = 0;
        while (i < pattern.size()) {
            const char starter = pattern[i];
            if (starter == '"' || starter == '\'') {
                std::size_t end = pattern.find(starter, i + 1);
                if (end == std::string_view::npos)
                    end = pattern.size();
                out += pattern.substr(i + 1, end - i - 1);
                i = end + 1;
                continue;
            }
            char token = upperAscii(starter);
            // Only letters update lastToken, so the colon in "hh:mm" leaves the hour in force and
            // mm becomes minutes. The changed token is what gets stored, so in "hh:mm mm" the
            // second mm is the month again.
            if (token >= 'A' && token <= 'Z') {
                if (token == 'M' && lastToken == 'H')
                    token = 'N';
                lastToken = token;
            }
            std::size_t count = 1;
            // Compared without folding case, so "dD" is two one-letter codes and not one dd.
            while (i + count < pattern.size() && pattern[i + count] == starter)
                ++count;
            bool consumedRun = true;
            switch (token) {
            case 'Y':
                if (count <= 2)
                    number(out, parts_.year % 100, 2);
                else
                    number(out, parts_.year, 4);
                break;
            case 'M':
                if (count <= 2)
                    number(out, parts_.month, static_cast<int>(count));
                else if (count == 3)
                    out += locale_.shortMonthNames[monthIndex()];
                else
                    out += (genitive ? locale_.genitiveMonthNames : locale_.longMonthNames)[monthIndex()];
                break;
            case 'D':
                if (count <= 2)
                    number(out, parts_.day, static_cast<int>(count));
                else if (count == 3)
                    out += locale_.shortDayNames[static_cast<std::size_t>(dayOfWeek_ - 1)];
                else if (count == 4)
                    out += locale_.longDayNames[static_cast<std::size_t>(dayOfWeek_ - 1)];
                else
                    write(count == 5 ? locale_.shortDateFormat : locale_.longDateFormat, out, level + 1);
                break;
            case 'H':
                number(out, parts_.hour, count == 1 ? 1 : 2);
                break;
            case 'N':
                number(out, parts_.minute, count == 1 ? 1 : 2);
                break;
            case 'S':
                number(out, parts_.second, count == 1 ? 1 : 2);
                break;
            case 'Z':
                // One or two z write the plain number: 7 ms is "7" for z and "007" for zzz.
                number(out, parts_.millisecond, count < 3 ? 1 : 3);
                break;
            case 'T':
                write(count == 1 ? locale_.shortTimeFormat : locale_.longTimeFormat, out, level + 1);
                break;
            case 'C':
                write(locale_.shortDateFormat, out, level + 1);
                // Tests the decoded parts, so a fraction that rounds to zero milliseconds counts
                // as midnight.
                if (parts_.hour || parts_.minute || parts_.second || parts_.millisecond) {
                    out += ' ';
                    write(locale_.longTimeFormat, out, level + 1);
                }
                break;
            default:
                // Uses up one character and not the run, so "//" writes two separators.
                consumedRun = false;
                if (starter == '/')
                    out += locale_.dateSeparator;
                else if (starter == ':')
                    out += locale_.timeSeparator;
                else
                    out += starter;
            }
            i += consumedRun ? count : 1;
        }
    }

private:
    // Decoded months run from 1 to 12, while the name tables start at 0.
    std::size_t monthIndex() const { return static_cast<std::size_t>(parts_.month - 1); }

    static void number(std::string& out, int value, int width)
    {
        char buf[16];
        // The width is a minimum: 5 with width 2 gives "05", and a longer number is not cut. A
        // 32-bit int takes at most 11 characters, so the buffer holds it with its terminator.
        std::snprintf(buf, sizeof buf, "%0*d", width, value);
        out += buf;
    }

    CivilDateTime parts_;
    int dayOfWeek_;
    // A reference, so the locale has to outlive the writer; formatDateTime creates and uses the
    // writer within one statement.
    const LocaleSettings& locale_;
};

} // namespace

std::string formatDateTime(std::string_view pattern, DateTime value, const LocaleSettings& locale)
{
    std::string out;
    // The empty pattern is replaced here and not in write, so an empty locale format nested in a
    // pattern simply adds nothing.
    DateTimeWriter(value, locale).write(pattern.empty() ? std::string_view("c") : pattern, out);
    return out;
}

std::string dateToText(DateTime value, const LocaleSettings& locale)
{
    return formatDateTime(locale.shortDateFormat, value, locale);
}

std::string timeToText(DateTime value, const LocaleSettings& locale)
{
    return formatDateTime(locale.longTimeFormat, value, locale);
}

std::string dateTimeToText(DateTime value, const LocaleSettings& locale)
{
    return formatDateTime("c", value, locale);
}

} // namespace vendrok::platform
