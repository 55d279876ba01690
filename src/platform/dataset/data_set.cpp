/*
 * Runs the life of a data set: opening, browsing, editing, inserting, filtering and telling the
 * controls. It keeps a window of record buffers with one active row, and field reads and writes go
 * to that row as state_ directs. A row holds its own values just while it is edited or inserted;
 * otherwise they are read through storedValue. Changes end in post or cancel, which leave editing
 * and then resync the window. Notices pass through dataEvent to the sources and their links, with
 * the caller's events run before and after each step.
 */
#include "platform/dataset/data_set.h"

#include "platform/dataset/data_link.h"
#include "platform/dataset/data_set_error.h"
#include "platform/dataset/data_source.h"
#include "platform/text_utils.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace vendrok::platform {

namespace {

// Has static lifetime because fieldValue returns values by reference.
const FieldValue kNullValue{};

// Restores the state it saw on creation, also when a handler throws.
class StateScope {
public:
    // The old state is copied by the initialiser before the body overwrites it.
    StateScope(DataSetState& state, DataSetState during) : state_(state), saved_(state) { state_ = during; }
    ~StateScope() { state_ = saved_; }
    StateScope(const StateScope&) = delete;
    StateScope& operator=(const StateScope&) = delete;

private:
    DataSetState& state_;
    DataSetState saved_;
};

} // namespace

DataSet::DataSet() : buffers_(1) {}

DataSet::~DataSet()
{
    // Concrete data sets close in their own destructor (closeOnDestroy);
    // here only the sources are let go, so that no link calls back in.
    for (DataSource* source : std::vector<DataSource*>(sources_)) {
        // Looping over a copy lets a source remove itself from sources_ during the call.
        source->dataSetDestroyed();
    }
}

void DataSet::closeOnDestroy()
{
    // Meant for destructors, where an escaping exception would end the program, so the failure is
    // reported instead.
    try {
        close();
    } catch (const std::exception& e) {
        reportError(e.what());
    }
}

void DataSet::fail(std::string text) const
{
    // Control does not come back from here, and callers count on that: fieldByName dereferences
    // its pointer straight after the test.
    throw DataSetError(name_, std::move(text));
}

void DataSet::checkActive() const
{
    if (!active_) {
        fail(std::string(data_set_text::kDataSetClosed));
    }
}

void DataSet::checkCanModify() const
{
    if (!canModify()) {
        fail(std::string(data_set_text::kDataSetReadOnly));
    }
}

void DataSet::reportError(const std::string& message) const
{
    // Without a handler the message still goes to standard error rather than being lost.
    if (exceptionHandler_) {
        exceptionHandler_(message);
    } else {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
}

// ---- fields

Field& DataSet::addField(std::string_view name, FieldType type, int size)
{
    // Fields may not change while the set is open, because row values are indexed by the slots
    // that open() hands out.
    if (active_) {
        fail(std::string(data_set_text::kDataSetOpen));
    }
    if (findField(name)) {
        fail(formatDataSetText(data_set_text::kDuplicateField, {name}));
    }
    fields_.push_back(std::make_unique<Field>(*this, std::string(name), type, size));
    return *fields_.back();
}

void DataSet::removeField(Field& field)
{
    if (active_) {
        fail(std::string(data_set_text::kDataSetOpen));
    }
    // Sent while the field still exists, so links can compare or read it as they drop it. After
    // the erase the caller's reference is dangling.
    notifyFieldRemoved(field);
    std::erase_if(fields_, [&field](const std::unique_ptr<Field>& f) { return f.get() == &field; });
}

void DataSet::notifyFieldRemoved(Field& field)
{
    // Calls the links directly instead of using dataEvent, which would hold the notice back while
    // controls are disabled.
    for (DataLink* link : links()) {
        link->fieldRemoved(field);
    }
}

void DataSet::clearFields()
{
    if (active_) {
        fail(std::string(data_set_text::kDataSetOpen));
    }
    // All links are told about all fields before the first one is destroyed.
    for (const auto& f : fields_) {
        notifyFieldRemoved(*f);
    }
    fields_.clear();
}

Field* DataSet::findField(std::string_view name) const
{
    for (const auto& f : fields_) {
        if (equalsIgnoreCase(f->name(), name)) {
            return f.get();
        }
    }
    return nullptr;
}

Field& DataSet::fieldByName(std::string_view name) const
{
    Field* f = findField(name);
    if (!f) {
        fail(formatDataSetText(data_set_text::kFieldNotFound, {name}));
    }
    return *f;
}

std::vector<Field*> DataSet::fieldsByNames(std::string_view names) const
{
    std::vector<Field*> out;
    std::size_t pos = 0;
    // The bound includes names.size() so that the last piece is handled, and end + 1 then ends the
    // loop. "Id; Name;" gives Id, Name and an empty piece, which is skipped. An unknown name
    // throws.
    while (pos <= names.size()) {
        std::size_t end = names.find(';', pos);
        if (end == std::string_view::npos) {
            end = names.size();
        }
        const std::string_view one = trimView(names.substr(pos, end - pos));
        if (!one.empty()) {
            out.push_back(&fieldByName(one));
        }
        pos = end + 1;
    }
    return out;
}

int DataSet::indexOfField(const Field& field) const
{
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].get() == &field) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void DataSet::moveField(Field& field, int index)
{
    const int from = indexOfField(field);
    const int to = std::clamp(index, 0, fieldCount() - 1);
    if (from < 0 || from == to) {
        return;
    }
    // The target index counts positions after the removal: moving A to 2 in A, B, C leaves B, C
    // and then gives B, C, A. Slots are not renumbered, so values already buffered in an open set
    // still belong to their fields.
    auto owned = std::move(fields_[static_cast<std::size_t>(from)]);
    fields_.erase(fields_.begin() + from);
    fields_.insert(fields_.begin() + to, std::move(owned));
    fieldLayoutChanged();
}

