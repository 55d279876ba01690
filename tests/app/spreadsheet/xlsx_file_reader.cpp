/*
 * Reads parts of an .xlsx package by running unzip for one entry at a time and searching its XML
 * as plain text. The helpers cut out a section, split it into elements and take attributes or
 * inner text from them; the methods of XlsxFile turn these into cells, formats and sizes. Nothing
 * is cached, so each call sees the file as it is at that moment. Formats, fonts, fills and borders
 * keep the order of the file, because the numbers that refer to them are positions in these lists.
 */
#include "app/spreadsheet/xlsx_file_reader.h"

#include <QProcess>

#include <charconv>

#include <cstring>

namespace vendrok::test {

namespace {

// A number as the file writes it, with a point; std::stod would follow the
// locale the test runs in and stop at the point under ru_RU.
double decimalOf(const std::string& text)
{
    // This stays 0 if the text does not start with a number, as from_chars leaves the value alone
    // when it fails.
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string unescaped(std::string text)
{
    // The ampersand must come last: "&amp;lt;" stands for the text "&lt;", and replacing it first
    // would turn that into "<".
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [from, to] : kEntities) {
        std::string out;
        std::size_t pos = 0;
        // The search goes on behind each entity found, so text just put in is not looked at again
        // in the same pass.
        for (std::size_t at; (at = text.find(from, pos)) != std::string::npos; pos = at + std::strlen(from))
            out += text.substr(pos, at - pos) + to;
        text = out + text.substr(pos);
    }
    return text;
}

// Returns the unescaped value of an attribute in double quotes. An absent attribute gives an empty
// text, the same as an empty value.
std::string attribute(const std::string& tag, const std::string& name)
{
    const std::string key = name + "=\"";
    for (std::size_t at = tag.find(key); at != std::string::npos; at = tag.find(key, at + 1)) {
        // The name must follow a space, or it is the tail of a longer one: looking for t must not
        // stop at count="3".
        if (at > 0 && tag[at - 1] != ' ')
            continue;
        const std::size_t start = at + key.size();
        return unescaped(tag.substr(start, tag.find('"', start) - start));
    }
    return {};
}

// Returns the text from the opening tag up to, but without, the closing tag. An element written as
// a single tag has no closing one and gives an empty text, so callers find no elements in it.
std::string section(const std::string& xml, const std::string& tag)
{
    const auto start = xml.find("<" + tag);
    const auto end = xml.find("</" + tag + ">");
    if (start == std::string::npos || end == std::string::npos)
        return {};
    return xml.substr(start, end - start);
}

// Every element `<tag ...>...</tag>` or `<tag .../>` of the text.
std::vector<std::string> elements(const std::string& xml, const std::string& tag)
{
    std::vector<std::string> out;
    const std::string open = "<" + tag;
    const std::string close = "</" + tag + ">";
    for (std::size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at + 1)) {
        // The character after the name tells whether the name is complete: "c" must not match
        // "<col", nor "sheet" match "<sheets".
        const char next = at + open.size() < xml.size() ? xml[at + open.size()] : '\0';
        if (next != ' ' && next != '>' && next != '/')
            continue;
        const std::size_t headEnd = xml.find('>', at);
        if (headEnd == std::string::npos)
            break;
        std::size_t end = headEnd + 1;
        // An element that closes itself ends with its head. Any other ends at the next closing tag
        // of its name, so elements must not nest in their own kind; without a closing tag it runs
        // to the end of the text.
        if (xml[headEnd - 1] != '/') {
            const std::size_t closing = xml.find(close, headEnd);
            end = closing == std::string::npos ? xml.size() : closing + close.size();
        }
        out.push_back(xml.substr(at, end - at));
    }
    return out;
}

// Turns a cell reference into row and column. The letters are digits in base 26 with A as 1: AB12
// gives 1 * 26 + 2 = 28 and so {12, 28}. The row comes first, which sorts a map of cells row by
// row. A reference without a number makes stoi throw.
std::pair<int, int> place(const std::string& ref)
{
    int column = 0;
    std::size_t i = 0;
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z')
        column = column * 26 + (ref[i++] - 'A' + 1);
    return {std::stoi(ref.substr(i)), column};
}

// Returns the unescaped text within the first element of that name. An absent element and one that
// closes itself both give an empty text.
std::string inner(const std::string& element, const std::string& tag)
{
    const auto found = elements(element, tag);
    if (found.empty())
        return {};
    const std::string& e = found.front();
    const std::size_t start = e.find('>') + 1;
    const std::size_t end = e.rfind("</");
    return end == std::string::npos || end < start ? std::string() : unescaped(e.substr(start, end - start));
}

} // namespace

