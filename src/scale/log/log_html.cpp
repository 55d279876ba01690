/*
 * Builds the log's HTML lines and turns quoted text into entities and back. The file line and the
 * in-memory line share one template and differ in the function that appends the text: Windows-1251
 * for the file, unchanged for strings. Nothing here escapes a text on its own, so outside data has
 * to pass htmlEscape before it is put in a line.
 */
#include "scale/log/log_html.h"

#include "scale/log/log_level.h"

#include "platform/code_page.h"
#include "platform/date_format.h"
#include "platform/date_time.h"
#include "platform/text_utils.h"

namespace vendrok::scale {

namespace {

// The colour of a level's text; empty for LogPlain and unknown levels.
std::string_view colourName(int level)
{
    switch (level) {
    case LogError:
        return "Red";
    case LogCommand:
        return "Blue";
    case LogSuccess:
        return "Green";
    case LogNote:
        return "DarkBlue";
    default:
        return {};
    }
}

void appendUtf8Text(std::string& out, std::string_view text)
{
    out += text;
}

void appendWindows1251Text(std::string& out, std::string_view text)
{
    platform::appendEncoded(platform::CodePage::Windows1251, text, out);
}

// The markup is ASCII, the same bytes in UTF-8 and in the log's code page:
// only the text goes through appendText.
template <class AppendText>
void appendColouredWith(std::string& out, int level, std::string_view text, AppendText appendText)
{
    // A level without a colour gets no bold either: the text goes out bare.
    const std::string_view colour = colourName(level);
    if (colour.empty()) {
        appendText(out, text);
        return;
    }
    out += "<FONT COLOR=";
    out += colour;
    out += "><B>";
    appendText(out, text);
    out += "</B></FONT>";
}

// Log lines come in bursts within one second: each second is formatted once.
const std::string& timeStamp(platform::DateTime when)
{
    // The cache is per thread, so no lock is needed. The returned reference holds only until the
    // next call on the same thread, which may overwrite the stamp; appendLine copies it at once.
    thread_local platform::DateTime lastWhen = -1;
    thread_local platform::CivilDateTime lastSecond{};
    thread_local std::string lastStamp;
    if (!lastStamp.empty() && when == lastWhen)
        return lastStamp;
    platform::CivilDateTime second = platform::decodeDateTime(when);
    second.millisecond = 0;
    const auto sameSecond = [](const platform::CivilDateTime& a, const platform::CivilDateTime& b) {
        return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
               a.minute == b.minute && a.second == b.second;
    };
    if (lastStamp.empty() || !sameSecond(second, lastSecond)) {
        // In this pattern nn stands for the minutes, as mm is the month.
        lastStamp = platform::formatDateTime("dd.mm.yy hh:nn:ss ", when);
        lastSecond = second;
    }
    lastWhen = when;
    return lastStamp;
}

// A text that is empty gives the line without time stamp.
template <class AppendText>
void appendLine(std::string& out, platform::DateTime when, int level, std::string_view text,
                AppendText appendText)
{
    // readShownPart finds whole lines by this opening right after a CR LF, and stripLogMarkup
    // removes the same spelling; a change here has to be made there too.
    out += "<DIV NOWRAP>";
    if (!text.empty()) {
        out += timeStamp(when);
        out += "&nbsp";
        appendColouredWith(out, level, text, appendText);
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
    appendColouredWith(out, level, text, appendUtf8Text);
    return out;
}

std::string htmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // Each input character is looked at once, so the ampersand of an entity just written is not
    // escaped again.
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

// Undoes htmlEscape in a single pass, without rescanning what it wrote: "&amp;lt;" gives "&lt;",
// not "<". The steps of 4 and 3 leave the entity's last character to the loop's own increment. Any
// other ampersand is copied as it stands.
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
    return timeStamp(when);
}

// LogPlain keeps the caller's colouring from being wrapped in a second one. Only an empty text
// drops the time stamp here; one of spaces keeps it.
std::string htmlLogLine(platform::DateTime when, std::string_view colouredText)
{
    std::string out;
    appendLine(out, when, LogPlain, colouredText, appendUtf8Text);
    return out;
}

// Trimming only decides whether the line is blank; any other text is written with its outer
// spaces.
void appendLogFileLine(std::string& out, platform::DateTime when, int level, std::string_view text)
{
    appendLine(out, when, level, platform::trimView(text).empty() ? std::string_view() : text,
               appendWindows1251Text);
}

} // namespace vendrok::scale
