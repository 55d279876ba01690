/*
 * Writes clipboard data into the grid's data set, guided by the selection or, without one, the
 * current cell. ImportStream guards position and controls around walk, which picks target columns
 * and records and calls ReadRecord for each; the text and binary versions take values from their
 * reader and pass them to storeText or storeValue. Both store through guardedStore, which asks
 * about a failed cell and can end the paste by throwing Aborted. The data is consumed in order:
 * prefix, records, then the suffix after a completed walk.
 */
#include "grid/clipboard/grid_importer.h"

#include "grid/clipboard/clipboard_format_error.h"
#include "grid/clipboard/grid_exporter.h"
#include "platform/atomic_file.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"
#include "platform/text_utils.h"

#include <algorithm>
#include <exception>

namespace vendrok::grid {

using platform::DataSet;
using platform::DataSetState;
using platform::Field;

namespace {

const char* const kStoreErrorPrefix = "Ошибка при вставки значения:";
const char* const kStoreErrorQuestion = "Игнорировать ошибку?";

bool editingOrInserting(const DataSet& dataSet)
{
    return dataSet.state() == DataSetState::Edit || dataSet.state() == DataSetState::Insert;
}

bool sameTextIgnoringCase(const std::string& a, const std::string& b)
{
    return platform::upperCase(a) == platform::upperCase(b);
}

} // namespace

bool TDBGridExImport::ImportStream(std::span<const std::uint8_t>, bool allRows)
{
    DataSet* dataSet = grid_.dataSet();
    if (dataSet == nullptr)
        return true;
    if (allRows) {
        grid_.clearSelection();
        dataSet->first();
        const auto visible = grid_.visibleColumns();
        const auto all = grid_.columns();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (!visible.empty() && all[i] == visible.front()) {
                grid_.setSelectedIndex(static_cast<int>(i));
                break;
            }
    }
    // Read before walk moves the cursor, because it decides whether a record being inserted is
    // followed by appended or inserted ones. For such a record no position is saved, as the paste
    // goes on from it.
    const bool appendMode = dataSet->eof();
    bool inserting = dataSet->state() == DataSetState::Insert;
    const bool savedPosition = !inserting;
    if (savedPosition)
        grid_.saveWindowPosition();
    dataSet->disableControls();
    bool completed = true;
    try {
        walk(allRows ? gstAll : grid_.selectionType(), inserting, appendMode);
    } catch (const Aborted&) {
        completed = false;
    } catch (...) {
        if (savedPosition) {
            try {
                grid_.restoreWindowPosition();
            } catch (...) {
            }
        }
        dataSet->enableControls();
        throw;
    }
    // walk may have set inserting by now, when it went on to append; the cursor then stays where
    // the paste ended.
    if (savedPosition && !inserting)
        grid_.restoreWindowPosition();
    dataSet->enableControls();
    // A paste the user stopped can leave unread data, so the suffix is read only after a full
    // walk. Position and controls are already back if reading it throws.
    if (completed)
        ReadSuffix();
    return completed;
}

bool TDBGridExImport::ImportFile(const std::string& fileName, bool allRows)
{
    const auto bytes = platform::readFile(fileName);
    if (!bytes)
        return false;
    return ImportStream({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}, allRows);
}

void TDBGridExImport::walk(TDBGridExSelectionType kind, bool& inserting, bool appendMode)
{
    DataSet& dataSet = *grid_.dataSet();
    switch (kind) {
    case gstNon: {
        const auto all = grid_.columns();
        // With no selection the paste covers the visible columns from the current one onwards; an
        // index below 0 counts as 0.
        for (std::size_t i = static_cast<std::size_t>(std::max(0, grid_.selectedIndex())); i < all.size();
             ++i)
            if (all[i]->visible())
                inColumns_.push_back(all[i]);
        ReadPrefix();
        if (inserting)
            break;
        // Records are overwritten from the current one down, and what is left over is appended if
        // the grid allows it. With 2 records left and 5 lines, 2 are overwritten and 3 appended.
        while (!dataSet.eof() && !AtEnd()) {
            ReadRecord(inColumns_);
            dataSet.next();
        }
        if (grid_.allowsAppend()) {
            inserting = true;
            insertRemaining(true);
        }
        return;
    }
    case gstRecordBookmarks:
        inColumns_ = grid_.visibleColumns();
        ReadPrefix();
        if (inserting)
            break;
        // The selected records limit the walk: of 5 lines pasted over 3 selected rows, the first 3
        // are stored.
        for (const auto& bookmark : grid_.selectedRows()) {
            dataSet.gotoBookmark(bookmark);
            ReadRecord(inColumns_);
        }
        return;
    case gstRectangle: {
        inColumns_ = rectangleColumns(grid_);
        ReadPrefix();
        if (inserting)
            break;
        const auto bottom = grid_.rectBottomRow();
        dataSet.gotoBookmark(grid_.rectTopRow());
        while (true) {
            ReadRecord(inColumns_);
            if (dataSet.compareBookmarks(dataSet.bookmark(), bottom) == 0)
                break;
            dataSet.next();
            if (dataSet.eof())
                break;
        }
        return;
    }
    case gstColumns:
    case gstAll:
        inColumns_ = kind == gstColumns ? grid_.selectedColumns() : grid_.visibleColumns();
        ReadPrefix();
        if (inserting)
            break;
        dataSet.first();
        while (!dataSet.eof()) {
            ReadRecord(inColumns_);
            dataSet.next();
        }
        return;
    }
    // Reached only when a record was already being inserted: the selection then chose just the
    // columns, and the data goes into new records.
    insertRemaining(appendMode);
}

void TDBGridExImport::insertRemaining(bool appendMode)
{
    DataSet& dataSet = *grid_.dataSet();
    while (!AtEnd()) {
        // A row the operator was already inserting takes the first line.
        if (dataSet.state() != DataSetState::Insert) {
            if (appendMode)
                dataSet.append();
            else
                dataSet.insert();
        }
        ReadRecord(inColumns_);
        dataSet.post();
        // Stepping past the posted record keeps the lines in order, since the next insert() works
        // from the current record.
        if (!appendMode)
            dataSet.next();
    }
}

Field* TDBGridExImport::editableTarget(ClipboardColumn& column)
{
    if (!column.canModifyCell())
        return nullptr;
    Field* field = clipboardTargetField(column);
    if (field == nullptr)
        return nullptr;
    DataSet& dataSet = field->dataSet();
    if (!dataSet.canModify())
        return nullptr;
    // Only the first cell of a record has to switch it to edit. If the data set is still not
    // editing after edit(), the cell is skipped without an error.
    if (!editingOrInserting(dataSet))
        dataSet.edit();
    return editingOrInserting(dataSet) ? field : nullptr;
}

template <class Store> void TDBGridExImport::guardedStore(Store&& store)
{
    try {
        // The stores switch the record to edit in here, so a refusal to edit also leads to the
        // question. Yes goes on with the next cell, All also silences this importer's later store
        // errors, and No throws Aborted, which ends the walk. Faults the reader finds in the data
        // arise outside this function, so they end the paste without being offered for ignoring.
        store();
    } catch (const std::exception& e) {
        if (ignoreAllErrors_)
            return;
        const std::string text =
            std::string(kStoreErrorPrefix) + "\n" + e.what() + "\n\n" + kStoreErrorQuestion;
        switch (grid_.askIgnoreError(text)) {
        case ClipboardGrid::ErrorAnswer::No:
            throw Aborted{};
        case ClipboardGrid::ErrorAnswer::All:
            ignoreAllErrors_ = true;
            break;
        case ClipboardGrid::ErrorAnswer::Yes:
            break;
        }
    }
}

void TDBGridExImport::storeText(ClipboardColumn& column, const std::string& value)
{
    guardedStore([&] {
        Field* field = editableTarget(column);
        if (field == nullptr)
            return;
        Field* shown = column.field();
        if (shown != nullptr && shown->isLookup()) {
            const auto& lookup = shown->lookup();
            DataSet* lookupSet = lookup.lookupDataSet;
            if (lookupSet == nullptr)
                return;
            // The pasted text is what the lookup shows, so the record is found by the result field
            // and its key is stored. Locate must come first, as it moves lookupSet to that record.
            // With no match the key stays as it was.
            if (lookupSet->Locate(lookup.lookupResultField, platform::FieldValue(value), {true, true}))
                field->setValue(lookupSet->fieldByName(lookup.lookupKeyFields).value());
            return;
        }
        if (column.columnKind() == ckKeyPickList) {
            const auto picks = column.pickList();
            const auto keys = column.keyList();
            // picks[i] goes with keys[i], and the first match wins. With picks Red and Blue and
            // the single key 1, pasting "blue" matches index 1, finds no key and clears the field;
            // so does a text that matches nothing.
            for (std::size_t i = 0; i < picks.size(); ++i)
                if (sameTextIgnoringCase(picks[i], value)) {
                    if (i < keys.size())
                        field->setAsString(keys[i]);
                    else
                        field->clear();
                    return;
                }
            field->clear();
            return;
        }
        field->setAsString(value);
    });
}

void TDBGridExImport::storeValue(ClipboardColumn& column, const GridbifValue& value)
{
    // Returning before editableTarget keeps a cell that brings no value from putting the record
    // into edit.
    if (std::holds_alternative<GridbifUnassigned>(value))
        return;
    guardedStore([&] {
        Field* field = editableTarget(column);
        if (field == nullptr)
            return;
        // For a lookup column the field is the key, and the exporter wrote the key too, so no
        // search as in storeText is needed.
        if (std::holds_alternative<GridbifNull>(value))
            field->clear();
        else if (const auto* i = std::get_if<std::int32_t>(&value))
            field->setValue(platform::FieldValue(static_cast<std::int64_t>(*i)));
        else if (const auto* d = std::get_if<double>(&value))
            field->setValue(platform::FieldValue(*d));
        else if (const auto* s = std::get_if<std::string>(&value))
            field->setValue(platform::FieldValue(*s));
    });
}

// Text

void TDBGridExImportAsText::ReadRecord(const ClipboardColumns& columns)
{
    reader().readRecord(static_cast<int>(columns.size()), [&](int k, const std::string& value) {
        storeText(*columns[static_cast<std::size_t>(k)], value);
    });
}

// GRIDBIF

void TDBGridExImportAsGRIDBIF::ReadRecord(const ClipboardColumns& columns)
{
    // The reader already stands on a value, so value() is used before readValue() moves on. Values
    // beyond the target columns are still read past: 4 data columns into 2 store the first 2 and
    // skip 2, which leaves the reader at the next record. With fewer data columns the remaining
    // cells are untouched.
    for (int k = 0; k < reader().columnCount() && !reader().atEnd(); ++k) {
        if (k < static_cast<int>(columns.size()))
            storeValue(*columns[static_cast<std::size_t>(k)], reader().value());
        reader().readValue();
    }
}

} // namespace vendrok::grid
