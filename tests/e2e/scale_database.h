/*
 * Reads a scale folder's ScalesBD.dat back through the program's own loader into a fresh harness,
 * so each call reflects only what is on disk.
 */
#pragma once

#include "exchange/data_loader/data_file_loader.h"
#include "scale/context/scale_context.h"
#include "support/scale_harness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>

namespace vendrok::test {

// PLU -> price of a scale folder's database, which must read back whole.
inline std::map<std::int32_t, std::int32_t> databaseOf(const std::filesystem::path& folder)
{
    ScaleHarness h;
    h.optionsSource.programOptions.CB_ScalesServer = true;
    const auto result =
        exchange::LoadDataFile(h.ctx, (folder / "ScalesBD.dat").string(), exchange::kServerDatabaseLoad);
    // A missing file passes and gives an empty map. EXPECT is used because gtest's ASSERT cannot
    // return from a non-void function.
    EXPECT_TRUE(result.status == exchange::LoadStatus::Loaded ||
                result.status == exchange::LoadStatus::Missing)
        << folder;
    EXPECT_EQ(result.rejectedLines, 0u) << folder;
    std::map<std::int32_t, std::int32_t> prices;
    for (const auto& r : h.ctx.Records.goods())
        prices[r.PLU] = r.Price;
    return prices;
}

} // namespace vendrok::test
