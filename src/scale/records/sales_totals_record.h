#pragma once

#include "platform/date_time.h"
#include "scale/records/cmd_result.h"

#include <cstdint>

namespace vendrok::scale {

// The scale's sales totals and counters.
struct SalesTotalsRecord {
    CmdResult Result;
    std::int32_t RunCounter = 0;      // label printer run, millimetres
    std::int32_t LabelCounter = 0;    // labels printed
    std::int32_t TotalSum = 0;        // hundredths
    std::int32_t SalesCount = 0;      // 24 bits on the wire
    std::int32_t TotalWeight = 0;     // thousandths
    std::int32_t AllSum = 0;          // over all PLUs, hundredths
    std::int32_t AllCount = 0;        // over all PLUs, 24 bits on the wire
    std::int32_t AllWeight = 0;       // over all PLUs, thousandths
    platform::DateTime ClearDate = 0; // last clearing; 0 when the scale's value is no valid date
    std::int32_t FreePLU = 0;         // free PLU places
    std::int32_t FreeMessages = 0;    // free message places

    friend bool operator==(const SalesTotalsRecord&, const SalesTotalsRecord&) = default;
};

} // namespace vendrok::scale
