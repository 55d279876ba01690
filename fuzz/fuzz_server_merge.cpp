// Any bytes merge as a scale server's input file into a small database
// without a crash or a hang, with the options the first byte picks; the
// merged database is written and reads back whole.
#include "exchange/data_loader/data_file_loader.h"
#include "exchange/data_writers/tables_file_writer.h"
#include "exchange/server_merge/server_merge.h"
#include "support/scale_harness.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace vendrok;

// A database with goods of shared codes, messages and dates old and new.
void fillDatabase(test::ScaleHarness& h)
{
    for (std::int32_t plu = 1; plu <= 20; ++plu) {
        scale::GoodsRecord r;
        r.PLU = plu;
        r.Code = plu % 7;
        r.Name = "Товар " + std::to_string(plu);
        r.NameLine1 = r.Name.str();
        r.Price = plu * 100;
        r.MessageStr = plu % 3;
        r.TypeGoods = 1;
        r.SS_DateUpdate = h.clock.now() - plu * 3;
        h.ctx.GoodsSet.append(r);
    }
    for (std::int32_t number = 1; number <= 3; ++number) {
        scale::MessageRecord m;
        m.Number = number;
        m.S[0] = "Акция " + std::to_string(number);
        m.SS_DateUpdate = h.clock.now() - number * 20;
        h.ctx.MessageSet.append(m);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t mode = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    test::ScaleHarness h;
    auto& o = h.services.programOptions;
    o.CB_ScalesServer = true;
    o.CB_AlwaysDownload = (mode & 1) != 0;
    o.CB_DelOld = (mode & 2) != 0;
    o.CB_NotBreak = (mode & 4) != 0;
    if (mode & 8)
        h.services.connectionParams.Model = scale::ScaleModel::CL5000J;
    if (mode & 16)
        fillDatabase(h);
    exchange::ServerMerge merge;
    exchange::LoadDataFileContents(h.ctx, (h.dir / "in.txt").string(), bytes, exchange::kServerInputLoad,
                                   &merge);
    if (h.services.writeMode() != scale::WriteMode::ScaleAndMemory)
        std::abort();

    const std::string database = (h.dir / "ScalesBD.dat").string();
    if (!exchange::WriteTablesFile(h.ctx, database))
        std::abort();
    test::ScaleHarness back;
    back.services.programOptions.CB_ScalesServer = true;
    const auto result = exchange::LoadDataFile(back.ctx, database, exchange::kServerDatabaseLoad);
    if (!result.ok() || result.rejectedLines != 0 || back.ctx.GoodsSet.size() != h.ctx.GoodsSet.size())
        std::abort();
    return 0;
}
