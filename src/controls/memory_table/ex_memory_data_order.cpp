// Ordering and searching of TExMemoryData: the multi-field sort and Locate.
#include "controls/memory_table/ex_memory_data.h"

#include "platform/dataset/data_set_error.h"
#include "platform/text_utils.h"
#include "platform/utf8.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

namespace vendrok::controls {

using platform::FieldType;
using platform::FieldValue;
namespace text = platform::data_set_text;

namespace {

// Needs only operator<, and gives exactly -1, 0 or 1, so a caller may negate the result without
// overflow. For bool, false comes before true.
template <typename T> int threeWay(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// One sort field's order of two values: a missing value first.
int compareValues(const platform::Field& field, const FieldValue& x, const FieldValue& y,
                  bool caseInsensitive)
{
    const bool hasX = !platform::isNull(x);
    const bool hasY = !platform::isNull(y);
    // With x missing and y present this is threeWay(false, true), which is -1, so x goes first;
    // two missing values give 0. Past this line both values are present, as CompareFieldData
    // needs.
    if (!hasX || !hasY)
        return threeWay(hasX, hasY);
    return TExMemoryData::CompareFieldData(x, y, field.type(), caseInsensitive);
}

// The sort order of two records: the sort fields in turn (compareField(k)),
// then the ID (compareIds()), all reversed when descending.
template <typename CompareField, typename CompareIds>
int compareUnderSort(std::size_t fieldCount, bool descending, CompareField compareField,
                     CompareIds compareIds)
{
    // The first field that differs decides, and later fields are not looked at. Descending order
    // negates the whole result, so missing values, first in ascending order, then come last.
    for (std::size_t k = 0; k < fieldCount; ++k) {
        if (const int r = compareField(k); r != 0)
            return descending ? -r : r;
    }
    // IDs are unique within the table, so 0 comes out only when a record is compared with itself.
    const int r = compareIds();
    return descending ? -r : r;
}

} // namespace

// Both values must be present and of the kind that the type implies: std::get throws on a missing
// value or another alternative. compareValues deals with missing values before it calls this.
int TExMemoryData::CompareFieldData(const FieldValue& a, const FieldValue& b, FieldType type,
                                    bool caseInsensitive)
{
    switch (type) {
    case FieldType::String: {
        const auto& x = std::get<std::string>(a);
        const auto& y = std::get<std::string>(b);
        const int r =
            caseInsensitive ? platform::compareIgnoreCase(x, y) : platform::compareWindows1251(x, y);
        return threeWay(r, 0);
    }
    case FieldType::Boolean:
        return threeWay(std::get<bool>(a), std::get<bool>(b));
    default:
        if (platform::isIntegerType(type)) {
            return threeWay(std::get<std::int64_t>(a), std::get<std::int64_t>(b));
        }
        if (platform::isFloatType(type)) {
            return threeWay(std::get<double>(a), std::get<double>(b));
        }
        // Other types count as equal, which leaves the order to the next sort field or the ID.
        return 0;
    }
}

// Compares two records in place by the current sort settings; without sort fields the ID alone
// decides. sortKeepingPosition() applies the same order through prepared keys, so a change to the
// rule has to be made in both.
int TExMemoryData::CompareTwoRecords(const TMemoryRecord& a, const TMemoryRecord& b) const
{
    return compareUnderSort(
        sortFields_.size(), sortDescending_,
        [&](std::size_t k) {
            const platform::Field& f = *sortFields_[k];
            return compareValues(f, a.values[f.slot()], b.values[f.slot()], sortCaseInsensitive_);
        },
        [&] { return threeWay(a.id, b.id); });
}

bool TExMemoryData::isIndexField(const platform::Field& field) const
{
    // Fields are matched by address, not by name.
    return std::find(sortFields_.begin(), sortFields_.end(), &field) != sortFields_.end();
}

void TExMemoryData::SortRecords(std::string_view fieldNames, bool caseInsensitive, bool descending)
{
    // A closed table only stores the settings here, since sortKeepingPosition() returns at once
    // when the table is not active.
    if (active()) {
        checkBrowseMode();
    }
    sortFields_.clear();
    for (platform::Field* f : fieldsByNames(fieldNames)) {
        if (f->type() == FieldType::Unknown || platform::isBlobType(f->type())) {
            fail(platform::formatDataSetText(text::kNotSortable, {f->displayName()}));
        }
        sortFields_.push_back(f);
    }
    sortCaseInsensitive_ = caseInsensitive;
    sortDescending_ = descending;
    try {
        sortKeepingPosition();
    } catch (...) {
        // Without this, isIndexField() and CompareTwoRecords() would go on using an order that the
        // records were not put into.
        sortFields_.clear();
        throw;
    }
}

void TExMemoryData::sortKeepingPosition()
{
    if (!active() || records_.empty()) {
        return;
    }
    // Taken before anything moves: position_ is an index, and after the sort the same index may
    // hold another record.
    const platform::Bookmark current = bookmark();
    // Each text of the sort's fields as its sort key, taken once per record
    // (a byte for a missing text or a present one, then the text's key):
    // compared in place, two texts are decoded again at every comparison,
    // some log n of them per record, the more records the more of them
    // reaching the second field; and the keys lie together, where the
    // records' values would be fetched from all over memory.
    const std::size_t fieldCount = sortFields_.size();
    std::string keys;
    // One end offset per record and field, after a leading 0, so key n spans ends[n] to ends[n +
    // 1]. With 2 fields, field 0 of record 1 is key 2 and lies between ends[2] and ends[3].
    std::vector<std::size_t> ends(records_.size() * fieldCount + 1, 0);
    std::size_t key = 0;
    for (const TMemoryRecord& record : records_) {
        for (const platform::Field* f : sortFields_) {
            const FieldValue& value = record.values[f->slot()];
            if (f->type() == FieldType::String) {
                const bool present = !platform::isNull(value);
                // The leading byte puts a missing text before a present one, and keeps a missing
                // text apart from an empty one.
                keys.push_back(present ? '\1' : '\0');
                if (present)
                    platform::appendOrderingKey(keys, std::get<std::string>(value), sortCaseInsensitive_);
            }
            // Advanced for fields that are not text too: their key is empty, but keyOf() counts
            // fieldCount entries for each record.
            ends[++key] = keys.size();
        }
    }
    const auto keyOf = [&](std::size_t record, std::size_t k) {
        const std::size_t at = record * fieldCount + k;
        return std::string_view(keys).substr(ends[at], ends[at + 1] - ends[at]);
    };
    // Sorting positions first leaves the records untouched when a comparison
    // fails; the ID tie-break makes the order total, so any sort gives it.
    std::vector<std::size_t> order(records_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return compareUnderSort(
                   fieldCount, sortDescending_,
                   [&](std::size_t k) {
                       const platform::Field& f = *sortFields_[k];
                       if (f.type() == FieldType::String)
                           return threeWay(keyOf(a, k).compare(keyOf(b, k)), 0);
                       return compareValues(f, records_[a].values[f.slot()], records_[b].values[f.slot()],
                                            sortCaseInsensitive_);
                   },
                   [&] { return threeWay(records_[a].id, records_[b].id); }) < 0;
    });
    std::vector<TMemoryRecord> sorted;
    // Keeps the capacity of records_ through the swap. It also does the allocating before the
    // first record is moved out, so running out of memory here leaves the table as it was.
    sorted.reserve(std::max(records_.capacity(), records_.size()));
    for (std::size_t i : order) {
        sorted.push_back(std::move(records_[i]));
    }
    records_.swap(sorted);
    indexValidFrom_ = 0;
    // The old index means nothing in the new order. The bookmark finds the same record again, and
    // the first record is the fallback.
    position_ = -1;
    if (!gotoBookmark(current)) {
        first();
    }
}

// Tests the record the cursor is on, because f.value() and f.asString() read the current row. The
// caller must supply at least as many keys as fields; Locate() checks the counts.
bool TExMemoryData::keyMatches(const std::vector<platform::Field*>& fields, std::span<const FieldValue> keys,
                               platform::LocateOptions options) const
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const platform::Field& f = *fields[i];
        if (f.type() != FieldType::String) {
            // The partial and case options apply to text only; other types have to be equal.
            if (!platform::valuesEqual(f.value(), keys[i])) {
                return false;
            }
            continue;
        }
        const std::string key = platform::valueText(keys[i]);
        std::string value = f.asString();
        if (options.partialKey) {
            // Cuts the value to as many characters as the key has, counted in characters because
            // the two may differ in bytes. For the key "Жи", the value "Жила" is cut after 2
            // characters, which are 4 bytes.
            value.resize(platform::utf8Offset(value, platform::utf8Length(key)));
        }
        const bool equal = options.caseInsensitive ? platform::equalsIgnoreCase(value, key) : value == key;
        if (!equal) {
            return false;
        }
    }
    return true;
}

