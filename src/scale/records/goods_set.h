#pragma once

#include "scale/records/goods_record.h"
#include "scale/records/record_set.h"

namespace vendrok::scale {

inline std::int32_t pluOf(const GoodsRecord& r)
{
    return r.PLU;
}
inline std::int32_t codeOf(const GoodsRecord& r)
{
    return r.Code;
}

// The goods set: numbered by PLU, also looked up by item code. The program
// holds exactly one, in its record store.
class T_CAS_Array_Goods : public RecordSet<GoodsRecord, &pluOf, &codeOf> {
public:
    long firstByPLU(std::int32_t plu) const { return firstByNumber(plu); }
    long firstByCode(std::int32_t code) const { return firstBy<1>(code); }
    std::size_t countByCode(std::int32_t code) const { return countBy<1>(code); }
};

} // namespace vendrok::scale
