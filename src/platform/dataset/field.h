#pragma once

#include "platform/dataset/field_value.h"
#include "platform/date_time.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace vendrok::platform {

class DataSet;

enum class Alignment { Left, Right, Center };

// Where a field's value comes from: stored in the record, computed by the
// owner, or looked up in another data set by key.
enum class FieldKind { Data, Calculated, Lookup, InternalCalc };

// How a lookup field finds its text: the values of keyFields (this data set,
// ";"-separated) are located in lookupKeyFields of lookupDataSet, and that
// record's lookupResultField is the field's text.
struct LookupDefinition {
    DataSet* lookupDataSet = nullptr;
    std::string keyFields;
    std::string lookupKeyFields;
    std::string lookupResultField;
};

// One column of a data set: its name, type and presentation, and typed access
// to its value in the data set's active row (see DataSet for which row that
// is in each state). Fields are made and owned by their data set
// (DataSet::addField) and live until it removes them.
//
// Reading never fails for a null value: texts read as "", numbers as 0,
// Booleans as false. Writing goes through the data set's rules (edit or insert
// mode, read-only fields, validation) and converts the value to the field's
// type, refusing what does not convert or does not fit the type's range.
// A String or Memo field whose text is empty reads as null.
class Field {
public:
    Field(DataSet& dataSet, std::string name, FieldType type, int size);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    DataSet& dataSet() const { return *dataSet_; }
    const std::string& name() const { return name_; }
    FieldType type() const { return type_; }
    // String: the most characters a value keeps (longer texts are cut);
    // Float: digits after the point that the owner chose to show; else 0.
    int size() const { return size_; }
    // Position in the data set's field list.
    int index() const;
    // Moves the field within the list (values stay with it); a layout change.
    void setIndex(int index);

    // Title shown for the field: the display label, or the name without one.
    std::string displayName() const { return displayLabel_.empty() ? name_ : displayLabel_; }
    const std::string& displayLabel() const { return displayLabel_; }
    void setDisplayLabel(std::string label);
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment alignment);
    // Picture format of the display text of numbers and dates (empty: none).
    const std::string& displayFormat() const { return displayFormat_; }
    void setDisplayFormat(std::string format);
    // Width of the field's text in characters, used to size columns: the own
    // value once set (a layout change), else a width fitting the type.
    int displayWidth() const;
    void setDisplayWidth(int width);

    FieldKind kind() const { return kind_; }
    void setKind(FieldKind kind) { kind_ = kind; }
    bool isLookup() const { return kind_ == FieldKind::Lookup; }
    const LookupDefinition& lookup() const { return lookup_; }
    void setLookup(LookupDefinition lookup) { lookup_ = std::move(lookup); }

    // Edit mask in the classic "mask;keep-literals;blank" notation (empty: none).
    const std::string& editMask() const { return editMask_; }
    void setEditMask(std::string mask) { editMask_ = std::move(mask); }
    // Whether a typed character may go into the field: the own set once
    // given, else what the type can hold (digits and signs for numbers).
    bool isValidChar(char32_t c) const;
    void setValidChars(std::u32string chars);
    void resetValidChars() { validCharsSet_ = false; }

    // Whether a value may be written now: not read-only, stored in the
    // record, and the data set allows changes.
    bool canModify() const;
    // The field must hold a value (editors keep it from being cleared).
    bool required() const { return required_; }
    void setRequired(bool required) { required_ = required; }

    bool isNull() const;
    FieldValue value() const;
    std::string asString() const;
    std::int64_t asLargeInt() const;
    int asInteger() const;
    double asFloat() const;
    bool asBoolean() const;
    DateTime asDateTime() const;
    // The text for editing and the text for showing: onGetText when set;
    // else asString(), shown through the display format when there is one.
    std::string text() const;
    std::string displayText() const;

    void setValue(const FieldValue& value);
    void setAsString(std::string_view text);
    void setAsLargeInt(std::int64_t value);
    void setAsInteger(int value) { setAsLargeInt(value); }
    void setAsFloat(double value);
    void setAsBoolean(bool value);
    void setAsDateTime(DateTime value);
    void clear() { setValue(FieldValue{}); }
    // Writes a typed text: through onSetText when set, else as setAsString.
    void setText(std::string_view text);

    // Asks the controls linked to the data set to bring this field into view.
    void focusControl();

    // Where the field's value sits in a row (fixed while the data set is open).
    std::size_t slot() const { return slot_; }

    // The value in the field's own type, or an error naming the field.
    FieldValue toNative(const FieldValue& value) const;

    // Runs before a value is stored (with the converted value); throwing
    // refuses the value.
    std::function<void(Field&, const FieldValue&)> onValidate;
    // Replaces the text forms: (field, forDisplay) -> text.
    std::function<std::string(const Field&, bool)> onGetText;
    // Replaces the conversion of a typed text (setText).
    std::function<void(Field&, std::string_view)> onSetText;

private:
    friend class DataSet;

    const FieldValue& rawValue() const;
    [[noreturn]] void failConvert(std::string_view what) const;
    [[noreturn]] void failInvalid(std::string_view text) const;
    void layoutChanged();

    DataSet* dataSet_;
    std::string name_;
    FieldType type_;
    int size_;
    std::size_t slot_ = 0; // where its value sits in a row; fixed while open
    std::string displayLabel_;
    std::string displayFormat_;
    bool readOnly_ = false;
    bool visible_ = true;
    bool required_ = false;
    Alignment alignment_;
    int displayWidth_ = -1; // -1: by the type
    FieldKind kind_ = FieldKind::Data;
    LookupDefinition lookup_;
    std::string editMask_;
    std::u32string validChars_;
    bool validCharsSet_ = false;
};

} // namespace vendrok::platform