XlsxFile::XlsxFile(const std::string& path) : path_(path) {}

std::string XlsxFile::entry(const std::string& name) const
{
    QProcess unzip;
    // The -p option sends the bare contents of the entry to standard output, with no file written.
    unzip.start("unzip", {"-p", QString::fromStdString(path_), QString::fromStdString(name)});
    // A negative time means no limit; the default would give up after 30 seconds.
    unzip.waitForFinished(-1);
    return unzip.readAllStandardOutput().toStdString();
}

std::vector<std::string> XlsxFile::sheetNames() const
{
    std::vector<std::string> names;
    for (const auto& sheet : elements(entry("xl/workbook.xml"), "sheet"))
        names.push_back(attribute(sheet, "name"));
    return names;
}

std::map<std::pair<int, int>, XlsxCell> XlsxFile::cells(int sheet) const
{
    // A cell of type "s" holds a position in this list. Without the shared strings entry the list
    // is empty, and at() below throws if a cell refers to it.
    std::vector<std::string> shared;
    for (const auto& si : elements(entry("xl/sharedStrings.xml"), "si"))
        shared.push_back(inner(si, "t"));
    std::map<std::pair<int, int>, XlsxCell> out;
    const std::string xml = entry("xl/worksheets/sheet" + std::to_string(sheet) + ".xml");
    for (const auto& c : elements(section(xml, "sheetData"), "c")) {
        XlsxCell cell;
        // Attributes are looked up in the head of the element alone, so that the formula or text
        // inside cannot match.
        cell.type = attribute(c.substr(0, c.find('>')), "t");
        const std::string s = attribute(c.substr(0, c.find('>')), "s");
        cell.style = s.empty() ? 0 : std::stoi(s);
        cell.formula = inner(c, "f");
        if (cell.type == "s")
            cell.value = shared.at(static_cast<std::size_t>(std::stoi(inner(c, "v"))));
        else if (cell.type == "inlineStr")
            cell.value = inner(c, "t");
        else
            cell.value = inner(c, "v");
        // Cells with a format but no value are kept as well, so tests can check their style.
        out[place(attribute(c.substr(0, c.find('>')), "r"))] = cell;
    }
    return out;
}

std::vector<std::string> XlsxFile::rowTexts(const std::map<std::pair<int, int>, XlsxCell>& cells, int row)
{
    std::vector<std::string> texts;
    for (const auto& [at, cell] : cells) {
        if (at.first != row)
            continue;
        // The map goes through the columns in rising order, so this only lengthens the list. Cells
        // in columns 1 and 3 give three texts with an empty one between them.
        texts.resize(static_cast<std::size_t>(at.second));
        texts[static_cast<std::size_t>(at.second - 1)] = cell.value;
    }
    // Cells at the end of the row that are empty, such as formatted blanks, do not count.
    while (!texts.empty() && texts.back().empty())
        texts.pop_back();
    return texts;
}

// Returns the last row that holds a value, or 0 if there is none; cells that are only formatted
// are passed over.
int XlsxFile::lastRow(const std::map<std::pair<int, int>, XlsxCell>& cells)
{
    int last = 0;
    for (const auto& [at, cell] : cells)
        if (!cell.value.empty())
            last = std::max(last, at.first);
    return last;
}

