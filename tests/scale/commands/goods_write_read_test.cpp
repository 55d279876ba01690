// Writing a goods record and reading it back, end to end against the
// simulated scale of every model: the exact request bytes, what the goods set
// holds, the decoded record and the log lines.

#include "support/goods_sim_kit.h"

#include "scale/commands/cmd_read_plu.h"
#include "scale/commands/cmd_write_plu.h"
#include "scale/context/scale_context.h"
#include "scale/records/goods_record.h"
#include "scale/records/record_lookup.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace vendrok;
using scale::ScaleModel;
using test::SimFixture;
using Strings = std::vector<std::string>;

// One model's expected traffic and log for the round trip. Each string in the frame lists is one
// request in sending order, so an extra, missing or reordered request fails the comparison.
struct WriteReadCase {
    ScaleModel model;
    Strings writeFrames; // the requests the scale receives for the write
    Strings readFrames;  // and for the read
    Strings writeLog;
    Strings readLog;
};

// GoogleTest finds this through argument-dependent lookup and prints the model name for a failing
// case, where it would otherwise dump the raw bytes of the parameter.
void PrintTo(const WriteReadCase& c, std::ostream* os)
{
    *os << test::kit::modelName(c.model);
}

// PLU 7: code 123, "Сыр" on the first line, price 123.45, 10 days, tare 0.050,
// group 3, no message; department and goods type left 0 (the CL models send 1).
scale::GoodsRecord cheese()
{
    scale::GoodsRecord r;
    r.PLU = 7;
    r.Code = 123;
    r.Name = "Сыр";
    r.NameLine1 = "Сыр";
    r.Price = 12345;
    r.LifeDays = 10;
    r.Tare = 50;
    r.GroupCode = 3;
    return r;
}

using test::kit::bytes;
using test::kit::cp1251;
using test::kit::oem;

// Numbers go high byte first: the price 12345 is 0x3039, sent as 0, 0, 0x30, 0x39. Each name line
// fills 28 bytes with spaces, so the three OEM bytes of the name take 25 more and the empty second
// line takes 28.
const std::string kLp15Record = bytes({0, 0, 0, 123}) + oem("Сыр") + std::string(25, ' ') +
                                std::string(28, ' ') + bytes({0, 0, 0x30, 0x39, 0, 10, 0, 50, 0, 3, 0, 0});
// Here numbers go low byte first and the name lines are padded with zeros. The code 123 travels as
// six bytes of one decimal digit each, lowest first (3, 2, 1, 0, 0, 0), and the ten days as 0x10,
// one decimal digit per half-byte.
const std::string kLp16Record = bytes({7, 0, 0, 0, 3, 2, 1, 0, 0, 0}) + oem("Сыр") +
                                std::string(25 + 28, '\0') +
                                bytes({0x39, 0x30, 0, 0, 0, 0, 0x10, 50, 0, 3, 0, 0, 0, 0, 0, 0, 0});
// The number before each colon counts the data bytes that follow, and an empty text leaves it out.
// The last field carries 11 for a record of 10 days, and the read below must still give 10.
const std::string kCl5000Body =
    "F=01.57,2:" + bytes({1, 0}) + "F=02.4C,4:" + bytes({7, 0, 0, 0}) + "F=0B.4C,4:" + bytes({123, 0, 0, 0}) +
    "F=04.4D,1:" + bytes({1}) + "F=0A.53,3:" + cp1251("Сыр") +
    "F=1E.53,:F=1F.53,:F=09.57,2:" + bytes({3, 0}) + "F=06.4C,4:" + bytes({0x39, 0x30, 0, 0}) +
    "F=0D.4C,4:" + bytes({50, 0, 0, 0}) + "F=19.57,2:" + bytes({0, 0}) + "F=10.4C,4:" + bytes({11, 0, 0, 0});

// Builds the fixed 147-byte part of the record; message text, when there is one, follows it. Each
// replacement is exactly as long as the range it overwrites, otherwise every later offset would
// shift. Untouched bytes stay zero, and the ten days go in as they are.
std::string cl5000jRecord()
{
    std::string r(147, '\0');
    r.replace(0, 7, bytes({1, 0, 7, 0, 0, 0, 1}));
    r.replace(7, 3, cp1251("Сыр"));
    r.replace(92, 2, bytes({3, 0}));
    r.replace(105, 4, bytes({123, 0, 0, 0}));
    r.replace(113, 4, bytes({0x39, 0x30, 0, 0}));
    r.replace(121, 4, bytes({50, 0, 0, 0}));
    r.replace(135, 4, bytes({10, 0, 0, 0}));
    return r;
}

const Strings kLpWriteLog{"команда \"Записать PLU данные\" № 7", "Команда выполнена успешно."};
// The department is 1 although cheese() leaves it 0, because the line is logged with the corrected
// value.
const Strings kClWriteLog{"команда \"Записать данные PLU\" № 7 Отдел № 1", "Команда выполнена успешно."};
// A CL read logs its command line only; the success text is still expected in the result's status.
const Strings kClReadLog{"команда \"Считать данные PLU\" № 7 Отдел № 1"};

