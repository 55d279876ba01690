/*
 * Converts page margins between units and into device pixels. Margins are whole ten-thousandths,
 * so changing the unit stays in integer arithmetic and only the step to pixels goes through
 * double.
 */
#include "grid/print/page_params.h"

#include <cmath>

namespace vendrok::grid {

namespace {

// num / den rounded half to even; den > 0.
std::int64_t divideHalfEven(std::int64_t num, std::int64_t den)
{
    std::int64_t q = num / den;
    std::int64_t r = num % den;
    // C++ division truncates toward zero, so a negative remainder is moved up to make q the floor:
    // -15 / 10 gives q = -2 and r = 5, a tie that stays at the even -2.
    if (r < 0) {
        r += den;
        --q;
    }
    if (2 * r > den || (2 * r == den && (q & 1)))
        ++q;
    return q;
}

} // namespace

double currencyToDouble(Currency value)
{
    return double(value) / currencyOne;
}

Currency currencyFromDouble(double value)
{
    return static_cast<Currency>(std::nearbyint(value * currencyOne));
}

TPageParams convertMargins(const TPageParams& page, TMeasureUnits to)
{
    // Exact integer products, so 2 cm -> 0.7874 in -> 2 cm again.
    const auto convert = [to](Currency c) {
        return to == TMeasureUnits::Inches ? divideHalfEven(c * 3937, 10000) : divideHalfEven(c * 254, 100);
    };
    TPageParams out;
    out.BottomMargin = convert(page.BottomMargin);
    out.RightMargin = convert(page.RightMargin);
    out.LeftMargin = convert(page.LeftMargin);
    out.TopMargin = convert(page.TopMargin);
    return out;
}

int marginToDevice(Currency margin, TMeasureUnits units, double dpi)
{
    // MM margins are thus held in centimetres: 2.0000 at 600 dpi gives 472.44, so 472 pixels.
    const double perUnit = units == TMeasureUnits::MM ? 2.54 : 1.0;
    return static_cast<int>(std::nearbyint(dpi * currencyToDouble(margin) / perUnit));
}

} // namespace vendrok::grid
