#pragma once

#include "scale/records/goods_set.h"
#include "scale/records/message_set.h"

#include <cstdint>

namespace vendrok::scale {

// First-match lookups over the sets, O(1) through the sets' indexes. Each
// gives the index of the first record that matches, -1 when there is none.

// PLU numbers start at 1: a number below 1 finds nothing.
inline long FindGoodsByPLU(const T_CAS_Array_Goods& set, std::int32_t plu)
{
    return plu < 1 ? -1 : set.firstByPLU(plu);
}

// Any code is searched, 0 and negative ones too.
inline long FindGoodsByCode(const T_CAS_Array_Goods& set, std::int32_t code)
{
    return set.firstByCode(code);
}

inline long FindMessageByNumber(const T_CAS_Array_Mess& set, std::int32_t number)
{
    return set.firstByNumber(number);
}

} // namespace vendrok::scale
