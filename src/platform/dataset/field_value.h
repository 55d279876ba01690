#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vendrok::platform {

// The data types a field can have. Integer kinds keep their native range
// (checked on assignment); float kinds, currency and the date kinds hold a
// double (dates as days since 30 December 1899); Memo and Blob hold a text.
enum class FieldType {
    Unknown,
    String,
    Smallint,
    Integer,
    Word,
    Boolean,
    Float,
    Currency,
    Date,
    Time,
    DateTime,
    Largeint,
    AutoInc,
    Memo,
    Blob,
};

// One value as a record holds it: null, or the field type's native form
// (bool for Boolean, int64 for the integer kinds, double for the float and
// date kinds, UTF-8 text for String, Memo and Blob).
using FieldValue = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

inline bool isNull(const FieldValue& value)
{
    return std::holds_alternative<std::monostate>(value);
}

bool isIntegerType(FieldType type);
bool isFloatType(FieldType type); // Float, Currency and the date kinds
bool isTextType(FieldType type);  // String, Memo, Blob
bool isBlobType(FieldType type);  // Memo, Blob: no fixed room, any length

// A value's plain text: "" for null, the text itself, "True"/"False", a
// decimal integer, or a float in the general format with the locale's
// decimal separator.
std::string valueText(const FieldValue& value);

// A number typed as text, with the locale's decimal separator or ".".
std::optional<double> parseNumberText(std::string_view text);

// Equality as variants compare: null equals only null; numbers (and Boolean as
// 0/1) compare by value across kinds; a text against a number compares as the
// number it reads as (a text that is no number is unequal).
bool valuesEqual(const FieldValue& a, const FieldValue& b);

} // namespace vendrok::platform
