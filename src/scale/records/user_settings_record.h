#pragma once

#include "scale/records/cmd_result.h"

#include <array>
#include <cstdint>

namespace vendrok::scale {

// The scale's user settings (read and written).
struct UserSettingsRecord {
    CmdResult Result;
    std::int32_t Department = 0; // 0 to 999 on the wire
    std::uint8_t LabelFormat = 0;
    std::uint8_t BarcodeFormat = 0; // 0: no barcode printed
    std::uint8_t PrintShift = 0;
    // The print options, each 0 or 1.
    std::uint8_t PriceChange = 0;     // the price may be changed at the scale
    std::uint8_t PriceChangeKeep = 0; // a changed price stays in force
    std::uint8_t PrintPLU = 0;
    std::uint8_t PrintGroupCode = 0;
    std::uint8_t PrintPackDate = 0;
    std::uint8_t PrintShelfLife = 0;
    std::uint8_t PrintLabelNo = 0;
    std::uint8_t PrintPackTime = 0;
    std::int32_t AutoPrintWeight = 0; // grams from which a label prints by itself

    friend bool operator==(const UserSettingsRecord&, const UserSettingsRecord&) = default;
};

// The print options in the order of their bits in the wire's flag byte (bit 0
// first), which is also the order the settings window lists them in.
inline constexpr std::array<std::uint8_t UserSettingsRecord::*, 8> kUserSettingsFlags = {
    &UserSettingsRecord::PriceChange,   &UserSettingsRecord::PriceChangeKeep,
    &UserSettingsRecord::PrintPLU,      &UserSettingsRecord::PrintGroupCode,
    &UserSettingsRecord::PrintPackDate, &UserSettingsRecord::PrintShelfLife,
    &UserSettingsRecord::PrintLabelNo,  &UserSettingsRecord::PrintPackTime,
};

} // namespace vendrok::scale
