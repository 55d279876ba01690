/*
 * Runs copy, cut, paste and delete for a grid through ClipboardGrid and ClipboardPort. Copy
 * renders the same selection once per format, each time with a fresh exporter, and hands the
 * results over together; paste gives the clipboard's bytes to an importer, which writes them into
 * the data set. Cut is copy followed by delete. Copy and delete keep the data set's controls
 * disabled while they work, and destructors of small local structs enable them again even when an
 * exception leaves the function.
 */
#include "grid/clipboard/grid_clipboard_actions.h"

#include "grid/clipboard/clipboard_format_error.h"
#include "grid/clipboard/grid_exporter.h"
#include "grid/clipboard/grid_importer.h"
#include "grid/core/delete_confirmation.h"
#include "grid/rtf/rtf_table_export.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"

#include <algorithm>
#include <cstring>

namespace vendrok::grid {

using platform::DataSet;
using platform::DataSetState;

namespace {

// An exporter serves one run, so each format gets its own and the selected records are walked
// again for it. A throw drops the half-made output.
template <class Exporter> std::string exportWith(ClipboardGrid& grid, bool allRows)
{
    std::string out;
    Exporter exporter(grid);
    exporter.ExportStream(out, allRows);
    return out;
}

std::span<const std::uint8_t> bytesOf(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Clears the columns' cells of the current record that may be changed.
void clearCells(const std::vector<ClipboardColumn*>& columns)
{
    for (ClipboardColumn* column : columns) {
        if (!column->canModifyCell())
            continue;
        platform::Field* field = clipboardTargetField(*column);
        if (field == nullptr || !field->dataSet().canModify())
            continue;
        DataSet& dataSet = field->dataSet();
        // The first cell changed puts the record into edit and the later columns find it there.
        // The state is tested again after edit(), so a field is cleared only when the data set
        // really switched.
        if (dataSet.state() != DataSetState::Edit && dataSet.state() != DataSetState::Insert)
            dataSet.edit();
        if (dataSet.state() == DataSetState::Edit || dataSet.state() == DataSetState::Insert)
            field->clear();
    }
}

bool confirmDelete(ClipboardGrid& grid, TDBGridExSelectionType kind)
{
    std::string text;
    if (kind == gstRecordBookmarks)
        text = deleteRowsQuestion(grid.selectedRows().size());
    else if (kind == gstRectangle)
        text = "Очистить выделенные ячейки?";
    else
        return true;
    return !grid.confirmsDelete() || grid.confirm(text);
}

} // namespace

void CopyGridSelection(ClipboardGrid& grid, ClipboardPort& clipboard, bool allRows)
{
    DataSet* dataSet = grid.dataSet();
    // Locals are destroyed in reverse order: enable, then put, then formats. So the controls are
    // back before the clipboard is filled, and put still finds the list alive, on a throw as well
    // as on a normal return.
    std::vector<std::pair<std::string, std::string>> formats;
    struct Put {
        ClipboardPort& clipboard;
        std::vector<std::pair<std::string, std::string>>& formats;
        ~Put() { clipboard.put(formats); }
    } put{clipboard, formats};
    if (dataSet != nullptr)
        dataSet->disableControls();
    struct Enable {
        DataSet* dataSet;
        ~Enable()
        {
            if (dataSet != nullptr)
                dataSet->enableControls();
        }
    } enable{dataSet};
    formats.emplace_back(clipboard_format::kText, exportWith<TDBGridExExportAsText>(grid, allRows));
    formats.emplace_back(clipboard_format::kCsv, exportWith<TDBGridExExportAsCSV>(grid, allRows));
    formats.emplace_back(clipboard_format::kRtf, exportWith<TDBGridExExportAsRTF>(grid, allRows));
    formats.emplace_back(clipboard_format::kGridbif, exportWith<TDBGridExExportAsGRIDBIF>(grid, allRows));
}

void PasteIntoGrid(ClipboardGrid& grid, ClipboardPort& clipboard, bool allRows)
{
    try {
        if (const auto binary = clipboard.get(clipboard_format::kGridbif)) {
            TDBGridExImportAsGRIDBIF(grid).ImportStream(bytesOf(*binary), allRows);
        } else if (const auto text = clipboard.get(clipboard_format::kText)) {
            // Text from other programs may end with a zero byte; it ends the data.
            const std::size_t length = std::min(text->size(), std::strlen(text->c_str()));
            TDBGridExImportAsText(grid).ImportStream(bytesOf(*text).first(length), allRows);
        }
    } catch (const ClipboardFormatError& e) {
        grid.showError(e.what());
    }
}

void CutGridSelection(ClipboardGrid& grid, ClipboardPort& clipboard, bool allRows)
{
    // If copying throws, the delete is not reached and the data stays. If the user refuses the
    // delete, the copy remains on the clipboard.
    CopyGridSelection(grid, clipboard, allRows);
    DeleteGridSelection(grid, allRows);
}

void DeleteGridSelection(ClipboardGrid& grid, bool allRows)
{
    const TDBGridExSelectionType kind = allRows ? gstAll : grid.selectionType();
    DataSet* dataSet = grid.dataSet();
    // The question comes last, so that nobody is asked when there is no selection or no data set.
    if (kind == gstNon || dataSet == nullptr || !confirmDelete(grid, kind))
        return;
    grid.saveWindowPosition();
    dataSet->disableControls();
    struct Enable {
        DataSet& dataSet;
        ~Enable() { dataSet.enableControls(); }
    } enable{*dataSet};
    switch (kind) {
    case gstRecordBookmarks:
        // A bookmark that cannot be reached is skipped; without that test whichever record is
        // current would be deleted.
        for (const auto& bookmark : grid.selectedRows())
            if (dataSet->gotoBookmark(bookmark))
                dataSet->deleteRecord();
        grid.clearSelection();
        break;
    case gstRectangle: {
        const auto columns = rectangleColumns(grid);
        const auto bottom = grid.rectBottomRow();
        dataSet->gotoBookmark(grid.rectTopRow());
        // Clearing comes before the comparison, so the bottom row is included and a one-row
        // rectangle clears that row.
        while (!dataSet->eof()) {
            clearCells(columns);
            if (dataSet->compareBookmarks(dataSet->bookmark(), bottom) == 0)
                break;
            dataSet->next();
        }
        grid.restoreWindowPosition();
        break;
    }
    case gstColumns:
        dataSet->first();
        while (!dataSet->eof()) {
            clearCells(grid.selectedColumns());
            dataSet->next();
        }
        grid.restoreWindowPosition();
        break;
    case gstAll:
        dataSet->first();
        // There is no next() here: the loop relies on deleteRecord() making another record current
        // until none is left.
        while (!dataSet->eof() && !dataSet->isEmpty())
            dataSet->deleteRecord();
        break;
    case gstNon:
        break;
    }
}

} // namespace vendrok::grid
