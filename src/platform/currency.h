#pragma once

#include <compare>
#include <cstdint>
#include <optional>

namespace vendrok::platform {

// A money amount as sums and footers keep it: a signed 64-bit count of
// ten-thousandths. Every rounding here is half to even ("banker's"), so that
// long columns of amounts do not drift upwards.
class Currency {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromTicks(std::int64_t ticks)
    {
        Currency c;
        c.ticks_ = ticks;
        return c;
    }
    // None for NaN, infinities and values outside the 64-bit range.
    static std::optional<Currency> fromDouble(double value);

    constexpr std::int64_t ticks() const { return ticks_; }
    double toDouble() const { return static_cast<double>(ticks_) / kScale; }

    // The amount rounded to `decimals` places (0 to 4); more than 4 changes nothing.
    Currency rounded(int decimals) const;
    // The amount divided by a count (an average); none for a count of 0.
    std::optional<Currency> dividedBy(std::int64_t count) const;

    friend constexpr Currency operator+(Currency a, Currency b) { return fromTicks(a.ticks_ + b.ticks_); }
    friend constexpr Currency operator-(Currency a, Currency b) { return fromTicks(a.ticks_ - b.ticks_); }
    Currency& operator+=(Currency other)
    {
        ticks_ += other.ticks_;
        return *this;
    }
    friend constexpr auto operator<=>(Currency, Currency) = default;

private:
    std::int64_t ticks_ = 0;
};

// A double rounded to the nearest integer, halves to the even neighbour.
double roundHalfEven(double value);

// numerator / denominator rounded half to even (denominator not 0).
std::int64_t divideHalfEven(std::int64_t numerator, std::int64_t denominator);

} // namespace vendrok::platform
