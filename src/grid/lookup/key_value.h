#pragma once

#include "platform/dataset/field_value.h"

#include <variant>
#include <vector>

namespace vendrok::grid {

// A key as the lookup lists hold it: not yet assigned, Null, one value (one
// key field), or an array with one element per key field of a ";"-separated
// field-name list. Unassigned and Null are different states: a list that was
// never given a key is not the same as a list told "no key".
class KeyValue {
public:
    struct Unassigned {};
    struct Null {};
    struct Array {
        int dimensions = 1;
        int lowBound = 0; // of dimension 1
        std::vector<platform::FieldValue> elements;
    };

    KeyValue() : value_(Null{}) {}
    static KeyValue unassigned() { return KeyValue(Unassigned{}); }
    static KeyValue null() { return KeyValue(Null{}); }
    static KeyValue single(platform::FieldValue value) { return KeyValue(std::move(value)); }
    static KeyValue array(std::vector<platform::FieldValue> elements, int lowBound = 0, int dimensions = 1)
    {
        return KeyValue(Array{dimensions, lowBound, std::move(elements)});
    }
    // One value for one field, an array for more; a null field value is a
    // Null key only when it stands alone.
    static KeyValue fromValues(std::vector<platform::FieldValue> values);

    bool isUnassigned() const { return std::holds_alternative<Unassigned>(value_); }
    bool isNull() const { return std::holds_alternative<Null>(value_); }
    bool isArray() const { return std::holds_alternative<Array>(value_); }
    bool isSingle() const { return std::holds_alternative<platform::FieldValue>(value_); }
    const platform::FieldValue& singleValue() const { return std::get<platform::FieldValue>(value_); }
    const Array& arrayValue() const { return std::get<Array>(value_); }
    // The values to write into or locate by a list of key fields: one for a
    // single value, the elements of an array, none for Null or unassigned.
    std::vector<platform::FieldValue> values() const;

private:
    using Storage = std::variant<Unassigned, Null, platform::FieldValue, Array>;
    explicit KeyValue(Storage value) : value_(std::move(value)) {}
    Storage value_;
};

// Key equality as the lookup lists use it. An array never equals a non-array.
// Two arrays are equal only with the same dimensions and bounds, at least one
// element and every element pair equal (so two empty arrays are not equal).
// Otherwise values compare as variants do: Null equals Null, unassigned equals
// unassigned, and neither equals the other or any value. A comparison that
// fails counts as unequal.
bool VarEquals(const KeyValue& a, const KeyValue& b);

} // namespace vendrok::grid
