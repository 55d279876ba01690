/*
 * Turns a workbook held in memory into an .xlsx file through libxlsxwriter. A stream is opened on
 * a temporary path; each sheet then takes addSheet, writeRow with rising row numbers and
 * finishSheet, and close ends the file. The current sheet is kept between these calls, so rows go
 * to the sheet added last. Styles become library formats at first use and are shared by all sheets
 * of the book. Library errors checked on the way are thrown as ESpreadsheetWrite.
 */
#include "app/spreadsheet/xlsx_writer.h"

#include "app/spreadsheet/file_output.h"
#include "app/spreadsheet/rgb_color.h"
#include "app/spreadsheet/spreadsheet_errors.h"
#include "app/spreadsheet/workbook.h"
#include "platform/classic_numeric_locale.h"
#include "platform/utf8.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <string>
#include <vector>

namespace vendrok::app {

namespace {

// The most characters a cell of the format holds.
constexpr std::size_t kMaxCellText = 32767;
// The format's own number for the text format "@".
constexpr std::uint8_t kBuiltInTextFormat = 49;
// The most characters of a page header.
constexpr std::size_t kMaxHeaderText = 255;

std::uint8_t alignOf(HorizontalAlign align)
{
    switch (align) {
    case HorizontalAlign::Left:
        return LXW_ALIGN_LEFT;
    case HorizontalAlign::Center:
        return LXW_ALIGN_CENTER;
    case HorizontalAlign::Right:
        return LXW_ALIGN_RIGHT;
    case HorizontalAlign::General:
        break;
    }
    return LXW_ALIGN_NONE;
}

// The library format of a style; the untouched style writes cells without
// one.
lxw_format* makeFormat(lxw_workbook* book, const CellStyle& s)
{
    lxw_format* f = workbook_add_format(book);
    format_set_font_name(f, s.font.name.c_str());
    format_set_font_size(f, s.font.size);
    format_set_font_color(f, rgbOf(s.font.color));
    if (s.font.bold)
        format_set_bold(f);
    if (s.font.italic)
        format_set_italic(f);
    if (s.font.underline)
        format_set_underline(f, LXW_UNDERLINE_SINGLE);
    if (s.font.strikeOut)
        format_set_font_strikeout(f);
    if (s.fill) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_fg_color(f, rgbOf(*s.fill));
    }
    // The text format goes by its built-in number, other codes as strings; an empty code sets
    // nothing, so the library's default stays.
    if (s.numberFormat == Worksheet::kTextFormat)
        format_set_num_format_index(f, kBuiltInTextFormat);
    else if (!s.numberFormat.empty())
        format_set_num_format(f, s.numberFormat.c_str());
    if (s.align != HorizontalAlign::General)
        format_set_align(f, alignOf(s.align));
    if (s.wrap)
        format_set_text_wrap(f);
    if (s.rotation != 0)
        format_set_rotation(f, static_cast<std::int16_t>(s.rotation));
    const auto& e = s.edges;
    auto edge = [&](CellEdge which, void (*setLine)(lxw_format*, std::uint8_t),
                    void (*setColor)(lxw_format*, lxw_color_t)) {
        const CellBorderEdge& border = e[static_cast<std::size_t>(which)];
        if (border.line == BorderLine::None)
            return;
        // The enumerator's value is passed on as the library's line style, so BorderLine must keep
        // the library's numbering.
        setLine(f, static_cast<std::uint8_t>(border.line));
        setColor(f, rgbOf(border.color));
    };
    edge(CellEdge::Top, format_set_top, format_set_top_color);
    edge(CellEdge::Right, format_set_right, format_set_right_color);
    edge(CellEdge::Left, format_set_left, format_set_left_color);
    edge(CellEdge::Bottom, format_set_bottom, format_set_bottom_color);
    return f;
}

void check(lxw_error error, const char* what)
{
    if (error != LXW_NO_ERROR)
        throw ESpreadsheetWrite(std::string(what) + ": " + lxw_strerror(error));
}

// "&C" centres the text and takes 2 of the 255 characters, which leaves 253 for the escaped text:
// "R&D" becomes "&CR&&D".
std::string headerText(const std::string& text)
{
    std::string escaped;
    for (char c : text) {
        escaped += c;
        if (c == '&')
            escaped += '&'; // a lone "&" would start a code
    }
    return "&C" + std::string(platform::utf8Left(escaped, kMaxHeaderText - 2));
}

} // namespace

XlsxStream::XlsxStream(const std::string& temporary, const StyleTable& styles) : styles_(styles)
{
    // Under a locale with a decimal comma, 1.5 could reach the XML as "1,5", so the scope has to
    // stand before the library is called.
    const platform::ClassicNumericScope pointNumbers;
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    // Zip64 lifts the 4 GB limit of the plain zip format.
    options.use_zip64 = LXW_TRUE;
    book_ = workbook_new_opt(temporary.c_str(), &options);
    if (!book_)
        throw ESpreadsheetWrite(systemReason(errno != 0 ? errno : ENOMEM));
}

// Closes and frees a book that close() did not take over, for example after an exception. The
// result is dropped, because a destructor must not throw.
XlsxStream::~XlsxStream()
{
    if (book_) {
        const platform::ClassicNumericScope pointNumbers;
        workbook_close(book_);
    }
}