void DataSet::fieldLayoutChanged()
{
    if (active_) {
        dataEvent(DataEvent::LayoutChange);
    }
}

void DataSet::fieldFocusRequested(Field& field)
{
    if (active_) {
        dataEvent(DataEvent::FocusControl, 0, &field);
    }
}

RecordBuffer* DataSet::activeBuffer()
{
    return const_cast<RecordBuffer*>(std::as_const(*this).activeBuffer());
}

const RecordBuffer* DataSet::activeBuffer() const
{
    switch (state_) {
    case DataSetState::Browse:
    case DataSetState::Edit:
    case DataSetState::Insert:
        // Null when the window has no rows; fieldValue then answers with the null value.
        return activeRecord_ < bufferRecordCount_ ? &buffers_[static_cast<std::size_t>(activeRecord_)]
                                                  : nullptr;
    case DataSetState::Filter:
        // During a filter call the fields read the record under test instead of the active row.
        return &filterRow_;
    case DataSetState::Inactive:
        break;
    }
    return nullptr;
}

const FieldValue& DataSet::fieldValue(const Field& field) const
{
    const RecordBuffer* row = activeBuffer();
    if (!row) {
        return kNullValue;
    }
    // A row being edited answers from its own copy, so unposted changes are visible at once.
    if (row->holdsValues) {
        return row->values[field.slot_];
    }
    return storedValue(*row, field.slot_);
}

void DataSet::setFieldValue(Field& field, FieldValue value)
{
    RecordBuffer* row = activeBuffer();
    // The Filter state fails this test too, so a filter handler cannot write to fields.
    if ((state_ != DataSetState::Edit && state_ != DataSetState::Insert) || !row || !row->holdsValues) {
        fail(std::string(data_set_text::kNotEditing));
    }
    if (field.readOnly()) {
        fail(formatDataSetText(data_set_text::kFieldReadOnly, {field.displayName()}));
    }
    // Runs before anything is stored, so a handler that throws leaves the row and modified_ as
    // they were.
    if (field.onValidate) {
        field.onValidate(field, value);
    }
    row->values[field.slot_] = std::move(value);
    // This flag makes checkBrowseMode post the record rather than cancel it.
    modified_ = true;
    dataEvent(DataEvent::FieldChange, 0, &field);
}

// ---- open and close

