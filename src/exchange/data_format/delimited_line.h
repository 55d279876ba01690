#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace vendrok::exchange {

// A data-file line cut into its fields at one separator character (UTF-8,
// so it may be several bytes). Field n (from 1) is what stands after the
// (n-1)-th separator up to the n-th one or the end of the line, untrimmed; a
// field past the last is empty, so a final separator is optional.
//
// The fields are views into the line given to assign(): keep it alive and
// unchanged while they are used. The line is cut once, so taking every field
// stays linear in its length; no record type has more than kMaxFields
// fields, and a garbage line of countless separators is cut no further.
class DelimitedLine {
public:
    static constexpr std::size_t kMaxFields = 32;

    DelimitedLine() = default;
    DelimitedLine(std::string_view line, std::string_view separator) { assign(line, separator); }

    void assign(std::string_view line, std::string_view separator);

    // Field n, 1-based (GetDelimitedField); empty for 0, past the last, or
    // past kMaxFields.
    std::string_view field(std::size_t n) const
    {
        return n >= 1 && n <= fields_.size() ? fields_[n - 1] : std::string_view();
    }

private:
    std::vector<std::string_view> fields_;
};

} // namespace vendrok::exchange
