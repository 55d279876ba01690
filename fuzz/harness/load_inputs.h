#pragma once

#include "exchange/data_format/data_file_output.h"
#include "exchange/data_loader/data_file_loader.h"
#include "exchange/data_loader/server_load_handler.h"
#include "exchange/data_writers/tables_file_writer.h"
#include "harness/memory_harness.h"
#include "platform/clock.h"
#include "platform/text_utils.h"
#include "platform/utf8.h"
#include "scale/context/scale_context.h"
#include "scale/models/model_traits.h"
#include "support/fake_windows.h"
#include "support/name_reload.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
inline void setLoadOptions(test::FakeWindows& windows, std::uint8_t mode)
{
    static constexpr const char* kSeparators[] = {";", ",", "\t", "ж"};
    auto& o = windows.optionsSource.programOptions;
    o.Separator = kSeparators[mode & 3];
    o.CB_ScalesServer = (mode & 4) != 0;
    o.CB_NotBreak = (mode & 8) != 0;
    windows.prompts.defaultAnswer = {true, scale::DialogResultCode::Yes};
}

inline exchange::LoadProfile loadProfileOf(std::uint8_t mode)
{
    return (mode & 16) != 0   ? exchange::kServerInputLoad
           : (mode & 32) != 0 ? exchange::kAppendFileLoad
                              : exchange::kOpenFileLoad;
}

// The scale server merging an input file: its options and model from the
// mode byte.
inline void setMergeOptions(test::FakeWindows& windows, std::uint8_t mode)
{
    auto& o = windows.optionsSource.programOptions;
    o.CB_ScalesServer = true;
    o.CB_AlwaysDownload = (mode & 1) != 0;
    o.CB_DelOld = (mode & 2) != 0;
    o.CB_NotBreak = (mode & 4) != 0;
    if (mode & 8)
        windows.connectionSettings.connectionParams.Model = scale::ScaleModel::CL5000J;
}

// The sets as the combined file holds them, in memory.
inline std::string tablesFileBytes(scale::ScaleContext& ctx)
{
    std::size_t unencodable = 0;
    return exchange::dataFileBytes(exchange::TablesFileLines(ctx, ctx.connectionSettings.connection()),
                                   unencodable);
}

// The options and the connection of one harness given to another, for a
// reload under the same settings.
inline void copySettings(test::FakeWindows& to, const test::FakeWindows& from)
{
    to.optionsSource.programOptions = from.optionsSource.programOptions;
    to.connectionSettings.connectionParams = from.connectionSettings.connectionParams;
}

// A record as a written file carries it: every field but the result of the
// last command, and the name lines without the blanks that pad or centre
// them to the width in force (a keyword line of the file may change the width of the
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

// The name lines' width a split-position line of the file moved: goods read
// before the last such line keep lines wrapped, and padded, at the width in
// force then, which a reload wraps again at the last one (cutting a word
// longer than a narrower line), as it does for any width the operator
// changes. Names whose lines have one of those earlier widths, or are longer
// than the last width and fit an earlier one, are left out of the
// comparison; everything else must still read back.
struct MovedWidth {
    scale::ScaleModel model = scale::ScaleModel::LP16;
    std::int32_t last = 0;
    std::vector<std::int32_t> earlier; // empty: the width never moved

    static MovedWidth of(const test::FakeWindows& loaded)
    {
        const auto& settings = loaded.connectionSettings;
        MovedWidth moved{
            settings.connectionParams.effectiveModel(), settings.connectionParams.CAS_SprNumChar, {}};
        for (const std::int32_t chars : settings.sprNumCharsInForce)
            if (chars != moved.last)
                moved.earlier.push_back(chars);
        return moved;
    }

    bool wrappedElsewhere(const scale::GoodsRecord& r) const
    {
        const auto widthOf = [&](std::int32_t chars) {
            return static_cast<std::size_t>(scale::nameLineWidth(model, r.Image != 0, chars));
        };
        const std::size_t lastWidth = widthOf(last);
        for (const std::int32_t chars : earlier) {
            const std::size_t width = widthOf(chars);
            for (const auto* line : {&r.NameLine1, &r.NameLine2}) {
                // Padded to an earlier width, or longer than the last one
                // allows (a name without marker keeps its lines unpadded).
                const std::size_t length = platform::utf8Length(line->str());
                if ((length == width && length != lastWidth) || (length > lastWidth && length <= width))
                    return true;
            }
        }
        return false;
    }
};

template <class Record>
bool sameRecord(const Record& loaded, const Record& back, const MovedWidth& moved, std::string_view marker)
{
    Record a = asWritten(loaded);
    const Record b = asWritten(back);
    if constexpr (requires { a.NameLine1; }) {
        if (moved.wrappedElsewhere(loaded) || test::sameNameAfterReload(loaded, back, marker)) {
            a.Name = b.Name;
            a.NameLine1 = b.NameLine1;
            a.NameLine2 = b.NameLine2;
        }
    }
    return a == b;
}

