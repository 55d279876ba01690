/*
 * Provides the test doubles for the clipboard code: a grid and its columns over a real dataset,
 * and a clipboard kept in a map. A test sets their public fields before the call and reads the
 * recorded questions and errors after it. The grid owns its columns, while grid and columns hold
 * plain references to the table, which has to outlive them. The helpers at the end turn records
 * into bookmarks and strings, and they leave the table on another record than before.
 */
#pragma once

#include "controls/memory_table/ex_memory_data.h"
#include "grid/clipboard/clipboard_grid.h"
#include "grid/clipboard/clipboard_port.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vendrok::grid::test {

// The plain text on the system clipboard; empty when it holds none.
inline std::string clipboardText()
{
    // mimeData() may return null. The data is copied into a string because the object belongs to
    // the clipboard and can be replaced.
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    return mime ? mime->data("text/plain").toStdString() : std::string();
}

// A column over one field of the table, with a caption and a width.
class TestColumn : public ClipboardColumn {
public:
    TestColumn(platform::DataSet& table, std::string fieldName, std::string caption, int width = 64)
        : table_(table), fieldName_(std::move(fieldName)), caption_(std::move(caption)), width_(width)
    {
    }

    platform::Field* field() const override
    {
        // An empty name gives a column without a field, which is how tests build a gap in a binary
        // block.
        return fieldName_.empty() ? nullptr : table_.findField(fieldName_);
    }
    const std::string& fieldName() const override { return fieldName_; }
    bool visible() const override { return visible_; }
    int width() const override { return width_; }
    // The text is that of the table's current record, so a caller has to move the table before it
    // asks for the next row's cell.
    TColCellParamsEx baseCellParams() const override
    {
        TColCellParamsEx p;
        p.Font.setQFont(font);
        p.Background = color;
        p.Alignment = alignment;
        p.Text = field() != nullptr ? field()->displayText() : std::string();
        return p;
    }
    std::string titleCaption() const override { return caption_; }
    QFont titleFont() const override { return font; }
    ui::Color titleColor() const override { return ui::clBtnFace; }
    ui::TAlignment titleAlignment() const override { return ui::taLeftJustify; }
    // The row index is ignored, so with several footer rows each would show the same cell. The
    // font comes from the column and replaces the one set in footerCell.
    ClipboardFooter footer(int) const override
    {
        ClipboardFooter f = footerCell;
        f.font = font;
        return f;
    }
    bool canModifyCell() const override { return modifiable; }
    TColumnKind columnKind() const override { return kind; }
    std::vector<std::string> pickList() const override { return picks; }
    std::vector<std::string> keyList() const override { return keys; }

    bool visible_ = true;
    bool modifiable = true;
    TColumnKind kind = ckPlain;
    // The two lists belong together by position: keys[i] is the value stored for the text
    // picks[i].
    std::vector<std::string> picks, keys;
    QFont font = QFont("Arial", 10);
    ui::Color color = ui::clWindow;
    ui::TAlignment alignment = ui::taLeftJustify;
    ClipboardFooter footerCell;

private:
    platform::DataSet& table_;
    std::string fieldName_;
    std::string caption_;
    int width_;
};

// A grid over a table: its columns, a selection set by the test, message
// boxes answered from queues and recorded.
class TestGrid : public ClipboardGrid {
public:
    explicit TestGrid(platform::DataSet& table) : table_(table) {}

    TestColumn& add(const std::string& field, const std::string& caption, int width = 64)
    {
        // Each column is a separate heap object, so the returned reference stays valid when later
        // calls make the vector grow.
        columns_.push_back(std::make_unique<TestColumn>(table_, field, caption, width));
        return *columns_.back();
    }

    platform::DataSet* dataSet() const override { return &table_; }
    TDBGridExSelectionType selectionType() const override { return selection; }
    std::vector<platform::Bookmark> selectedRows() const override { return rows; }
    int rectLeftCol() const override { return left; }
    int rectRightCol() const override { return right; }
    platform::Bookmark rectTopRow() const override { return top; }
    platform::Bookmark rectBottomRow() const override { return bottom; }
    std::vector<ClipboardColumn*> selectedColumns() const override { return chosenColumns; }
    // Resets the kind and the row list but keeps the rectangle's bounds and chosenColumns, so a
    // test that selects again through the kind alone gets the old bounds.
    void clearSelection() override
    {
        selection = gstNon;
        rows.clear();
    }
    std::vector<ClipboardColumn*> columns() const override
    {
        std::vector<ClipboardColumn*> out;
        for (const auto& c : columns_)
            out.push_back(c.get());
        return out;
    }
    std::vector<ClipboardColumn*> visibleColumns() const override
    {
        // Keeps the order in which the columns were added and leaves out those with visible_
        // turned off.
        std::vector<ClipboardColumn*> out;
        for (const auto& c : columns_)
            if (c->visible())
                out.push_back(c.get());
        return out;
    }
    bool showsTitles() const override { return titles; }
    bool confirmsDelete() const override { return confirmDelete; }
    bool allowsAppend() const override { return append; }
    int footerRowCount() const override { return footerRows; }
    void saveWindowPosition() override { saved_ = table_.bookmark(); }
    void restoreWindowPosition() override
    {
        // Called before the jump, and also when no bookmark was saved.
        table_.checkBrowseMode();
        // A bookmark that is none names no record, so the position is left as it is.
        if (!saved_.isNone())
            table_.gotoBookmark(saved_);
    }
    bool flat() const override { return isFlat; }
    bool useMultiTitle() const override { return multiTitle; }
    QFont titleFont() const override { return gridTitleFont; }
    // A column without an entry in paths gets an empty path.
    std::vector<ClipboardTitleNode> titlePath(ClipboardColumn& column) const override
    {
        const auto it = paths.find(&column);
        return it == paths.end() ? std::vector<ClipboardTitleNode>{} : it->second;
    }
    ui::Color rgbOf(ui::Color color) const override
    {
        // Three system colours get fixed values, so an export does not depend on the desktop's
        // palette. Other colours are returned unchanged.
        return color == ui::clBtnFace      ? ui::rgbColor(0xF0, 0xF0, 0xF0)
               : color == ui::clWindow     ? ui::rgbColor(0xFF, 0xFF, 0xFF)
               : color == ui::clWindowText ? ui::rgbColor(0, 0, 0)
                                           : color;
    }

