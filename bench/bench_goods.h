#pragma once

#include "scale/records/goods_record.h"

#include <string>

// The weighed goods every job and transfer benchmark sends: a full record
// with a name of two lines, so the frames carry every field.
inline vendrok::scale::GoodsRecord benchGoods(int plu)
{
    vendrok::scale::GoodsRecord r;
    r.PLU = plu;
    r.Code = 100000 + plu;
    r.NameLine1 = "Товар весовой";
    r.NameLine2 = "номер " + std::to_string(plu);
    r.Price = 1000 + plu;
    r.LifeDays = 30;
    r.Tare = 5;
    r.GroupCode = plu % 50;
    return r;
}
