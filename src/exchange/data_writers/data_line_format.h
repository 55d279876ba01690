#pragma once

#include <string>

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
