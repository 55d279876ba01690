/*
 * Builds the pieces of the HTML log: its header, time-stamped lines coloured by level, and the
 * conversions between plain and escaped text. The line builders share one private function, which
 * takes its stamp from a per-thread cache and its colour tags from the level switch. They append
 * to the caller's string, so many lines can be gathered in one buffer without a temporary string
 * for each.
 */
#include "scale/log_html.h"

#include "scale/log_level.h"

#include "platform/date_format.h"
#include "platform/date_time.h"
#include "platform/text_utils.h"

namespace vendrok::scale {

namespace {

void wrap(std::string& out, std::string_view colour, std::string_view text)
{
    out += "<FONT COLOR=";
    out += colour;
    out += "><B>";
    out += text;
    out += "</B></FONT>";
}

// Log lines come in bursts within one second: each second is formatted once.
const std::string& timeStamp(platform::DateTime when)
{
    // The cache is per thread, so no lock is needed; the returned reference holds its text only
    // until the thread's next call for another second.
    thread_local platform::DateTime lastWhen = -1;
    thread_local platform::CivilDateTime lastSecond{};
    thread_local std::string lastStamp;
    // The empty test matters on the first call: without it a time equal to the initial -1 would
    // return an empty stamp.
    if (!lastStamp.empty() && when == lastWhen)
        return lastStamp;
    platform::CivilDateTime second = platform::decodeDateTime(when);
    second.millisecond = 0;
    const auto sameSecond = [](const platform::CivilDateTime& a, const platform::CivilDateTime& b) {
        return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
               a.minute == b.minute && a.second == b.second;
    };
    if (lastStamp.empty() || !sameSecond(second, lastSecond)) {
        lastStamp = platform::formatDateTime("dd.mm.yy hh:nn:ss ", when);
        lastSecond = second;
    }
    lastWhen = when;
    return lastStamp;
}

void appendLineAround(std::string& out, platform::DateTime when, int level, std::string_view text)
{
    out += "<DIV NOWRAP>";
    // An empty text still gives a line, with neither stamp nor colour: <DIV NOWRAP><BR></DIV> and
    // the line end.
    if (!text.empty()) {
        out += timeStamp(when);
        out += "&nbsp";
        appendColoured(out, level, text);
    }
    out += "<BR></DIV>";
    out += kCrLf;
}

} // namespace

std::string logHeader()
{
    std::string out(kLogHeaderMeta);
    out += kCrLf;
    out += kLogHeaderScript;
    out += kCrLf;
    return out;
}

std::string colourByLevel(int level, std::string_view text)
{
    std::string out;
    appendColoured(out, level, text);
    return out;
}

void appendColoured(std::string& out, int level, std::string_view text)
{
    switch (level) {
    case LogError:
        return wrap(out, "Red", text);
    case LogCommand:
        return wrap(out, "Blue", text);
    case LogSuccess:
        return wrap(out, "Green", text);
    case LogNote:
        return wrap(out, "DarkBlue", text);
    default:
        out += text;
    }
}

std::string htmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // Each source character is looked at once, so the & of an inserted entity is not escaped
    // again: "<&" becomes "&lt;&amp;".
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Undoes htmlEscape in a single pass, so an entity is decoded one level only: "&amp;lt;" gives
// "&lt;", not "<". Any other & is copied as it stands.
std::string plainFromLogText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            const std::string_view rest = text.substr(i);
            if (rest.starts_with("&amp;")) {
                out += '&';
                // Four here and one from the loop's ++i step over the five characters of "&amp;".
                i += 4;
                continue;
            }
            if (rest.starts_with("&lt;") || rest.starts_with("&gt;")) {
                out += rest[1] == 'l' ? '<' : '>';
                i += 3;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string logTimeStamp(platform::DateTime when)
{
    return timeStamp(when);
}

std::string htmlLogLine(platform::DateTime when, std::string_view colouredText)
{
    std::string out;
    // The text already carries its colour tags; the plain level keeps it from being wrapped a
    // second time.
    appendLineAround(out, when, LogPlain, colouredText);
    return out;
}

void appendHtmlLogLine(std::string& out, platform::DateTime when, int level, std::string_view text)
{
    // Text of blanks alone is passed on as empty, so it gets no stamp; htmlLogLine makes no such
    // test.
    appendLineAround(out, when, level, platform::trimView(text).empty() ? std::string_view() : text);
}

} // namespace vendrok::scale
