/*
 * Turns worksheets into CSV or HTML text, built up in one string. csvText walks a full grid of
 * rows and columns and quotes fields through csvField; htmlText sets up the page and lets
 * appendSheet add one table per sheet, with cssOf turning each cell's style into an inline style.
 * Both take the cell's content from displayText, so formulas appear as their values where those
 * can be worked out.
 */
#include "app/spreadsheet/text_writers.h"

#include "app/spreadsheet/rgb_color.h"
#include "app/spreadsheet/workbook.h"
#include "scale/log/log_html.h"

#include <cstdio>

namespace vendrok::app {

namespace {

// Inner quotes are doubled, so 5" pipe becomes "5"" pipe". A value without special characters is
// passed through unquoted.
std::string csvField(const std::string& value)
{
    if (value.find_first_of(",\"\r\n") == std::string::npos)
        return value;
    std::string quoted = "\"";
    for (char c : value) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

// Text in a cell or an attribute: the log's escaping, quotes for
// attributes, line breaks kept.
std::string htmlEscaped(std::string_view text)
{
    std::string out;
    // Quotes and line breaks are replaced after the shared escaping, so the entity and the tag put
    // in here are not escaped in turn.
    for (char c : scale::htmlEscape(text)) {
        if (c == '"')
            out += "&quot;";
        else if (c == '\n')
            out += "<br>";
        else
            out += c;
    }
    return out;
}

std::string cssColor(ui::Color color)
{
    // Room for "#", six digits and the terminator; rgbOf returns no more than 24 bits, so it fits.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%06x", rgbOf(color));
    return buffer;
}

std::string cssBorder(const CellBorderEdge& edge)
{
    std::string width = "1px";
    std::string kind = "solid";
    // CSS has fewer line kinds than the spreadsheet, so the switch settles the width, and double
    // as a kind, and the test below settles the rest. MediumDashDot comes out as "2px dashed",
    // Hair as "1px dotted".
    switch (edge.line) {
    case BorderLine::None:
        return "none";
    case BorderLine::Medium:
    case BorderLine::MediumDashed:
    case BorderLine::MediumDashDot:
    case BorderLine::MediumDashDotDot:
    case BorderLine::SlantDashDot:
        width = "2px";
        break;
    case BorderLine::Thick:
        width = "3px";
        break;
    case BorderLine::Double:
        width = "3px";
        kind = "double";
        break;
    default:
        break;
    }
    // Whatever is neither dotted nor one of the four unbroken lines counts as dashed.
    if (edge.line == BorderLine::Dotted || edge.line == BorderLine::Hair)
        kind = "dotted";
    else if (edge.line != BorderLine::Thin && edge.line != BorderLine::Medium &&
             edge.line != BorderLine::Thick && edge.line != BorderLine::Double)
        kind = "dashed";
    return width + " " + kind + " " + cssColor(edge.color);
}

std::string cssOf(const CellStyle& s)
{
    std::string css = "font-family:'" + htmlEscaped(s.font.name) +
                      "';font-size:" + std::to_string(static_cast<int>(s.font.size)) +
                      "pt;color:" + cssColor(s.font.color) + ";";
    if (s.font.bold)
        css += "font-weight:bold;";
    if (s.font.italic)
        css += "font-style:italic;";
    // Both decorations have to go into one property, as a second text-decoration would override
    // the first.
    if (s.font.underline || s.font.strikeOut)
        css += std::string("text-decoration:") + (s.font.underline ? "underline " : "") +
               (s.font.strikeOut ? "line-through" : "") + ";";
    if (s.fill)
        css += "background:" + cssColor(*s.fill) + ";";
    // Other alignments write nothing and leave the browser's default.
    if (s.align == HorizontalAlign::Left)
        css += "text-align:left;";
    else if (s.align == HorizontalAlign::Center)
        css += "text-align:center;";
    else if (s.align == HorizontalAlign::Right)
        css += "text-align:right;";
    css += s.wrap ? "white-space:pre-wrap;" : "white-space:nowrap;";
    // The names must stand in the index order of CellStyle::edges, or borders land on the wrong
    // sides.
    static constexpr const char* kEdgeNames[] = {"top", "right", "left", "bottom"};
    for (std::size_t i = 0; i < kEdgeCount; ++i)
        if (s.edges[i].line != BorderLine::None)
            css += std::string("border-") + kEdgeNames[i] + ":" + cssBorder(s.edges[i]) + ";";
    return css;
}

void appendSheet(std::string& out, const Worksheet& sheet)
{
    const int columns = sheet.lastColumn();
    out +=
        "<table style=\"border-collapse:collapse\">\n<caption>" + htmlEscaped(sheet.name()) + "</caption>\n";
    for (int c = 1; c <= columns; ++c) {
        // A width in characters becomes pixels at 7 per character plus 5, so 10 gives 75px.
        // Columns without a set width still need their <col>, because these elements match columns
        // by position.
        const auto width = sheet.columnWidth(c);
        out += width ? "<col style=\"width:" + std::to_string(static_cast<int>(*width * 7 + 5)) + "px\">"
                     : "<col>";
    }
    out += "\n";
    for (int r = 1; r <= sheet.lastValueRow(); ++r) {
        out += "<tr>";
        // row() returns null for released rows, so the sheet must still hold all its rows from 1
        // on.
        const SheetRow& row = *sheet.row(r);
        int next = 1;
        for (const Cell& cell : row.cells) {
            if (cell.column > columns)
                break;
            // Rows keep only the cells that were touched, so gaps get empty cells: with cells in
            // columns 1 and 4, two are put in between.
            for (; next < cell.column; ++next)
                out += "<td></td>";
            out += "<td style=\"" + cssOf(sheet.styleOf(cell)) + "\">" +
                   htmlEscaped(sheet.displayText(cell)) + "</td>";
            next = cell.column + 1;
        }
        out += "</tr>\n";
    }
    out += "</table>\n";
}

} // namespace

std::string csvText(const Worksheet& sheet)
{
    std::string out = "\xEF\xBB\xBF";
    // Taken over the whole sheet, which gives every line the same number of fields.
    const int columns = sheet.lastValueColumn();
    for (int r = 1; r <= sheet.lastValueRow(); ++r) {
        for (int c = 1; c <= columns; ++c) {
            if (c > 1)
                out += ',';
            // A cell that does not exist gives an empty field, so the commas stay aligned.
            out += csvField(sheet.displayText(r, c));
        }
        out += "\r\n";
    }
    return out;
}

std::string htmlText(const Workbook& workbook)
{
    std::string out = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                      htmlEscaped(workbook.activeWorksheet().name()) + "</title>\n</head>\n<body>\n";
    // Worksheets are numbered from 1.
    for (int i = 1; i <= workbook.worksheetCount(); ++i)
        appendSheet(out, workbook.worksheet(i));
    return out + "</body>\n</html>\n";
}

} // namespace vendrok::app