std::vector<XlsxFormat> XlsxFile::formats() const
{
    std::vector<XlsxFormat> out;
    // The search stays inside cellXfs because the style sheet also keeps xf elements in
    // cellStyleXfs, which would shift the positions the cells refer to.
    for (const auto& xf : elements(section(entry("xl/styles.xml"), "cellXfs"), "xf")) {
        const std::string head = xf.substr(0, xf.find('>'));
        auto number = [&](const char* name) {
            const std::string v = attribute(head, name);
            return v.empty() ? 0 : std::stoi(v);
        };
        out.push_back({number("numFmtId"), number("fontId"), number("fillId"), number("borderId")});
    }
    return out;
}

std::vector<XlsxFont> XlsxFile::fonts() const
{
    std::vector<XlsxFont> out;
    for (const auto& f : elements(section(entry("xl/styles.xml"), "fonts"), "font")) {
        XlsxFont font;
        for (const auto& name : elements(f, "name"))
            font.name = attribute(name, "val");
        for (const auto& sz : elements(f, "sz"))
            font.size = decimalOf(attribute(sz, "val"));
        // Bold is recognised in this exact form; a tag with a value would not count.
        font.bold = f.find("<b/>") != std::string::npos;
        for (const auto& color : elements(f, "color"))
            font.color = attribute(color, "rgb");
        out.push_back(font);
    }
    return out;
}

std::vector<std::string> XlsxFile::fills() const
{
    std::vector<std::string> out;
    for (const auto& f : elements(section(entry("xl/styles.xml"), "fills"), "fill")) {
        std::string color;
        for (const auto& fg : elements(f, "fgColor"))
            color = attribute(fg, "rgb");
        // A fill without a colour is added too, or the later ones would no longer match their
        // fillId.
        out.push_back(color);
    }
    return out;
}

std::vector<XlsxBorder> XlsxFile::borders() const
{
    std::vector<XlsxBorder> out;
    for (const auto& b : elements(section(entry("xl/styles.xml"), "borders"), "border")) {
        // An edge without a line has no style attribute, so it gives an empty text just as a
        // missing edge does.
        auto edge = [&](const char* name) {
            const auto found = elements(b, name);
            return found.empty() ? std::string()
                                 : attribute(found.front().substr(0, found.front().find('>')), "style");
        };
        out.push_back({edge("left"), edge("right"), edge("top"), edge("bottom")});
    }
    return out;
}

std::map<int, std::string> XlsxFile::numberFormats() const
{
    std::map<int, std::string> out;
    // Built-in formats, such as 49 for text, are not listed in the file and so are absent from the
    // map.
    for (const auto& f : elements(entry("xl/styles.xml"), "numFmt"))
        out[std::stoi(attribute(f, "numFmtId"))] = attribute(f, "formatCode");
    return out;
}

std::map<int, double> XlsxFile::columnWidths(int sheet) const
{
    std::map<int, double> out;
    // One col element can cover several columns: min 2 and max 4 give its width to columns 2, 3
    // and 4.
    for (const auto& col : elements(entry("xl/worksheets/sheet" + std::to_string(sheet) + ".xml"), "col"))
        for (int c = std::stoi(attribute(col, "min")); c <= std::stoi(attribute(col, "max")); ++c)
            out[c] = decimalOf(attribute(col, "width"));
    return out;
}

std::map<int, int> XlsxFile::outlineLevels(int sheet) const
{
    std::map<int, int> out;
    const std::string xml = entry("xl/worksheets/sheet" + std::to_string(sheet) + ".xml");
    for (const auto& row : elements(section(xml, "sheetData"), "row")) {
        // The cells inside the row have an r attribute of their own, so the row number is taken
        // from the head.
        const std::string head = row.substr(0, row.find('>'));
        const std::string level = attribute(head, "outlineLevel");
        if (!level.empty())
            out[std::stoi(attribute(head, "r"))] = std::stoi(level);
    }
    return out;
}

} // namespace vendrok::test