lxw_format* XlsxStream::format(StyleId style)
{
    if (style == StyleTable::kDefault)
        return nullptr;
    // The table may have grown since the last call, so the cache follows its present size: with 5
    // slots, style 7 and 10 styles it grows to 10. The style must belong to this table.
    if (formats_.size() <= style)
        formats_.resize(styles_.size(), nullptr);
    // A reference to the slot, so the new format is stored in the cache; it is taken after the
    // resize, which may move the slots.
    lxw_format*& f = formats_[style];
    if (!f)
        f = makeFormat(book_, styles_.style(style));
    return f;
}

void XlsxStream::addSheet(const Worksheet& source)
{
    const platform::ClassicNumericScope pointNumbers;
    // The library returns null for a name it refuses, such as one already used in the book or
    // longer than 31 characters.
    sheet_ = workbook_add_worksheet(book_, source.name().c_str());
    if (!sheet_)
        throw ESpreadsheetWrite("лист «" + source.name() + "» не записан");
}

void XlsxStream::writeRow(const Worksheet& source, int r)
{
    const SheetRow* row = source.row(r);
    if (!row)
        return;
    const platform::ClassicNumericScope pointNumbers;
    // Rows and columns count from 1 in the worksheet and from 0 in the library.
    const auto rowIndex = static_cast<lxw_row_t>(r - 1);
    if (row->outlineLevel > 0) {
        lxw_row_col_options options{};
        options.level = row->outlineLevel;
        check(worksheet_set_row_opt(sheet_, rowIndex, LXW_DEF_ROW_HEIGHT, nullptr, &options), "row");
    }
    for (const Cell& cell : row->cells) {
        const auto col = static_cast<lxw_col_t>(cell.column - 1);
        lxw_format* f = format(cell.style);
        switch (cell.kind) {
        case CellKind::Blank:
            // An empty cell is written only to carry its format.
            if (f)
                check(worksheet_write_blank(sheet_, rowIndex, col, f), "cell");
            break;
        case CellKind::Text:
            // The library refuses a longer text with an error, which would end the whole export,
            // so the text is cut first. The copy also gives the view the closing zero that c_str()
            // needs, and text_ reuses its memory from cell to cell.
            text_.assign(platform::utf8Left(Worksheet::textOf(cell), kMaxCellText));
            check(worksheet_write_string(sheet_, rowIndex, col, text_.c_str(), f), "cell");
            break;
        case CellKind::Number:
            check(worksheet_write_number(sheet_, rowIndex, col, cell.number, f), "cell");
            break;
        case CellKind::Boolean:
            // A boolean is kept in the cell's number, where 0 is false.
            check(worksheet_write_boolean(sheet_, rowIndex, col, cell.number != 0, f), "cell");
            break;
        case CellKind::Formula:
            text_.assign(Worksheet::textOf(cell));
            // The value is stored beside the formula for programs that show it without
            // recalculating; 0 stands in when the sheet cannot work it out.
            check(worksheet_write_formula_num(sheet_, rowIndex, col, text_.c_str(), f,
                                              source.formulaValue(cell).value_or(0)),
                  "cell");
            break;
        }
    }
}

void XlsxStream::finishSheet(const Worksheet& source, bool active)
{
    const platform::ClassicNumericScope pointNumbers;
    // Widths can follow the rows because the library puts the sheet together only when the book is
    // closed. Each call sets a single column, so first and last are the same.
    for (const auto& [column, width] : source.columnWidths())
        check(worksheet_set_column(sheet_, static_cast<lxw_col_t>(column - 1),
                                   static_cast<lxw_col_t>(column - 1), width, nullptr),
              "column");
    worksheet_outline_settings(sheet_, LXW_TRUE, source.summaryRowsBelow ? LXW_TRUE : LXW_FALSE,
                               source.summaryColumnsRight ? LXW_TRUE : LXW_FALSE, LXW_FALSE);
    // By default the library shows gridlines on the screen but does not print them.
    if (source.printGridlines)
        worksheet_gridlines(sheet_, LXW_SHOW_ALL_GRIDLINES);
    if (!source.centerHeader.empty())
        check(worksheet_set_header(sheet_, headerText(source.centerHeader).c_str()), "header");
    if (active)
        worksheet_activate(sheet_);
}

void XlsxStream::close()
{
    const platform::ClassicNumericScope pointNumbers;
    lxw_workbook* book = book_;
    // workbook_close frees the book even when it fails, so the pointer is cleared first and the
    // destructor cannot close it again.
    book_ = nullptr;
    errno = 0;
    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR) {
        // Saved at once, since building the message may change errno. It was zeroed before the
        // close, so a value other than 0 was set during it.
        const int error = errno;
        std::string reason = lxw_strerror(closed);
        if (error != 0)
            reason += " (" + systemReason(error) + ")";
        throw ESpreadsheetWrite(reason);
    }
}

void writeXlsxTo(const Workbook& workbook, const std::string& temporary)
{
    XlsxStream stream(temporary, workbook.styles());
    for (int i = 1; i <= workbook.worksheetCount(); ++i) {
        const Worksheet& source = workbook.worksheet(i);
        stream.addSheet(source);
        for (int r = 1; r <= source.rowCount(); ++r)
            stream.writeRow(source, r);
        stream.finishSheet(source, i == workbook.activeIndex());
    }
    // Closing here lets a failure reach the caller; the destructor would swallow it.
    stream.close();
}

void writeXlsx(const Workbook& workbook, const std::string& path)
{
    writeFileReplacing(path, [&](const std::string& temporary) { writeXlsxTo(workbook, temporary); });
}

} // namespace vendrok::app
