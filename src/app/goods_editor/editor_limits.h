#pragma once

#include "scale/context/spin_bounds.h"

#include <QString>

#include <cstdint>

namespace vendrok::app {

// The numbers the goods and message editors take. They are what the range
// reads accept (1..90000), so a record read by range can always be opened in
// an editor; five digits may be typed. The goods record's message number may
// be 0 (no message).
inline constexpr scale::SpinBounds kEditorPluBounds{1, 90000};
inline constexpr scale::SpinBounds kEditorMessageBounds{1, 90000};
inline constexpr scale::SpinBounds kGoodsMessageBounds{0, 90000};
inline constexpr int kEditorNumberDigits = 5;

// Clicks on a number's spin buttons (and changes of the goods' message
// number) take effect this long after the last one, so quick clicks load once.
inline constexpr int kEditorDebounceMs = 300;

// Why a number handed to an editor (by a table, an opener or a record read)
// is not taken: it is never clamped to a number the operator did not ask for.
// what: "Номер PLU", "Номер сообщения"...
QString outOfRangeNotice(const QString& what, std::int64_t value, scale::SpinBounds bounds);

} // namespace vendrok::app
