#pragma once

#include "scale/records/cmd_result.h"

#include <cstdint>

namespace vendrok::scale {

// The scale's factory settings (read only).
struct FactorySettingsRecord {
    CmdResult Result;
    std::int32_t MaxWeight = 0;     // largest weighable load, grams
    std::uint8_t WeightPoint = 0;   // decimal point of the weight, counted from the lowest digit
    std::uint8_t PricePoint = 0;    // decimal point of the price
    std::uint8_t TotalPoint = 0;    // decimal point of the total
    std::uint8_t DualRange = 0;     // 0/1: dual-range weighing
    std::uint8_t UpperDivision = 0; // upper display division of the weight
    std::uint8_t LowerDivision = 0; // lower display division of the weight
    std::int32_t PriceWeight = 0;   // grams a price refers to
    std::uint8_t TotalRounding = 0; // rounding of the total
    std::int32_t MaxTare = 0;       // largest tare, grams

    friend bool operator==(const FactorySettingsRecord&, const FactorySettingsRecord&) = default;
};

} // namespace vendrok::scale