    bool confirm(const std::string& text) override
    {
        // The text is recorded whatever the answer is, so a test can check that a question was
        // asked even when it was refused.
        confirmations.push_back(text);
        return confirmAnswer;
    }
    ErrorAnswer askIgnoreError(const std::string& text) override
    {
        errorQuestions.push_back(text);
        // Once the scripted answers run out the reply is Yes, so a test that forgets one sees it
        // in the number of questions and not in a paste that stops.
        if (errorAnswers.empty())
            return ErrorAnswer::Yes;
        const ErrorAnswer a = errorAnswers.front();
        errorAnswers.pop_front();
        return a;
    }
    void showError(const std::string& text) override { errors.push_back(text); }

    TDBGridExSelectionType selection = gstNon;
    std::vector<platform::Bookmark> rows;
    // With right below left the rectangle holds no column until a test sets the bounds.
    int left = 0, right = -1;
    platform::Bookmark top, bottom;
    std::vector<ClipboardColumn*> chosenColumns;
    bool titles = true;
    bool confirmDelete = true;
    bool confirmAnswer = true;
    bool append = true;
    int footerRows = 0;
    bool isFlat = false;
    bool multiTitle = false;
    QFont gridTitleFont = QFont("Arial", 8);
    // Keyed by the column's address, which is fixed because the columns are never moved.
    std::map<const ClipboardColumn*, std::vector<ClipboardTitleNode>> paths;

    std::vector<std::string> confirmations;
    // Used up from the front, one answer for each question.
    std::deque<ErrorAnswer> errorAnswers;
    std::vector<std::string> errorQuestions;
    std::vector<std::string> errors;

private:
    platform::DataSet& table_;
    std::vector<std::unique_ptr<TestColumn>> columns_;
    platform::Bookmark saved_;
};

// The clipboard as a map of formats.
class MapClipboard : public ClipboardPort {
public:
    void put(const std::vector<std::pair<std::string, std::string>>& formats) override
    {
        // A put replaces the whole content, so formats from an earlier copy do not survive. If a
        // format is listed twice, the later entry wins.
        content.clear();
        for (const auto& [f, b] : formats)
            content[f] = b;
    }
    std::optional<std::string> get(std::string_view format) const override
    {
        // The map has no lookup by string_view, so the key is copied into a string first.
        const auto it = content.find(std::string(format));
        // A format that is absent gives nullopt, which differs from a format that is present with
        // empty data.
        if (it == content.end())
            return std::nullopt;
        return it->second;
    }
    // Public so that tests can place data directly. Reading with [] adds an empty entry for a
    // missing format.
    std::map<std::string, std::string> content;
};

// The bookmark of the n-th record (1-based).
inline platform::Bookmark bookmarkOf(platform::DataSet& table, int recNo)
{
    // Counts from the first record, so recNo 1 moves by 0. The table stays on the record found,
    // and some tests call this for that effect alone.
    table.first();
    table.moveBy(recNo - 1);
    return table.bookmark();
}

// A field's values over all records, each followed by ","; null as "~".
inline std::string columnValues(platform::DataSet& table, const char* name)
{
    std::string out;
    // Ends past the last record; a test that goes on to paste has to move the table first. A null
    // prints as "~" and an empty string as nothing, so "a,~,," means a, null and an empty text.
    for (table.first(); !table.eof(); table.next())
        out +=
            (table.fieldByName(name).isNull() ? std::string("~") : table.fieldByName(name).asString()) + ",";
    return out;
}

inline std::span<const std::uint8_t> bytesOf(const std::string& s)
{
    // A view into the string and not a copy: the string must live, unchanged, for as long as the
    // span is read.
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

} // namespace vendrok::grid::test
