#pragma once

#include "scale/models/scale_model.h"

#include <cstdint>

namespace vendrok::scale {

struct GoodsRecord;

// The CL scales know departments 1 to 99; anything else goes as department 1
// (the connection's department as well as the record's).
constexpr std::int32_t ClDepartment(std::int32_t department)
{
    return department >= 1 && department <= 99 ? department : 1;
}

// Goods types 1 weighed, 2 piece, 3 counted; anything else goes as weighed.
constexpr std::uint8_t ClTypeGoods(std::uint8_t type)
{
    return type >= 1 && type <= 3 ? type : 1;
}

// The corrections a CL write makes to its copy of the record before encoding
// it, and which that copy then keeps when it is stored: department and goods
// type into their ranges; on the CL5000, no label-logo text without a logo.
void correctClGoods(GoodsRecord& record, ProtocolGeneration generation);

} // namespace vendrok::scale
