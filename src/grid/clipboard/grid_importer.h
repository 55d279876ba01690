#pragma once

#include "grid/clipboard/clipboard_grid.h"
#include "grid/clipboard/gridbif_format.h"
#include "grid/clipboard/text_clipboard_format.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vendrok::grid {

using ClipboardColumns = std::vector<ClipboardColumn*>;

// The run every paste format shares: which records receive the rows (the
// selection's, or from the current record on, appending what is left when
// the grid allows it), with the grid's position and controls put back
// whatever happens. Readers stop at the end of the buffer; data that
// cannot be read throws ClipboardFormatError after the records before it
// were written, and no record after it is touched.
class TDBGridExImport {
public:
    explicit TDBGridExImport(ClipboardGrid& grid) : grid_(grid) {}
    virtual ~TDBGridExImport() = default;
    TDBGridExImport(const TDBGridExImport&) = delete;
    TDBGridExImport& operator=(const TDBGridExImport&) = delete;

    // False when the operator ended the run with "No" in the error box.
    virtual bool ImportStream(std::span<const std::uint8_t> data, bool allRows);
    // The same over a file's bytes; a file that cannot be read imports nothing.
    bool ImportFile(const std::string& fileName, bool allRows);

protected:
    virtual void ReadPrefix() = 0;
    virtual void ReadSuffix() {}
    virtual void ReadRecord(const ClipboardColumns& columns) = 0;
    virtual bool AtEnd() const = 0;

    // Writes one value into the column's field (through the text rules for
    // text, the typed value for binary data); the error box on failure.
    void storeText(ClipboardColumn& column, const std::string& value);
    void storeValue(ClipboardColumn& column, const GridbifValue& value);

    ClipboardGrid& grid() const { return grid_; }

private:
    struct Aborted {};
    void walk(TDBGridExSelectionType kind, bool& inserting, bool appendMode);
    void insertRemaining(bool appendMode);
    // The field to write into, in edit or insert state; none when the column
    // or the data set refuses.
    platform::Field* editableTarget(ClipboardColumn& column);
    template <class Store> void guardedStore(Store&& store);

    ClipboardGrid& grid_;
    ClipboardColumns inColumns_;
    bool ignoreAllErrors_ = false;
};

// An importer over one reader of the data (made afresh for every run).
template <class Reader> class ReaderImport : public TDBGridExImport {
public:
    using TDBGridExImport::TDBGridExImport;
    bool ImportStream(std::span<const std::uint8_t> data, bool allRows) override
    {
        reader_.emplace(data);
        return TDBGridExImport::ImportStream(data, allRows);
    }

protected:
    void ReadPrefix() override { reader_->readPrefix(); }
    bool AtEnd() const override { return reader_->atEnd(); }
    Reader& reader() { return *reader_; }

private:
    std::optional<Reader> reader_;
};

class TDBGridExImportAsText : public ReaderImport<TextClipboardReader> {
public:
    using ReaderImport::ReaderImport;

protected:
    void ReadRecord(const ClipboardColumns& columns) override;
};

class TDBGridExImportAsGRIDBIF : public ReaderImport<GridbifReader> {
public:
    using ReaderImport::ReaderImport;

protected:
    void ReadRecord(const ClipboardColumns& columns) override;
};

} // namespace vendrok::grid
