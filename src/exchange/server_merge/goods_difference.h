#pragma once

#include <string>
#include <vector>

namespace vendrok::scale {
struct GoodsRecord;
}

namespace vendrok::exchange {

struct DataLineStyle;

// What the scale server's merge compares of a goods record: alignment, code,
// name and label text (both trimmed; names also agree when they are written
// alike in the style given), logo, price, shelf life as a date and
// in days, tare, group, message and goods type. The name lines, the sales
// totals, the department and the server's marks are not compared.
// One line per compared field that differs, in that order, old value first:
// " - различие в цене: старая: 10.00; новая: 12.00;"; none for equal records.
std::vector<std::string> goodsDifferenceLines(const scale::GoodsRecord& before,
                                              const scale::GoodsRecord& after, const DataLineStyle& style);

// "PLU: 5; Код: 100; <name>; Цена: 12.00;": how the merge names a record.
std::string goodsFacts(const scale::GoodsRecord& record);

} // namespace vendrok::exchange
