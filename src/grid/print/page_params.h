#pragma once

#include "grid/print/print_options.h"

#include <cstdint>

namespace vendrok::grid {

// A fixed-point value with four decimal places, as margins are kept.
using Currency = std::int64_t; // ten-thousandths
inline constexpr Currency currencyOne = 10000;

double currencyToDouble(Currency value);
// Rounds half to even.
Currency currencyFromDouble(double value);

// The four page margins, counted from the paper's edges.
struct TPageParams {
    Currency BottomMargin = 2 * currencyOne;
    Currency RightMargin = 2 * currencyOne;
    Currency LeftMargin = 2 * currencyOne;
    Currency TopMargin = 2 * currencyOne;

    bool operator==(const TPageParams&) const = default;
};

// The margins expressed in the other unit: to inches each is multiplied by
// 0.3937, to centimetres by 2.54, rounded half to even to four decimals.
TPageParams convertMargins(const TPageParams& page, TMeasureUnits to);

// A margin in device pixels at `dpi` (rounded half to even).
int marginToDevice(Currency margin, TMeasureUnits units, double dpi);

} // namespace vendrok::grid