void DataSet::open()
{
    if (active_) {
        return;
    }
    call(events_.beforeOpen);
    // Numbers the fields in their present order before any row is read; the numbers then hold
    // until the next open.
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        fields_[i]->slot_ = i;
    }
    internalOpen();
    // Set after internalOpen has returned, so if that throws the data set still counts as closed.
    active_ = true;
    state_ = DataSetState::Browse;
    modified_ = false;
    buffers_.assign(static_cast<std::size_t>(bufferCount_), RecordBuffer{});
    fillFromStart();
    dataEvent(DataEvent::UpdateState);
    call(events_.afterOpen);
    // An empty set has no record to arrive at, so afterScroll is left out.
    if (!isEmpty()) {
        call(events_.afterScroll);
    }
}

void DataSet::close()
{
    if (!active_) {
        return;
    }
    call(events_.beforeClose);
    // Marked closed before the storage goes, so that field reads made meanwhile give null instead
    // of touching it.
    active_ = false;
    state_ = DataSetState::Inactive;
    modified_ = false;
    internalClose();
    clearBuffers();
    buffers_.assign(static_cast<std::size_t>(bufferCount_), RecordBuffer{});
    filterRow_ = RecordBuffer{};
    dataEvent(DataEvent::UpdateState);
    call(events_.afterClose);
}

// ---- editing

RecordBuffer DataSet::newRow(BookmarkFlag flag) const
{
    RecordBuffer row;
    row.flag = flag;
    row.holdsValues = true;
    // Gives every field a null value, one element per slot.
    row.values.assign(fields_.size(), FieldValue{});
    return row;
}

void DataSet::edit()
{
    checkActive();
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) {
        return;
    }
    // With no record to edit, editing starts a new one instead, and the insert events fire in
    // place of the edit events.
    if (isEmpty()) {
        insert();
        return;
    }
    checkCanModify();
    call(events_.beforeEdit);
    syncCursorToActive();
    RecordBuffer& row = buffers_[static_cast<std::size_t>(activeRecord_)];
    // Values are gathered apart from the row, so a failing read leaves it unchanged and still in
    // its stored form.
    std::vector<FieldValue> values;
    values.reserve(fields_.size());
    for (std::size_t slot = 0; slot < fields_.size(); ++slot) {
        values.push_back(storedValue(row, slot));
    }
    row.values = std::move(values);
    row.holdsValues = true;
    state_ = DataSetState::Edit;
    modified_ = false;
    // State goes first so that links know they are editing when RecordChange makes them reload.
    dataEvent(DataEvent::UpdateState);
    dataEvent(DataEvent::RecordChange);
    call(events_.afterEdit);
}

void DataSet::beginInsertAppend()
{
    checkActive();
    // Finishes a pending edit before any buffer moves; if that throws, no new record is begun.
    checkBrowseMode();
    checkCanModify();
    call(events_.beforeInsert);
    call(events_.beforeScroll);
}

void DataSet::endInsertAppend()
{
    bof_ = false;
    eof_ = false;
    currentRecord_ = -1;
    state_ = DataSetState::Insert;
    dataEvent(DataEvent::UpdateState);
    // A failing handler undoes the insert through cancel(), which works because the state is
    // already Insert, and the error still reaches the caller.
    try {
        call(events_.onNewRecord);
    } catch (...) {
        cancel();
        throw;
    }
    // Defaults filled in by onNewRecord do not count as changes, so a new record nobody touches is
    // cancelled, not posted, by checkBrowseMode.
    modified_ = false;
    dataEvent(DataEvent::DataSetChange);
    call(events_.afterInsert);
    call(events_.afterScroll);
}

void DataSet::insert()
{
    beginInsertAppend();
    if (isEmpty()) {
        buffers_[0] = newRow(BookmarkFlag::Bof);
        activateBuffers();
    } else {
        RecordBuffer row = newRow(BookmarkFlag::Inserted);
        // The new row borrows the bookmark of the record it goes in front of, read before the
        // rotation moves that record.
        row.bookmark = buffers_[static_cast<std::size_t>(activeRecord_)].bookmark;
        if (bufferRecordCount_ < bufferCount_) {
            ++bufferRecordCount_;
        }
        const auto at = buffers_.begin() + activeRecord_;
        // Brings the last row to the active place and shifts the rest down. With A, B, C, room for
        // 4 and B active, the spare row moves in and the result is A, new, B, C. In a full window
        // A, B, C, D it is D that gives up its place.
        std::rotate(at, buffers_.begin() + bufferRecordCount_ - 1, buffers_.begin() + bufferRecordCount_);
        *at = std::move(row);
    }
    endInsertAppend();
}

