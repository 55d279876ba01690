/*
 * Keeps one key in step between a data record and a list of records to choose from. A change in
 * the data record flows through DataLinkRecordChanged into SetKeyValue, and KeyValueChanged then
 * lets the special row and the list follow. A choice by the user goes the other way, through
 * SelectKeyValue, into the record's key fields or, without such fields, straight into the key.
 * Field pointers are cached when a link opens or its layout changes, and the rest of the code
 * works from those caches. The type-ahead time is shared by all controls, while each control has
 * its own search text.
 */
#include "grid/lookup/lookup_control.h"

#include "grid/lookup/field_list_routines.h"
#include "platform/clock.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/data_set_error.h"
#include "platform/dataset/field.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

namespace vendrok::grid {

namespace {

constexpr std::string_view kCircularLinks = "Circular datalinks are not allowed";
constexpr std::string_view kDefinedByLookup = "Property already defined by lookup field";
constexpr std::string_view kSourceFixed = "Operation not allowed in a DBCtrlGrid";
constexpr int kMaxSearchLength = 32;
constexpr std::int64_t kSearchPauseMs = 2000;

// One pause for every lookup control: typing into another list continues
// the same search time.
const platform::Clock* searchClock = nullptr;
std::int64_t lastSearchTick = 0;
// Tells a first key from a later one, since lastSearchTick means nothing until a key has been
// timed.
bool searchTicked = false;

const platform::Clock& clock()
{
    return searchClock != nullptr ? *searchClock : platform::SystemClock::instance();
}

// Builds the list form that the name-based calls take: fields A and B give "A;B".
std::string joinNames(const std::vector<platform::Field*>& fields)
{
    std::string out;
    for (const platform::Field* f : fields) {
        if (!out.empty()) {
            out += ';';
        }
        out += f->name();
    }
    return out;
}

} // namespace

void TLookupCtrlDataLinkEx::activeChanged()
{
    control_.DataLinkActiveChanged();
}

// A new layout is handled like an opening: the cached field pointers and the key are worked out
// again.
void TLookupCtrlDataLinkEx::layoutChanged()
{
    control_.DataLinkActiveChanged();
}

void TLookupCtrlDataLinkEx::recordChanged(platform::Field* field)
{
    control_.DataLinkRecordChanged(field);
}

// Answers for the first data field alone, so with DataField "A;B" a request to focus B is
// declined.
bool TLookupCtrlDataLinkEx::focusControl(platform::Field& field)
{
    if (control_.dataFields_.empty() || control_.dataFields_.front() != &field ||
        control_.focusPolicy() == Qt::NoFocus)
        return false;
    control_.setFocus();
    return true;
}

void TLookupCtrlListLinkEx::activeChanged()
{
    control_.ListLinkActiveChanged();
}

void TLookupCtrlListLinkEx::layoutChanged()
{
    control_.ListLinkActiveChanged();
}

void TLookupCtrlListLinkEx::dataSetChanged()
{
    control_.ListLinkDataChanged();
}

TDBLookupControlEx::TDBLookupControlEx(QWidget* parent) : QWidget(parent), specRow_(this)
{
    // Qt does not erase the background of an opaque widget, so the painting code has to cover the
    // whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    specRow_.SetOnChange([this] { SpecRowChanged(); });
}

TDBLookupControlEx::~TDBLookupControlEx()
{
    // The callback goes first, so that detaching the links cannot reach the control through the
    // special row. The links must be detached here because ownSource_ is declared after listLink_
    // and so is destroyed before it, while in lookup mode the link still points to it.
    specRow_.SetOnChange({});
    dataLink_.setDataSource(nullptr);
    listLink_.setDataSource(nullptr);
}

void TDBLookupControlEx::SetSearchClock(const platform::Clock* clockToUse)
{
    searchClock = clockToUse;
    // Ticks of two clocks cannot be compared, so the next key starts its timing afresh. A null
    // clock brings back the system clock.
    searchTicked = false;
}

void TDBLookupControlEx::SetDataSource(platform::DataSource* source)
{
    dataLink_.setDataSource(source);
}

void TDBLookupControlEx::SetDataField(const std::string& names)
{
    if (names != dataField_) {
        dataField_ = names;
        DataLinkActiveChanged();
    }
}

platform::DataSource* TDBLookupControlEx::ListSource() const
{
    // In lookup mode the link is attached to the control's internal source, which is not shown to
    // callers.
    return lookupMode_ ? nullptr : listLink_.dataSource();
}

void TDBLookupControlEx::SetListSource(platform::DataSource* source)
{
    checkNotLookup();
    listLink_.setDataSource(source);
}

std::string TDBLookupControlEx::KeyField() const
{
    return lookupMode_ ? std::string() : keyFieldNames_;
}

void TDBLookupControlEx::SetKeyField(const std::string& names)
{
    checkNotLookup();
    if (names != keyFieldNames_) {
        keyFieldNames_ = names;
        ListLinkActiveChanged();
    }
}

void TDBLookupControlEx::SetListField(const std::string& names)
{
    if (names != listField_) {
        listField_ = names;
        ListLinkActiveChanged();
    }
}

void TDBLookupControlEx::SetListFieldIndex(int index)
{
    if (index != listFieldIndex_) {
        listFieldIndex_ = index;
        ListLinkActiveChanged();
    }
}

void TDBLookupControlEx::SetKeyValue(const KeyValue& value)
{
    // Stops repeated notices and ends the round trip when a key written to the record comes back
    // unchanged.
    if (VarEquals(keyValue_, value)) {
        return;
    }
    keyValue_ = value;
    KeyValueChanged();
}

void TDBLookupControlEx::checkNotLookup() const
{
    if (lookupMode_) {
        throw platform::DataSetError(controlName(), std::string(kDefinedByLookup));
    }
    if (dataLink_.dataSourceFixed()) {
        throw platform::DataSetError(controlName(), std::string(kSourceFixed));
    }
}

// Choosing from a data set that is also being edited would move the very record the key is written
// to. Both links call this when they open, as either may be the second to do so. The data side is
// judged by its source's data set, whether or not that link is active.
void TDBLookupControlEx::checkNotCircular() const
{
    const platform::DataSet* list = listLink_.dataSet();
    const platform::DataSource* source = dataLink_.dataSource();
    if (listLink_.active() && list != nullptr && source != nullptr && source->dataSet() == list) {
        throw platform::DataSetError(controlName(), std::string(kCircularLinks));
    }
}

bool TDBLookupControlEx::CanModify() const
{
    if (!listActive_ || ReadOnly()) {
        return false;
    }
    if (dataLink_.dataSource() == nullptr) {
        return true;
    }
    // The check for an empty list is needed because all_of is true for no elements; a data source
    // without resolved key fields must not count as writable.
    return !dataKeyFields_.empty() && std::all_of(dataKeyFields_.begin(), dataKeyFields_.end(),
                                                  [](platform::Field* f) { return f->canModify(); });
}

int TDBLookupControlEx::GetTextHeight() const
{
    return QFontMetrics(font()).height();
}

int TDBLookupControlEx::GetSpecRowHeight() const
{
    return QFontMetrics(specRow_.Font()).height();
}

// Resolves DataField into the fields shown and the key fields written. For an ordinary field both
// lists are the same; for one lookup field the key fields come from its definition. If DataField
// is "CustomerName", a lookup over "CustNo", then dataFields_ holds CustomerName and
// dataKeyFields_ holds CustNo.
void TDBLookupControlEx::DataLinkActiveChanged()
{
    dataKeyFieldNames_.clear();
    bool oneLookup = false;
    if (dataLink_.active() && !dataField_.empty()) {
        checkNotCircular();
        platform::DataSet& data = *dataLink_.dataSet();
        dataFields_ = GetFieldsArray(data, controlName(), dataField_);
        oneLookup = dataFields_.size() == 1 && dataFields_.front()->isLookup();
        dataKeyFields_ =
            oneLookup ? data.fieldsByNames(dataFields_.front()->lookup().keyFields) : dataFields_;
        dataKeyFieldNames_ = joinNames(dataKeyFields_);
    } else {
        dataFields_.clear();
        dataKeyFields_.clear();
    }
    // Comes after dataFields_ is filled, since switching lookup mode on reads the definition from
    // its first field. The key is read last, when the list side has been set up.
    SetLookupMode(oneLookup);
    DataLinkRecordChanged(nullptr);
}

void TDBLookupControlEx::SetLookupMode(bool on)
{
    if (on == lookupMode_) {
        return;
    }
    if (on) {
        const platform::LookupDefinition& def = dataFields_.front()->lookup();
        // The source, key names and mode are all in place before the link is attached, so a notice
        // raised by attaching already finds the complete lookup setup.
        ownSource_.setDataSet(def.lookupDataSet);
        keyFieldNames_ = def.lookupKeyFields;
        lookupMode_ = true;
        listLink_.setDataSource(&ownSource_);
    } else {
        // Detached first, while the mode and names still describe the list being left.
        listLink_.setDataSource(nullptr);
        lookupMode_ = false;
        keyFieldNames_.clear();
        ownSource_.setDataSet(nullptr);
        dataKeyFields_ = dataFields_;
    }
}

// A null field stands for a change of the whole record. A change to a field outside the key is
// ignored, so editing other columns does not move the list.
void TDBLookupControlEx::DataLinkRecordChanged(platform::Field* field)
{
    if (field != nullptr &&
        std::find(dataKeyFields_.begin(), dataKeyFields_.end(), field) == dataKeyFields_.end()) {
        return;
    }
    if (dataKeyFields_.empty()) {
        SetKeyValue(KeyValue::null());
    } else {
        SetKeyValue(FieldsKeyValue(dataKeyFields_));
    }
}

// Drops the old caches before it looks anything up and sets listActive_ last, so an exception on
// the way leaves the list inactive and not half bound.
void TDBLookupControlEx::ListLinkActiveChanged()
{
    listActive_ = false;
    listFieldObject_ = nullptr;
    listFields_.clear();
    listKeyFields_.clear();
    if (listLink_.active() && !keyFieldNames_.empty()) {
        checkNotCircular();
        platform::DataSet& list = *listLink_.dataSet();
        listKeyFields_ = GetFieldsArray(list, controlName(), keyFieldNames_);
        try {
            GetFieldsList(&listFields_, list, controlName(), listField_);
        } catch (const platform::DataSetError&) {
            // Names ahead of the bad one are already in the list, so it is emptied. The new error
            // quotes the whole ListField text in place of the single name.
            listFields_.clear();
            throw platform::DataSetError(
                controlName(),
                platform::formatDataSetText(platform::data_set_text::kFieldNotFound, {listField_}));
        }
        if (lookupMode_) {
            listFieldObject_ = &list.fieldByName(dataFields_.front()->lookup().lookupResultField);
            if (std::find(listFields_.begin(), listFields_.end(), listFieldObject_) == listFields_.end()) {
                // The result field is put in front when ListField does not name it, so the
                // lookup's own text is among the columns.
                listFields_.insert(listFields_.begin(), listFieldObject_);
            }
        } else {
            if (listFields_.empty()) {
                listFields_ = listKeyFields_;
            }
            const int count = static_cast<int>(listFields_.size());
            // An index out of range falls back to the first column. With ListField "Code;Name",
            // index 1 gives Name, while 5 or -1 gives Code.
            listFieldObject_ = listFieldIndex_ >= 0 && listFieldIndex_ < count
                                   ? listFields_[static_cast<std::size_t>(listFieldIndex_)]
                                   : listFields_.front();
        }
        listActive_ = true;
    }
}

KeyValue TDBLookupControlEx::currentListKey() const
{
    return FieldsKeyValue(listKeyFields_);
}

void TDBLookupControlEx::KeyValueChanged()
{
    if (!specRow_.Visible()) {
        specRow_.SetSelected(false);
        return;
    }
    // The row counts as chosen when the key equals its value. Failing that, a row that stands for
    // keys missing from the list is chosen once LocateKey() finds no record. With lock_ set the
    // search is skipped, so the list stays where it is.
    specRow_.SetSelected(VarEquals(keyValue_, specRow_.Value()));
    if (!lock_ && !specRow_.Selected() && specRow_.ShowIfNotInKeyList()) {
        if (LocateKey()) {
            ListLinkDataChanged();
        } else {
            specRow_.SetSelected(true);
        }
    }
}

// Moves the list to the record of the current key and tells whether there is one. A Null or
// unassigned key is reported as not found without a search, and so is a search that throws.
bool TDBLookupControlEx::LocateKey()
{
    platform::DataSet* list = listDataSet();
    if (keyValue_.isNull() || keyValue_.isUnassigned() || list == nullptr || !list->active()) {
        return false;
    }
    try {
        const KeyValue kept = keyValue_;
        const std::vector<platform::FieldValue> values = keyValue_.values();
        const bool found = list->Locate(keyFieldNames_, values, {});
        if (found) {
            keyValue_ = kept; // locating may have moved controls that write it
        }
        return found;
    } catch (...) {
        return false;
    }
}

// With data key fields the key goes into the record and keyValue_ is not set here; it follows when
// the data link reports the change. Without them the key itself is the only store.
void TDBLookupControlEx::SelectKeyValue(const KeyValue& value)
{
    if (!dataKeyFields_.empty()) {
        if (dataLink_.edit()) {
            SetFieldsValues(*dataLink_.dataSet(), dataKeyFieldNames_, value);
        }
    } else {
        SetKeyValue(value);
    }
    update();
    if (OnClick) {
        OnClick();
    }
}

void TDBLookupControlEx::ProcessSearchKey(QChar key)
{
    platform::Field* f = listFieldObject_;
    // Type-ahead needs a string column that is stored or internally calculated; for other columns
    // the key is dropped.
    if (f == nullptr ||
        (f->kind() != platform::FieldKind::Data && f->kind() != platform::FieldKind::InternalCalc) ||
        f->type() != platform::FieldType::String) {
        return;
    }
    // Backspace does not remove one character but, like Escape (27), empties the whole search
    // text.
    if (key == QChar(u'\b') || key == QChar(27)) {
        searchText_.clear();
        return;
    }
    if (key.unicode() < 32 || !CanModify()) {
        return;
    }
    const std::int64_t now = clock().monotonicMs();
    // The pause must be longer than the limit: after 2000 ms the key still extends the text, after
    // 2001 ms it starts a new one.
    if (searchTicked && now - lastSearchTick > kSearchPauseMs) {
        searchText_.clear();
    }
    searchTicked = true;
    lastSearchTick = now;
    // The time was already noted above, so keys typed into a full text still hold off the pause.
    if (searchText_.size() >= kMaxSearchLength) {
        return;
    }
    const QString s = searchText_ + key;
    try {
        if (listDataSet()->Locate(f->name(), platform::FieldValue(s.toStdString()), {true, true})) {
            SelectKeyValue(currentListKey());
        }
    } catch (...) {
        // A failed search leaves the choice as it was; the text stays typed.
    }
    // A miss keeps its key too: if "abx" finds nothing, a following "y" searches for "abxy" until
    // the pause, Escape or Backspace clears the text.
    searchText_ = s;
}

void TDBLookupControlEx::SpecRowChanged()
{
    update();
}

void TDBLookupControlEx::focusInEvent(QFocusEvent* e)
{
    // Text typed before the control lost focus does not carry over into a new search.
    searchText_.clear();
    focused_ = true;
    update();
    QWidget::focusInEvent(e);
}

void TDBLookupControlEx::focusOutEvent(QFocusEvent* e)
{
    focused_ = false;
    update();
    QWidget::focusOutEvent(e);
}

void TDBLookupControlEx::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::EnabledChange) {
        update();
    }
    QWidget::changeEvent(e);
}

} // namespace vendrok::grid
