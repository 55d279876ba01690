#pragma once

#include "exchange/server_merge/server_merge.h"
#include "loader_support.h"
#include "logged_lines.h"
#include "scale/records/record_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vendrok::test {

// A scale's database loaded from data lines, then input files merged into
// it as the scale server does, with the server's options on.
struct MergeHarness : LoaderHarness {
    exchange::ServerMerge merge;

    MergeHarness()
    {
        optionsSource.programOptions.CB_ScalesServer = true;
        optionsSource.programOptions.CB_AlwaysDownload = false;
    }

    void database(const std::vector<std::string>& lines) { load(lines, exchange::kServerDatabaseLoad); }

    // Merges the lines; the log then holds only what the merge wrote.
    exchange::LoadResult mergeFile(const std::vector<std::string>& lines)
    {
        ctx.Log.ClearLog();
        return load(lines, exchange::kServerInputLoad, &merge);
    }

    const scale::GoodsRecord& goods(std::int32_t plu) const
    {
        const long i = scale::FindGoodsByPLU(ctx.Records.goods(), plu);
        EXPECT_GE(i, 0) << "PLU " << plu;
        return ctx.Records.goods()[static_cast<std::size_t>(i < 0 ? 0 : i)];
    }
    const scale::MessageRecord& message(std::int32_t number) const
    {
        const long i = scale::FindMessageByNumber(ctx.Records.messages(), number);
        EXPECT_GE(i, 0) << "message " << number;
        return ctx.Records.messages()[static_cast<std::size_t>(i < 0 ? 0 : i)];
    }
    bool holdsGoods(std::int32_t plu) const { return scale::FindGoodsByPLU(ctx.Records.goods(), plu) >= 0; }
    bool holdsMessage(std::int32_t number) const
    {
        return scale::FindMessageByNumber(ctx.Records.messages(), number) >= 0;
    }

    // Sets a database record's last change.
    void changedOn(std::int32_t plu, platform::DateTime when)
    {
        ctx.Records.goodsToChange().update(
            static_cast<std::size_t>(scale::FindGoodsByPLU(ctx.Records.goods(), plu)),
            [&](scale::GoodsRecord& r) { r.SS_DateUpdate = when; });
    }

    std::vector<LoggedLine> log() const { return loggedLines(ctx); }
    bool logged(const LoggedLine& line) const
    {
        const auto lines = log();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

// "1;<plu>;<code>;;<name>;;;<price>;" and empty fields to the goods type.
inline std::string goodsLine(std::int32_t plu, std::int32_t code, const std::string& name, std::int32_t price,
                             const std::string& more = ";;;;;;")
{
    return "1;" + std::to_string(plu) + ";" + std::to_string(code) + ";;" + name + ";;;" +
           std::to_string(price) + ";" + more;
}

} // namespace vendrok::test
