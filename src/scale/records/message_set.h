#pragma once

#include "scale/records/message_record.h"
#include "scale/records/record_set.h"

namespace vendrok::scale {

inline std::int32_t messageNumberOf(const MessageRecord& r)
{
    return r.Number;
}

// The message set, numbered by message number. The program holds exactly one
// in its record store.
class T_CAS_Array_Mess : public RecordSet<MessageRecord, &messageNumberOf> {
public:
    std::int32_t Reserved = 0; // unused
};

} // namespace vendrok::scale
