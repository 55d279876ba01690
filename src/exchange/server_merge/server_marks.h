#pragma once

#include "platform/date_time.h"

#include <cstdint>

namespace vendrok::exchange {

// The scale-server marks of goods and message records: SS_Updated (write it
// to the scale), SS_Delete (delete it from the scale) and SS_DateUpdate (its
// last change, from which ageing counts).

// Marks a record for upload: to be written, not deleted, changed now.
template <class Record> void markForUpload(Record& record, platform::DateTime now)
{
    record.SS_Updated = 1;
    record.SS_Delete = 0;
    record.SS_DateUpdate = now;
}

// Whole days from the date of the last change to today's date; a record
// without a date counts as changed on 30 December 1899. A date after today
// (a clock that was set back) counts as today: a record is never aged for a
// change that lies ahead.
std::int32_t recordAgeDays(platform::DateTime lastChange, platform::DateTime now);

// True when the record has gone unchanged for more than the days.
inline bool olderThan(platform::DateTime lastChange, std::int32_t days, platform::DateTime now)
{
    return recordAgeDays(lastChange, now) > days;
}

} // namespace vendrok::exchange
