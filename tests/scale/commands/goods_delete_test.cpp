// Deleting goods one by one, all at once (CL5000) and by range, and clearing
// a PLU's sales totals, end to end against the simulated scale of every
// model: exact requests, log lines, what the scale and the goods set keep.

#include "support/goods_sim_kit.h"

#include "scale/commands/cmd_delete_plu.h"
#include "scale/commands/cmd_delete_plu_range.h"
#include "scale/context/app_services.h"
#include "scale/context/scale_context.h"
#include "scalesim/scale_memory.h"

#include <gtest/gtest.h>

namespace {

using namespace vendrok;
using scale::ScaleModel;
using test::bytes;
using test::SimFixture;
using Strings = std::vector<std::string>;

struct DeleteCase {
    ScaleModel model;
    Strings frames; // the requests for deleting PLU 5
    Strings log;
};

void PrintTo(const DeleteCase& c, std::ostream* os)
{
    *os << test::kit::modelName(c.model);
}

const std::string kLine = "команда \"Стереть данные по товару № 5\"";
const Strings kPlainLog{kLine, "Команда выполнена успешно."};

std::vector<DeleteCase> cases()
{
    const std::string cl5000j = test::kit::cl5000jFrame("WL", bytes({1, 0, 5, 0, 0, 0}));
    return {
        {ScaleModel::LP15,
         {bytes({0xA5}), bytes({0x02}), bytes({0, 5}),
          std::string(4, '\0') + std::string(56, ' ') + std::string(12, '\0')},
         {kLine, "команда \"Записать PLU данные\" № 5", "Команда выполнена успешно."}},
        {ScaleModel::LP16, {bytes({1}), bytes({0x8D, 5, 0, 0, 0})}, kPlainLog},
        {ScaleModel::CL5000, {"C43F13,01000005\n"}, {kLine + " Отдел № 1", "Команда выполнена успешно."}},
        {ScaleModel::CL5000J, {cl5000j}, kPlainLog},
        {ScaleModel::CL5000JR, {cl5000j}, kPlainLog},
        {ScaleModel::CL3000, {cl5000j}, kPlainLog},
    };
}

void seed(SimFixture& f, std::initializer_list<int> plus)
{
    f.sim.withState([&](auto&, scalesim::ScaleMemory& memory) {
        for (int plu : plus) {
            scalesim::SimGoods g;
            g.plu = plu;
            g.nameLine1 = "Товар";
            memory.goods[plu] = g;
        }
    });
    for (int plu : plus) {
        scale::GoodsRecord r;
        r.PLU = plu;
        f.ctx().Records.goodsToChange().append(r);
    }
}

std::vector<std::int32_t> scalePlus(SimFixture& f)
{
    std::vector<std::int32_t> out;
    f.sim.withState([&](auto&, scalesim::ScaleMemory& memory) {
        for (const auto& [plu, g] : memory.goods)
            out.push_back(plu);
    });
    return out;
}

std::vector<std::int32_t> memoryPlus(SimFixture& f)
{
    std::vector<std::int32_t> out;
    for (const auto& r : f.ctx().Records.goods())
        out.push_back(r.PLU);
    return out;
}

class GoodsDelete : public testing::TestWithParam<DeleteCase> {};

TEST_P(GoodsDelete, OnePlu)
{
    const DeleteCase& c = GetParam();
    SimFixture f(c.model);
    seed(f, {5, 6});
    scale::CmdResult result;
    scale::CmdDeletePLU(f.session(), scale::WriteMode::ScaleAndMemory, 5, result);
    EXPECT_EQ(result.Error, 0);
    EXPECT_EQ(result.Msg.str(), "Команда выполнена успешно.");
    EXPECT_EQ(f.sim.frames().received(), c.frames);
    EXPECT_EQ(f.logTexts(), c.log);
    EXPECT_EQ(scalePlus(f), (std::vector<std::int32_t>{6}));
    EXPECT_EQ(memoryPlus(f), (std::vector<std::int32_t>{6}));
}

// A scale without room for the number refuses: the goods set keeps it.
TEST_P(GoodsDelete, RefusedByTheScale)
{
    const DeleteCase& c = GetParam();
    SimFixture f(c.model);
    seed(f, {2});
    f.sim.withState([](auto&, scalesim::ScaleMemory& memory) { memory.maxPlu = 3; });
    f.ctx().Records.goodsToChange().append([] {
        scale::GoodsRecord r;
        r.PLU = 5;
        return r;
    }());
    scale::CmdResult result;
    scale::CmdDeletePLU(f.session(), scale::WriteMode::ScaleAndMemory, 5, result);
    EXPECT_EQ(result.Error, 1);
    // LP 1.5 keeps its first status; the write logged why.
    EXPECT_EQ(result.Msg.str(),
              c.model == ScaleModel::LP15 ? "Ошибка \"Удаления PLU\"." : "Ошибка! Весы не отвечают.");
    EXPECT_EQ(memoryPlus(f), (std::vector<std::int32_t>{2, 5}));
}

// -999 deletes everything on a CL5000, waiting up to a minute for the scale;
// the other generations have no frame for it and refuse before the link opens.
TEST_P(GoodsDelete, AllPlus)
{
    const DeleteCase& c = GetParam();
    SimFixture f(c.model, SimFixture::Over::Tcp, 150);
    seed(f, {5, 6});
    // Slower than the connection's 150 ms: only the longer wait of the
    // delete-all sees the answer.
    f.sim.setFaults({.kind = scalesim::Faults::Kind::Slow, .delayMs = 400});
    scale::CmdResult result;
    scale::CmdDeletePLU(f.session(), scale::WriteMode::ScaleAndMemory, -999, result);
    if (c.model == ScaleModel::CL5000) {
        EXPECT_EQ(result.Error, 0) << result.Msg.str();
        EXPECT_EQ(f.sim.frames().received(), (Strings{"C43A02\n"}));
        EXPECT_EQ(f.logTexts(), (Strings{"команда \"Стереть данные по всем товарам\" Отдел № 1",
                                         "пожалуйста подождите...", "Команда выполнена успешно."}));
        EXPECT_TRUE(scalePlus(f).empty());
        EXPECT_EQ(f.services().connectionParams.CAS_TimeOut, 150);
    } else {
        EXPECT_EQ(result.Error, 1);
        EXPECT_EQ(result.Msg.str(), "Ошибка! Не реализовано в данной версии весов.");
        EXPECT_EQ(f.sim.connectionCount(), 0);
        EXPECT_EQ(scalePlus(f).size(), 2u);
    }
    EXPECT_EQ(memoryPlus(f), (std::vector<std::int32_t>{5, 6})); // -999 is no record's number
}

TEST_P(GoodsDelete, MemoryOnlyMode)
{
    SimFixture f(GetParam().model);
    seed(f, {5, 6});
    scale::CmdResult result;
    scale::CmdDeletePLU(f.session(), scale::WriteMode::MemoryOnly, 5, result);
    EXPECT_EQ(result.Msg.str(), "Команда выполнена успешно.");
    scale::CmdDeletePLU(f.session(), scale::WriteMode::MemoryOnly, -999, result);
    EXPECT_EQ(result.Error, 0);
    EXPECT_EQ(memoryPlus(f), (std::vector<std::int32_t>{6}));
    EXPECT_EQ(scalePlus(f).size(), 2u);
    EXPECT_EQ(f.sim.connectionCount(), 0);
}

// A range deletes each PLU on the scale and in memory (LP 1.6(II) too).
TEST_P(GoodsDelete, Range)
{
    SimFixture f(GetParam().model);
    seed(f, {10, 11, 12, 13});
    scale::CmdResult result;
    scale::CmdDeletePLURange(f.session(), scale::WriteMode::ScaleAndMemory, 10, 12, result);
    EXPECT_EQ(result.Error, 0) << result.Msg.str();
    EXPECT_EQ(result.Msg.str(), "Команда выполнена успешно.");
    EXPECT_EQ(scalePlus(f), (std::vector<std::int32_t>{13}));
    EXPECT_EQ(memoryPlus(f), (std::vector<std::int32_t>{13}));
    const auto log = f.logTexts();
    EXPECT_EQ(log.front(), "команда \"Стереть товары\" от 10 до 12 ");
    EXPECT_EQ(log.back(), "Команда выполнена успешно.");
    const auto positions = f.services().gaugePositions();
    const std::vector<std::int32_t> perNumber{10, 11, 12};
    EXPECT_NE(std::search(positions.begin(), positions.end(), perNumber.begin(), perNumber.end()),
              positions.end());
    EXPECT_FALSE(f.ctx().Log.BulkTransferFlag);
}

// The first failed deletion ends the range; those before stay deleted.
TEST_P(GoodsDelete, RangeEndsAtTheFirstFailure)
{
    SimFixture f(GetParam().model);
    seed(f, {10, 11, 12});
    f.sim.withState([](auto&, scalesim::ScaleMemory& memory) { memory.maxPlu = 11; });
    scale::CmdResult result;
    scale::CmdDeletePLURange(f.session(), scale::WriteMode::ScaleAndMemory, 10, 13, result);
    EXPECT_EQ(result.Error, 1);
    EXPECT_EQ(result.Msg.str(), "Ошибка! Весы не отвечают.");
    EXPECT_EQ(memoryPlus(f), (std::vector<std::int32_t>{12}));
    EXPECT_EQ(f.logTexts().back(), "Ошибка! Весы не отвечают.");
}

// A stop after PLU 11 ends the range as a success.
TEST_P(GoodsDelete, RangeStopped)
{
    SimFixture f(GetParam().model);
    seed(f, {10, 11, 12});
    f.services().onPump = [&] {
        if (f.services().gauge().position() == 11)
            f.ctx().AbortFlag = 1;
    };
    scale::CmdResult result;
    scale::CmdDeletePLURange(f.session(), scale::WriteMode::ScaleAndMemory, 10, 12, result);
    EXPECT_EQ(result.Error, 0) << result.Msg.str();
    EXPECT_EQ(memoryPlus(f), (std::vector<std::int32_t>{12}));
    EXPECT_EQ(scalePlus(f), (std::vector<std::int32_t>{12}));
}

// A first number below 1 or a last above 90000 is refused before the link opens.
TEST_P(GoodsDelete, BadRangeIsRefused)
{
    SimFixture f(GetParam().model);
    for (auto [first, last] : {std::pair{0, 5}, {-999, 5}, {1, 90001}}) {
        scale::CmdResult result;
        scale::CmdDeletePLURange(f.session(), scale::WriteMode::ScaleAndMemory, first, last, result);
        EXPECT_EQ(result.Error, 1);
        EXPECT_EQ(result.Msg.str(), "Указан неверный диапазон PLU.");
    }
    EXPECT_EQ(f.sim.connectionCount(), 0);
}

// Clearing a PLU's totals: LP 1.6(II) has the frame; the others refuse
// before the link opens.
TEST_P(GoodsDelete, Totals)
{
    const DeleteCase& c = GetParam();
    SimFixture f(c.model);
    f.sim.withState([](auto&, scalesim::ScaleMemory& memory) {
        scalesim::SimGoods g;
        g.plu = 7;
        g.totals.summa = 5000;
        g.totals.count = 3;
        memory.goods[7] = g;
    });
    scale::CmdResult result;
    scale::CmdDeletePLUTotals(f.session(), 7, result);
    if (c.model != ScaleModel::LP16) {
        EXPECT_EQ(result.Msg.str(), "Ошибка! Не реализовано в данной версии весов.");
        EXPECT_EQ(f.sim.connectionCount(), 0);
        EXPECT_EQ(f.logTexts(), (Strings{"Ошибка! Не реализовано в данной версии весов."}));
        return;
    }
    EXPECT_EQ(result.Error, 0);
    EXPECT_EQ(f.sim.frames().received(), (Strings{bytes({1}), bytes({0x92, 7, 0, 0, 0})}));
    EXPECT_EQ(f.logTexts(),
              (Strings{"команда \"Стереть итоговые данные по товару № 7\"", "Команда выполнена успешно."}));
    f.sim.withState([](auto&, scalesim::ScaleMemory& memory) {
        EXPECT_EQ(memory.goods[7].totals.summa, 0);
        EXPECT_EQ(memory.goods[7].totals.clearedAt, memory.clock);
    });
    scale::CmdDeletePLUTotals(f.session(), 8, result); // no such goods: refused
    EXPECT_EQ(result.Msg.str(), "Ошибка! Весы не отвечают.");
}

INSTANTIATE_TEST_SUITE_P(Models, GoodsDelete, testing::ValuesIn(cases()), test::kit::caseName<DeleteCase>);

} // namespace
