// Reading a range of PLUs into the goods set, end to end against the simulated
// scale of every generation: empty numbers counted, the link opened once, the
// stop flag, a scale that falls silent, a refused range.

#include "support/goods_sim_kit.h"

#include "scale/commands/cmd_read_plu.h"
#include "scale/commands/cmd_read_plu_range.h"
#include "scale/context/connection_settings.h"
#include "scale/context/job_progress.h"
#include "scale/context/scale_context.h"
#include "scale/context/set_status.h"
#include "scale/context/status_presentation.h"
#include "scalesim/scale_memory.h"

#include <gtest/gtest.h>

namespace {

using namespace vendrok;
using scale::ScaleModel;
using test::SimFixture;
using Strings = std::vector<std::string>;

struct RangeCase {
    ScaleModel model;
    int framesPerRead;  // requests the scale receives for one PLU
    int repliesPerRead; // and answers it sends
    Strings readLog;    // the log lines of one read of PLU 6 that has goods
    bool paddedLines;   // name lines come back as the scale's 28 characters
};

void PrintTo(const RangeCase& c, std::ostream* os)
{
    *os << test::kit::modelName(c.model);
}

const Strings kClReadLog{"команда \"Считать данные PLU\" № 6 Отдел № 1"};

const RangeCase kCases[] = {
    {ScaleModel::LP15, 3, 3, {"команда \"Считать PLU данные\" № 6", "Команда выполнена успешно."}, true},
    {ScaleModel::LP16, 2, 2, {"команда \"Считать данные PLU\" № 6", "Команда выполнена успешно."}, true},
    {ScaleModel::CL5000, 1, 1, kClReadLog, false},
    {ScaleModel::CL5000J, 1, 1, kClReadLog, false},
    {ScaleModel::CL5000JR, 1, 1, kClReadLog, false},
    {ScaleModel::CL3000, 1, 1, kClReadLog, false},
};

scalesim::SimGoods simGoods(int plu)
{
    scalesim::SimGoods g;
    g.plu = plu;
    g.code = 1000 + plu;
    g.nameLine1 = "Товар " + std::to_string(plu);
    g.price = 100 * plu;
    return g;
}

void seed(SimFixture& f, std::initializer_list<int> plus)
{
    f.sim.withState([&](auto&, scalesim::ScaleMemory& memory) {
        for (int plu : plus)
            memory.goods[plu] = simGoods(plu);
    });
}

std::vector<std::int32_t> plusIn(const scale::T_CAS_Array_Goods& set)
{
    std::vector<std::int32_t> out;
    for (const auto& r : set)
        out.push_back(r.PLU);
    return out;
}

// Each record's first name line: a record whose name was never taken from
// its reply reads empty here.
Strings firstNameLinesIn(const scale::T_CAS_Array_Goods& set)
{
    Strings out;
    for (const auto& r : set)
        out.push_back(r.NameLine1.str());
    return out;
}

// The first name lines the seeded goods of plus read back as.
Strings seededFirstLines(const RangeCase& c, std::initializer_list<int> plus)
{
    Strings out;
    for (int plu : plus) {
        const std::string line = "Товар " + std::to_string(plu); // 7 characters
        out.push_back(c.paddedLines ? line + std::string(21, ' ') : line);
    }
    return out;
}

class GoodsRangeRead : public testing::TestWithParam<RangeCase> {};

// Numbers without goods are counted, not failures; the set is sorted and
// counted and the count line closes the log. The reads go to the scale even
// while changes go to memory only, so the range never empties memory.
TEST_P(GoodsRangeRead, CountsEmptyNumbers)
{
    const RangeCase& c = GetParam();
    SimFixture f(c.model);
    seed(f, {8, 6});
    auto& ctx = f.ctx();
    scale::GoodsRecord stale;
    stale.PLU = 100;
    ctx.Records.goodsToChange().append(stale);

    scale::CmdReadPLURange(test::sessionFor(ctx), 5, 9);

    EXPECT_EQ(ctx.Records.goodsToChange().Result.Error, 0);
    EXPECT_EQ(ctx.Records.goodsToChange().Result.Msg.str(), "Считано данных 2, нет данных у 3.");
    EXPECT_EQ(plusIn(ctx.Records.goods()), (std::vector<std::int32_t>{6, 8}));
    EXPECT_EQ(firstNameLinesIn(ctx.Records.goods()), seededFirstLines(c, {6, 8}));
    EXPECT_EQ(ctx.Records.goods()[0].Code, 1006);
    EXPECT_EQ(ctx.Records.goods()[0].Price, 600);
    EXPECT_EQ(f.windows().status.goodsStatus, scale::goodsStatusText(ctx.Records.goods(), ""));
    EXPECT_EQ(ctx.Records.goods().Empty, 1); // recounted over 6..8
    EXPECT_EQ(f.sim.frames().received().size(), static_cast<std::size_t>(5 * c.framesPerRead));
    EXPECT_EQ(f.sim.connectionCount(), 1); // opened once, kept
    const auto positions = f.windows().progress.gaugePositions();
    const std::vector<std::int32_t> perNumber{5, 6, 7, 8, 9};
    EXPECT_NE(std::search(positions.begin(), positions.end(), perNumber.begin(), perNumber.end()),
              positions.end());
    // LP 1.5 gives the scale a second after each number without goods.
    const std::vector<int> waits =
        c.model == ScaleModel::LP15 ? std::vector<int>{1000, 1000, 1000} : std::vector<int>{};
    EXPECT_EQ(f.pause.waits, waits);

    const auto log = f.logTexts();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log.front(), "команда \"Считать PLU данные\" c 5 по 9");
    EXPECT_EQ(log[log.size() - 2], "Ошибка, нет данных!"); // PLU 9
    EXPECT_EQ(log.back(), "Считано данных 2, нет данных у 3.");
    EXPECT_NE(std::search(log.begin(), log.end(), c.readLog.begin(), c.readLog.end()), log.end());
    EXPECT_EQ(ctx.BusyDepth, 0);
    EXPECT_FALSE(ctx.Log.BulkTransferFlag);
}

