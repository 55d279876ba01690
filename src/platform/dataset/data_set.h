#pragma once

#include "platform/dataset/bookmark.h"
#include "platform/dataset/field.h"
#include "platform/dataset/field_value.h"
#include "platform/dataset/record_buffer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vendrok::platform {

class DataSource;
class DataLink;

enum class DataSetState { Inactive, Browse, Edit, Insert, Filter };

// Inserting, or a state after it (the filter's test of a record): a row that
// has no settled place in the records, so no record number applies.
inline bool insertingOrLater(DataSetState state)
{
    return state == DataSetState::Insert || state == DataSetState::Filter;
}

// What the data set tells its data sources (and they their links).
enum class DataEvent {
    FieldChange,
    RecordChange,
    DataSetChange,
    DataSetScroll,
    LayoutChange,
    UpdateRecord,
    UpdateState,
    FocusControl
};

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;
};

using DataSetNotify = std::function<void(DataSet&)>;
// The record filter: the record under test is the active row (state Filter);
// accept starts true. An exception thrown here is reported (see
// setExceptionHandler) and the decision stands as it was when it was thrown.
using FilterRecordEvent = std::function<void(DataSet&, bool& accept)>;
using ExceptionHandler = std::function<void(const std::string& message)>;

// The data set's own events, each called when set. Chain by keeping the old
// handler and calling it from the new one.
struct DataSetEvents {
    DataSetNotify beforeOpen, afterOpen, beforeClose, afterClose;
    DataSetNotify beforeInsert, afterInsert, beforeEdit, afterEdit;
    DataSetNotify beforePost, afterPost, beforeCancel, afterCancel;
    DataSetNotify beforeDelete, afterDelete, beforeScroll, afterScroll;
    DataSetNotify onNewRecord;
};

// A cursor over records with a window of buffered rows for linked controls.
//
// The buffer window
//   The data set keeps up to bufferCount() consecutive visible records (those
//   the filter accepts) in data-set order: rows 0 .. bufferRecordCount()-1,
//   one of which is the active record (activeRecord()). Fields read the
//   active row. bufferCount() is the largest buffer count of the linked data
//   links (at least 1). The rules, which DataLink passes on to each link:
//   - open, first(): the window holds the first records, the active record is
//     row 0; bof() is true (eof() too when there is no record).
//   - last(): the window holds the last records, the active record is the
//     last row; eof() is true.
//   - moveBy(n), next(), prior(): the active record moves by one row at a
//     time; at the edge of the window the window moves by one record (the
//     record at the other edge drops out) and the active record stays at the
//     edge. Running into the end sets eof() (the start: bof()) and stops.
//     Returns the distance moved (negative backwards).
//   - gotoBookmark(), setRecNo(): the record is fetched and the window is
//     refilled around it: with gotoBookmark it stands in the middle row
//     ((bufferCount()-1)/2) when records before and after allow it; with
//     setRecNo it keeps the row the active record had.
//   - post(), cancel(), deleteRecord(): the window is refilled around the
//     record that is current afterwards, keeping the active row index where
//     the records allow.
//   - insert(): a new row takes the active row's place, the rows from there
//     move down one (the last drops out of a full window). append(): the
//     window holds the last records with the new row after them, active.
//   - Near the start or end the window is filled from the other side, so it
//     is full whenever there are enough visible records.
//
// Notices to the links (DataLink's virtual operations)
//   open: activeChanged. close: activeChanged (and editingChanged when a row
//   was being edited).
//   first, last, gotoBookmark, setRecNo, setFiltered, setOnFilterRecord:
//   dataSetChanged.
//   moveBy/next/prior: dataSetScrolled(distance), where distance is how many
//   records the link's window moved towards the end (negative: towards the
//   start; 0: only the active record moved); dataSetChanged instead when the
//   number of buffered rows changed. Nothing when already at that end.
//   edit: editingChanged, then recordChanged(nullptr).
//   insert, append: editingChanged, then dataSetChanged.
//   a field written: recordChanged(&field).
//   post: updateData (each link writes what it holds), then editingChanged,
//   then dataSetChanged. cancel, deleteRecord: editingChanged (when editing),
//   then dataSetChanged.
//   field visibility, label, alignment, format or order changed while open:
//   layoutChanged.
//   Field::focusControl(): focusControl(field), link by link until one
//   takes the focus.
// While controls are disabled (disableControls(), nesting) nothing is sent
// except updateData; when the last enableControls() releases them, a link
// that missed anything gets activeChanged / editingChanged if its view of
// those changed, then dataSetChanged (when the data set is open).
// The data set's own events (events()) are never held back.
//
// Errors are DataSetError exceptions. Everything runs on one thread.
class DataSet {
public:
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;
    virtual ~DataSet();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Fields: added and removed only while closed; names are unique
    // (compared ignoring letter case). Linked controls hear of each removal
    // (DataLink::fieldRemoved) before the field is destroyed.
    Field& addField(std::string_view name, FieldType type, int size = 0);
    void removeField(Field& field);
    void clearFields();
    // Whether the data set makes its fields itself when it opens (and drops
    // them when it closes). The data sets here keep the fields their owner
    // added, so the default is false; controls that build columns from the
    // fields ask it to know whether the fields outlive a close.
    bool defaultFields() const { return defaultFields_; }
    void setDefaultFields(bool value) { defaultFields_ = value; }
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    Field& field(int index) const { return *fields_.at(static_cast<std::size_t>(index)); }
    Field* findField(std::string_view name) const;
    Field& fieldByName(std::string_view name) const; // "Field '%s' not found"
    // The fields of a ";"-separated list of names, in its order.
    std::vector<Field*> fieldsByNames(std::string_view names) const;

