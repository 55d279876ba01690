/*
 * Builds the fixed lines of a report page and collects the HTML of its parts. The free functions
 * each return one finished piece, while ReportText appends to a single string that is read through
 * text() at the end. Nothing tracks nesting, so callers must pair openTable with closeTable and
 * add rows only between them.
 */
#include "exchange/reports/report_page.h"

#include "platform/date_format.h"
#include "scale/context/program_identity.h"
#include "scale/log/log_html.h"

namespace vendrok::exchange {

std::string reportHeadLine()
{
    return std::string(scale::kLogHeaderMeta) + "<BODY BGCOLOR=#a9a9a9>";
}

std::string reportHeaderLine()
{
    // The plain-text view of the info window removes the link's opening tag
    // whatever its target.
    return "<A HRef=\"mailto:?subject=" + std::string(scale::kSupportMailSubject) + "\">" +
           std::string(scale::kProgramTitle) + "</A><BR>";
}

std::string reportFooterLine(platform::DateTime now)
{
    return "<BR><DIV ALIGN=RIGHT><Small><Small><I>Время опроса: " +
           platform::formatDateTime("dd.mm.yyyy hh:mm:ss", now) + "</DIV>";
}

std::string reportErrorHeading(std::string_view message)
{
    return "<H3 ALIGN=CENTER><FONT COLOR=Red>" + std::string(message) + "</FONT></H3>" +
           std::string(scale::kCrLf);
}

void ReportText::title(std::string_view text)
{
    line("<H2 ALIGN=CENTER>" + std::string(text) + "</H2>");
    // No table tag is written here, so each caller follows title with openTable.
    line("<BR><B>");
}

void ReportText::openTable(Padding padding)
{
    line(padding == Padding::Narrow ? "<DIV ALIGN=CENTER><TABLE BORDER BGCOLOR=#d3d3d3 CELLPADDING=3>"
                                    : "<DIV ALIGN=CENTER><TABLE BORDER BGCOLOR=#d3d3d3 CELLPADDING=5>");
}

void ReportText::closeTable()
{
    line("</TABLE></DIV>");
}

void ReportText::row(std::string_view head, std::string_view value)
{
    // The head already holds the opening row and cell tags, so only the last cell and the row are
    // closed here.
    text_ += head;
    text_ += value;
    text_ += "</TD></TR>";
    text_ += scale::kCrLf;
}

void ReportText::line(std::string_view text)
{
    text_ += text;
    text_ += scale::kCrLf;
}

} // namespace vendrok::exchange
