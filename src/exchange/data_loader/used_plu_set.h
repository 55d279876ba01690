#pragma once

#include <cstdint>
#include <vector>

namespace vendrok::exchange {

// The PLUs in use while a file is merged into a database: those of the
// database and every PLU the file's lines have taken so far. FirstFreePLU
// finds the lowest PLU from 1 to kMaxFreePLU that none of them holds.
//
// A bitset over 1..kMaxFreePLU, and the lowest free PLU only ever rises
// while PLUs are added, so a whole load of such lookups stays linear.
class UsedPluSet {
public:
    static constexpr std::int32_t kMaxFreePLU = 99999;

    // PLUs outside 1..kMaxFreePLU are ignored: no free number is sought there.
    void add(std::int32_t plu);

    // The lowest PLU from 1 to kMaxFreePLU not in use, 0 when all are.
    std::int32_t FirstFreePLU();

private:
    std::vector<bool> used_;
    std::int32_t lowestMaybeFree_ = 1;
};

} // namespace vendrok::exchange
