#pragma once

#include "exchange/data_format/data_file_output.h"
#include "exchange/data_loader/data_file_loader.h"
#include "exchange/data_loader/server_load_handler.h"
#include "exchange/data_writers/tables_file_writer.h"
#include "harness/memory_harness.h"
#include "platform/clock.h"
#include "platform/text_utils.h"
#include "scale/context/scale_context.h"
#include "support/fake_services.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

// What the loader and merge targets share: the options the first byte of an
// input picks, a small database to merge into, and the round-trip check.
namespace vendrok::fuzz {

// The scale server's part, doing nothing.
struct IdleServer : exchange::ServerLoadHandler {
    bool ParseServerCommandLine(exchange::DataFileLoad&) override { return true; }
    void MarkAllForUpload(exchange::DataFileLoad&) override {}
    void mergeGoods(exchange::DataFileLoad&) override {}
    void mergeMessages(exchange::DataFileLoad&) override {}
};

// A load of any kind: the separator, the server mode and "do not stop" from
// the mode byte; dialogs answer yes.
inline void setLoadOptions(test::FakeServices& services, std::uint8_t mode)
{
    static constexpr const char* kSeparators[] = {";", ",", "\t", "ж"};
    auto& o = services.programOptions;
    o.Separator = kSeparators[mode & 3];
    o.CB_ScalesServer = (mode & 4) != 0;
    o.CB_NotBreak = (mode & 8) != 0;
    services.defaultAnswer = {true, scale::DialogResultCode::Yes};
}

inline exchange::LoadProfile loadProfileOf(std::uint8_t mode)
{
    return (mode & 16) != 0   ? exchange::kServerInputLoad
           : (mode & 32) != 0 ? exchange::kAppendFileLoad
                              : exchange::kOpenFileLoad;
}

// The scale server merging an input file: its options and model from the
// mode byte.
inline void setMergeOptions(test::FakeServices& services, std::uint8_t mode)
{
    auto& o = services.programOptions;
    o.CB_ScalesServer = true;
    o.CB_AlwaysDownload = (mode & 1) != 0;
    o.CB_DelOld = (mode & 2) != 0;
    o.CB_NotBreak = (mode & 4) != 0;
    if (mode & 8)
        services.connectionParams.Model = scale::ScaleModel::CL5000J;
}

// The sets as the combined file holds them, in memory.
inline std::string tablesFileBytes(scale::ScaleContext& ctx)
{
    std::size_t unencodable = 0;
    return exchange::dataFileBytes(exchange::TablesFileLines(ctx, ctx.services.connection()), unencodable);
}

// A database with goods of shared codes, messages and dates old and new, as
// the program holds it: read from its file, as the scale server reads it, so
// that the names are wrapped as the loader wraps them. Read once per model
// and then copied.
inline void fillDatabase(scale::ScaleContext& ctx)
{
    struct Sets {
        scale::T_CAS_Array_Goods goods;
        scale::T_CAS_Array_Mess messages;
    };
    static std::map<std::pair<scale::ScaleModel, platform::DateTime>, Sets> read;
    const scale::ConnectionParams connection = ctx.services.connection();
    const platform::DateTime now = ctx.clock.now();
    auto found = read.find({connection.effectiveModel(), now});
    if (found == read.end()) {
        MemoryHarness written;
        written.clock.set(now);
        written.services.programOptions = ctx.services.options();
        written.services.connectionParams = connection;
        for (std::int32_t plu = 1; plu <= 20; ++plu) {
            scale::GoodsRecord r;
            r.PLU = plu;
            r.Code = plu % 7;
            r.NameLine1 = "Товар " + std::to_string(plu);
            r.Price = plu * 100;
            r.MessageStr = plu % 3;
            r.TypeGoods = 1;
            r.SS_DateUpdate = now - plu * 3;
            written.ctx.Records.goodsToChange().append(r);
        }
        for (std::int32_t number = 1; number <= 3; ++number) {
            scale::MessageRecord m;
            m.Number = number;
            m.S[0] = "Акция " + std::to_string(number);
            m.SS_DateUpdate = now - number * 20;
            written.ctx.Records.messagesToChange().append(m);
        }
        MemoryHarness back;
        back.clock.set(now);
        back.services.programOptions = written.services.programOptions;
        back.services.connectionParams = connection;
        exchange::LoadDataFileContents(back.ctx, "ScalesBD.dat", tablesFileBytes(written.ctx),
                                       exchange::kServerDatabaseLoad);
        found = read.emplace(std::pair{connection.effectiveModel(), now},
                             Sets{back.ctx.Records.goods(), back.ctx.Records.messages()})
                    .first;
    }
    ctx.Records.goodsToChange() = found->second.goods;
    ctx.Records.messagesToChange() = found->second.messages;
}

// A record as a written file carries it: every field but the result of the
// last command, and the name lines without the blanks that pad them to the
// width in force (a keyword line of the file may change the width of the
// lines after it, and the reload pads them all to the last one).
template <class Record> Record asWritten(Record record)
{
    if constexpr (requires { record.Result; })
        record.Result = {};
    if constexpr (requires { record.NameLine1; }) {
        record.NameLine1 = platform::trim(record.NameLine1.str());
        record.NameLine2 = platform::trim(record.NameLine2.str());
    }
    return record;
}

template <class Set> bool sameRecords(const Set& a, const Set& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asWritten(a[i]) != asWritten(b[i]))
            return false;
    return true;
}

// What a load left in `loaded`, written once, must read back whole into
// `back` (made with the same options): no line refused, and the same records
// field by field.
//
// VENDROK_FUZZ_NO_ROUND_TRIP in the environment skips the check, for a
// campaign after other faults while a round-trip fault is still open (each
// input would stop on it).
inline void checkReadsBack(scale::ScaleContext& loaded, scale::ScaleContext& back,
                           const exchange::LoadResult& reloaded)
{
    static const bool skipped = std::getenv("VENDROK_FUZZ_NO_ROUND_TRIP") != nullptr;
    if (skipped)
        return;
    if (!reloaded.ok() || reloaded.rejectedLines != 0)
        std::abort();
    if (!sameRecords(loaded.Records.goods(), back.Records.goods()) ||
        !sameRecords(loaded.Records.messages(), back.Records.messages()))
        std::abort();
}

} // namespace vendrok::fuzz