// A stop ends the range after the read in progress; what was read stays, the
// count line is the status and the log says where it stopped.
TEST_P(GoodsRangeRead, StopFlagEndsTheRange)
{
    SimFixture f(GetParam().model);
    seed(f, {1, 2, 3, 4, 5, 6});
    auto& ctx = f.ctx();
    f.windows().progress.onPump = [&] {
        if (f.windows().progress.gauge().position() == 3)
            ctx.AbortFlag = 1;
    };

    scale::CmdReadPLURange(test::sessionFor(ctx), 1, 6);

    EXPECT_EQ(plusIn(ctx.Records.goods()), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(firstNameLinesIn(ctx.Records.goods()), seededFirstLines(GetParam(), {1, 2, 3}));
    EXPECT_EQ(ctx.Records.goodsToChange().Result.Error, 0);
    EXPECT_EQ(ctx.Records.goodsToChange().Result.Msg.str(), "Считано данных 3, нет данных у 0.");
    const auto log = f.logTexts();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[log.size() - 2], "Чтение прервано пользователем после PLU 3.");
    EXPECT_EQ(ctx.AbortFlag, 0); // cleared when the command ended
}

// A scale that falls silent in the middle ends the range with the read's
// message; the records read before stay.
TEST_P(GoodsRangeRead, SilentScaleEndsTheRange)
{
    const RangeCase& c = GetParam();
    SimFixture f(c.model);
    seed(f, {1, 2, 3, 4});
    f.sim.setFaults({.kind = scalesim::Faults::Kind::Silent, .firstReply = 2 * c.repliesPerRead});
    auto& ctx = f.ctx();

    scale::CmdReadPLURange(test::sessionFor(ctx), 1, 4);

    EXPECT_EQ(plusIn(ctx.Records.goods()), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(firstNameLinesIn(ctx.Records.goods()), seededFirstLines(c, {1, 2}));
    EXPECT_EQ(ctx.Records.goodsToChange().Result.Error, 1);
    EXPECT_EQ(ctx.Records.goodsToChange().Result.Msg.str(), "Ошибка! Весы не отвечают.");
    const auto log = f.logTexts();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.back(), "Ошибка! Весы не отвечают.");
    EXPECT_EQ(f.windows().status.goodsStatus, scale::goodsStatusText(ctx.Records.goods(), ""));
    EXPECT_EQ(ctx.Records.goods().R2, 2);
}

