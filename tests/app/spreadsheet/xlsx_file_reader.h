#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vendrok::test {

// Reads back what a spreadsheet program reads from an .xlsx file, with
// `unzip` and plain text matching: enough to prove which cells a sheet holds
// and how they are formatted.
struct XlsxCell {
    std::string value;   // the text, or the number as written
    std::string type;    // "s" shared, "inlineStr", "b", "str", or "" for numbers
    std::string formula; // without "="
    int style = 0;       // index into the cell formats
};

struct XlsxFormat {
    int numFmtId = 0;
    int fontId = 0;
    int fillId = 0;
    int borderId = 0;
};

struct XlsxFont {
    std::string name;
    double size = 0;
    bool bold = false;
    std::string color; // "FFRRGGBB"
};

struct XlsxBorder {
    std::string left, right, top, bottom; // line styles, empty for none
};

class XlsxFile {
public:
    explicit XlsxFile(const std::string& path);

    // The text of one entry of the package; empty when it is missing.
    std::string entry(const std::string& name) const;
    std::vector<std::string> sheetNames() const;
    // Cells of the sheet (from 1) by row and column, both from 1.
    std::map<std::pair<int, int>, XlsxCell> cells(int sheet = 1) const;
    // Cell texts of one row, from column 1 to the last used column.
    static std::vector<std::string> rowTexts(const std::map<std::pair<int, int>, XlsxCell>& cells, int row);
    static int lastRow(const std::map<std::pair<int, int>, XlsxCell>& cells);
    std::vector<XlsxFormat> formats() const;
    std::vector<XlsxFont> fonts() const;
    // The solid fill colour of each fill ("" when it has none).
    std::vector<std::string> fills() const;
    std::vector<XlsxBorder> borders() const;
    // The custom number formats by id.
    std::map<int, std::string> numberFormats() const;
    // Column widths by column (from 1).
    std::map<int, double> columnWidths(int sheet = 1) const;
    // Outline level by row, rows without one left out.
    std::map<int, int> outlineLevels(int sheet = 1) const;

private:
    std::string path_;
};

} // namespace vendrok::test
