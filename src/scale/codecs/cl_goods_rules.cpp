/*
 * Rewrites the caller's record in place: department 0 or 100 becomes 1, goods type 4 becomes 1,
 * whatever the generation.
 */
#include "scale/codecs/cl_goods_rules.h"

#include "scale/records/goods_record.h"

namespace vendrok::scale {

void correctClGoods(GoodsRecord& record, ProtocolGeneration generation)
{
    record.Department = ClDepartment(record.Department);
    record.TypeGoods = ClTypeGoods(record.TypeGoods);
    if (generation == ProtocolGeneration::CL5000 && record.Image == 0)
        record.LabelImage.clear();
}

} // namespace vendrok::scale
