// Uploading whole sets to the simulated scale of every generation: the frames
// of the one-record writes, the stop flag, the error policy, refusals.

#include "exchange/bulk/bulk_upload.h"

#include "logged_lines.h"
#include "support/goods_sim_kit.h"
#include "support/test_records.h"
#include "text_file_support.h"

#include "scale/commands/cmd_write_message.h"
#include "scale/commands/cmd_write_plu.h"
#include "scale/context/connection_settings.h"
#include "scale/context/job_progress.h"
#include "scale/context/operator_prompts.h"
#include "scale/context/options_source.h"
#include "scale/context/scale_context.h"
#include "scale/records/cmd_result.h"
#include "scalesim/scale_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace vendrok::exchange {
namespace {

using scale::ScaleModel;
using test::SimFixture;
using Strings = std::vector<std::string>;

scale::GoodsRecord goodsItem(std::int32_t plu)
{
    const std::string name = "Товар " + std::to_string(plu);
    return test::goodsRecord({.PLU = plu,
                              .Code = 2000 + plu,
                              .Name = name,
                              .NameLine1 = name,
                              .Price = 150 * plu,
                              .GroupCode = 3,
                              .Department = 1,
                              .TypeGoods = 1});
}

std::vector<scale::GoodsRecord> goodsItems(std::initializer_list<std::int32_t> plus)
{
    std::vector<scale::GoodsRecord> out;
    for (const auto plu : plus)
        out.push_back(goodsItem(plu));
    return out;
}

// The goods set holds these records, in this order.
void fill(scale::ScaleContext& ctx, const std::vector<scale::GoodsRecord>& records)
{
    for (const auto& record : records)
        ctx.Records.goodsToChange().append(record);
    ctx.Records.goodsToChange().recount();
}

void fill(scale::ScaleContext& ctx, std::initializer_list<std::int32_t> plus)
{
    fill(ctx, goodsItems(plus));
}

std::vector<std::int32_t> plusOnScale(SimFixture& f)
{
    std::vector<std::int32_t> out;
    f.sim.withState([&](auto&, scalesim::ScaleMemory& memory) {
        for (const auto& [plu, goods] : memory.goods)
            out.push_back(plu);
    });
    return out;
}

// What the scale receives and the log holds when the records are written one
// by one with the one-record write.
struct OneByOne {
    std::vector<std::string> frames;
    Strings log;
};

OneByOne writtenOneByOne(ScaleModel model, const std::vector<scale::GoodsRecord>& records,
                         const std::function<void(SimFixture&)>& prepare = {})
{
    SimFixture reference(model);
    if (prepare)
        prepare(reference);
    for (const auto& record : records) {
        scale::GoodsRecord result;
        scale::CmdWritePLU(reference.session(), scale::WriteMode::ScaleAndMemory, record, result);
    }
    return {reference.sim.frames().received(), test::loggedTexts(reference.ctx())};
}

// The upload's log without its closing line.
Strings uploadLog(const scale::ScaleContext& ctx)
{
    Strings log = test::loggedTexts(ctx);
    if (!log.empty())
        log.pop_back();
    return log;
}

class GoodsUpload : public testing::TestWithParam<ScaleModel> {};

// The upload sends exactly what writing each record on its own sends, in the
// set's order, under one busy state with the gauge over the records.
TEST_P(GoodsUpload, SendsTheOneRecordWritesInOrder)
{
    const std::initializer_list<std::int32_t> plus{7, 3, 12};
    SimFixture reference(GetParam());
    for (const auto plu : plus) {
        scale::GoodsRecord result;
        scale::CmdWritePLU(reference.session(), scale::WriteMode::ScaleAndMemory, goodsItem(plu), result);
        ASSERT_EQ(result.Result.Error, 0) << result.Result.Msg.str();
    }

    SimFixture f(GetParam());
    auto& ctx = f.ctx();
    fill(ctx, plus);
    scale::CmdResult status;
    EXPECT_EQ(SaveInCAS_Goods(test::sessionFor(ctx), status), UploadEnd::Done);

    EXPECT_EQ(f.sim.frames().received(), reference.sim.frames().received());
    EXPECT_EQ(status.Error, 0);
    EXPECT_EQ(status.Msg.str(), "Команда выполнена успешно.");
    EXPECT_EQ(plusOnScale(f), (std::vector<std::int32_t>{3, 7, 12}));
    EXPECT_EQ(ctx.Records.goods().size(), 3u);
    const auto& gauge = f.windows().progress.gaugeHistory;
    EXPECT_NE(
        std::find_if(gauge.begin(), gauge.end(), [](const auto& g) { return g.min() == 0 && g.max() == 2; }),
        gauge.end());
    EXPECT_EQ(f.windows().progress.gaugePositions(),
              (std::vector<std::int32_t>{0, 0, 1, 2, 0})); // range set, 3 records, rest
    EXPECT_EQ(f.windows().calls.countOf("enterBusyLook"), 1u);
    EXPECT_EQ(ctx.BusyDepth, 0);
    EXPECT_FALSE(ctx.Log.BulkTransferFlag);
    EXPECT_EQ(test::loggedLines(ctx).back(),
              (test::LoggedLine{scale::LogSuccess, "Окончание записи группы товаров в весы."}));
}

// Each record's frames are built while the scale works on the record before:
// the log still tells each record's command, its outcome and nothing else, in
// the order of the one-record writes.
TEST_P(GoodsUpload, LogsWhatTheOneRecordWritesLog)
{
    const auto expected = writtenOneByOne(GetParam(), goodsItems({4, 9, 2, 30}));
    SimFixture f(GetParam());
    fill(f.ctx(), {4, 9, 2, 30});
    scale::CmdResult status;
    ASSERT_EQ(SaveInCAS_Goods(f.session(), status), UploadEnd::Done);
    EXPECT_EQ(f.sim.frames().received(), expected.frames);
    EXPECT_EQ(uploadLog(f.ctx()), expected.log);
}

INSTANTIATE_TEST_SUITE_P(EveryModel, GoodsUpload, testing::ValuesIn(test::kit::kAllModels),
                         [](const auto& info) { return test::kit::modelName(info.param); });

// The stop ends the upload after the record in progress.
TEST(GoodsUploadStop, EndsAfterTheCurrentRecord)
{
    SimFixture f(ScaleModel::LP16);
    auto& ctx = f.ctx();
    fill(ctx, {1, 2, 3, 4, 5});
    f.windows().progress.onPump = [&] {
        if (plusOnScale(f).size() == 2)
            ctx.AbortFlag = 1;
    };
    scale::CmdResult status;
    EXPECT_EQ(SaveInCAS_Goods(test::sessionFor(ctx), status), UploadEnd::Stopped);
    EXPECT_EQ(plusOnScale(f), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(status.Error, 0);
    EXPECT_EQ(ctx.AbortFlag, 0); // leaving the busy state clears it
    // The fourth record's frame, built while the scale took the third, never
    // goes, and the log knows nothing of it.
    const auto expected = writtenOneByOne(ScaleModel::LP16, goodsItems({1, 2, 3}));
    EXPECT_EQ(f.sim.frames().received(), expected.frames);
    EXPECT_EQ(uploadLog(ctx), expected.log);
    // Not every record went: the closing line is no success.
    EXPECT_EQ(test::loggedLines(ctx).back(),
              (test::LoggedLine{scale::LogError, "Окончание записи группы товаров в весы."}));
}

// A program asked to end sends no record after the one in hand, on each
// framing: the frames built for the next record are dropped.
TEST(GoodsUploadStop, TerminationSendsNothingAfterTheRecordInHand)
{
    for (const auto model : {ScaleModel::LP16, ScaleModel::CL5000J, ScaleModel::CL5000, ScaleModel::LP15}) {
        SCOPED_TRACE(test::kit::modelName(model));
        SimFixture f(model);
        auto& ctx = f.ctx();
        fill(ctx, {1, 2, 3, 4});
        f.windows().progress.onPump = [&] {
            if (plusOnScale(f).size() == 2)
                ctx.AbortFlag.raiseForTermination();
        };
        scale::CmdResult status;
        EXPECT_EQ(SaveInCAS_Goods(test::sessionFor(ctx), status), UploadEnd::Stopped);
        const auto expected = writtenOneByOne(model, goodsItems({1, 2}));
        EXPECT_EQ(f.sim.frames().received(), expected.frames);
        EXPECT_EQ(uploadLog(ctx), expected.log);
    }
}

// PLU 50 is beyond what the scale has room for: it refuses that record.
// Either way the status and the log's last lines tell of it: with the
// option the upload goes on to its end, yet not every record went.
struct PolicyCase {
    const char* name;
    bool skipFailed;
    bool commandLine;
    UploadEnd end;
    std::vector<std::int32_t> written;
    std::size_t dialogs;
    std::vector<test::LoggedLine> logEnd; // the log's last lines
};

class GoodsUploadPolicy : public testing::TestWithParam<PolicyCase> {};

TEST_P(GoodsUploadPolicy, RefusedRecord)
{
    const PolicyCase& c = GetParam();
    SimFixture f(ScaleModel::LP16);
    f.sim.withState([](auto&, scalesim::ScaleMemory& memory) { memory.maxPlu = 10; });
    auto& ctx = f.ctx();
    ctx.CmdLineJobActive = c.commandLine;
    f.windows().optionsSource.programOptions.CB_NotBreakSaveToSclaes = c.skipFailed;
    fill(ctx, {1, 50, 2});

    scale::CmdResult status;
    EXPECT_EQ(SaveInCAS_Goods(test::sessionFor(ctx), status), c.end);
    EXPECT_EQ(plusOnScale(f), c.written);
    ASSERT_EQ(f.windows().prompts.dialogs.size(), c.dialogs);
    // PLU 50's refusal, whatever came after it.
    const std::string refusal = "Ошибка, формата данных!";
    EXPECT_EQ(status.Error, 1);
    EXPECT_EQ(status.Msg.str(), refusal);
    if (c.dialogs) {
        const auto& d = f.windows().prompts.dialogs[0];
        EXPECT_EQ(d.title, "Ошибка загрузки: ");
        EXPECT_EQ(d.text, "\"" + refusal + "\"\r\rзагрузка прервана.\rсм. \"Параметры программы\"");
        EXPECT_EQ(d.icon, scale::DialogIcon::Error);
        EXPECT_EQ(d.buttons, scale::DialogButtons::Ok);
        EXPECT_EQ(d.centreOn, scale::AppWindow::Main);
    }
    // The record after the refused one was built ahead, and goes only when
    // the upload goes on.
    const auto sent = writtenOneByOne(
        ScaleModel::LP16, c.skipFailed ? goodsItems({1, 50, 2}) : goodsItems({1, 50}), [](SimFixture& r) {
            r.sim.withState([](auto&, scalesim::ScaleMemory& memory) { memory.maxPlu = 10; });
        });
    EXPECT_EQ(f.sim.frames().received(), sent.frames);
    const auto log = test::loggedLines(ctx);
    ASSERT_GE(log.size(), c.logEnd.size());
    EXPECT_EQ(
        std::vector<test::LoggedLine>(log.end() - static_cast<std::ptrdiff_t>(c.logEnd.size()), log.end()),
        c.logEnd);
}

const std::vector<test::LoggedLine> kEndedByTheFailure{
    {scale::LogError, "Ошибка, формата данных!"},
    {scale::LogError, "Окончание записи группы товаров в весы."}};
const std::vector<test::LoggedLine> kWentOnPastTheFailure{
    {scale::LogError, "Ошибка, формата данных!"},
    {scale::LogError, "продолжение выгрузки на весы (см. \"Параметры программы\")..."},
    {scale::LogCommand, "команда \"Записать PLU данные\" № 2"},
    {scale::LogSuccess, "Команда выполнена успешно."},
    {scale::LogError, "Не выгружено в весы из-за ошибок: 1 из 3"},
    {scale::LogError, "Окончание записи группы товаров в весы."}};

INSTANTIATE_TEST_SUITE_P(
    Cases, GoodsUploadPolicy,
    testing::Values(
        PolicyCase{"EndsWithDialog", false, false, UploadEnd::Failed, {1}, 1, kEndedByTheFailure},
        PolicyCase{"SkipsWithRedLine", true, false, UploadEnd::Incomplete, {1, 2}, 0, kWentOnPastTheFailure},
        PolicyCase{
            "CommandLineEndsWithDialogToo", false, true, UploadEnd::Failed, {1}, 1, kEndedByTheFailure},
        PolicyCase{"CommandLineSkipsWithRedLine",
                   true,
                   true,
                   UploadEnd::Incomplete,
                   {1, 2},
                   0,
                   kWentOnPastTheFailure}),
    [](const auto& info) { return std::string(info.param.name); });

// With the option to go on, the upload goes past each record the scale
// refuses (its number beyond the scale's room) to the set's end, on each
// framing, messages as goods: the other records reach the scale, the status
// carries the first refusal instead of the last write's success, and the
// log counts what did not go and does not close in green.
struct SkippedCase {
    const char* name;
    ScaleModel model;
    bool messages;
    std::vector<std::int32_t> numbers; // in the set's order; above 10 refused
    std::vector<std::int32_t> onScale;
    std::string refusal;
    std::string counted;
};

class UploadPastRefusals : public testing::TestWithParam<SkippedCase> {};

TEST_P(UploadPastRefusals, GoesToTheEndAndSaysNotAllWent)
{
    const SkippedCase& c = GetParam();
    SimFixture f(c.model);
    f.sim.withState([](auto&, scalesim::ScaleMemory& memory) {
        memory.maxPlu = 10;
        memory.maxMessage = 10;
    });
    auto& ctx = f.ctx();
    f.windows().optionsSource.programOptions.CB_NotBreakSaveToSclaes = true;
    scale::CmdResult status;
    UploadEnd end = UploadEnd::Refused;
    std::vector<std::int32_t> onScale;
    if (c.messages) {
        for (const std::int32_t number : c.numbers)
            ctx.Records.messagesToChange().append(test::message(number, {"Акция"}));
        end = SaveInCAS_Mess(test::sessionFor(ctx), status);
        f.sim.withState([&](auto&, scalesim::ScaleMemory& memory) {
            for (const auto& [number, message] : memory.messages)
                onScale.push_back(number);
        });
    } else {
        std::vector<scale::GoodsRecord> records;
        for (const std::int32_t plu : c.numbers)
            records.push_back(goodsItem(plu));
        fill(ctx, records);
        end = SaveInCAS_Goods(test::sessionFor(ctx), status);
        onScale = plusOnScale(f);
    }
    EXPECT_EQ(end, UploadEnd::Incomplete);
    EXPECT_EQ(onScale, c.onScale);
    EXPECT_EQ(status.Error, 1);
    EXPECT_EQ(status.Msg.str(), c.refusal);
    EXPECT_TRUE(f.windows().prompts.dialogs.empty());
    const auto log = test::loggedLines(ctx);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], (test::LoggedLine{scale::LogError, c.counted}));
    EXPECT_EQ(log.back(),
              (test::LoggedLine{scale::LogError, c.messages ? "Окончание записи группы сообщений в весы."
                                                            : "Окончание записи группы товаров в весы."}));
}