template <class Set>
bool sameRecords(const Set& a, const Set& b, const MovedWidth& moved, std::string_view marker)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!sameRecord(a[i], b[i], moved, marker))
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
inline void checkReadsBack(const test::FakeWindows& loadedWindows, scale::ScaleContext& loaded,
                           scale::ScaleContext& back, const exchange::LoadResult& reloaded)
{
    static const bool skipped = [] {
        const bool set = std::getenv("VENDROK_FUZZ_NO_ROUND_TRIP") != nullptr;
        if (set)
            std::fputs("VENDROK_FUZZ_NO_ROUND_TRIP is set: the round trip is not checked\n", stderr);
        return set;
    }();
    if (skipped)
        return;
    if (!reloaded.ok() || reloaded.rejectedLines != 0)
        std::abort();
    const MovedWidth moved = MovedWidth::of(loadedWindows);
    // The marker the file was written with, which its reload read.
    const std::string_view marker = back.LineMarker;
    if (!sameRecords(loaded.Records.goods(), back.Records.goods(), moved, marker) ||
        !sameRecords(loaded.Records.messages(), back.Records.messages(), moved, marker))
        std::abort();
}

// The database a merge starts from (see fillDatabase), with what its records
// were checked under: records a merge leaves as they were need no second
// round trip while the file they are written to is written the same way.
struct Database {
    scale::T_CAS_Array_Goods goods;
    scale::T_CAS_Array_Mess messages;
    scale::ConnectionParams connection;
    std::string fieldSeparator;
    std::string lineMarker;

    // What decides how a goods item is written and read back: the model, the
    // characters per line and the two separators.
    bool writtenAlike(const MemoryHarness& h) const
    {
        const auto& now = h.connectionSettings.connectionParams;
        return now.effectiveModel() == connection.effectiveModel() &&
               now.CAS_SprNumChar == connection.CAS_SprNumChar && h.ctx.FieldSeparator == fieldSeparator &&
               h.ctx.LineMarker == lineMarker;
    }
};

// The records of `now` other than those standing where they stood, as they
// were, in `before`: a merge updates the database's records in place and
// appends new ones.
template <class Set, class Append> void appendChanged(const Set& now, const Set& before, Append append)
{
    for (std::size_t i = 0; i < now.size(); ++i)
        if (i >= before.size() || !(now[i] == before[i]))
            append(now[i]);
}

// What a load left in the harness, written once, reads back whole into a
// harness of the same options (see checkReadsBack). With the database it
// started from, only the records the load changed are written, when the file
// would be written as the database's was.
inline void checkRoundTrip(MemoryHarness& h, const Database* database = nullptr)
{
    std::optional<MemoryHarness> changed;
    MemoryHarness* checked = &h;
    if (database != nullptr && database->writtenAlike(h)) {
        checked = &changed.emplace();
        checked->countLogOnly();
        copySettings(*checked, h);
        checked->ctx.FieldSeparator = h.ctx.FieldSeparator;
        checked->ctx.LineMarker = h.ctx.LineMarker;
        appendChanged(h.ctx.Records.goods(), database->goods,
                      [&](const scale::GoodsRecord& r) { checked->ctx.Records.goodsToChange().append(r); });
        appendChanged(h.ctx.Records.messages(), database->messages, [&](const scale::MessageRecord& m) {
            checked->ctx.Records.messagesToChange().append(m);
        });
    }
    const std::string written = tablesFileBytes(checked->ctx);
    MemoryHarness back;
    back.countLogOnly();
    copySettings(back, h);
    const auto reloaded =
        exchange::LoadDataFileContents(back.ctx, "ScalesBD.dat", written, exchange::kServerDatabaseLoad);
    checkReadsBack(h, checked->ctx, back.ctx, reloaded);
}

// A database with goods of shared codes, messages and dates old and new, as
// the program holds it: read from its file, as the scale server reads it, so
// that the names are wrapped as the loader wraps them, and checked to read
// back the same once. Read once per model and then copied.
inline const Database& fillDatabase(scale::ScaleContext& ctx)
{
    static std::map<std::pair<scale::ScaleModel, platform::DateTime>, Database> read;
    const scale::ConnectionParams connection = ctx.connectionSettings.connection();
    const platform::DateTime now = ctx.clock.now();
    auto found = read.find({connection.effectiveModel(), now});
    if (found == read.end()) {
        MemoryHarness written;
        written.clock.set(now);
        written.optionsSource.programOptions = ctx.optionsSource.options();
        written.connectionSettings.connectionParams = connection;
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
        copySettings(back, written);
        const auto loaded = exchange::LoadDataFileContents(
            back.ctx, "ScalesBD.dat", tablesFileBytes(written.ctx), exchange::kServerDatabaseLoad);
        // Every merge starts from the whole database, or the targets test less
        // than they say.
        if (!loaded.ok() || loaded.rejectedLines != 0 || back.ctx.Records.goods().size() != 20 ||
            back.ctx.Records.messages().size() != 3)
            std::abort();
        checkRoundTrip(back);
        found = read.emplace(std::pair{connection.effectiveModel(), now},
                             Database{back.ctx.Records.goods(), back.ctx.Records.messages(),
                                      back.connectionSettings.connectionParams, back.ctx.FieldSeparator,
                                      back.ctx.LineMarker})
                    .first;
    }
    ctx.Records.goodsToChange() = found->second.goods;
    ctx.Records.messagesToChange() = found->second.messages;
    return found->second;
}

} // namespace vendrok::fuzz
