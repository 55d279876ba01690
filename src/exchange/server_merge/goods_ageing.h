#pragma once

#include "platform/date_time.h"

#include <cstdint>

namespace vendrok::scale {
struct ScaleContext;
struct ProgramOptions;
} // namespace vendrok::scale

namespace vendrok::exchange {

// Marks for deletion every goods record of the database (the store's goods) that has
// gone unchanged for more than the days; its date stays. One red line each.
void markGoodsOlderThan(scale::ScaleContext& ctx, std::int32_t days, platform::DateTime now);

// The same for the store's messages.
void markMessagesOlderThan(scale::ScaleContext& ctx, std::int32_t days, platform::DateTime now);

// After each merge: ages out the goods (when the option CB_DelOld is on, for
// RS_DelOld days), then reports goods that share an item code: three red
// lines for every two of them, taken in order of code, then last change
// (older first), then price, so that three records with one code give two
// reports (first with second, second with third).
void MarkOldGoods(scale::ScaleContext& ctx, const scale::ProgramOptions& options, platform::DateTime now);

} // namespace vendrok::exchange