    void open();
    void close();
    bool active() const { return active_; }
    void setActive(bool active) { active ? open() : close(); }
    DataSetState state() const { return state_; }

    void first();
    void last();
    void next() { moveBy(1); }
    void prior() { moveBy(-1); }
    int moveBy(int distance);
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    bool isEmpty() const { return bufferRecordCount_ == 0; }
    // Number of the active record (1-based), as the data set counts.
    int recNo();
    void setRecNo(int recNo);
    virtual int recordCount() const = 0;
    // True when record numbers run without gaps over what is shown.
    virtual bool isSequenced() const { return !filtered_; }

    // The active record's bookmark; none without one (an unposted row has none).
    Bookmark bookmark() const;
    // False (and nothing moves) when the bookmark is none or invalid, its
    // record is gone, or the filter hides it.
    bool gotoBookmark(const Bookmark& bookmark);
    virtual bool bookmarkValid(const Bookmark& bookmark) const;
    // -1, 0 or 1 in data-set order; none sorts before any bookmark.
    virtual int compareBookmarks(const Bookmark& a, const Bookmark& b) const;

    void edit();
    void insert();
    void append();
    void post();
    void cancel();
    void deleteRecord();
    // Posts a changed row, cancels an unchanged one.
    void checkBrowseMode();
    // Asks the links to write what they hold into the fields.
    void updateRecord();
    bool modified() const { return modified_; }
    virtual bool canModify() const { return true; }
    // The source of the master records a detail data set follows; none for a
    // data set that follows no master. Those who keep figures over the
    // records recompute them when the master scrolls.
    virtual DataSource* masterSource() const { return nullptr; }

    bool filtered() const { return filtered_; }
    void setFiltered(bool filtered);
    const FilterRecordEvent& onFilterRecord() const { return onFilterRecord_; }
    void setOnFilterRecord(FilterRecordEvent handler);
    // The filter's text. The records are chosen by the callback alone; the
    // text names the current condition for those who watch for changes (a
    // new text while filtered re-reads the records, as a new callback does).
    const std::string& filterText() const { return filterText_; }
    void setFilterText(std::string text);

    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return disableCount_ > 0; }

    int bufferCount() const { return bufferCount_; }
    int bufferRecordCount() const { return bufferRecordCount_; }
    int activeRecord() const { return activeRecord_; }

    // Finds the first record whose key fields equal the values (one value
    // per field of the ";"-separated list) and makes it current. The base
    // finds nothing; data sets that can search override it.
    virtual bool Locate(std::string_view keyFields, std::span<const FieldValue> keyValues,
                        LocateOptions options);
    bool Locate(std::string_view keyField, const FieldValue& keyValue, LocateOptions options = {});

    DataSetEvents& events() { return events_; }
    // Where failures caught inside the data set are shown (a failing record
    // filter); without a handler they go to standard error.
    void setExceptionHandler(ExceptionHandler handler) { exceptionHandler_ = std::move(handler); }
    void reportError(const std::string& message) const;

