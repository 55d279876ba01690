#include "scale/log_html.h"

#include "scale/log_level.h"

#include "platform/date_format.h"
#include "platform/date_time.h"

namespace vendrok::scale {

namespace {

std::string wrap(std::string_view colour, std::string_view text)
{
    std::string out = "<FONT COLOR=";
    out += colour;
    out += "><B>";
    out += text;
    out += "</B></FONT>";
    return out;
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
    switch (level) {
    case LogError:
        return wrap("Red", text);
    case LogCommand:
        return wrap("Blue", text);
    case LogSuccess:
        return wrap("Green", text);
    case LogNote:
        return wrap("DarkBlue", text);
    default:
        return std::string(text);
    }
}

std::string htmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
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

std::string plainFromLogText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            const std::string_view rest = text.substr(i);
            if (rest.starts_with("&amp;")) {
                out += '&';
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
    // Log lines come in bursts within one second: format each second once.
    thread_local platform::CivilDateTime lastSecond{};
    thread_local std::string lastStamp;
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
    return lastStamp;
}

std::string htmlLogLine(platform::DateTime when, std::string_view colouredText)
{
    std::string out = "<DIV NOWRAP>";
    if (!colouredText.empty()) {
        out += logTimeStamp(when);
        out += "&nbsp";
        out += colouredText;
    }
    out += "<BR></DIV>";
    out += kCrLf;
    return out;
}

} // namespace vendrok::scale
