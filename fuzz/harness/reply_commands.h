#pragma once

#include "harness/frame_checks.h"
#include "harness/memory_harness.h"
#include "harness/scripted_scale.h"
#include "scale/codecs/cl_frames.h"
#include "scale/commands/cmd_delete_message.h"
#include "scale/commands/cmd_delete_plu.h"
#include "scale/commands/cmd_delete_plu_range.h"
#include "scale/commands/cmd_hot_keys.h"
#include "scale/commands/cmd_read_message.h"
#include "scale/commands/cmd_read_message_range.h"
#include "scale/commands/cmd_read_plu.h"
#include "scale/commands/cmd_read_plu_range.h"
#include "scale/commands/cmd_read_settings.h"
#include "scale/commands/cmd_scale_status.h"
#include "scale/commands/cmd_set_date_time.h"
#include "scale/commands/cmd_write_ad_lines.h"
#include "scale/commands/cmd_write_message.h"
#include "scale/commands/cmd_write_plu.h"
#include "scale/commands/cmd_write_settings.h"
#include "scale/link/link_texts.h"
#include "scale/records/ad_lines_record.h"
#include "scale/records/date_time_record.h"
#include "scale/records/factory_settings_record.h"
#include "scale/records/hot_keys_record.h"
#include "scale/records/sales_totals_record.h"
#include "scale/records/scale_state.h"
#include "scale/records/user_settings_record.h"
#include "scale/session/scale_session.h"
#include "scalesim/generation.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

// Every command of a generation run against a scale whose answers the input
// scripts (scripted_scale.h), one answer per frame, and judged:
// - a command whose frame got an answer the protocol does not allow (none,
//   half of one, a broken link, a byte changed under the frame's check, the
//   CL5000 refusal of the frame's checksum) and was not sent again says it
//   failed;
// - after such an answer the next frame is one the command sent already (a
//   repeat, or a dialogue started again), never the next step; on the CL
//   generations, while attempts are left and no stop came, it is the same
//   frame, on a link opened again, or on the same link after the CL5000
//   refusal of its checksum (a CL5000J-family answer whose sum is wrong is
//   refused by the command, without a repeat);
// - a stop raised while a frame is out, or in the wait before a repeat, ends
//   the command within a record; on the CL generations a stop in that wait
//   is logged " Операция прервана пользователем! ";
// - the CL5000J family's frame codec agrees with the frame rule worked out
//   here (frame_checks.h) on every answer given;
// - the sets the program keeps change only as the command says: a read from
//   the scale leaves them alone, a range read keeps only numbers of its range,
//   a write or deletion that failed changes nothing;
// - with every answer genuine, however the bytes come in pieces and whatever
//   the time-out and repeats, the result, the records and the frames are
//   those of the plain run, whose read records hold what the scale holds.
//
// Input: three bytes, then the script (ReplyScript).
//   byte 0: bits 0-1 the model (of the generation's), 2-3 the piece the
//           bytes come in (whole, 1, 3, 64), 4-5 the repeats (0, 1, 2, and
//           2 with the stop raised in a wait), 6 the memory-only write mode,
//           7 a PLU read of all departments;
//   byte 1: the command (kCommands);
//   byte 2: bit 7 raises the stop right after frame (bits 0-4) went out, or
//           with repeats 3 in the first wait before a repeat after it; with
//           bit 7 clear, bits 0-4 name the opening of the link (from 1) the
//           scale refuses, 0 none; bits 5-6 the time-out (1000, 30, 200,
//           5000 ms).
namespace vendrok::fuzz {

// The numbers the commands work on; the ranges are long beside one record's
// frames, so that a stop that is not obeyed shows.
inline constexpr std::int32_t kPlu = 7;
inline constexpr std::int32_t kMessage = 3;
inline constexpr std::int32_t kRangeFirst = 1;
inline constexpr std::int32_t kRangeLast = 24;
inline constexpr std::int32_t kDeleteFirst = 3;
// Frames a stopped command may still send: the rest of the record in hand
// (an LP 1.5 dialogue is the longest), never the next records.
inline constexpr std::size_t kFramesAfterStop = 12;

struct Outcome {
    bool ok = false;
    std::variant<std::monostate, scale::CmdResult, scale::GoodsRecord, scale::MessageCmdRecord,
                 scale::HotKeysRecord, scale::FactorySettingsRecord, scale::UserSettingsRecord,
                 scale::AdLinesRecord, scale::SalesTotalsRecord, scale::T_CAS_State, scale::DateTimeRecord>
        record;
    std::vector<scale::GoodsRecord> goods;
    std::vector<scale::MessageRecord> messages;
    std::vector<std::string> frames;