protected:
    enum class GetMode { Current, Next, Prior };
    enum class GetResult { Ok, Bof, Eof, Error };
    enum class ResyncMode { KeepRow, Center };

    DataSet();

    // What a concrete data set provides. Its cursor is separate from the
    // window: the base moves it with these calls and keeps track of which
    // row it stands on.
    // Fetches the record at the cursor (Current), or moves to the next or
    // prior visible one, and points the buffer at it.
    virtual GetResult getRecord(RecordBuffer& buffer, GetMode mode) = 0;
    virtual void internalOpen() = 0;  // checks the structure; may throw
    virtual void internalClose() = 0; // drops every record
    virtual void internalFirst() = 0; // cursor before the first record
    virtual void internalLast() = 0;  // cursor after the last record
    // Cursor to the bookmark's record when it exists and the filter takes
    // it; false leaves the cursor where it was.
    virtual bool internalGotoBookmark(const Bookmark& bookmark) = 0;
    // Cursor to a buffered row's record, whatever the filter says.
    virtual bool internalSetToRecord(const RecordBuffer& buffer) = 0;
    // A stored record's value (null when the record is gone).
    virtual const FieldValue& storedValue(const RecordBuffer& buffer, std::size_t slot) const = 0;
    // Stores the row: an edited row into the record at the cursor, a new row
    // as a new record at the cursor (after the last when the cursor is past
    // the end); the cursor ends on the stored record.
    virtual void internalPost(RecordBuffer& row, bool inserting) = 0;
    virtual void internalDelete() = 0; // the record at the cursor
    virtual int internalRecNo() const = 0;
    virtual bool internalSetRecNo(int recNo) = 0;

    // For concrete data sets.
    // Whether the record passes the filter (true when not filtered). Runs the
    // filter callback with the record as the active row; a failure is
    // reported once per pass (see startFilterPass).
    bool acceptRecord(const Bookmark& bookmark, std::size_t hint);
    // A pass runs from a start over the records (open, first, last, a change
    // of the filter) to the next; a failing filter is reported once in it.
    void startFilterPass() { filterFailureReported_ = false; }
    // The row that field access uses in the present state (none: nullptr).
    RecordBuffer* activeBuffer();
    const RecordBuffer* activeBuffer() const;
    // Drops the buffered rows and tells the links (after emptying).
    void emptyWindow();
    void resync(ResyncMode mode, bool exact);
    void checkActive() const;
    [[noreturn]] void fail(std::string text) const;
    std::size_t slotCount() const { return fields_.size(); }
    void dataEvent(DataEvent event, int info = 0, Field* field = nullptr);
    // Must run in the destructor of a concrete data set (closing calls it).
    void closeOnDestroy();

private:
    friend class Field;
    friend class DataSource;
    friend class DataLink;

    const FieldValue& fieldValue(const Field& field) const;
    void setFieldValue(Field& field, FieldValue value);
    int indexOfField(const Field& field) const;
    void moveField(Field& field, int index);
    void fieldLayoutChanged();
    void fieldFocusRequested(Field& field);
    void reportFilterFailure(const std::string& message);

    void attachSource(DataSource* source);
    void detachSource(DataSource* source);
    void linkBufferCountsChanged();
    void setActiveRecordForLink(int row);
    std::vector<DataLink*> links() const;

    void clearBuffers();
    void activateBuffers();
    bool getNextRecord();
    bool getPriorRecord();
    void getNextRecords();
    void getPriorRecords();
    void prependPriorRecords(int rows);
    void setCurrentRecord(int row);
    void syncCursorTo(const RecordBuffer& buffer);
    void syncCursorToActive();
    void resizeWindow(int count);
    void fillFromStart();
    RecordBuffer newRow(BookmarkFlag flag) const;
    void beginInsertAppend();
    void endInsertAppend();
    void leaveEditing();
    void checkCanModify() const;
    void call(const DataSetNotify& handler)
    {
        if (handler)
            handler(*this);
    }

    void notifyFieldRemoved(Field& field);
    // Applies a change of the filter's condition; while open and filtered the
    // records are read again from the first.
    void changeFilter(const std::function<void()>& change);

    std::string name_;
    std::string filterText_;
    bool defaultFields_ = false;
    std::vector<std::unique_ptr<Field>> fields_;
    std::vector<DataSource*> sources_;
    DataSetEvents events_;
    ExceptionHandler exceptionHandler_;
    FilterRecordEvent onFilterRecord_;

    bool active_ = false;
    DataSetState state_ = DataSetState::Inactive;
    bool modified_ = false;
    bool filtered_ = false;
    bool filterFailureReported_ = false;
    int disableCount_ = 0;
    bool heldBack_ = false;

    std::vector<RecordBuffer> buffers_; // bufferCount_ rows
    RecordBuffer scratch_;              // fetch target when the window is full
    RecordBuffer filterRow_;            // the record under the filter's test
    int bufferCount_ = 1;
    int bufferRecordCount_ = 0;
    int activeRecord_ = 0;
    int currentRecord_ = -1; // the row the cursor stands on; -1 unknown
    bool bof_ = true;
    bool eof_ = true;
};

} // namespace vendrok::platform
