// The one-PLU read's own cases, end to end against the simulated scale: the
// memory-only answers, the messages CL5000J-family replies bring, the CL5000
// read over all departments, replies that do not hold together.

#include "support/goods_sim_kit.h"

#include "scale/commands/cmd_read_plu.h"
#include "scale/commands/cmd_read_plu_range.h"
#include "scale/context/connection_settings.h"
#include "scale/context/scale_context.h"
#include "scale/context/set_status.h"
#include "scale/context/status_presentation.h"
#include "scale/records/record_lookup.h"
#include "scalesim/reply_builders.h"
#include "scalesim/scale_memory.h"

#include <gtest/gtest.h>

namespace {

using namespace vendrok;
using scale::ScaleModel;
using test::SimFixture;
using Strings = std::vector<std::string>;

scalesim::SimGoods simGoods(int plu)
{
    scalesim::SimGoods g;
    g.plu = plu;
    g.code = 42;
    g.nameLine1 = "Хлеб";
    g.price = 4500;
    return g;
}

// The memory-only mode answers from the goods set: found, not found, or an
// empty set, without the link or the busy state.
TEST(GoodsRead, MemoryOnlyAnswersFromTheSet)
{
    SimFixture f(ScaleModel::LP16);
    auto& ctx = f.ctx();
    scale::GoodsRecord result;

    scale::CmdReadPLU(test::sessionFor(ctx), scale::WriteMode::MemoryOnly, 12, result);
    EXPECT_EQ(result.Result.Error, 1);
    EXPECT_EQ(result.Result.Msg.str(), "Данных по Товару Нет в памяти программы.");

    scale::GoodsRecord held;
    held.PLU = 12;
    held.Code = 77;
    ctx.Records.goodsToChange().append(held);
    scale::CmdReadPLU(test::sessionFor(ctx), scale::WriteMode::MemoryOnly, 13, result);
    EXPECT_EQ(result.Result.Msg.str(), "Не найдено (PLU:13) данных по Товару в памяти программы.");
    scale::CmdReadPLU(test::sessionFor(ctx), scale::WriteMode::MemoryOnly, 12, result);
    EXPECT_EQ(result.Result.Error, 0);
    EXPECT_EQ(result.Result.Msg.str(), "Данные по Товару из памяти программы.");
    EXPECT_EQ(result.Code, 77);

    EXPECT_EQ(f.sim.connectionCount(), 0);
    EXPECT_EQ(f.windows().calls.countOf("enterBusyLook"), 0u);
    EXPECT_TRUE(f.logTexts().empty());
}

// LP 1.5: a reply that carries another PLU is logged and the record keeps
// the PLU the scale sent.
TEST(GoodsRead, Lp15OtherPluInTheReply)
{
    SimFixture f(ScaleModel::LP15);
    f.sim.withState([](auto&, scalesim::ScaleMemory& memory) { memory.goods[7] = simGoods(8); });
    scale::GoodsRecord result;
    scale::CmdReadPLU(f.session(), scale::WriteMode::ScaleAndMemory, 7, result);
    EXPECT_EQ(result.Result.Error, 0);
    EXPECT_EQ(result.PLU, 8);
    EXPECT_EQ(f.logTexts(), (Strings{"команда \"Считать PLU данные\" № 7", "Команда выполнена успешно.",
                                     "Несоответствие, запрашиваемый PLU: 7 полученный PLU: 8"}));
}

// LP 1.5 repeats its read on its own: with two repeats and no answer, three
// attempts, each with its blue line, the time-out waited before each repeat,
// and the link closed at the end.
TEST(GoodsRead, Lp15RepeatsThenClosesTheLink)
{
    SimFixture f(ScaleModel::LP15, SimFixture::Over::Tcp, 150, 2);
    f.sim.setFaults({.kind = scalesim::Faults::Kind::Silent});
    scale::GoodsRecord result;
    scale::CmdReadPLU(f.session(), scale::WriteMode::ScaleAndMemory, 7, result);
    EXPECT_EQ(result.Result.Error, 1);
    EXPECT_EQ(result.Result.Msg.str(), "Ошибка! Весы не отвечают.");
    const std::string command = "команда \"Считать PLU данные\" № 7";
    const std::string closed = " порт " + std::to_string(f.sim.tcpPort()) + " IP: 127.0.0.1 закрыт";
    EXPECT_EQ(f.logTexts(), (Strings{command, command, " Ошибка связи, повтор команды, попытка 1", closed,
                                     " Открываем порт ", command, " Ошибка связи, повтор команды, попытка 2",
                                     closed, " Открываем порт ", closed, "Ошибка! Весы не отвечают."}));
    EXPECT_EQ(f.pause.waits, (std::vector<int>{150, 150}));
    EXPECT_FALSE(f.ctx().Link.isOpen());
}

TEST(GoodsRead, NumberBeyondTheWireFieldIsRefused)
{
    SimFixture f(ScaleModel::LP15);
    scale::GoodsRecord result;
    scale::CmdReadPLU(f.session(), scale::WriteMode::ScaleAndMemory, 70000, result);
    EXPECT_EQ(result.Result.Msg.str(), "Ошибка, передаваемое число вне диапазона!");
    EXPECT_TRUE(f.sim.frames().received().empty());
}

// The message a CL5000J-family goods item names comes with it and is stored in
// the message set; a reply that names it without text leaves the stored
// message alone. A CL3000 message whose text lies only past the eighth line is
// a message all the same.
struct FamilyMessageCase {
    ScaleModel model;
    std::string text; // as the scale keeps it inside the goods item
    std::size_t line; // the line that holds the text after the read
    std::string expected;
};

void PrintTo(const FamilyMessageCase& c, std::ostream* os)
{
    *os << test::kit::modelName(c.model);
}

class GoodsReadFamilyMessage : public testing::TestWithParam<FamilyMessageCase> {};

TEST_P(GoodsReadFamilyMessage, ComesWithTheGoodsAndStaysWithoutText)
{
    const FamilyMessageCase& c = GetParam();
    SimFixture f(c.model);
    auto& ctx = f.ctx();
    f.sim.withState([&](auto&, scalesim::ScaleMemory& memory) {
        auto g = simGoods(7);
        g.messageNumber = 3;
        g.message = c.text;
        memory.goods[7] = g;
        auto bare = simGoods(8);
        bare.messageNumber = 3;
        memory.goods[8] = bare;
    });
    scale::GoodsRecord result;
    scale::CmdReadPLU(test::sessionFor(ctx), scale::WriteMode::ScaleAndMemory, 7, result);
    ASSERT_EQ(result.Result.Error, 0) << result.Result.Msg.str();
    EXPECT_EQ(result.MessageStr, 3);
    ASSERT_EQ(ctx.Records.messages().size(), 1u);
    EXPECT_EQ(ctx.Records.messages()[0].Number, 3);
    EXPECT_EQ(ctx.Records.messages()[0].S[c.line].str(), c.expected);
    EXPECT_EQ(f.windows().status.messagesStatus, scale::messagesStatusText(ctx.Records.messages()));
    const scale::MessageRecord held = ctx.Records.messages()[0];

    scale::CmdReadPLU(test::sessionFor(ctx), scale::WriteMode::ScaleAndMemory, 8, result);
    ASSERT_EQ(result.Result.Error, 0);
    ASSERT_EQ(ctx.Records.messages().size(), 1u);
    EXPECT_EQ(ctx.Records.messages()[0], held);
}

INSTANTIATE_TEST_SUITE_P(
    Models, GoodsReadFamilyMessage,
    testing::Values(FamilyMessageCase{ScaleModel::CL5000J, "Хранить в холоде\nГОСТ 123\n", 1, "ГОСТ 123\n"},
                    FamilyMessageCase{ScaleModel::CL5000JR, "Хранить в холоде\nГОСТ 123\n", 1, "ГОСТ 123"},
                    FamilyMessageCase{ScaleModel::CL3000, std::string(8, '\n') + "Девятая строка\n", 8,
                                      "Девятая строка\n"}),
    test::kit::caseName<FamilyMessageCase>);

// allDepartments widens a CL5000 read to the other departments when the
// connection's holds nothing under the number.
TEST(GoodsRead, Cl5000AllDepartments)
{
    SimFixture f(ScaleModel::CL5000);
    f.sim.withState([](auto&, scalesim::ScaleMemory& memory) {
        auto g = simGoods(300);
        g.department = 3;
        memory.goods[300] = g;
    });
    scale::GoodsRecord result;
    scale::CmdReadPLU(f.session(), scale::WriteMode::ScaleAndMemory, 300, result);
    EXPECT_EQ(result.Result.Msg.str(), "Ошибка, нет данных!");
    EXPECT_EQ(f.sim.frames().received(), (Strings{"R13F0100012C,00\n"}));

    f.sim.frames().clear();
    scale::CmdReadPLU(f.session(), scale::WriteMode::ScaleAndMemory, 300, true, result);
    EXPECT_EQ(result.Result.Error, 0);
    EXPECT_EQ(result.Department, 3);
    EXPECT_EQ(f.sim.frames().received(),
              (Strings{"R13F0100012C,00\n", "R13F0200012C,00\n", "R13F0300012C,00\n"}));
}

// CL5000 names may hold any item's head, and the empty number's mark: the
// scale steps over them by their lengths, and so does the read. The record
// reads back as the scale holds it, and a range counts it as read.
TEST(GoodsRead, Cl5000NamesHoldingItemHeadsReadAsTheScaleHoldsThem)
{
    SimFixture f(ScaleModel::CL5000);
    f.sim.withState([](auto&, scalesim::ScaleMemory& memory) {
        auto g = simGoods(7);
        g.nameLine1 = "x.N=0000.y";
        g.nameLine2 = "F=06.4C,04:1234";
        memory.goods[7] = g;
    });
    scale::GoodsRecord result;
    scale::CmdReadPLU(f.session(), scale::WriteMode::ScaleAndMemory, 7, result);

    static constexpr char kReply[] =
        "R13F01000007L00D0:X=00.N=0001.F=01.57,02:\x01\x00.F=02.4C,04:\x07\x00\x00\x00.F=04.4D,01:\x01."
        "F=0A.53,0A:x.N=0000.y.F=1E.53,0F:F=06.4C,04:1234.F=1F.53,00:.F=09.57,02:\x00\x00."
        "F=0B.4C,04:*\x00\x00\x00.F=06.4C,04:\x94\x11\x00\x00.F=0D.4C,04:\x00\x00\x00\x00."
        "F=19.57,02:\x00\x00.F=10.4C,04:\x00\x00\x00\x00.\x89";
    EXPECT_EQ(f.sim.frames().received(), (Strings{"R13F01000007,00\n"}));
    // The scale notes its reply once written, which may come after the read has it.
    ASSERT_TRUE(f.sim.frames().waitSent(1, std::chrono::seconds(10)));
    EXPECT_EQ(f.sim.frames().sent(), (Strings{std::string(kReply, sizeof kReply - 1)}));
    EXPECT_EQ(result.Result.Error, 0);
    EXPECT_EQ(result.PLU, 7);
    EXPECT_EQ(result.Code, 42);
    EXPECT_EQ(result.Price, 4500);
    EXPECT_EQ(result.NameLine1.str(), "x.N=0000.y");
    EXPECT_EQ(result.NameLine2.str(), "F=06.4C,04:1234");

    scale::CmdReadPLURange(f.session(), 6, 8);
    const auto& goods = f.ctx().Records.goods();
    ASSERT_EQ(goods.size(), 1u);
    EXPECT_EQ(goods.records()[0].Price, 4500);
    EXPECT_EQ(goods.Result.Msg.str(), "Считано данных 1, нет данных у 2.");
}

// A CL5000 reply whose field items are incomplete fails, logged red like
// every other failure.
TEST(GoodsRead, Cl5000IncompleteReplyIsLogged)
{
    SimFixture f(ScaleModel::CL5000);
    f.sim.withState([](auto& handlers, auto&) {
        handlers.cl5000["R13"] = [](const auto&, auto&) {
            return scalesim::clDataReply("R13F01000007", std::string("F=02.4C,04:\x07\0\0\0.", 16));
        };
    });
    scale::GoodsRecord result;
    scale::CmdReadPLU(f.session(), scale::WriteMode::ScaleAndMemory, 7, result);
    EXPECT_EQ(result.Result.Msg.str(), "Ошибка! Весы не отвечают.");
    EXPECT_EQ(f.logTexts(),
              (Strings{"команда \"Считать данные PLU\" № 7 Отдел № 1", "Ошибка! Весы не отвечают."}));
}

// The link cannot open: the read returns its message without the busy state.
TEST(GoodsRead, LinkThatCannotOpen)
{
    SimFixture f(ScaleModel::CL5000);
    f.windows().connectionSettings.connectionParams.CAS_IP_or_COM = "";
    scale::GoodsRecord result;
    scale::CmdReadPLU(f.session(), scale::WriteMode::ScaleAndMemory, 7, result);
    EXPECT_EQ(result.Result.Msg.str(), "Ошибка! Не задан IP весов.");
    EXPECT_EQ(result.Result.PortError, 1);
    EXPECT_EQ(f.windows().calls.countOf("enterBusyLook"), 0u);
}

} // namespace
