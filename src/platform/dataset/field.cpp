/*
 * Converts values between the type a column stores and the types callers ask for. The value itself
 * lives in the data set: reads fetch it through rawValue, treat an empty text as null, and branch
 * on the alternative held. Writes meet in setValue, where toNative decides by the field's type and
 * throws DataSetError for what does not fit before the data set is given anything. Dates travel as
 * doubles, so the float branches serve them too. Changes to label, format, alignment, width or
 * visibility are reported to the data set through layoutChanged.
 */
#include "platform/dataset/field.h"

#include "platform/dataset/data_set.h"
#include "platform/dataset/data_set_error.h"
#include "platform/date_format.h"
#include "platform/date_parse.h"
#include "platform/number_format.h"
#include "platform/number_parse.h"
#include "platform/text_utils.h"
#include "platform/utf8.h"

#include <cmath>
#include <limits>
#include <optional>

namespace vendrok::platform {

namespace {

struct Range {
    std::int64_t low;
    std::int64_t high;
};

// Both bounds are inclusive. Types without a narrower range get the whole 64-bit range, so for
// Largeint the check in toNative cannot fail.
Range rangeOf(FieldType type)
{
    switch (type) {
    case FieldType::Smallint:
        return {-32768, 32767};
    case FieldType::Word:
        return {0, 65535};
    case FieldType::Integer:
    case FieldType::AutoInc:
        return {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    default:
        return {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()};
    }
}

std::string dateKindText(FieldType type, DateTime value)
{
    switch (type) {
    case FieldType::Date:
        return dateToText(value);
    case FieldType::Time:
        return timeToText(value);
    default:
        return dateTimeToText(value);
    }
}

std::optional<DateTime> parseDateKind(FieldType type, std::string_view text)
{
    switch (type) {
    case FieldType::Date:
        return parseDate(text);
    case FieldType::Time:
        return parseTime(text);
    default:
        return parseDateTime(text);
    }
}

bool isDateType(FieldType type)
{
    return type == FieldType::Date || type == FieldType::Time || type == FieldType::DateTime;
}

// Ignores case and drops spaces wherever they stand, so " T rue" reads as true. Returns false for
// other text, the empty one included, and then leaves out untouched; callers decide whether that
// means null or an error.
bool parseBooleanText(std::string_view text, bool& out)
{
    std::string lower;
    for (char c : text) {
        if (c != ' ') {
            lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
    }
    if (lower == "true" || lower == "t" || lower == "1") {
        out = true;
    } else if (lower == "false" || lower == "f" || lower == "0") {
        out = false;
    } else {
        return false;
    }
    return true;
}

std::string typeName(FieldType type)
{
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Blob:
        return "text";
    case FieldType::Boolean:
        return "Boolean";
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        return "date";
    case FieldType::Unknown:
        return "unknown";
    default:
        return isIntegerType(type) ? "integer" : "float";
    }
}

} // namespace

Field::Field(DataSet& dataSet, std::string name, FieldType type, int size)
    : dataSet_(&dataSet), name_(std::move(name)), type_(type), size_(size),
      alignment_(isIntegerType(type) || isFloatType(type) ? Alignment::Right : Alignment::Left)
{
}

int Field::index() const
{
    return dataSet_->indexOfField(*this);
}

void Field::setIndex(int index)
{
    dataSet_->moveField(*this, index);
}

void Field::setDisplayLabel(std::string label)
{
    displayLabel_ = std::move(label);
    layoutChanged();
}

void Field::setVisible(bool visible)
{
    if (visible_ != visible) {
        visible_ = visible;
        layoutChanged();
    }
}

void Field::setAlignment(Alignment alignment)
{
    if (alignment_ != alignment) {
        alignment_ = alignment;
        layoutChanged();
    }
}

void Field::setDisplayFormat(std::string format)
{
    displayFormat_ = std::move(format);
    layoutChanged();
}

void Field::layoutChanged()
{
    dataSet_->fieldLayoutChanged();
}

const FieldValue& Field::rawValue() const
{
    return dataSet_->fieldValue(*this);
}

// An empty text counts as null here, which platform::isNull alone is not relied on to report. The
// other readers depend on this rule.
bool Field::isNull() const
{
    const FieldValue& v = rawValue();
    if (const auto* s = std::get_if<std::string>(&v)) {
        return s->empty();
    }
    return platform::isNull(v);
}

// Returns a copy with empty text already turned into null. The numeric getters start from it, so
// an empty text reaches their final default instead of failing to parse.
FieldValue Field::value() const
{
    return isNull() ? FieldValue{} : rawValue();
}

std::string Field::asString() const
{
    if (isNull()) {
        return {};
    }
    const FieldValue& v = rawValue();
    // std::get throws unless a date field holds a double, which is the form toNative gives every
    // date value.
    return isDateType(type_) ? dateKindText(type_, std::get<double>(v)) : valueText(v);
}

std::int64_t Field::asLargeInt() const
{
    const FieldValue v = value();
    if (const auto* i = std::get_if<std::int64_t>(&v)) {
        return *i;
    }
    if (const auto* b = std::get_if<bool>(&v)) {
        return *b ? 1 : 0;
    }
    if (const auto* d = std::get_if<double>(&v)) {
        // Rounds rather than truncates; in the default rounding mode halves go to the even
        // neighbour, so 2.5 reads as 2 and 3.5 as 4.
        return static_cast<std::int64_t>(std::nearbyint(*d));
    }
    if (const auto* s = std::get_if<std::string>(&v)) {
        const auto number = parseInt64(*s);
        if (!number) {
            failInvalid(*s);
        }
        return *number;
    }
    return 0;
}

int Field::asInteger() const
{
    const std::int64_t v = asLargeInt();
    const Range r = rangeOf(FieldType::Integer);
    // Checked before the cast, which would otherwise change the number silently: 3000000000 fits
    // asLargeInt but is refused here.
    if (v < r.low || v > r.high) {
        failConvert("integer");
    }
    return static_cast<int>(v);
}

double Field::asFloat() const
{
    const FieldValue v = value();
    if (const auto* d = std::get_if<double>(&v)) {
        return *d;
    }
    if (const auto* i = std::get_if<std::int64_t>(&v)) {
        return static_cast<double>(*i);
    }
    if (const auto* b = std::get_if<bool>(&v)) {
        return *b ? 1.0 : 0.0;
    }
    if (const auto* s = std::get_if<std::string>(&v)) {
        const auto number = parseNumberText(*s);
        if (!number) {
            failInvalid(*s);
        }
        return *number;
    }
    return 0.0;
}

// Stored integers and texts follow different rules: the integer 2 is true, while the text "2" is
// an error because parseBooleanText knows only "1" and "0". A float is refused, and null reads as
// false.
bool Field::asBoolean() const
{
    const FieldValue v = value();
    if (const auto* b = std::get_if<bool>(&v)) {
        return *b;
    }
    if (const auto* i = std::get_if<std::int64_t>(&v)) {
        return *i != 0;
    }
    if (const auto* s = std::get_if<std::string>(&v)) {
        bool out = false;
        if (!parseBooleanText(*s, out)) {
            failInvalid(*s);
        }
        return out;
    }
    if (std::holds_alternative<double>(v)) {
        failConvert("Boolean");
    }
    return false;
}

// Text is parsed as a date with time whatever the field's type. Numbers are taken as the date
// value itself through asFloat, which also turns null into 0.
DateTime Field::asDateTime() const
{
    const FieldValue v = value();
    if (const auto* s = std::get_if<std::string>(&v)) {
        const auto date = parseDateTime(*s);
        if (!date) {
            failInvalid(*s);
        }
        return *date;
    }
    if (std::holds_alternative<bool>(v)) {
        failConvert("date");
    }
    return asFloat();
}

std::string Field::text() const
{
    return onGetText ? onGetText(*this, false) : asString();
}

std::string Field::displayText() const
{
    // The handler comes before the null test and the display format, so it is also asked for the
    // text of a null value.
    if (onGetText) {
        return onGetText(*this, true);
    }
    if (!displayFormat_.empty() && !isNull()) {
        if (isDateType(type_)) {
            return formatDateTime(displayFormat_, asFloat());
        }
        if (isIntegerType(type_) || isFloatType(type_)) {
            return formatFloat(displayFormat_, asFloat());
        }
    }
    return asString();
}

void Field::failInvalid(std::string_view text) const
{
    throw DataSetError(dataSet_->name(),
                       formatDataSetText(data_set_text::kInvalidValue, {text, displayName()}));
}

void Field::failConvert(std::string_view what) const
{
    throw DataSetError(dataSet_->name(),
                       formatDataSetText(data_set_text::kNotConvertible, {displayName(), what}));
}

// Picks the branch by the field's type first and by the type of the incoming value second. Null
// passes for every field type; whether a field may be null is not decided here.
FieldValue Field::toNative(const FieldValue& value) const
{
    if (platform::isNull(value)) {
        return FieldValue{};
    }
    const auto* text = std::get_if<std::string>(&value);
    if (isTextType(type_)) {
        if (text) {
            // Only String fields with a positive size are cut, and by utf8Left rather than by
            // bytes, so that a multi-byte character is not split. A size of 0 means no limit.
            return type_ == FieldType::String && size_ > 0 ? std::string(utf8Left(*text, size_)) : *text;
        }
        // Numbers and Booleans take their text form, as the field would show them.
        return valueText(value);
    }
    if (isIntegerType(type_)) {
        std::int64_t v = 0;
        if (text) {
            const auto number = parseInt64(*text);
            if (!number) {
                // Blank text is looked at only after parsing fails: "   " clears the field, while
                // "abc" is an error.
                if (trimView(*text).empty()) {
                    return FieldValue{};
                }
                failInvalid(*text);
            }
            v = *number;
        } else if (const auto* i = std::get_if<std::int64_t>(&value)) {
            v = *i;
        } else if (const auto* b = std::get_if<bool>(&value)) {
            v = *b ? 1 : 0;
        } else {
            const double d = std::nearbyint(std::get<double>(value));
            // Written as a negated range so that NaN, which fails every comparison, is refused as
            // well. The limits lie just inside the 64-bit range of about 9.22e18, which keeps the
            // cast below defined.
            if (!(d >= -9.2e18 && d <= 9.2e18)) {
                failInvalid(valueText(value));
            }
            v = static_cast<std::int64_t>(d);
        }
        const Range r = rangeOf(type_);
        // Runs after rounding, so it judges the number that would be stored: 32767.4 fits a
        // Smallint as 32767, but 32767.6 becomes 32768 and is refused.
        if (v < r.low || v > r.high) {
            throw DataSetError(dataSet_->name(),
                               formatDataSetText(data_set_text::kOutOfRange,
                                                 {std::to_string(v), displayName(), std::to_string(r.low),
                                                  std::to_string(r.high)}));
        }
        return v;
    }
    if (isFloatType(type_)) {
        if (text) {
            // The date types share this branch because they are stored as doubles; only the parser
            // differs.
            const auto number = isDateType(type_) ? parseDateKind(type_, *text) : parseNumberText(*text);
            if (number) {
                return *number;
            }
            if (trimView(*text).empty()) {
                return FieldValue{};
            }
            failInvalid(*text);
        }
        if (const auto* i = std::get_if<std::int64_t>(&value)) {
            return static_cast<double>(*i);
        }
        // A Boolean is refused for float and date fields, although an integer field stores it as 1
        // or 0.
        if (std::holds_alternative<bool>(value)) {
            failConvert(typeName(type_));
        }
        // No amount or date is infinite or not a number; reading one back as
        // an integer would be undefined.
        const double d = std::get<double>(value);
        if (!std::isfinite(d)) {
            failInvalid(valueText(value));
        }
        return d;
    }
    if (type_ == FieldType::Boolean) {
        if (text) {
            bool b = false;
            if (parseBooleanText(*text, b)) {
                return b;
            }
            if (trimView(*text).empty()) {
                return FieldValue{};
            }
            failInvalid(*text);
        }
        if (const auto* i = std::get_if<std::int64_t>(&value)) {
            return *i != 0;
        }
        if (std::holds_alternative<double>(value)) {
            failConvert("Boolean");
        }
        // Text, integer and double have been dealt with above, so the value is already a bool.
        return value;
    }
    // Reached by types that none of the branches cover. failConvert does not return, so no value
    // is needed after it.
    failConvert(typeName(type_));
}

void Field::setValue(const FieldValue& value)
{
    // The conversion runs first: if it throws, setFieldValue is not called and the row keeps its
    // old value.
    dataSet_->setFieldValue(*this, toNative(value));
}

void Field::setAsString(std::string_view text)
{
    setValue(std::string(text));
}

void Field::setText(std::string_view text)
{
    // The handler replaces the whole write, so nothing is stored unless it sets the field itself,
    // for instance through setValue.
    if (onSetText)
        onSetText(*this, text);
    else
        setAsString(text);
}

int Field::displayWidth() const
{
    // Zero is a width of its own; only the initial -1 falls through to the width by type.
    if (displayWidth_ >= 0)
        return displayWidth_;
    switch (type_) {
    case FieldType::String:
        return size_ > 0 ? size_ : 20;
    case FieldType::Smallint:
        return 6;
    case FieldType::Word:
        return 5;
    case FieldType::Integer:
    case FieldType::AutoInc:
        return 11;
    case FieldType::Largeint:
        return 15;
    case FieldType::Boolean:
        return 5;
    case FieldType::DateTime:
        return 18;
    default:
        return 10;
    }
}

void Field::setDisplayWidth(int width)
{
    // Negative widths become 0 because -1 is kept for "by the type". Once set, the width therefore
    // cannot return to the type's through this method.
    width = width < 0 ? 0 : width;
    if (width == displayWidth_)
        return;
    displayWidth_ = width;
    layoutChanged();
}

bool Field::isValidChar(char32_t c) const
{
    // The flag, not the content, decides: an empty set that was given explicitly refuses every
    // character.
    if (validCharsSet_)
        return validChars_.find(c) != std::u32string::npos;
    // Judges one character without its position, so "1-2" can be typed; the text as a whole is
    // checked when toNative parses it.
    if (isIntegerType(type_))
        return c == U'+' || c == U'-' || (c >= U'0' && c <= U'9');
    // Dates count as float types but need separators and perhaps letters, so they are left to the
    // last test, which refuses only control characters.
    if (isFloatType(type_) && type_ != FieldType::Date && type_ != FieldType::Time &&
        type_ != FieldType::DateTime)
        return c == U'+' || c == U'-' || c == U'E' || c == U'e' || c == U'.' || c == U',' ||
               (c >= U'0' && c <= U'9');
    return c >= 0x20;
}

void Field::setValidChars(std::u32string chars)
{
    validChars_ = std::move(chars);
    validCharsSet_ = true;
}

bool Field::canModify() const
{
    // Calculated and Lookup fields are refused because their values are derived, not entered.
    return !readOnly_ && (kind_ == FieldKind::Data || kind_ == FieldKind::InternalCalc) &&
           dataSet_->canModify();
}

void Field::setAsLargeInt(std::int64_t value)
{
    setValue(value);
}

void Field::setAsFloat(double value)
{
    setValue(value);
}

void Field::setAsBoolean(bool value)
{
    setValue(value);
}

void Field::setAsDateTime(DateTime value)
{
    // Without this check an integer field would take the date as a plain number and round it,
    // 45000.75 becoming 45001.
    if (!isFloatType(type_) && !isTextType(type_)) {
        failConvert("date");
    }
    if (isTextType(type_)) {
        // Converted here because toNative sees only a double and would store the bare number as
        // text.
        setValue(dateTimeToText(value));
        return;
    }
    setValue(value);
}

void Field::focusControl()
{
    dataSet_->fieldFocusRequested(*this);
}

} // namespace vendrok::platform
