#pragma once

#include "platform/date_time.h"

#include <string>
#include <string_view>

namespace vendrok::scale {

// The markup of the HTML operation log CAS_Log.html, in one place: the writer
// uses it and the plain-text view strips it.

// The two header lines written when the file is created or found empty (the
// script scrolls a browser to the end of the page).
inline constexpr std::string_view kLogHeaderMeta =
    "<META content=\"text/html; charset=windows-1251\" http-equiv=Content-Type><FONT size=2 FACE=\"Arial\">";
inline constexpr std::string_view kLogHeaderScript =
    "<script language=javascript> function window.onload() {scroll(0, 10000000000);} </script>";
inline constexpr std::string_view kCrLf = "\r\n";

// Both header lines, each ended by CR LF.
std::string logHeader();

// The text in the colour of its level; LogPlain and unknown levels leave it as
// it is (callers may put markup of their own in it).
std::string colourByLevel(int level, std::string_view text);

// One log line: "<DIV NOWRAP>" + "dd.mm.yy hh:mm:ss " + "&nbsp" + the coloured
// text + "<BR></DIV>" + CR LF. A text that was blank after trimming is passed
// as an empty coloured text and gives "<DIV NOWRAP><BR></DIV>" + CR LF.
std::string htmlLogLine(platform::DateTime when, std::string_view colouredText);
// The line of a text at its level, coloured and blank-checked as above, as
// the log file holds it (Windows-1251; a character the page lacks becomes
// "?"), appended to out.
void appendLogFileLine(std::string& out, platform::DateTime when, int level, std::string_view text);

// The date and time that begins every log line, "dd.mm.yy hh:mm:ss ".
std::string logTimeStamp(platform::DateTime when);

// Outside data (a line of a data file, a name from a scale) quoted in a log
// text: "&", "<" and ">" become entities, so that the data can never become
// markup in the log or in a browser that opens it. The plain-text views turn
// them back (plainFromLogText).
std::string htmlEscape(std::string_view text);
std::string plainFromLogText(std::string_view text);

} // namespace vendrok::scale