// The order matters: Lp16OverPty picks its case by index 1, so LP16 has to stay second.
std::vector<WriteReadCase> cases()
{
    using test::kit::cl5000Frame;
    using test::kit::cl5000jFrame;
    const std::string cl5000jWrite = cl5000jFrame("WL", cl5000jRecord());
    // The key is department * 1000000 + PLU, low byte first: 1 * 1000000 + 7 = 1000007 = 0x0F4247.
    const std::string cl5000jRead = cl5000jFrame("RL", bytes({0x47, 0x42, 0x0F, 0}));
    return {
        {ScaleModel::LP15,
         {bytes({0xA5}), bytes({0x02}), bytes({0, 7}), kLp15Record},
         {bytes({0xA5}), bytes({0x05}), bytes({0, 7})},
         kLpWriteLog,
         {"команда \"Считать PLU данные\" № 7", "Команда выполнена успешно."}},
        {ScaleModel::LP16,
         {bytes({1}), "\x82" + kLp16Record},
         {bytes({1}), bytes({0x81, 7, 0, 0, 0})},
         kLpWriteLog,
         {"команда \"Считать данные PLU\" № 7", "Команда выполнена успешно."}},
        {ScaleModel::CL5000,
         {cl5000Frame("W02A00007,01", kCl5000Body)},
         {"R13F01000007,00\n"},
         kClWriteLog,
         kClReadLog},
        {ScaleModel::CL5000J, {cl5000jWrite}, {cl5000jRead}, kClWriteLog, kClReadLog},
        {ScaleModel::CL5000JR, {cl5000jWrite}, {cl5000jRead}, kClWriteLog, kClReadLog},
        {ScaleModel::CL3000, {cl5000jWrite}, {cl5000jRead}, kClWriteLog, kClReadLog},
    };
}

// Both commands share one fixture, because the read has to find on the simulated scale what the
// write left there.
void writeThenRead(const WriteReadCase& c, SimFixture::Over over)
{
    SimFixture f(c.model, over);
    auto& ctx = f.ctx();
    const bool serial = over == SimFixture::Over::Pty;

    scale::GoodsRecord written;
    scale::CmdWritePLU(test::sessionFor(ctx), scale::WriteMode::ScaleAndMemory, cheese(), written);
    EXPECT_EQ(written.Result.Error, 0) << written.Result.Msg.str();
    EXPECT_EQ(written.Result.Msg.str(), "Команда выполнена успешно.");
    EXPECT_EQ(written.PLU, 7);
    EXPECT_EQ(f.sim.frames().received(), c.writeFrames);
    ASSERT_EQ(ctx.Records.goods().size(), 1u);
    const bool cl = scale::isClModel(c.model);
    EXPECT_EQ(ctx.Records.goods()[0].Department, cl ? 1 : 0); // the CL write's corrections are kept
    EXPECT_EQ(ctx.Records.goods()[0].TypeGoods, cl ? 1 : 0);
    EXPECT_EQ(f.logTexts(), test::kit::withOpenLines(c.writeLog, serial, f));

    // The frames are cleared but the log is not, so its length is noted and the read's lines are
    // taken from that position on.
    f.sim.frames().clear();
    const std::size_t logged = f.logTexts().size();
    scale::GoodsRecord read;
    scale::CmdReadPLU(test::sessionFor(ctx), scale::WriteMode::ScaleAndMemory, 7, read);
    ASSERT_EQ(read.Result.Error, 0) << read.Result.Msg.str();
    EXPECT_EQ(read.Result.Msg.str(), "Команда выполнена успешно.");
    EXPECT_EQ(f.sim.frames().received(), c.readFrames);
    EXPECT_EQ(read.PLU, 7);
    EXPECT_EQ(read.Code, 123);
    // The padding differs by model (spaces or zeros), so the names are compared after trimming.
    EXPECT_EQ(test::kit::trimmed(read.NameLine1), "Сыр");
    EXPECT_EQ(test::kit::trimmed(read.NameLine2), "");
    EXPECT_EQ(read.Price, 12345);
    EXPECT_EQ(read.LifeDays, 10);
    EXPECT_EQ(read.LifeDate, 0);
    EXPECT_EQ(read.Tare, 50);
    EXPECT_EQ(read.GroupCode, 3);
    // The CL5000J-family reply's department is not read back.
    EXPECT_EQ(read.Department, c.model == ScaleModel::CL5000 ? 1 : 0);
    const auto log = f.logTexts();
    EXPECT_EQ(Strings(log.begin() + static_cast<long>(logged), log.end()), c.readLog);
    // Every raise of the busy depth during the two commands must have been matched by a release.
    EXPECT_EQ(ctx.BusyDepth, 0);
}

class GoodsWriteReadModels : public testing::TestWithParam<WriteReadCase> {};

TEST_P(GoodsWriteReadModels, OverTcp)
{
    writeThenRead(GetParam(), SimFixture::Over::Tcp);
}

INSTANTIATE_TEST_SUITE_P(Models, GoodsWriteReadModels, testing::ValuesIn(cases()),
                         test::kit::caseName<WriteReadCase>);

TEST(GoodsWriteRead, Lp16OverPty)
{
    writeThenRead(cases()[1], SimFixture::Over::Pty);
}

} // namespace