    friend bool operator==(const Outcome&, const Outcome&) = default;
};

enum class Command : std::uint8_t {
    ReadPlu,
    WritePlu,
    DeletePlu,
    DeletePluTotals,
    ReadPluRange,
    DeletePluRange,
    ReadMessage,
    WriteMessage,
    DeleteMessage,
    ReadMessageRange,
    ReadHotKeys,
    WriteHotKeys,
    ReadFactorySettings,
    ReadUserSettings,
    WriteUserSettings,
    ReadAdLines,
    WriteAdLines,
    ReadTotals,
    ClearTotals,
    SetDateTime,
    Status,
    Count
};
inline constexpr int kCommandCount = static_cast<int>(Command::Count);

struct RunOptions {
    scale::ScaleModel model = scale::ScaleModel::LP16;
    Command command = Command::ReadPlu;
    std::size_t chunk = 4096;
    int repeats = 0;
    int timeOutMs = 1000;
    scale::WriteMode mode = scale::WriteMode::ScaleAndMemory;
    bool allDepartments = false;
    int stopAtFrame = -1;
    bool stopInWait = false;
    int refusedOpen = 0;

    auto key() const { return std::tuple(model, command, mode, allDepartments); }
};

inline std::vector<scale::ScaleModel> modelsOf(scalesim::Generation generation)
{
    using M = scale::ScaleModel;
    switch (generation) {
    case scalesim::Generation::LP15:
        return {M::LP15};
    case scalesim::Generation::LP16:
        return {M::LP16};
    case scalesim::Generation::CL5000:
        return {M::CL5000};
    case scalesim::Generation::CL5000J:
        return {M::CL5000J, M::CL5000JR, M::CL3000};
    }
    return {M::LP16};
}

inline RunOptions readOptions(scalesim::Generation generation, const std::uint8_t* header)
{
    static constexpr std::size_t kChunks[] = {4096, 1, 3, 64};
    static constexpr int kRepeats[] = {0, 1, 2, 2};
    static constexpr int kTimeOuts[] = {1000, 30, 200, 5000};
    const auto models = modelsOf(generation);
    RunOptions o;
    o.model = models[(header[0] & 3) % models.size()];
    o.chunk = kChunks[(header[0] >> 2) & 3];
    o.repeats = kRepeats[(header[0] >> 4) & 3];
    o.stopInWait = ((header[0] >> 4) & 3) == 3;
    o.mode = (header[0] & 0x40) ? scale::WriteMode::MemoryOnly : scale::WriteMode::ScaleAndMemory;
    o.allDepartments = (header[0] & 0x80) != 0;
    o.command = static_cast<Command>(header[1] % kCommandCount);
    o.stopAtFrame = (header[2] & 0x80) ? header[2] & 0x1F : -1;
    o.refusedOpen = (header[2] & 0x80) ? 0 : header[2] & 0x1F;
    o.timeOutMs = kTimeOuts[(header[2] >> 5) & 3];
    return o;
}

inline scale::GoodsRecord goodsWritten()
{
    scale::GoodsRecord r;
    r.PLU = kPlu;
    r.Code = 4601;
    r.Name = "Молоко 3,2%";
    r.NameLine1 = "Молоко 3,2%";
    r.Price = 8990;
    r.LifeDays = 5;
    r.Tare = 12;
    r.GroupCode = 2;
    r.MessageStr = kMessage;
    r.Department = 1;
    r.TypeGoods = 1;
    return r;
}

inline scale::MessageCmdRecord messageWritten()
{
    scale::MessageCmdRecord m;
    m.Message.Number = kMessage;
    m.Message.S[0] = "Акция недели";
    m.Message.S[1] = "Скидка 10%";
    return m;
}

// What the scale holds when each input starts: goods and messages with gaps,
// so that ranges meet numbers the scale has not.
inline scalesim::ScaleMemory startingScaleMemory()
{
    scalesim::ScaleMemory memory;
    for (std::int32_t plu = kRangeFirst; plu <= kRangeLast; ++plu) {
        if (plu % 5 == 0)
            continue;
        scalesim::SimGoods g;
        g.plu = plu;
        g.code = 1000 + plu;
        g.nameLine1 = "Товар " + std::to_string(plu);
        g.nameLine2 = plu % 2 ? "весовой" : "";
        g.price = plu * 1250;
        g.tare = plu;
        g.groupCode = plu % 4;
        g.messageNumber = plu % 3;
        g.lifeDays = plu;
        g.message = plu % 3 ? "Сообщение " + std::to_string(plu % 3) : "";
        memory.goods[plu] = g;
    }
    for (std::int32_t number = 1; number <= 6; ++number)
        if (number != 4)
            memory.messages[number] = {number, {"Сообщение " + std::to_string(number), "строка 2"}};
    return memory;
}

// What the program holds when each input starts.
inline void fillProgramSets(scale::ScaleContext& ctx)
{
    auto& goods = ctx.Records.goodsToChange();
    goods.clear();
    for (std::int32_t plu = 1; plu <= 9; ++plu) {
        scale::GoodsRecord r = goodsWritten();
        r.PLU = plu;
        r.Price = plu * 100;
        goods.append(r);
    }
    ctx.Records.settleGoods();
    auto& messages = ctx.Records.messagesToChange();
    messages.clear();
    for (std::int32_t number = 1; number <= 4; ++number) {
        scale::MessageRecord m = messageWritten().Message;
        m.Number = number;
        messages.append(m);
    }
    ctx.Records.settleMessages();
}

template <class Set> auto recordsOf(const Set& set)
{
    return std::vector(set.records().begin(), set.records().end());
}

template <class Record> void keepResult(Outcome& out, Record record)
{
    if constexpr (requires { record.Result; })
        out.ok = record.Result.Error == 0;
    else
        out.ok = record.Error == 0;
    out.record = std::move(record);
}

// A command that takes only the record it fills.
template <class Record>
void runInto(Outcome& out, scale::ScaleSession& session, void (*command)(scale::ScaleSession&, Record&))
{
    Record r;
    command(session, r);
    keepResult(out, std::move(r));
}

inline Outcome runCommand(scale::ScaleSession& session, const RunOptions& o)
{
    using namespace scale;
    ScaleContext& ctx = session.context();
    Outcome out;
    const auto keep = [&](auto record) { keepResult(out, std::move(record)); };
    switch (o.command) {
    case Command::ReadPlu: {
        GoodsRecord r;
        CmdReadPLU(session, o.mode, kPlu, o.allDepartments, r);
        keep(r);
        break;
    }
    case Command::WritePlu: {
        GoodsRecord r;
        CmdWritePLU(session, o.mode, goodsWritten(), r);
        keep(r);
        break;
    }
    case Command::DeletePlu: {
        CmdResult r;
        CmdDeletePLU(session, o.mode, kPlu, r);
        keep(r);
        break;
    }
    case Command::DeletePluTotals: {
        CmdResult r;
        CmdDeletePLUTotals(session, kPlu, r);
        keep(r);
        break;
    }
    case Command::ReadPluRange:
        CmdReadPLURange(session, kRangeFirst, kRangeLast, o.allDepartments);
        keep(ctx.Records.goods().Result);
        break;
    case Command::DeletePluRange: {
        CmdResult r;
        CmdDeletePLURange(session, o.mode, kDeleteFirst, kRangeLast, r);
        keep(r);
        break;
    }
    case Command::ReadMessage: {
        MessageCmdRecord r;
        CmdReadMessage(session, o.mode, kMessage, r);
        keep(r);
        break;
    }
    case Command::WriteMessage: {
        MessageCmdRecord r;
        CmdWriteMessage(session, o.mode, messageWritten(), r);
        keep(r);
        break;
    }
    case Command::DeleteMessage: {
        CmdResult r;
        CmdDeleteMessage(session, o.mode, kMessage, r);
        keep(r);
        break;
    }
    case Command::ReadMessageRange:
        CmdReadMessageRange(session, kRangeFirst, kRangeLast);
        keep(ctx.Records.messages().Result);
        break;
    case Command::ReadHotKeys: {
        HotKeysRecord r;
        CmdReadHotKeys(session, o.mode, r);
        keep(r);
        break;
    }
    case Command::WriteHotKeys: {
        std::array<HotKeyEntry, kHotKeyCount> keys{};
        for (std::size_t i = 0; i < keys.size(); ++i)
            keys[i].PLU = static_cast<std::int32_t>(i % 30);
        HotKeysRecord r;
        CmdWriteHotKeys(session, keys, r);
        keep(r);
        break;
    }
    case Command::ReadFactorySettings:
        runInto(out, session, CmdReadFactorySettings);
        break;
    case Command::ReadUserSettings:
        runInto(out, session, CmdReadUserSettings);
        break;
    case Command::WriteUserSettings: {
        UserSettingsRecord s;
        s.Department = 3;
        s.LabelFormat = 2;
        s.BarcodeFormat = 1;
        s.PrintPLU = 1;
        s.PrintShelfLife = 1;
        s.AutoPrintWeight = 40;
        UserSettingsRecord r;
        CmdWriteUserSettings(session, s, r);
        keep(r);
        break;
    }
    case Command::ReadAdLines:
        runInto(out, session, CmdReadAdLines);
        break;
    case Command::WriteAdLines: {
        AdLinesRecord lines;
        lines.Line1 = "Магазин у дома";
        lines.Line2 = "Добро пожаловать";
        AdLinesRecord r;
        CmdWriteShopNameAndAdLines(session, lines, r);
        keep(r);
        break;
    }
    case Command::ReadTotals:
        runInto(out, session, CmdReadTotals);
        break;
    case Command::ClearTotals:
        runInto(out, session, CmdClearTotals);
        break;
    case Command::SetDateTime:
        runInto(out, session, CmdSetDateTime);
        break;
    case Command::Status:
    case Command::Count:
        runInto(out, session, CmdScaleStatus);
        break;
    }
    out.goods = recordsOf(ctx.Records.goods());
    out.messages = recordsOf(ctx.Records.messages());
    return out;
}

inline std::string hexOf(std::string_view bytes)
{
    std::string out;
    for (const unsigned char c : bytes.substr(0, 48)) {
        static constexpr char kDigits[] = "0123456789abcdef";
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return bytes.size() > 48 ? out + "..(" + std::to_string(bytes.size()) + ")" : out;
}

// VENDROK_FUZZ_TRACE in the environment prints each input's exchanges, for
// reading a reproducer.
inline void traceExchanges(const RunOptions& o, const std::vector<ScriptedExchange>& exchanges, bool ok)
{
    static const bool tracing = std::getenv("VENDROK_FUZZ_TRACE") != nullptr;
    if (!tracing)
        return;
    std::fprintf(stderr, "model %d command %d repeats %d stop at %d: %s\n", static_cast<int>(o.model),
                 static_cast<int>(o.command), o.repeats, o.stopAtFrame, ok ? "ok" : "failed");
    for (const auto& e : exchanges)
        std::fprintf(stderr, "  %s -> kind %d%s given %s (genuine %s)\n", hexOf(e.request).c_str(),
                     static_cast<int>(e.kind), e.refused ? " refused" : "", hexOf(e.given).c_str(),
                     hexOf(e.genuine.value_or("")).c_str());
}

// VENDROK_FUZZ_KEEP_GOING in the environment only prints a failed check, for
// a campaign after other faults while one the checks find is still open.
inline void fail(const char* what)
{
    static const bool keepGoing = std::getenv("VENDROK_FUZZ_KEEP_GOING") != nullptr;
    std::fprintf(stderr, "reply check failed: %s\n", what);
    if (!keepGoing)
        std::abort();
}

// The exchanges' judgement (see the top of this file).
inline void checkExchanges(const std::vector<ScriptedExchange>& exchanges, const Outcome& outcome,
                           std::size_t framesSent, int stopAtFrame)
{
    // Bytes an earlier answer gave beyond or instead of the genuine ones may
    // stand in for a later answer: from there on nothing is judged.
    bool clean = true;
    for (std::size_t i = 0; i < exchanges.size(); ++i) {
        const bool judged = clean && exchanges[i].refused;
        clean = clean && (exchanges[i].given.empty() || exchanges[i].given == exchanges[i].genuine);
        if (!judged)
            continue;
        bool sentAgain = false;
        for (std::size_t j = i + 1; j < exchanges.size() && !sentAgain; ++j)
            sentAgain = exchanges[j].request == exchanges[i].request;
        if (!sentAgain && outcome.ok)
            fail("success after an answer the protocol does not allow");
        if (i + 1 < exchanges.size()) {
            bool before = false;
            for (std::size_t k = 0; k <= i && !before; ++k)
                before = exchanges[k].request == exchanges[i + 1].request;
            if (!before)
                fail("a new frame after an answer the protocol does not allow");
        }
    }
    if (stopAtFrame >= 0 && framesSent > static_cast<std::size_t>(stopAtFrame) + 1 + kFramesAfterStop)
        fail("the stop did not stop the command");
}

template <class Set, class Record> bool holds(const Set& set, std::int32_t number, const Record& record)
{
    return std::ranges::any_of(set, [&](const auto& r) {
        if constexpr (requires { r.PLU; })
            return r.PLU == number && r == record;
        else
            return r.Number == number && r == record;
    });
}

template <class Set> bool lacks(const Set& set, std::int32_t number)
{
    return std::ranges::none_of(set, [&](const auto& r) {
        if constexpr (requires { r.PLU; })
            return r.PLU == number;
        else
            return r.Number == number;
    });
}

// The CL5000J family's frame codec on each answer given, beside the frame
// rule worked out here: a reply holds together exactly when its layout and
// its sum do, and is the negative answer exactly when it begins with "N".
inline void checkClFrameRules(const std::vector<ScriptedExchange>& exchanges)
{
    for (const auto& e : exchanges) {
        const scale::ByteView reply = scale::asBytes(e.given);
        if (scale::cl5000jReplySound(reply) != frame_check::cl5000jFrameSound(e.given))
            fail("the CL5000J codec and the frame rule disagree on whether a reply holds together");
        if (scale::cl5000jRefused(reply) != (!e.given.empty() && e.given[0] == 'N'))
            fail("the CL5000J codec and the frame rule disagree on a negative reply");
    }
}

// The sets after the command beside the sets before it.
inline void checkSets(const RunOptions& o, const Outcome& before, const Outcome& after)
{
    const bool goodsSame = after.goods == before.goods;
    const bool messagesSame = after.messages == before.messages;
    switch (o.command) {
    case Command::ReadPlu:
        if (!goodsSame)
            fail("a PLU read changed the goods set");
        break;
    case Command::WritePlu:
        if (!after.ok && !goodsSame)
            fail("a failed PLU write changed the goods set");
        break;
    case Command::DeletePlu:
        if (!after.ok && !goodsSame)
            fail("a failed PLU deletion changed the goods set");
        if (after.ok && !lacks(after.goods, kPlu))
            fail("a deleted PLU stayed in the goods set");
        break;
    case Command::ReadPluRange: {
        std::int32_t last = 0;
        for (const auto& r : after.goods) {
            if (r.PLU < kRangeFirst || r.PLU > kRangeLast || r.PLU <= last)
                fail("a range read kept a PLU out of its range, or one twice");
            last = r.PLU;
        }
        break;
    }
    case Command::DeletePluRange:
        for (const auto& r : after.goods)
            if (std::ranges::find(before.goods, r) == before.goods.end())
                fail("a range deletion added goods");
        break;
    case Command::WriteMessage:
    case Command::DeleteMessage:
        if (!after.ok && !messagesSame)
            fail("a failed message command changed the message set");
        break;
    case Command::ReadMessageRange: {
        std::int32_t last = 0;
        for (const auto& m : after.messages) {
            if (o.model != scale::ScaleModel::CL5000J && o.model != scale::ScaleModel::CL5000JR &&
                o.model != scale::ScaleModel::CL3000 && (m.Number < kRangeFirst || m.Number > kRangeLast))
                fail("a message range read kept a number out of its range");
            if (m.Number <= last)
                fail("a message range read kept a number twice");
            last = m.Number;
        }
        break;
    }
    default:
        if (o.command != Command::ReadMessage && o.command != Command::DeletePluTotals && !goodsSame)
            fail("a command that does not touch goods changed the goods set");
        break;
    }
}

// One generation's commands against the scripted scale.
class ReplyTarget {
public:
    explicit ReplyTarget(scalesim::Generation generation)
        : scale_(generation, h_.clock), pause_(h_.clock), startMemory_(startingScaleMemory())
    {
        h_.countLogOnly(scale::link_text::kStopped);
        h_.prompts.defaultAnswer = {true, scale::DialogResultCode::Yes};
        h_.ctx.Link.setIoClock(h_.clock);
        h_.ctx.Link.setPause(pause_);
        h_.ctx.Link.setTransportMaker([this] { return std::make_unique<ScriptedTransport>(scale_); });
        scale_.onFrame = [this](std::size_t frame) {
            if (!stopInWait_ && static_cast<int>(frame) == stopAtFrame_)
                raiseStop();
        };
        pause_.duringWait = [this] {
            if (stopInWait_ && stopAtFrame_ >= 0 && framesAtStop_ == 0 &&
                scale_.frames.size() > static_cast<std::size_t>(stopAtFrame_))
                raiseStop();
        };
    }

    void run(const std::uint8_t* data, std::size_t size)
    {
        if (size < 3)
            return;
        const RunOptions o = readOptions(scale_.generation(), data);
        const std::string_view script(reinterpret_cast<const char*>(data) + 3, size - 3);
        const Outcome& plain = reference(o);
        const Outcome before = startState();
        const Outcome after = runOnce(o, script);
        traceExchanges(o, scale_.exchanges, after.ok);
        const int stoppedAfter = framesAtStop_ > 0 ? static_cast<int>(framesAtStop_) - 1 : -1;
        checkExchanges(scale_.exchanges, after, after.frames.size(), stoppedAfter);
        checkSets(o, before, after);
        checkClRepeats(o);
        const bool openRefused = o.refusedOpen > 0 && scale_.openAttempts() >= o.refusedOpen;
        const bool allGenuine = std::ranges::all_of(scale_.exchanges, [](const ScriptedExchange& e) {
            return e.given == e.genuine.value_or(std::string());
        });
        if (allGenuine && o.stopAtFrame < 0 && !openRefused && !(after == plain))
            fail("genuine answers gave another result than the plain run");
        if (scale_.generation() == scalesim::Generation::CL5000J)
            checkClFrameRules(scale_.exchanges);
    }

    // Seeds: every model and command with the scale's own answers written
    // into the script as raw bytes, so that mutations start from real frames.
    void writeSeeds(const std::string& folder)
    {
        for (std::size_t m = 0; m < modelsOf(scale_.generation()).size(); ++m)
            for (int c = 0; c < kCommandCount; ++c) {
                const std::uint8_t header[3] = {static_cast<std::uint8_t>(m), static_cast<std::uint8_t>(c),
                                                0};
                const RunOptions o = readOptions(scale_.generation(), header);
                runOnce(o, {});
                std::string seed(reinterpret_cast<const char*>(header), 3);
                for (const auto& e : scale_.exchanges)
                    seed += ReplyScript::rawStep(e.genuine.value_or(std::string()));
                const std::string name = folder + "/seed-" + std::to_string(m) + "-" + std::to_string(c);
                if (FILE* f = std::fopen(name.c_str(), "wb")) {
                    std::fwrite(seed.data(), 1, seed.size(), f);
                    std::fclose(f);
                }
            }
    }

private:
    void raiseStop()
    {
        h_.ctx.AbortFlag = 1;
        framesAtStop_ = scale_.frames.size();
    }

    // The CL generations' repeats: a frame that got an answer the protocol
    // does not allow goes again while attempts are left, on a link opened
    // again, or on the same one after the refusal of its checksum; a stop in
    // the wait before a repeat is logged.
    void checkClRepeats(const RunOptions& o)
    {
        const auto generation = scale_.generation();
        if (generation != scalesim::Generation::CL5000 && generation != scalesim::Generation::CL5000J)
            return;
        if (o.stopInWait && framesAtStop_ > 0 && !h_.logSeen())
            fail("a stop in the wait before a repeat was not logged");
        // A stop ends the attempts.
        if (framesAtStop_ > 0)
            return;
        // Opens refused between two points: each spends an attempt that sends
        // nothing.
        const auto refusedOpens = [](std::size_t openings, std::size_t connections) {
            return static_cast<int>(openings - connections);
        };
        const auto& exchanges = scale_.exchanges;
        int attempt = 0;
        bool clean = true;
        for (std::size_t i = 0; i < exchanges.size(); ++i) {
            const ScriptedExchange& e = exchanges[i];
            if (i > 0 && exchanges[i - 1].request == e.request) {
                const ScriptedExchange& last = exchanges[i - 1];
                attempt += 1 + refusedOpens(e.opening - last.opening, e.connection - last.connection);
            } else {
                attempt = 0;
            }
            const bool judged = clean && e.refused;
            clean = clean && (e.given.empty() || e.given == e.genuine);
            // The CL5000J family's link does not check the sum: its command
            // refuses such an answer without a repeat.
            if (!judged || (generation == scalesim::Generation::CL5000J && e.kind == ReplyKind::Garbled))
                continue;
            const bool again = i + 1 < exchanges.size() && exchanges[i + 1].request == e.request;
            const std::size_t openings =
                again ? exchanges[i + 1].opening : static_cast<std::size_t>(scale_.openAttempts());
            const std::size_t connections = again ? exchanges[i + 1].connection : scale_.connections();
            if (attempt + refusedOpens(openings - e.opening, connections - e.connection) >= o.repeats)
                continue;
            const bool resend = e.kind == ReplyKind::Refusal;
            if (!again)
                fail("a frame that got an answer the protocol does not allow did not go again");
            else if ((exchanges[i + 1].connection == e.connection) != resend)
                fail(resend ? "a frame whose checksum was refused went again on another link"
                            : "a frame went again without the link opened again");
        }
    }

    Outcome startState()
    {
        fillProgramSets(h_.ctx);
        Outcome o;
        o.goods = recordsOf(h_.ctx.Records.goods());
        o.messages = recordsOf(h_.ctx.Records.messages());
        return o;
    }

    Outcome runOnce(const RunOptions& o, std::string_view script)
    {
        h_.ctx.Link.CloseLink();
        h_.ctx.AbortFlag = 0;
        h_.clock.set(platform::encodeDateTime({2024, 3, 5, 14, 5, 0, 0}));
        auto& params = h_.connectionSettings.connectionParams;
        params.Model = o.model;
        params.Link = scale::LinkKind::Tcp;
        params.CAS_IP_or_COM = "127.0.0.1";
        params.CAS_Port = 5001;
        params.CAS_TimeOut = o.timeOutMs;
        params.CAS_Rep = o.repeats;
        fillProgramSets(h_.ctx);
        scale_.start(script, startMemory_, o.chunk, o.refusedOpen);
        stopAtFrame_ = o.stopAtFrame;
        stopInWait_ = o.stopInWait;
        framesAtStop_ = 0;
        h_.forgetLogSeen();
        scale::ScaleSession session(h_.ctx);
        Outcome out = runCommand(session, o);
        h_.ctx.Log.flush();
        out.frames = scale_.frames;
        stopAtFrame_ = -1;
        stopInWait_ = false;
        if (h_.ctx.BusyDepth != 0)
            fail("the busy state outlived the command");
        return out;
    }

    // The run with every answer genuine, once per model, command and mode;
    // its reads must hold what the scale holds.
    const Outcome& reference(const RunOptions& o)
    {
        auto found = references_.find(o.key());
        if (found != references_.end())
            return found->second;
        RunOptions plain;
        plain.model = o.model;
        plain.command = o.command;
        plain.mode = o.mode;
        plain.allDepartments = o.allDepartments;
        Outcome out = runOnce(plain, {});
        checkPlainReads(plain, out);
        return references_.emplace(o.key(), std::move(out)).first->second;
    }

    void checkPlainReads(const RunOptions& o, const Outcome& out) const
    {
        if (o.mode != scale::WriteMode::ScaleAndMemory)
            return;
        const scalesim::SimGoods& g = startMemory_.goods.at(kPlu);
        if (o.command == Command::ReadPlu) {
            const auto& r = std::get<scale::GoodsRecord>(out.record);
            if (!out.ok || r.PLU != kPlu || r.Price != g.price ||
                r.NameLine1.str().find("Товар 7") == std::string::npos)
                fail("the plain PLU read does not hold the scale's goods");
        }
        if (o.command == Command::ReadPluRange) {
            std::size_t held = 0;
            for (const auto& [plu, goods] : startMemory_.goods)
                held += plu >= kRangeFirst && plu <= kRangeLast;
            if (!out.ok || out.goods.size() != held)
                fail("the plain range read does not hold the scale's goods");
            for (const auto& r : out.goods)
                if (r.Price != startMemory_.goods.at(r.PLU).price)
                    fail("the plain range read holds another price than the scale's");
        }
    }

    MemoryHarness h_;
    ScriptedScale scale_;
    ClockPause pause_;
    scalesim::ScaleMemory startMemory_;
    int stopAtFrame_ = -1;
    bool stopInWait_ = false;
    // How many frames had gone out when the stop was raised; 0 none raised.
    std::size_t framesAtStop_ = 0;
    std::map<decltype(RunOptions{}.key()), Outcome> references_;
};

} // namespace vendrok::fuzz