void DataSet::append()
{
    beginInsertAppend();
    clearBuffers();
    // The window is rebuilt with the new row alone, and getPriorRecords then adds the records that
    // come before it.
    buffers_[0] = newRow(BookmarkFlag::Eof);
    activateBuffers();
    currentRecord_ = -1;
    getPriorRecords();
    endInsertAppend();
}

void DataSet::leaveEditing()
{
    RecordBuffer* row = activeBuffer();
    if (row) {
        // From here reads of this row go to storedValue again, so the edited copy is dropped.
        row->holdsValues = false;
        row->values.clear();
    }
    state_ = DataSetState::Browse;
    modified_ = false;
    dataEvent(DataEvent::UpdateState);
}

void DataSet::updateRecord()
{
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) {
        fail(std::string(data_set_text::kNotEditing));
    }
    // Asks the links to write text still pending in their controls into the fields.
    dataEvent(DataEvent::UpdateRecord);
}

void DataSet::post()
{
    checkActive();
    // Comes before beforePost so that the handler sees the final values. It also throws when
    // nothing is being edited.
    updateRecord();
    call(events_.beforePost);
    syncCursorToActive();
    // The edited values must still be in the row here, so leaveEditing follows. If storing throws,
    // the edit stays open with its values and can be corrected or cancelled.
    internalPost(buffers_[static_cast<std::size_t>(activeRecord_)], state_ == DataSetState::Insert);
    currentRecord_ = -1;
    leaveEditing();
    resync(ResyncMode::KeepRow, false);
    call(events_.afterPost);
}

void DataSet::cancel()
{
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) {
        return;
    }
    call(events_.beforeCancel);
    syncCursorToActive();
    // Discards the row's own values before the resync, without anything having been stored.
    leaveEditing();
    resync(ResyncMode::KeepRow, false);
    call(events_.afterCancel);
}

void DataSet::deleteRecord()
{
    checkActive();
    // A new record has not been stored yet, so deleting it is the same as cancelling it, and the
    // delete events do not fire.
    if (state_ == DataSetState::Insert) {
        cancel();
        return;
    }
    if (isEmpty()) {
        fail(std::string(data_set_text::kDataSetEmpty));
    }
    checkCanModify();
    call(events_.beforeDelete);
    call(events_.beforeScroll);
    syncCursorToActive();
    internalDelete();
    currentRecord_ = -1;
    // Done after the delete has succeeded; if internalDelete throws, the edit is still open.
    if (state_ == DataSetState::Edit) {
        leaveEditing();
    }
    resync(ResyncMode::KeepRow, false);
    call(events_.afterDelete);
    call(events_.afterScroll);
}

void DataSet::checkBrowseMode()
{
    checkActive();
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) {
        // Pending control text has to arrive first, since writing it may set modified_ and so
        // decide between post and cancel.
        updateRecord();
        modified_ ? post() : cancel();
    }
}

// ---- filter

void DataSet::setFiltered(bool filtered)
{
    if (!active_) {
        filtered_ = filtered;
        return;
    }
    // Any open edit is settled before the filter switches, even when the new value equals the old
    // one.
    checkBrowseMode();
    if (filtered_ != filtered) {
        filtered_ = filtered;
        first();
    }
}

void DataSet::changeFilter(const std::function<void()>& change)
{
    // A closed set has no rows to refresh, so the change is just stored.
    if (!active_) {
        change();
        return;
    }
    checkBrowseMode();
    change();
    // With filtering off the new condition does not affect the visible records, and the position
    // is kept.
    if (filtered_) {
        first();
    }
}

void DataSet::setOnFilterRecord(FilterRecordEvent handler)
{
    // The handler is moved inside the callback, so if settling an open edit throws, the old
    // handler stays in place.
    changeFilter([&] { onFilterRecord_ = std::move(handler); });
}

void DataSet::setFilterText(std::string text)
{
    if (text != filterText_) {
        changeFilter([&] { filterText_ = std::move(text); });
    }
}

