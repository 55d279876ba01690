#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace vendrok::platform {

// Texts of the data-set errors; "%s" stands for a field's display name.
namespace data_set_text {
inline constexpr std::string_view kNoDataFound = "No data found";
inline constexpr std::string_view kRecordNotFound = "Record not found";
inline constexpr std::string_view kUnknownFieldType = "Field '%s' is of an unknown type";
inline constexpr std::string_view kNotEditing = "Dataset not in edit or insert mode";
inline constexpr std::string_view kFieldReadOnly = "Field '%s' cannot be modified";
inline constexpr std::string_view kFieldNotFound = "Field '%s' not found";
inline constexpr std::string_view kDuplicateField = "Duplicate field name '%s'";
inline constexpr std::string_view kDataSetClosed = "Cannot perform this operation on a closed dataset";
inline constexpr std::string_view kDataSetOpen = "Cannot perform this operation on an open dataset";
inline constexpr std::string_view kDataSetEmpty = "Cannot perform this operation on an empty dataset";
inline constexpr std::string_view kDataSetReadOnly = "Cannot modify a read-only dataset";
inline constexpr std::string_view kKeyCount = "The key values do not match the key fields";
inline constexpr std::string_view kNotSortable = "Field '%s' cannot be used for sorting";
inline constexpr std::string_view kInvalidValue = "'%s' is not a valid value for field '%s'";
inline constexpr std::string_view kOutOfRange =
    "%s is not a valid value for field '%s'. The allowed range is %s to %s";
inline constexpr std::string_view kNotConvertible = "Field '%s' cannot be read or written as %s";
} // namespace data_set_text

// Fills the "%s" places of a text in order; surplus places stay as they are.
std::string formatDataSetText(std::string_view pattern, std::initializer_list<std::string_view> args);

// A failure of a data-set operation. When the data set has a name, the message
// begins with it and ": " (the bare text stays available).
class DataSetError : public std::runtime_error {
public:
    DataSetError(std::string_view dataSetName, std::string text);

    const std::string& text() const { return text_; }

private:
    std::string text_;
};

} // namespace vendrok::platform
