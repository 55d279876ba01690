#pragma once

#include <string>
#include <string_view>

namespace vendrok::scale {
struct GoodsRecord;
struct MessageRecord;
} // namespace vendrok::scale

namespace vendrok::exchange {

// How the data lines of one block are written.
struct DataLineStyle {
    std::string separator = ";"; // the field separator, one character
    std::string marker = "|";    // the name line-break marker, one character
    bool scaleServer = false;    // the three scale-server fields follow the others
};

// A text field as it is written: every control character, no-break space
// and field separator becomes a blank. A loader that takes a text through
// it holds what a reload of the written line gives.
std::string writtenText(std::string_view text, const DataLineStyle& style);

// The label field of a goods line: the written text, trimmed.
std::string labelImageField(std::string_view label, const DataLineStyle& style);

// The name field of a goods line: the two name lines joined around the line
// marker ("Сыр российский | 1 кг"), or, for lines kept as they are (Align 2),
// simply concatenated. No control character, no-break space or field
// separator is left in it.
std::string goodsNameField(const scale::GoodsRecord& record, const DataLineStyle& style);

// One goods line (type 1): every number but PLU and Code is an empty field
// when it is 0, and every field, the last included, is followed by the
// separator.
std::string goodsLine(const scale::GoodsRecord& record, const DataLineStyle& style);

// One message line (type 2): the number and all nineteen lines as stored.
std::string messageLine(const scale::MessageRecord& message, const DataLineStyle& style);

} // namespace vendrok::exchange