bool DataSet::acceptRecord(const Bookmark& bookmark, std::size_t hint)
{
    if (!filtered_ || !onFilterRecord_) {
        return true;
    }
    // Makes filterRow_ stand for the candidate without reading its values; fields fetch them when
    // the handler asks.
    filterRow_.bookmark = bookmark;
    filterRow_.hint = hint;
    filterRow_.flag = BookmarkFlag::Current;
    filterRow_.holdsValues = false;
    // Points field reads at filterRow_ for the length of the handler, and puts back the former
    // state on leaving, be it Browse, Edit or another.
    StateScope scope(state_, DataSetState::Filter);
    // Starts as true, so a handler that throws before deciding leaves the record visible.
    bool accept = true;
    try {
        onFilterRecord_(*this, accept);
    } catch (const std::exception& e) {
        reportFilterFailure(e.what());
    } catch (...) {
        reportFilterFailure("record filter failed");
    }
    return accept;
}

void DataSet::reportFilterFailure(const std::string& message)
{
    // One report is enough: a faulty condition would otherwise repeat its message for record after
    // record.
    if (!filterFailureReported_) {
        filterFailureReported_ = true;
        reportError(message);
    }
}

// ---- links

void DataSet::disableControls()
{
    ++disableCount_;
}

void DataSet::enableControls()
{
    // A surplus call is ignored, so the count cannot go below 0.
    if (disableCount_ == 0) {
        return;
    }
    // Calls nest, and just the outermost one refreshes. UpdateState and one DataSetChange stand in
    // for all the notices held back, however many there were.
    if (--disableCount_ == 0 && heldBack_) {
        heldBack_ = false;
        dataEvent(DataEvent::UpdateState);
        if (active_) {
            dataEvent(DataEvent::DataSetChange);
        }
    }
}

void DataSet::dataEvent(DataEvent event, int info, Field* field)
{
    // UpdateRecord passes even while controls are disabled, because post needs the pending text.
    // Other events are remembered as one flag.
    if (disableCount_ > 0 && event != DataEvent::UpdateRecord) {
        heldBack_ = true;
        return;
    }
    // Goes over a copy because a handler may attach or detach sources. A source that answers true
    // has taken the event, and the remaining ones do not hear it.
    for (DataSource* source : std::vector<DataSource*>(sources_)) {
        if (source->dataEvent(event, info, field)) {
            return;
        }
    }
}

std::vector<DataLink*> DataSet::links() const
{
    // Returns a separate list, so link handlers can change the sources while a caller loops over
    // it.
    std::vector<DataLink*> out;
    for (const DataSource* source : sources_) {
        out.insert(out.end(), source->links_.begin(), source->links_.end());
    }
    return out;
}

void DataSet::attachSource(DataSource* source)
{
    sources_.push_back(source);
    // The links of the new source may need more rows than are buffered now.
    linkBufferCountsChanged();
}

void DataSet::detachSource(DataSource* source)
{
    std::erase(sources_, source);
    linkBufferCountsChanged();
}

// ---- bookmarks and searching

bool DataSet::bookmarkValid(const Bookmark& bookmark) const
{
    return active_ && !bookmark.isNone();
}

int DataSet::compareBookmarks(const Bookmark& a, const Bookmark& b) const
{
    // None sorts before any real bookmark and two of them are equal. Real ones are ordered by
    // generation and then by key, which need not be the order in which records are shown.
    if (a.isNone() || b.isNone()) {
        return a.isNone() == b.isNone() ? 0 : (a.isNone() ? -1 : 1);
    }
    if (a.generation() != b.generation()) {
        return a.generation() < b.generation() ? -1 : 1;
    }
    return a.key() < b.key() ? -1 : (a.key() > b.key() ? 1 : 0);
}

bool DataSet::Locate(std::string_view, std::span<const FieldValue>, LocateOptions)
{
    // Finds nothing, whatever the arguments, and leaves the position alone.
    return false;
}

bool DataSet::Locate(std::string_view keyField, const FieldValue& keyValue, LocateOptions options)
{
    // Passes the one value on as a span of length 1, which is valid just for the duration of this
    // call.
    return Locate(keyField, std::span<const FieldValue>(&keyValue, 1), options);
}

} // namespace vendrok::platform
