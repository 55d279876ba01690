// Ordering and searching of TExMemoryData: the multi-field sort and Locate.
#include "controls/memory_table/ex_memory_data.h"

#include "platform/dataset/data_set_error.h"
#include "platform/text_utils.h"
#include "platform/utf8.h"

#include <algorithm>
#include <numeric>

namespace vendrok::controls {

using platform::FieldType;
using platform::FieldValue;
namespace text = platform::data_set_text;

namespace {

template <typename T> int threeWay(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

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
        return 0;
    }
}

int TExMemoryData::CompareTwoRecords(const TMemoryRecord& a, const TMemoryRecord& b) const
{
    for (const platform::Field* f : sortFields_) {
        const FieldValue& x = a.values[f->slot()];
        const FieldValue& y = b.values[f->slot()];
        const bool hasX = !platform::isNull(x);
        const bool hasY = !platform::isNull(y);
        int r = hasX && hasY ? CompareFieldData(x, y, f->type(), sortCaseInsensitive_) : threeWay(hasX, hasY);
        if (r != 0) {
            return sortDescending_ ? -r : r;
        }
    }
    const int r = threeWay(a.id, b.id);
    return sortDescending_ ? -r : r;
}

bool TExMemoryData::isIndexField(const platform::Field& field) const
{
    return std::find(sortFields_.begin(), sortFields_.end(), &field) != sortFields_.end();
}

void TExMemoryData::SortRecords(std::string_view fieldNames, bool caseInsensitive, bool descending)
{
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
        sortFields_.clear();
        throw;
    }
}

void TExMemoryData::sortKeepingPosition()
{
    if (!active() || records_.empty()) {
        return;
    }
    const platform::Bookmark current = bookmark();
    // Sorting positions first leaves the records untouched when a comparison
    // fails; the ID tie-break makes the order total, so any sort gives it.
    std::vector<std::size_t> order(records_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return CompareTwoRecords(records_[a], records_[b]) < 0;
    });
    std::vector<TMemoryRecord> sorted;
    sorted.reserve(std::max(records_.capacity(), records_.size()));
    for (std::size_t i : order) {
        sorted.push_back(std::move(records_[i]));
    }
    records_.swap(sorted);
    indexValidFrom_ = 0;
    position_ = -1;
    if (!gotoBookmark(current)) {
        first();
    }
}

bool TExMemoryData::keyMatches(const std::vector<platform::Field*>& fields, std::span<const FieldValue> keys,
                               platform::LocateOptions options) const
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const platform::Field& f = *fields[i];
        if (f.type() != FieldType::String) {
            if (!platform::valuesEqual(f.value(), keys[i])) {
                return false;
            }
            continue;
        }
        const std::string key = platform::valueText(keys[i]);
        std::string value = f.asString();
        if (options.partialKey) {
            value.resize(platform::utf8Offset(value, platform::utf8Length(key)));
        }
        const bool equal = options.caseInsensitive ? platform::equalsIgnoreCase(value, key) : value == key;
        if (!equal) {
            return false;
        }
    }
    return true;
}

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
    if (keyMatches(fields, keyValues, options)) {
        return true;
    }
    bool found = false;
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
    if (found && events().afterScroll) {
        events().afterScroll(*this);
    }
    return found;
}

} // namespace vendrok::controls
