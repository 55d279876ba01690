/*
 * Sorts field types into groups and turns stored values into text or numbers. valuesEqual settles
 * nulls first, then text against text, and sends the rest through numberOf. That reads a text with
 * parseNumberText, so the locale can decide whether a text equals a number.
 */
#include "platform/dataset/field_value.h"

#include "platform/number_format.h"
#include "platform/number_parse.h"

namespace vendrok::platform {

namespace {

// A value as a number, when it is one or reads as one.
std::optional<double> numberOf(const FieldValue& value)
{
    if (const auto* b = std::get_if<bool>(&value)) {
        return *b ? 1.0 : 0.0;
    }
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        return static_cast<double>(*i);
    }
    if (const auto* d = std::get_if<double>(&value)) {
        return *d;
    }
    if (const auto* s = std::get_if<std::string>(&value)) {
        return parseNumberText(*s);
    }
    return std::nullopt;
}

} // namespace

bool isIntegerType(FieldType type)
{
    switch (type) {
    case FieldType::Smallint:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::Largeint:
    case FieldType::AutoInc:
        return true;
    // Unknown and Boolean end up here, and isFloatType and isTextType refuse them too.
    default:
        return false;
    }
}

bool isFloatType(FieldType type)
{
    switch (type) {
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        return true;
    default:
        return false;
    }
}

bool isTextType(FieldType type)
{
    // Memo and Blob count as text as well, so code that treats them apart has to ask isBlobType
    // first.
    return type == FieldType::String || isBlobType(type);
}

bool isBlobType(FieldType type)
{
    return type == FieldType::Memo || type == FieldType::Blob;
}

std::string valueText(const FieldValue& value)
{
    if (const auto* s = std::get_if<std::string>(&value)) {
        return *s;
    }
    if (const auto* b = std::get_if<bool>(&value)) {
        return *b ? "True" : "False";
    }
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        return std::to_string(*i);
    }
    if (const auto* d = std::get_if<double>(&value)) {
        return formatGeneral(*d, 15, programLocale().decimalSeparator);
    }
    // Null gives the same result as an empty string; a caller that must tell them apart needs
    // isNull.
    return {};
}

std::optional<double> parseNumberText(std::string_view text)
{
    if (auto value = parseFloat(text)) {
        return value;
    }
    // Lets "1.5" read as a number even where the locale's separator is a comma.
    return parseFloat(text, ".");
}

bool valuesEqual(const FieldValue& a, const FieldValue& b)
{
    if (isNull(a) || isNull(b)) {
        return isNull(a) && isNull(b);
    }
    const auto* sa = std::get_if<std::string>(&a);
    const auto* sb = std::get_if<std::string>(&b);
    // Two texts are not read as numbers: "1.0" and "1" differ, though both equal the integer 1, so
    // this equality is not transitive.
    if (sa && sb) {
        return *sa == *sb;
    }
    const auto x = numberOf(a);
    const auto y = numberOf(b);
    return x && y && *x == *y;
}

} // namespace vendrok::platform
