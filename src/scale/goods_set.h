#pragma once

#include "scale/first_match_index.h"
#include "scale/goods_record.h"
#include "scale/record_set.h"

#include <utility>

namespace vendrok::scale {

// The goods set: the program holds exactly one (ScaleContext::GoodsSet).
class T_CAS_Array_Goods : public RecordSet<GoodsRecord> {
public:
    void append(GoodsRecord record);
    void replace(std::size_t i, GoodsRecord record);
    void removeAt(std::size_t i);
    void clear();

    // Changes the record at i in place; the indexes follow when f changes the
    // PLU or the item code.
    template <class F> void update(std::size_t i, F&& f)
    {
        const auto plu = records_[i].PLU;
        const auto code = records_[i].Code;
        std::forward<F>(f)(records_[i]);
        if (records_[i].PLU != plu)
            byPLU_.invalidate();
        if (records_[i].Code != code)
            byCode_.invalidate();
    }

    // Reorders the records by a permutation-producing sort; used by the sorts.
    template <class Less> void sortBy(Less&& less);

    long firstByPLU(std::int32_t plu) const { return byPLU_.find(records_, plu); }
    long firstByCode(std::int32_t code) const { return byCode_.find(records_, code); }

private:
    static std::int32_t pluOf(const GoodsRecord& r) { return r.PLU; }
    static std::int32_t codeOf(const GoodsRecord& r) { return r.Code; }

    FirstMatchIndex<GoodsRecord, &T_CAS_Array_Goods::pluOf> byPLU_;
    FirstMatchIndex<GoodsRecord, &T_CAS_Array_Goods::codeOf> byCode_;
};

} // namespace vendrok::scale
