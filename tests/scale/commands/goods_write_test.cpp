// The goods write's failures and the model-specific parts of it, end to end
// against the simulated scale: refusals, silence, garbled answers, the
// memory-only mode, values that do not fit, the LP 1.5 repeats, and the
// messages that travel inside CL5000J-family goods records.

#include "support/goods_sim_kit.h"
#include "support/test_records.h"

#include "scale/commands/cmd_read_plu.h"
#include "scale/commands/cmd_write_plu.h"
#include "scale/context/app_services.h"
#include "scale/context/scale_context.h"
#include "scale/records/record_lookup.h"
#include "scalesim/scale_memory.h"

#include <gtest/gtest.h>

namespace {

using namespace vendrok;
using scale::ScaleModel;
using test::SimFixture;
using Strings = std::vector<std::string>;

scale::GoodsRecord goods(std::int32_t plu)
{
    return test::goodsRecord({.PLU = plu, .Code = 55, .NameLine1 = "Молоко", .Price = 8990});
}

struct RefusalCase {
    ScaleModel model;
    Strings log; // after the command line(s)
    std::string status;
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << test::kit::modelName(c.model);
}

const RefusalCase kRefusals[] = {
    {ScaleModel::LP15,
     {"Ошибка, нет такого (7) номера PLU.", "Ошибка! Весы не отвечают."},
     "Ошибка! Весы не отвечают."},
    {ScaleModel::LP16, {"Ошибка, формата данных!"}, "Ошибка, формата данных!"},
    {ScaleModel::CL5000, {"Ошибка! Весы не отвечают."}, "Ошибка! Весы не отвечают."},
    {ScaleModel::CL5000J, {"Ошибка! Весы не отвечают."}, "Ошибка! Весы не отвечают."},
    {ScaleModel::CL5000JR, {"Ошибка! Весы не отвечают."}, "Ошибка! Весы не отвечают."},
    {ScaleModel::CL3000, {"Ошибка! Весы не отвечают."}, "Ошибка! Весы не отвечают."},
};

class GoodsWriteRefused : public testing::TestWithParam<RefusalCase> {};

// A scale with room for five PLUs refuses PLU 7: the write fails with the
// generation's text, one red line, and the goods set is not touched. The result
// still carries the record.
TEST_P(GoodsWriteRefused, ByTheScale)
{
    const RefusalCase& c = GetParam();
    SimFixture f(c.model);
    f.sim.withState([](auto&, scalesim::ScaleMemory& memory) { memory.maxPlu = 5; });
    scale::GoodsRecord result;
    scale::CmdWritePLU(f.session(), scale::WriteMode::ScaleAndMemory, goods(7), result);
    EXPECT_EQ(result.Result.Error, 1);
    EXPECT_EQ(result.Result.Msg.str(), c.status);
    EXPECT_EQ(result.PLU, 7);
    EXPECT_EQ(result.NameLine1.str(), "Молоко");
    EXPECT_TRUE(f.ctx().Records.goods().empty());
    auto log = f.logTexts();
    ASSERT_GE(log.size(), c.log.size() + 1);
    EXPECT_EQ(Strings(log.end() - static_cast<long>(c.log.size()), log.end()), c.log);
    f.sim.withState([](auto&, scalesim::ScaleMemory& memory) { EXPECT_TRUE(memory.goods.empty()); });
}

// A scale that does not answer: the write fails and nothing is stored. For
// the CL5000J family a time-out is a failure like any other.
TEST_P(GoodsWriteRefused, SilentScale)
{
    SimFixture f(GetParam().model);
    f.sim.setFaults({.kind = scalesim::Faults::Kind::Silent});
    scale::GoodsRecord result;
    scale::CmdWritePLU(f.session(), scale::WriteMode::ScaleAndMemory, goods(7), result);
    EXPECT_EQ(result.Result.Error, 1);
    EXPECT_EQ(result.Result.Msg.str(), "Ошибка! Весы не отвечают.");
    EXPECT_TRUE(f.ctx().Records.goods().empty());
    EXPECT_EQ(f.logTexts().back(), "Ошибка! Весы не отвечают.");
}

// In the memory-only mode nothing is sent, nothing is logged, and the record
// replaces the one with its PLU.
TEST_P(GoodsWriteRefused, MemoryOnlyMode)
{
    SimFixture f(GetParam().model);
    auto& ctx = f.ctx();
    ctx.Records.goodsToChange().append(goods(12));
    auto changed = goods(12);
    changed.Price = 1;
    scale::GoodsRecord result;
    scale::CmdWritePLU(test::sessionFor(ctx), scale::WriteMode::MemoryOnly, changed, result);
    EXPECT_EQ(result.Result.Error, 0);
    EXPECT_EQ(result.Result.Msg.str(), "Данные по Товару записаны в память программы.");
    ASSERT_EQ(ctx.Records.goods().size(), 1u);
    EXPECT_EQ(ctx.Records.goods()[0].Price, 1);
    EXPECT_EQ(f.sim.connectionCount(), 0);
    EXPECT_TRUE(f.logTexts().empty());
    EXPECT_EQ(f.services().countOf("enterBusyLook"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Models, GoodsWriteRefused, testing::ValuesIn(kRefusals),
                         test::kit::caseName<RefusalCase>);

// A value that does not fit its wire field is refused before a byte of the
// frame goes: LP 1.5 carries PLUs in two bytes.
TEST(GoodsWrite, ValueThatDoesNotFitIsRefused)
{
    SimFixture f(ScaleModel::LP15);
    scale::GoodsRecord result;
    scale::CmdWritePLU(f.session(), scale::WriteMode::ScaleAndMemory, goods(70000), result);
    EXPECT_EQ(result.Result.Msg.str(), "Ошибка, передаваемое число вне диапазона!");
    EXPECT_TRUE(f.sim.frames().received().empty());
    EXPECT_EQ(f.logTexts(), (Strings{"команда \"Записать PLU данные\" № 70000",
                                     "Ошибка, передаваемое число вне диапазона!"}));
}

// LP 1.5 repeats on its own: with two repeats and no answer, three attempts,
// each with its blue line, the waits of the time-out, and the link closed at
// the end.
TEST(GoodsWrite, Lp15RepeatsThenClosesTheLink)
{
    SimFixture f(ScaleModel::LP15, SimFixture::Over::Tcp, 150, 2);
    f.sim.setFaults({.kind = scalesim::Faults::Kind::Silent});
    scale::GoodsRecord result;
    scale::CmdWritePLU(f.session(), scale::WriteMode::ScaleAndMemory, goods(7), result);
    EXPECT_EQ(result.Result.Msg.str(), "Ошибка! Весы не отвечают.");
    const auto log = f.logTexts();
    const std::string command = "команда \"Записать PLU данные\" № 7";
    const std::string firstStep = "Ошибка №1 в команде \"Записать PLU данные\"";
    const std::string closed = " порт " + std::to_string(f.sim.tcpPort()) + " IP: 127.0.0.1 закрыт";
    EXPECT_EQ(log,
              (Strings{command, firstStep, command, " Ошибка связи, повтор команды, попытка 1", closed,
                       " Открываем порт ", firstStep, command, " Ошибка связи, повтор команды, попытка 2",
                       closed, " Открываем порт ", firstStep, closed, "Ошибка! Весы не отвечают."}));
    EXPECT_EQ(f.pause.waits, (std::vector<int>{150, 150}));
    EXPECT_FALSE(f.ctx().Link.isOpen());
}

// A CL5000J-family answer garbled on the line is not taken for an answer.
TEST(GoodsWrite, Cl5000jGarbledAnswerFails)
{
    SimFixture f(ScaleModel::CL5000J);
    f.sim.setFaults({.kind = scalesim::Faults::Kind::Garble, .garbleIndex = 8});
    scale::GoodsRecord result;
    scale::CmdWritePLU(f.session(), scale::WriteMode::ScaleAndMemory, goods(7), result);
    EXPECT_EQ(result.Result.Msg.str(), "Ошибка! Весы не отвечают.");
    EXPECT_TRUE(f.ctx().Records.goods().empty());
}

scale::MessageRecord message(std::int32_t number, std::size_t lines, std::size_t width)
{
    scale::MessageRecord m;
    m.Number = number;
    for (std::size_t i = 0; i < lines; ++i)
        m.S[i] = std::string(width, static_cast<char>('a' + i));
    return m;
}

// A CL3000 message longer than one frame carries goes in a second frame, and
// only once the first was taken; the scale joins the two, and a read brings
// the whole message back into memory.
TEST(GoodsWrite, Cl3000LongMessageInTwoFrames)
{
    SimFixture f(ScaleModel::CL3000);
    auto& ctx = f.ctx();
    ctx.Records.messagesToChange().append(message(4, 19, 50));
    auto record = goods(7);
    record.MessageStr = 4;
    scale::GoodsRecord result;
    scale::CmdWritePLU(test::sessionFor(ctx), scale::WriteMode::ScaleAndMemory, record, result);
    ASSERT_EQ(result.Result.Error, 0) << result.Result.Msg.str();
    const auto frames = f.sim.frames().received();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].substr(0, 2), "WL");
    EXPECT_EQ(frames[0].size(), 10u + 598 + 3);
    EXPECT_EQ(frames[1].substr(0, 2), "Wl");
    EXPECT_EQ(frames[1].substr(10, 4), test::kit::bytes({0x47, 0x42, 0x0F, 0})); // 1 * 1000000 + 7

    ctx.Records.messagesToChange().clear();
    scale::GoodsRecord read;
    scale::CmdReadPLU(test::sessionFor(ctx), scale::WriteMode::ScaleAndMemory, 7, read);
    ASSERT_EQ(read.Result.Error, 0) << read.Result.Msg.str();
    EXPECT_EQ(f.sim.frames().received().size(), 4u); // "RL", then "Rl" for the rest
    const long found = scale::FindMessageByNumber(ctx.Records.messages(), 4);
    ASSERT_GE(found, 0);
    const auto& back = ctx.Records.messages()[static_cast<std::size_t>(found)];
    EXPECT_EQ(back.S[0].str(), std::string(50, 'a') + "\n");
    EXPECT_EQ(back.S[18].str(), std::string(50, 'a' + 18)); // the write drops the last line feed
}

TEST(GoodsWrite, Cl3000SecondFrameOnlyAfterTheFirstWasTaken)
{
    SimFixture f(ScaleModel::CL3000);
    f.ctx().Records.messagesToChange().append(message(4, 19, 50));
    f.sim.withState([](auto&, scalesim::ScaleMemory& memory) { memory.maxPlu = 5; });
    auto record = goods(7);
    record.MessageStr = 4;
    scale::GoodsRecord result;
    scale::CmdWritePLU(f.session(), scale::WriteMode::ScaleAndMemory, record, result);
    EXPECT_EQ(result.Result.Msg.str(), "Ошибка! Весы не отвечают.");
    EXPECT_EQ(f.sim.frames().received().size(), 1u);
}

// A message longer than the model takes is cut to what it holds, never
// silently: the CL5000J keeps 300 text bytes (five lines of 51 and 45 bytes of
// the sixth), the CL5000JR 255 and a closing zero.
struct MessageCutCase {
    ScaleModel model;
    std::size_t dataBytes;
    char lastByte;
    std::string line;
};

void PrintTo(const MessageCutCase& c, std::ostream* os)
{
    *os << test::kit::modelName(c.model);
}

class GoodsWriteMessageCut : public testing::TestWithParam<MessageCutCase> {};

TEST_P(GoodsWriteMessageCut, WithARedLine)
{
    const MessageCutCase& c = GetParam();
    SimFixture f(c.model);
    f.ctx().Records.messagesToChange().append(message(4, 8, 50));
    auto record = goods(7);
    record.MessageStr = 4;
    scale::GoodsRecord result;
    scale::CmdWritePLU(f.session(), scale::WriteMode::ScaleAndMemory, record, result);
    EXPECT_EQ(result.Result.Error, 0);
    const auto frames = f.sim.frames().received();
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_EQ(frames[0].size(), 10u + c.dataBytes + 3);
    EXPECT_EQ(frames[0].substr(10 + 147, 50), std::string(50, 'a'));
    EXPECT_EQ(frames[0][10 + c.dataBytes - 1], c.lastByte);
    const auto log = f.logTexts();
    EXPECT_EQ(log, (Strings{"команда \"Записать данные PLU\" № 7 Отдел № 1", c.line,
                            "Команда выполнена успешно."}));
}

INSTANTIATE_TEST_SUITE_P(
    Models, GoodsWriteMessageCut,
    testing::Values(MessageCutCase{ScaleModel::CL5000J, 447, 'f',
                                   "Эти весы не поддерживают сообщ. более 300 симв, сообщ. обрезано."},
                    MessageCutCase{ScaleModel::CL5000JR, 403, '\0',
                                   "Эти весы не поддерживают сообщ. более 256 симв, сообщ. обрезано."}),
    test::kit::caseName<MessageCutCase>);

} // namespace
