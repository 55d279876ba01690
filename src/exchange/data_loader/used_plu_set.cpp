/*
 * Keeps one flag per PLU, indexed by the PLU itself, and a search position that only moves up.
 */
#include "exchange/data_loader/used_plu_set.h"

namespace vendrok::exchange {

void UsedPluSet::add(std::int32_t plu)
{
    if (plu < 1 || plu > kMaxFreePLU)
        return;
    // Made at the first PLU: most loads merge nothing.
    if (used_.empty())
        used_.assign(kMaxFreePLU + 1, false);
    used_[static_cast<std::size_t>(plu)] = true;
}

std::int32_t UsedPluSet::FirstFreePLU()
{
    if (used_.empty())
        return lowestMaybeFree_;
    // With 1, 2 and 4 added this stops at 3, and returns 3 again until 3 is added.
    while (lowestMaybeFree_ <= kMaxFreePLU && used_[static_cast<std::size_t>(lowestMaybeFree_)])
        ++lowestMaybeFree_;
    return lowestMaybeFree_ <= kMaxFreePLU ? lowestMaybeFree_ : 0;
}

} // namespace vendrok::exchange