// Tries the current record first, then scans from the first one. A hit leaves the cursor on the
// record found, and a miss puts it back where it was. beforeScroll is called even if the search
// then finds nothing.
bool TExMemoryData::Locate(std::string_view keyFields, std::span<const FieldValue> keyValues,
                           platform::LocateOptions options)
{
    checkActive();
    if (events().beforeScroll) {
        events().beforeScroll(*this);
    }
    checkBrowseMode();
    if (isEmpty()) {
        return false;
    }
    const std::vector<platform::Field*> fields = fieldsByNames(keyFields);
    if (fields.empty() || fields.size() != keyValues.size()) {
        fail(std::string(text::kKeyCount));
    }
    // The cursor does not move here, so afterScroll is not called. The match need not be the first
    // one in the table.
    if (keyMatches(fields, keyValues, options)) {
        return true;
    }
    bool found = false;
    // Keeps linked controls from following each step of the scan. Both ways out below must call
    // enableControls() to balance it.
    disableControls();
    try {
        const platform::Bookmark start = bookmark();
        for (first(); !eof(); next()) {
            if (keyMatches(fields, keyValues, options)) {
                found = true;
                break;
            }
        }
        if (!found && bookmarkValid(start)) {
            gotoBookmark(start);
        }
    } catch (...) {
        enableControls();
        throw;
    }
    enableControls();
    // Called after the controls are enabled again, and only when the scan itself found the record.
    if (found && events().afterScroll) {
        events().afterScroll(*this);
    }
    return found;
}

} // namespace vendrok::controls
