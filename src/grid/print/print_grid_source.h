#pragma once

#include "grid/print/page_params.h"
#include "platform/ui/enums.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>
#include <vector>

namespace vendrok::ui {
class ImageList;
}

namespace vendrok::grid {

// How a column's cells print: their text, a check box, or a picture.
enum class PrintCellKind { ckText, ckCheckboxes, ckKeyImageList };

// One column of the grid as the printer needs it.
struct PrintColumn {
    PrintCellKind kind = PrintCellKind::ckText;
    const ui::ImageList* imageList = nullptr; // ckKeyImageList
    QString caption;                          // the title; "|" separates the levels of a multi-level title
    int width = 64;                           // screen pixels
    bool visible = true;
    ui::TAlignment alignment = ui::taLeftJustify;
    bool endEllipsis = false;
    QFont font;                   // of the cells
    QColor fontColor = Qt::black; // of the cells' text
    QColor color = Qt::white;     // background of the cells
    QFont titleFont;
    QColor titleFontColor = Qt::black; // of the title's caption
    ui::TAlignment titleAlignment = ui::taLeftJustify;
    bool titleEndEllipsis = false;
    int titleImageIndex = -1;   // in the grid's title images; -1: the caption
    bool titleVertical = false; // the title is written on its side, upward
};

// What a footer cell shows: a sum or a count the printer makes over the rows
// it prints, or a text the grid gives.
enum class FooterValueType { fvtNon, fvtSum, fvtCount, fvtText };

struct PrintFooter {
    FooterValueType valueType = FooterValueType::fvtNon;
    ui::TAlignment alignment = ui::taLeftJustify;
    bool endEllipsis = false;
    QFont font;
    QColor color = Qt::white;
};

// What of the grid is printed: everything, or its selection.
enum class PrintSelectionKind { gstNon, gstRecordBookmarks, gstRectangle, gstColumns, gstAll };

struct PrintSelection {
    PrintSelectionKind kind = PrintSelectionKind::gstNon;
    std::vector<int> rows; // gstRecordBookmarks: selected rows, in the order selected
    int topRow = 0;        // gstRectangle: rows topRow..bottomRow,
    int bottomRow = -1;    // columns leftColumn..rightColumn (indexes of
    int leftColumn = 0;    // the grid's columns)
    int rightColumn = -1;
    std::vector<int> columns; // gstColumns: the selected columns in selection order
};

// The grid-wide look that printing follows. Sizes are screen pixels.
struct PrintGridLook {
    QFont font;
    QFont titleFont;
    QColor fixedColor = QColor(0xc0, 0xc0, 0xc0);
    bool flat = false;
    bool useMultiTitle = false;
    int vTitleMargin = 10;
    int titleHeight = 0;
    int titleLines = 0;
    int rowHeight = 0;
    int rowLines = 0;
    bool rowLinesOption = true; // grid lines between rows are shown
    double screenDpiX = 96;
    double screenDpiY = 96;
    bool rightToLeft = false;
    const ui::ImageList* titleImages = nullptr;
};

// The grid as the printer reads it. The data grid implements this over its
// columns, data set and selection; tests implement it over a plain table.
// Rows are addressed by their position in the data set's order (0 first), so
// walking them while printing never moves the grid's own current record.
//
// For the grid:
//   - cellText(), cellColor(), cellFont() and cellFontColor() are the text,
//     background, font and text colour a cell gets from its column after the
//     grid's cell-parameter event and the column's own parameters (not
//     editing);
//   - column() gives the title's caption as written ("|" kept); the printer
//     builds its own title tree from the captions and sizes it for the page,
//     so the grid's title sizes on screen are never touched;
//   - selection() maps the grid's selection: selected rows as row positions,
//     a rectangle by its row positions and column indexes, selected columns;
//   - footerSumText() formats a sum as the footer's field would show it
//     (integers as integers unless the field has a display format, floats and
//     currency with the field's format or the locale's currency digits);
//   - beginPrint() and endPrint() bracket a run (the data set's controls are
//     held, so the screen grid does not follow the printer).
class PrintGridSource {
public:
    virtual ~PrintGridSource() = default;

    // False when there is nothing to print from (no data set, or a closed one).
    virtual bool isActive() const = 0;
    virtual PrintGridLook look() const = 0;
    // Every column of the grid, hidden ones included, in display order.
    virtual int columnCount() const = 0;
    virtual PrintColumn column(int index) const = 0;
    virtual int rowCount() const = 0;
    // The text a cell shows (after the grid's cell-parameter events).
    virtual QString cellText(int row, int column) const = 0;
    // The background a cell prints with when colours print; the column's by
    // default.
    virtual QColor cellColor(int /*row*/, int col) const { return column(col).color; }
    // The font a cell prints in (before the printer's face name replaces its
    // face); the column's by default.
    virtual QFont cellFont(int /*row*/, int col) const { return column(col).font; }
    // The colour a cell's text prints in; the column's by default.
    virtual QColor cellFontColor(int /*row*/, int col) const { return column(col).fontColor; }
    // The state of a check-box cell and the picture of a picture cell.
    virtual Qt::CheckState checkboxState(int /*row*/, int /*col*/) const { return Qt::Unchecked; }
    virtual int imageIndex(int /*row*/, int /*col*/) const { return -1; }
    virtual PrintSelection selection() const { return {}; }

    // Footer rows printed after the data rows; none by default.
    virtual int footerRowCount() const { return 0; }
    virtual PrintFooter footer(int /*footerRow*/, int /*col*/) const { return {}; }
    // Whether a sum or count footer has a field to add up.
    virtual bool footerHasField(int /*footerRow*/, int /*col*/) const { return false; }
    // The value a data row adds to a sum footer; none when the field is null.
    virtual std::optional<double> footerFieldValue(int /*row*/, int /*footerRow*/, int /*col*/) const
    {
        return std::nullopt;
    }
    // A sum as its field shows it.
    virtual QString footerSumText(int /*footerRow*/, int /*col*/, Currency /*sum*/) const { return {}; }
    // The text of a footer that is no sum or count.
    virtual QString footerValueText(int /*footerRow*/, int /*col*/) const { return {}; }
    // The grid's own say over a printed footer cell, last: its font,
    // background, alignment and text.
    virtual void footerParams(int /*footerRow*/, int /*col*/, QFont& /*font*/, QColor& /*background*/,
                              ui::TAlignment& /*alignment*/, QString& /*text*/) const
    {
    }

    // A print run starts and ends: the grid may hold its repaints meanwhile.
    virtual void beginPrint() {}
    virtual void endPrint() {}
};

} // namespace vendrok::grid
