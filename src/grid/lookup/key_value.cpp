/*
 * Converts between lists of field values and keys, and compares two keys by first sorting them
 * into arrays and non-arrays. The form of a key follows the number of its values, so a key read
 * from one field and a key given as a single value compare as equals.
 */
#include "grid/lookup/key_value.h"

namespace vendrok::grid {

KeyValue KeyValue::fromValues(std::vector<platform::FieldValue> values)
{
    if (values.size() == 1) {
        // A lone null value becomes the Null key, but {null, 5} stays an array of two with the
        // null kept in its place.
        return platform::isNull(values.front()) ? null() : single(std::move(values.front()));
    }
    return array(std::move(values));
}

std::vector<platform::FieldValue> KeyValue::values() const
{
    if (isSingle()) {
        return {singleValue()};
    }
    if (isArray()) {
        return arrayValue().elements;
    }
    return {};
}

namespace {

bool scalarEquals(const KeyValue& a, const KeyValue& b)
{
    // Both state checks come before singleValue(), which throws for a key that holds no single
    // value.
    if (a.isUnassigned() || b.isUnassigned()) {
        return a.isUnassigned() && b.isUnassigned();
    }
    if (a.isNull() || b.isNull()) {
        return a.isNull() && b.isNull();
    }
    return platform::valuesEqual(a.singleValue(), b.singleValue());
}

bool arrayEquals(const KeyValue::Array& a, const KeyValue::Array& b)
{
    if (a.dimensions != b.dimensions || a.lowBound != b.lowBound || a.elements.size() != b.elements.size() ||
        a.elements.empty()) {
        return false;
    }
    for (std::size_t i = 0; i < a.elements.size(); ++i) {
        if (!platform::valuesEqual(a.elements[i], b.elements[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

bool VarEquals(const KeyValue& a, const KeyValue& b)
{
    try {
        if (a.isArray() != b.isArray()) {
            return false;
        }
        return a.isArray() ? arrayEquals(a.arrayValue(), b.arrayValue()) : scalarEquals(a, b);
    } catch (...) {
        return false;
    }
}

} // namespace vendrok::grid