// A range outside 1..90000, or backwards, is refused before anything is sent
// and leaves the set as it was.
TEST_P(GoodsRangeRead, BadRangeIsRefused)
{
    SimFixture f(GetParam().model);
    auto& ctx = f.ctx();
    scale::GoodsRecord kept;
    kept.PLU = 12;
    ctx.Records.goodsToChange().append(kept);
    for (auto [first, last] : {std::pair{1, 90001}, {0, 5}, {7, 6}}) {
        scale::CmdReadPLURange(test::sessionFor(ctx), first, last);
        EXPECT_EQ(ctx.Records.goodsToChange().Result.Msg.str(), "Указан неверный диапазон PLU.");
        EXPECT_EQ(ctx.Records.goodsToChange().Result.Error, 1);
        EXPECT_EQ(plusIn(ctx.Records.goods()), (std::vector<std::int32_t>{12}));
    }
    EXPECT_TRUE(f.sim.frames().received().empty());
}

// first = last reads that one PLU.
TEST_P(GoodsRangeRead, OneNumberRange)
{
    SimFixture f(GetParam().model);
    seed(f, {6});
    scale::CmdReadPLURange(f.session(), 6, 6);
    EXPECT_EQ(plusIn(f.ctx().Records.goods()), (std::vector<std::int32_t>{6}));
    EXPECT_EQ(firstNameLinesIn(f.ctx().Records.goods()), seededFirstLines(GetParam(), {6}));
    EXPECT_EQ(f.ctx().Records.goodsToChange().Result.Msg.str(), "Считано данных 1, нет данных у 0.");
}

INSTANTIATE_TEST_SUITE_P(Models, GoodsRangeRead, testing::ValuesIn(kCases), test::kit::caseName<RangeCase>);

// A CL5000J-family reply garbled on the line fails its check: the range ends
// with a clear status and keeps the records before it.
TEST(GoodsRangeReadFaults, GarbledReplyEndsTheRange)
{
    SimFixture f(ScaleModel::CL5000J);
    seed(f, {1, 2, 3});
    f.sim.setFaults({.kind = scalesim::Faults::Kind::Garble, .firstReply = 1, .garbleIndex = 30});
    scale::CmdReadPLURange(f.session(), 1, 3);
    EXPECT_EQ(plusIn(f.ctx().Records.goods()), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(f.ctx().Records.goodsToChange().Result.Msg.str(), "Ошибка! Ответ весов искажён.");
}

// A reply that carries another PLU than the one asked (a stray or garbled
// answer) fails the read, so a range never keeps one goods item twice.
TEST(GoodsRangeReadFaults, ReplyOfAnotherPluEndsTheRange)
{
    SimFixture f(ScaleModel::LP16);
    seed(f, {1, 2, 3});
    f.sim.withState([](scalesim::HandlerTables& t, auto&) {
        auto& command = t.lp16[0x81];
        command.handler = [inner = command.handler](const scalesim::Lp16Request& r,
                                                    scalesim::ScaleMemory& m) {
            scalesim::Lp16Request first = r;
            first.payload = test::bytes({1, 0, 0, 0});
            return inner(first, m);
        };
    });
    scale::CmdReadPLURange(f.session(), 1, 3);
    EXPECT_EQ(plusIn(f.ctx().Records.goods()), (std::vector<std::int32_t>{1}));
    // The line comes back as the scale sent it, left-aligned: 28 characters.
    EXPECT_EQ(firstNameLinesIn(f.ctx().Records.goods()), (Strings{"Товар 1" + std::string(21, ' ')}));
    EXPECT_EQ(f.ctx().Records.goodsToChange().Result.Error, 1);
    EXPECT_EQ(f.ctx().Records.goodsToChange().Result.Msg.str(), "Ошибка! Ответ весов искажён.");
}

// The link cannot open: the set stays empty and says why.
TEST(GoodsRangeReadFaults, LinkThatCannotOpen)
{
    SimFixture f(ScaleModel::LP16);
    f.windows().connectionSettings.connectionParams.CAS_IP_or_COM = " ";
    scale::CmdReadPLURange(f.session(), 1, 3);
    EXPECT_EQ(f.ctx().Records.goodsToChange().Result.Msg.str(), "Ошибка! Не задан IP весов.");
    EXPECT_EQ(f.ctx().Records.goodsToChange().Result.PortError, 1);
    EXPECT_TRUE(f.ctx().Records.goods().empty());
}

} // namespace