INSTANTIATE_TEST_SUITE_P(Cases, UploadPastRefusals,
                         testing::Values(SkippedCase{"Lp16GoodsMiddle",
                                                     ScaleModel::LP16,
                                                     false,
                                                     {3, 50, 7},
                                                     {3, 7},
                                                     "Ошибка, формата данных!",
                                                     "Не выгружено в весы из-за ошибок: 1 из 3"},
                                         SkippedCase{"Lp16GoodsLast",
                                                     ScaleModel::LP16,
                                                     false,
                                                     {3, 7, 50},
                                                     {3, 7},
                                                     "Ошибка, формата данных!",
                                                     "Не выгружено в весы из-за ошибок: 1 из 3"},
                                         SkippedCase{"Lp16GoodsFirstAndMiddle",
                                                     ScaleModel::LP16,
                                                     false,
                                                     {60, 3, 50, 7},
                                                     {3, 7},
                                                     "Ошибка, формата данных!",
                                                     "Не выгружено в весы из-за ошибок: 2 из 4"},
                                         SkippedCase{"Cl5000GoodsMiddle",
                                                     ScaleModel::CL5000,
                                                     false,
                                                     {3, 50, 7},
                                                     {3, 7},
                                                     "Ошибка! Весы не отвечают.",
                                                     "Не выгружено в весы из-за ошибок: 1 из 3"},
                                         SkippedCase{"Cl5000GoodsLast",
                                                     ScaleModel::CL5000,
                                                     false,
                                                     {3, 7, 50},
                                                     {3, 7},
                                                     "Ошибка! Весы не отвечают.",
                                                     "Не выгружено в весы из-за ошибок: 1 из 3"},
                                         SkippedCase{"Cl5000jGoodsMiddle",
                                                     ScaleModel::CL5000J,
                                                     false,
                                                     {3, 50, 7},
                                                     {3, 7},
                                                     "Ошибка! Весы не отвечают.",
                                                     "Не выгружено в весы из-за ошибок: 1 из 3"},
                                         SkippedCase{"Lp15GoodsLast",
                                                     ScaleModel::LP15,
                                                     false,
                                                     {3, 7, 50},
                                                     {3, 7},
                                                     "Ошибка! Весы не отвечают.",
                                                     "Не выгружено в весы из-за ошибок: 1 из 3"},
                                         SkippedCase{"Lp16MessagesMiddle",
                                                     ScaleModel::LP16,
                                                     true,
                                                     {2, 50, 5},
                                                     {2, 5},
                                                     "Ошибка, формата данных!",
                                                     "Не выгружено в весы из-за ошибок: 1 из 3"},
                                         SkippedCase{"Cl5000MessagesLast",
                                                     ScaleModel::CL5000,
                                                     true,
                                                     {2, 5, 50},
                                                     {2, 5},
                                                     "Ошибка, передаваемое число вне диапазона!",
                                                     "Не выгружено в весы из-за ошибок: 1 из 3"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A stop that comes while the error box shows, the operator's or the end of
// the session's, finds the upload ended already, by the failure: it ends as
// failed with the refused write's status, not as stopped.
TEST(GoodsUploadStop, AStopWhileTheErrorBoxShowsLeavesItFailed)
{
    for (const bool sessionEnds : {false, true}) {
        SCOPED_TRACE(sessionEnds ? "the session's end" : "the operator's stop");
        SimFixture f(ScaleModel::LP16);
        f.sim.withState([](auto&, scalesim::ScaleMemory& memory) { memory.maxPlu = 10; });
        auto& ctx = f.ctx();
        fill(ctx, {1, 50, 2});
        f.windows().prompts.whileShown = [&](const test::DialogCall&) {
            if (sessionEnds)
                ctx.AbortFlag.raiseForTermination();
            else
                ctx.AbortFlag = 1;
        };
        scale::CmdResult status;
        EXPECT_EQ(SaveInCAS_Goods(test::sessionFor(ctx), status), UploadEnd::Failed);
        EXPECT_EQ(f.windows().prompts.dialogs.size(), 1u);
        EXPECT_EQ(status.Error, 1);
        EXPECT_EQ(status.Msg.str(), "Ошибка, формата данных!");
        EXPECT_EQ(plusOnScale(f), (std::vector<std::int32_t>{1}));
    }
}

// A link that does not open ends the upload at once, without a dialog.
TEST(GoodsUploadLink, LinkThatDoesNotOpenEndsIt)
{
    SimFixture f(ScaleModel::CL5000);
    f.sim.stop();
    auto& ctx = f.ctx();
    fill(ctx, {1, 2, 3});
    scale::CmdResult status;
    EXPECT_EQ(SaveInCAS_Goods(test::sessionFor(ctx), status), UploadEnd::Failed);
    EXPECT_EQ(status.PortError, 1);
    EXPECT_TRUE(f.windows().prompts.dialogs.empty());
}

// An empty set or one holding a number below 1 is refused before the busy
// state; nothing is sent.
TEST(GoodsUploadRefusal, EmptySetOrNumberBelowOne)
{
    for (const auto& plus : {std::vector<std::int32_t>{}, std::vector<std::int32_t>{4, 0, 9}}) {
        SimFixture f(ScaleModel::LP16);
        auto& ctx = f.ctx();
        for (const auto plu : plus)
            ctx.Records.goodsToChange().append(goodsItem(plu));
        scale::CmdResult status;
        EXPECT_EQ(SaveInCAS_Goods(test::sessionFor(ctx), status), UploadEnd::Refused);
        EXPECT_EQ(status.Error, 1);
        EXPECT_EQ(status.Msg.str(), "Не могу выполнить \"SaveInCAS_Goods\"");
        EXPECT_EQ(f.windows().calls.countOf("enterBusyLook"), 0u);
        EXPECT_TRUE(f.sim.frames().received().empty());
    }
}

// A number that comes twice is written twice, each record once, and the
// upload ends: the writes put records back into the set, but the loop runs
// over the records as they stood.
TEST(GoodsUploadRepeats, RepeatedNumberWrittenOnceEach)
{
    std::vector<scale::GoodsRecord> records{goodsItem(5), goodsItem(3), goodsItem(5)};
    records[2].Name = "Товар 5, новая цена";
    records[2].Price = 999;
    SimFixture reference(ScaleModel::LP16);
    for (const auto& record : records) {
        scale::GoodsRecord result;
        scale::CmdWritePLU(reference.session(), scale::WriteMode::ScaleAndMemory, record, result);
    }

    SimFixture f(ScaleModel::LP16);
    auto& ctx = f.ctx();
    fill(ctx, records);
    scale::CmdResult status;
    EXPECT_EQ(SaveInCAS_Goods(test::sessionFor(ctx), status), UploadEnd::Done);
    EXPECT_EQ(f.sim.frames().received(), reference.sim.frames().received());
    EXPECT_EQ(f.windows().progress.gaugePositions(), (std::vector<std::int32_t>{0, 0, 1, 2, 0}));
}

// A set in PLU order holds a repeated number in neighbouring records: each
// is written, in turn, and the scale keeps the second record's price.
class GoodsUploadNeighbours : public testing::TestWithParam<ScaleModel> {};

TEST_P(GoodsUploadNeighbours, PluWrittenTwiceInARowEndsAtTheSecondPrice)
{
    std::vector<scale::GoodsRecord> records{goodsItem(3), goodsItem(5), goodsItem(5), goodsItem(8)};
    records[1].Price = 1111;
    records[2].Price = 2222;
    records[2].NameLine1 = "Товар 5, новая цена";
    const auto expected = writtenOneByOne(GetParam(), records);

    SimFixture f(GetParam());
    auto& ctx = f.ctx();
    fill(ctx, records);
    scale::CmdResult status;
    EXPECT_EQ(SaveInCAS_Goods(test::sessionFor(ctx), status), UploadEnd::Done);

    // Four writes, the same frames as writing the records one by one.
    EXPECT_EQ(f.sim.frames().received(), expected.frames);
    EXPECT_EQ(f.windows().progress.gaugePositions(), (std::vector<std::int32_t>{0, 0, 1, 2, 3, 0}));
    std::vector<std::int32_t> arrivals;
    std::int32_t price5 = 0;
    std::string line5;
    f.sim.withState([&](auto&, scalesim::ScaleMemory& memory) {
        for (const scalesim::SimArrival& a : memory.arrivals)
            arrivals.push_back(a.number);
        price5 = memory.goods.at(5).price;
        line5 = memory.goods.at(5).nameLine1;
    });
    EXPECT_EQ(arrivals, (std::vector<std::int32_t>{3, 5, 5, 8}));
    EXPECT_EQ(price5, 2222);
    // The LP 1.5 centres a name line; the scales pad it with blanks or zeros.
    const auto padding = [](char c) { return c == ' ' || c == '\0'; };
    while (!line5.empty() && padding(line5.back()))
        line5.pop_back();
    line5.erase(0, std::min(line5.find_first_not_of(std::string(" \0", 2)), line5.size()));
    EXPECT_EQ(line5, "Товар 5, новая цена");
    EXPECT_EQ(plusOnScale(f), (std::vector<std::int32_t>{3, 5, 8}));
}

INSTANTIATE_TEST_SUITE_P(EveryModel, GoodsUploadNeighbours, testing::ValuesIn(test::kit::kAllModels),
                         [](const auto& info) { return test::kit::modelName(info.param); });

// An LP 1.6(II) goods write as it goes on the wire: the scale's number as a
// frame of its own, then 0x82 and the 83-byte record: the PLU, the item code
// as six digits lowest first, two name lines of 28 bytes in OEM 866 padded
// with zeros, the price, shelf life and tare (none here), the group as six
// digits lowest first, no message.
std::vector<std::string> lp16WriteFrames(std::int32_t plu, std::int32_t code, std::string_view line1,
                                         std::int32_t price, std::int32_t group)
{
    const auto digits = [](std::int32_t value) {
        std::string out;
        for (int i = 0; i < 6; ++i, value /= 10)
            out += static_cast<char>(value % 10);
        return out;
    };
    const auto le32 = [](std::int32_t v) {
        return test::bytes({v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, (v >> 24) & 0xFF});
    };
    const std::string line = test::kit::oem(line1);
    std::string request = "\x82" + le32(plu) + digits(code) + line + std::string(28 - line.size(), '\0') +
                          std::string(28, '\0') + le32(price) + std::string(5, '\0') + digits(group) +
                          std::string(2, '\0');
    return {test::bytes({1}), request};
}

// The same upload byte for byte at an LP 1.6(II): four writes, PLU 5's two
// in a row with their own names and prices.
TEST(GoodsUploadNeighbours, PluWrittenTwiceInARowSendsBothRecordsToAnLp16)
{
    std::vector<scale::GoodsRecord> records{goodsItem(3), goodsItem(5), goodsItem(5), goodsItem(8)};
    records[1].Price = 1111;
    records[2].Price = 2222;
    records[2].NameLine1 = "Товар 5, новая цена";

    SimFixture f(ScaleModel::LP16);
    auto& ctx = f.ctx();
    fill(ctx, records);
    scale::CmdResult status;
    EXPECT_EQ(SaveInCAS_Goods(test::sessionFor(ctx), status), UploadEnd::Done);

    std::vector<std::string> expected;
    for (const auto& frames :
         {lp16WriteFrames(3, 2003, "Товар 3", 450, 3), lp16WriteFrames(5, 2005, "Товар 5", 1111, 3),
          lp16WriteFrames(5, 2005, "Товар 5, новая цена", 2222, 3),
          lp16WriteFrames(8, 2008, "Товар 8", 1200, 3)})
        expected.insert(expected.end(), frames.begin(), frames.end());
    EXPECT_EQ(f.sim.frames().received(), expected);
    std::int32_t price5 = 0;
    f.sim.withState([&](auto&, scalesim::ScaleMemory& memory) { price5 = memory.goods.at(5).price; });
    EXPECT_EQ(price5, 2222);
    // Memory holds PLU 5 once, as the scale does: the second record's.
    std::vector<std::pair<std::int32_t, std::int32_t>> held;
    for (const auto& record : ctx.Records.goods())
        held.emplace_back(record.PLU, record.Price);
    EXPECT_EQ(held, (std::vector<std::pair<std::int32_t, std::int32_t>>{
                        {3, 450}, {5, 2222}, {5, 2222}, {8, 1200}}));
}

// Nothing may change the goods while a command runs; should anything do so
// while the upload waits (here the way the scale server's check does: the set
// emptied, refilled and replaced, a put, a removal), the upload reads no
// record that is gone, loses nothing of that change, and stops with a red
// line rather than send or put back records that are no longer the goods.
// A change inside the last record's write has no next record to find it.
TEST(GoodsUploadInPlace, TheGoodsChangedDuringAWaitStopTheUpload)
{
    const std::string kStopped = "Ошибка! Товары изменены во время выгрузки, выгрузка прервана.";
    struct Case {
        const char* when;
        std::vector<std::int32_t> goodsBefore;
        // The frames the scale has, and the gauge's position, when the
        // change comes.
        std::size_t framesIn;
        std::int32_t gaugeAt;
        // The records that reached the scale, each written whole.
        std::vector<std::int32_t> sent;
        std::vector<std::int32_t> goodsAfter;
    };
    const Case cases[] = {
        // The record in hand goes out and, written, is put back into the
        // goods as they are now: the scale holds it too.
        {"between the scale's number and the first record", {1, 2, 3, 4}, 1, 0, {1}, {1, 30, 40, 50}},
        {"before the second record", {1, 2, 3, 4}, 2, 1, {1}, {30, 40, 50}},
        {"between the scale's number and the last record", {1, 2, 3, 4}, 7, 3, {1, 2, 3, 4}, {4, 30, 40, 50}},
        {"inside the write of the only record, the first and the last", {1}, 1, 0, {1}, {1, 30, 40, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        SimFixture f(ScaleModel::LP16);
        auto& ctx = f.ctx();
        std::vector<scale::GoodsRecord> before;
        for (const std::int32_t plu : c.goodsBefore)
            before.push_back(goodsItem(plu));
        fill(ctx, before);
        bool changed = false;
        f.windows().progress.onPump = [&] {
            if (changed || f.sim.frames().received().size() != c.framesIn ||
                f.windows().progress.gaugePositions().back() != c.gaugeAt)
                return;
            changed = true;
            ctx.Records.goodsToChange().clear();
            scale::T_CAS_Array_Goods other;
            for (const std::int32_t plu : {40, 2, 30})
                other.append(goodsItem(plu));
            ctx.Records.goodsToChange() = std::move(other);
            ctx.Records.putGoods(goodsItem(50));
            ctx.Records.removeGoods(2);
        };
        scale::CmdResult status;
        EXPECT_EQ(SaveInCAS_Goods(test::sessionFor(ctx), status), UploadEnd::Failed);
        ASSERT_TRUE(changed);
        std::vector<std::string> frames;
        for (const std::int32_t plu : c.sent) {
            const auto record =
                lp16WriteFrames(plu, 2000 + plu, "Товар " + std::to_string(plu), 150 * plu, 3);
            frames.insert(frames.end(), record.begin(), record.end());
        }
        EXPECT_EQ(f.sim.frames().received(), frames);
        EXPECT_EQ(plusOnScale(f), c.sent);
        std::vector<std::int32_t> held;
        for (const auto& record : ctx.Records.goods())
            held.push_back(record.PLU);
        EXPECT_EQ(held, c.goodsAfter);
        EXPECT_EQ(status.Error, 1);
        EXPECT_EQ(status.Msg.str(), kStopped);
        const Strings log = uploadLog(ctx);
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), kStopped);
        EXPECT_FALSE(ctx.Log.BulkTransferFlag);
        EXPECT_EQ(ctx.BusyDepth, 0);
    }
}

// The upload keeps the model its session opened with: a model chosen in the
// window meanwhile changes neither the frames built ahead nor the later
// records' (the CL3000 would take a goods message in a second frame, the
// CL5000J takes it in one).
TEST(GoodsUploadModelChange, TheUploadKeepsTheModelItOpenedWith)
{
    auto records = goodsItems({1, 2, 3});
    for (auto& record : records)
        record.MessageStr = 6;
    const auto message = test::message(6, {std::string(300, 'a')});
    const auto withMessage = [&](SimFixture& s) {
        s.ctx().Records.messagesToChange().append(message);
        s.ctx().Records.messagesToChange().recount();
    };

    SimFixture reference(ScaleModel::CL5000J);
    withMessage(reference);
    for (const auto& record : records) {
        scale::GoodsRecord result;
        scale::CmdWritePLU(reference.session(), scale::WriteMode::ScaleAndMemory, record, result);
    }

    SimFixture f(ScaleModel::CL5000J);
    withMessage(f);
    auto& ctx = f.ctx();
    fill(ctx, records);
    f.windows().progress.onPump = [&] {
        if (plusOnScale(f).size() == 1)
            f.windows().connectionSettings.connectionParams.Model = ScaleModel::CL3000;
    };
    scale::CmdResult status;
    EXPECT_EQ(SaveInCAS_Goods(test::sessionFor(ctx), status), UploadEnd::Done);
    EXPECT_EQ(f.windows().connectionSettings.connectionParams.Model, ScaleModel::CL3000);
    EXPECT_EQ(f.sim.frames().received(), reference.sim.frames().received());
    EXPECT_EQ(uploadLog(ctx), test::loggedTexts(reference.ctx()));
}

std::size_t messagesOnScale(SimFixture& f)
{
    std::size_t n = 0;
    f.sim.withState([&](auto&, scalesim::ScaleMemory& memory) { n = memory.messages.size(); });
    return n;
}

// The messages go the same way, to the scale; a repeated number is written
// each time it stands in the set.
TEST(MessagesUpload, SendsTheOneMessageWritesInScaleMode)
{
    const std::vector<scale::MessageRecord> messages{test::message(4, {"Акция"}),
                                                     test::message(1, {"Скидка", "5 %"}),
                                                     test::message(4, {"Акция до пятницы"})};
    SimFixture reference(ScaleModel::LP16);
    for (const auto& message : messages) {
        scale::MessageCmdRecord result;
        scale::CmdWriteMessage(reference.session(), scale::WriteMode::ScaleAndMemory, {{}, message}, result);
        ASSERT_EQ(result.Result.Error, 0) << result.Result.Msg.str();
    }

    SimFixture f(ScaleModel::LP16);
    auto& ctx = f.ctx();
    for (const auto& message : messages)
        ctx.Records.messagesToChange().append(message);
    ctx.Records.messagesToChange().recount();
    scale::CmdResult status;
    EXPECT_EQ(SaveInCAS_Mess(test::sessionFor(ctx), status), UploadEnd::Done);

    EXPECT_EQ(f.sim.frames().received(), reference.sim.frames().received());
    EXPECT_EQ(messagesOnScale(f), 2u);
    EXPECT_EQ(status.Error, 0);
    EXPECT_EQ(status.Msg.str(), "Команда выполнена успешно.");
    EXPECT_EQ(test::loggedTexts(ctx).back(), "Окончание записи группы сообщений в весы.");
}

TEST(MessagesUpload, NumberBelowOneRefused)
{
    SimFixture f(ScaleModel::LP16);
    f.ctx().Records.messagesToChange().append(test::message(2, {"Акция"}));
    f.ctx().Records.messagesToChange().append(test::message(0, {"Без номера"}));
    scale::CmdResult status;
    EXPECT_EQ(SaveInCAS_Mess(f.session(), status), UploadEnd::Refused);
    EXPECT_EQ(status.Msg.str(), "Не могу выполнить \"SaveInCAS_Mess\"");
    EXPECT_TRUE(f.sim.frames().received().empty());
}

} // namespace
} // namespace vendrok::exchange
