#pragma once

#include "grid/columns/col_cell_params_ex.h"
#include "grid/columns/grid_enums.h"
#include "grid/selection/selection_type.h"
#include "platform/currency.h"
#include "platform/dataset/bookmark.h"
#include "platform/ui/color.h"
#include "platform/ui/enums.h"

#include <QFont>

#include <string>
#include <vector>

namespace vendrok::platform {
class DataSet;
class Field;
} // namespace vendrok::platform

namespace vendrok::grid {

// What a footer cell shows (see the footers' value texts).
enum TFooterValueType {
    fvtNon = 0,
    fvtSum = 1,
    fvtAvg = 2,
    fvtCount = 3,
    fvtFieldValue = 4,
    fvtStaticText = 5
};

// One footer cell as exports read it: its kind and field, its look and
// the text the grid shows for it.
struct ClipboardFooter {
    TFooterValueType valueType = fvtNon;
    std::string fieldName; // empty: the column's field
    QFont font;
    ui::Color fontColor = ui::clWindowText;
    ui::Color color = ui::clWindow;
    ui::TAlignment alignment = ui::taLeftJustify;
    std::string text; // the grid's footer value text
};

// One column as the clipboard actions see it. The grid's columns implement
// it; every call reads the data set's current record.
class ClipboardColumn {
public:
    virtual ~ClipboardColumn() = default;

    virtual platform::Field* field() const = 0;
    virtual const std::string& fieldName() const = 0;
    virtual bool visible() const = 0;
    virtual int width() const = 0; // pixels
    // The cell before any handler: the column's font, colour, alignment,
    // image, check box and display text.
    virtual TColCellParamsEx baseCellParams() const = 0;
    // The column's own cell handler (not in edit mode).
    virtual void colCellParams(TColCellParamsEx&) const {}
    virtual std::string titleCaption() const = 0;
    virtual QFont titleFont() const = 0;
    virtual ui::Color titleColor() const = 0;
    virtual ui::TAlignment titleAlignment() const = 0;
    // Fonts carry no colour here: the text colours of the cells and title.
    virtual ui::Color fontColor() const { return ui::clWindowText; }
    virtual ui::Color titleFontColor() const { return ui::clWindowText; }
    virtual ClipboardFooter footer(int footerRow) const = 0;
    // Whether a value may be written into the cell (no edit is attempted).
    virtual bool canModifyCell() const = 0;
    virtual TColumnKind columnKind() const = 0;
    virtual std::vector<std::string> pickList() const { return {}; }
    virtual std::vector<std::string> keyList() const { return {}; }
};

// A title node of a multi-level title, from a column's leaf up to its root.
struct ClipboardTitleNode {
    const void* id = nullptr; // the same node gives the same id
    std::string text;
    int height = 1;
};

// The grid as the clipboard actions see it. TDBGridEx implements it through a
// small adapter; tests implement it over a table.
class ClipboardGrid {
public:
    enum class ErrorAnswer { Yes, No, All };

    virtual ~ClipboardGrid() = default;

    virtual platform::DataSet* dataSet() const = 0;

    // The selection.
    virtual TDBGridExSelectionType selectionType() const = 0;
    virtual std::vector<platform::Bookmark> selectedRows() const { return {}; }
    // Rectangle: columns (indices into columns()) and the first and last record.
    virtual int rectLeftCol() const { return 0; }
    virtual int rectRightCol() const { return -1; }
    virtual platform::Bookmark rectTopRow() const { return {}; }
    virtual platform::Bookmark rectBottomRow() const { return {}; }
    virtual std::vector<ClipboardColumn*> selectedColumns() const { return {}; }
    virtual void clearSelection() {}

    virtual std::vector<ClipboardColumn*> columns() const = 0;
    virtual std::vector<ClipboardColumn*> visibleColumns() const = 0;
    virtual int selectedIndex() const { return 0; } // among columns()
    virtual void setSelectedIndex(int) {}

    virtual bool showsTitles() const = 0;    // dgTitles
    virtual bool confirmsDelete() const = 0; // dgConfirmDelete
    virtual bool allowsAppend() const = 0;   // alopAppendEx
    virtual int footerRowCount() const { return 0; }
    virtual void saveWindowPosition() {}
    virtual void restoreWindowPosition() {}

    // The grid's cell and footer handlers.
    virtual void getCellParams(ClipboardColumn&, ui::Font&, ui::Color&) const {}
    virtual void getFooterParams(ClipboardColumn&, int /*footerRow*/, QFont&, ui::Color&, ui::TAlignment&,
                                 std::string&) const
    {
    }
    // The printed text of a footer sum made while exporting.
    virtual std::string footerSumText(ClipboardColumn& column, int footerRow, platform::Currency sum) const;

    // What the RTF table reads.
    virtual bool flat() const { return false; }
    virtual ui::Color fixedColor() const { return ui::clBtnFace; }
    virtual QFont titleFont() const { return {}; }
    virtual ui::Color titleFontColor() const { return ui::clWindowText; }
    virtual bool useMultiTitle() const { return false; }
    virtual int vTitleMargin() const { return 10; }
    virtual int pixelsPerInch() const { return 96; }
    // The title nodes of the column: its leaf first, up to the tree's root
    // (which shows no cell of its own).
    virtual std::vector<ClipboardTitleNode> titlePath(ClipboardColumn&) const { return {}; }
    // Turns a colour (system colours too) into its RGB value.
    virtual ui::Color rgbOf(ui::Color color) const { return ui::colorToRgb(color); }

    // The message boxes: OK/Cancel before deleting; Yes/No/All when a pasted
    // value cannot be stored; a plain error box for data that cannot be read.
    virtual bool confirm(const std::string& text) = 0;
    virtual ErrorAnswer askIgnoreError(const std::string& text) = 0;
    virtual void showError(const std::string& text) = 0;
};

// The visible columns of a rectangle selection, left to right.
std::vector<ClipboardColumn*> rectangleColumns(const ClipboardGrid& grid);

} // namespace vendrok::grid
