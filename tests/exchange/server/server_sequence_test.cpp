// The scale server over several checks in a row, where one check leaves
// something for the next: a file kept after a transfer error, a deletion the
// scale did not take, a message deletion on a scale without one. A folder's
// files reach its scale in their order, once, and the database ends as the
// scale holds it.

#include "server_fixture.h"

#include "scale/models/scale_model.h"
#include "scalesim/faults.h"
#include "support/goods_sim_kit.h"
#include "support/sim_port.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

using namespace vendrok;
using test::bytesOf;
using test::goodsLine;
using test::ServerFixture;
namespace fs = std::filesystem;

// The goods commands an LP 1.6(II) scale received, in order: "write 5 at
// 100" (PLU and price), "delete 5"; any other command as its opcode. The
// scale-number byte that goes before each command is left out.
std::vector<std::string> goodsCommands(scalesim::Simulator& sim)
{
    const auto le32 = [](const std::string& frame, std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(frame[at + i])) << (8 * i);
        return value;
    };
    std::vector<std::string> out;
    for (const std::string& frame : sim.frames().received()) {
        if (frame.size() < 2)
            continue;
        const auto opcode = static_cast<unsigned char>(frame[0]);
        if (opcode == 0x82 && frame.size() >= 71)
            out.push_back("write " + std::to_string(le32(frame, 1)) + " at " +
                          std::to_string(le32(frame, 67)));
        else if (opcode == 0x8D && frame.size() >= 5)
            out.push_back("delete " + std::to_string(le32(frame, 1)));
        else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", opcode);
            out.push_back(hex);
        }
    }
    return out;
}

// it back on the scale. It keeps its marks and goes at a later run.
TEST(ServerSequence, ARecordWhoseDeletionFailedIsNotWritten)
{
    ServerFixture s;
    s.options().CB_BreakOnError = false;
    s.options().CB_NotDelFileOnError = false;
    // The first file's write and the second file's deletion go unanswered;
    // the write's mark stays in the database, so the record is marked both
    // ways once the second file deleted it.
    s.input("A/Vygruzka1.txt", {goodsLine(5, 100)}, ServerFixture::minutes(-20));
    s.input("A/Vygruzka2.txt", {"4;1;5;"}, ServerFixture::minutes(-10));
    s.sim.setFaults({.kind = scalesim::Faults::Kind::Silent, .firstReply = 0, .replyCount = 2});

    s.server.CheckScalesFolder();

    // Each command's scale-number byte went unanswered, and nothing came
    // after them.
    EXPECT_EQ(s.sim.frames().received(),
              (std::vector<std::string>{test::bytes({0x01}), test::bytes({0x01})}));
    const auto texts = s.logTexts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
        return t.starts_with("команда \"Стереть данные по товару № 5\"");
    }));
    EXPECT_TRUE(s.pricesOnScale().empty());
    const auto db = s.database("A");
    ASSERT_TRUE(db.goods.contains(5));
    EXPECT_EQ(db.goods.at(5).SS_Delete, 1);

    // The next file of the folder deletes it.
    s.input("A/Vygruzka3.txt", {goodsLine(8, 800)}, ServerFixture::minutes(-5));
    s.server.CheckScalesFolder();
    EXPECT_EQ(goodsCommands(s.sim), (std::vector<std::string>{"delete 5", "write 8 at 800"}));
    EXPECT_EQ(s.pricesOnScale(), (std::map<std::int32_t, std::int32_t>{{8, 800}}));
    EXPECT_FALSE(s.database("A").goods.contains(5));
}

// writing it empty, so the mark is settled and the folder goes on.
TEST(ServerSequence, AMessageDeletionOnAnLp15ScaleWritesTheMessageEmpty)
{
    ServerFixture s;
    scalesim::Simulator lp15(scalesim::Generation::LP15);
    s.windows().connectionSettings.connectionParams =
        test::loopbackTcpScale(scale::ScaleModel::LP15, test::listenOnWindowPort(lp15), 150);
    s.input("A/Vygruzka1.txt", {"2;5;Акция;"}, ServerFixture::minutes(-30));
    s.server.CheckScalesFolder();
    ASSERT_TRUE(s.database("A").messages.contains(5));
    lp15.frames().clear();

    const auto deletion = s.input("A/Vygruzka2.txt", {"4;2;5;"}, ServerFixture::minutes(-20));
    const std::string deletionBytes = bytesOf(deletion);
    s.server.CheckScalesFolder();

    // The wake-up byte, the write opcode, the number, 19 empty lines.
    EXPECT_EQ(lp15.frames().received(),
              (std::vector<std::string>{test::bytes({0xA5}), test::bytes({0x00}), test::bytes({0x00, 0x05}),
                                        std::string(19 * 50, '\0')}));
    lp15.withState([](auto&, scalesim::ScaleMemory& memory) { EXPECT_FALSE(memory.messages.contains(5)); });
    EXPECT_TRUE(s.database("A").messages.empty());
    EXPECT_FALSE(fs::exists(deletion));
    EXPECT_EQ(bytesOf(s.scales / "A/Backup/05032024_1405_Vygruzka2.bkp"), deletionBytes);
    EXPECT_TRUE(
        s.logged(" Сервер Весов: весы не удаляют сообщения, сообщение № 5 стираем, записав его пустым."));
    EXPECT_EQ(s.windows().calls.countOf("showErrorBox"), 0u);

    // The next check has nothing of the message left to do.
    lp15.frames().clear();
    const auto next = s.input("A/Vygruzka3.txt", {goodsLine(7, 700)}, ServerFixture::minutes(-10));
    s.server.CheckScalesFolder();
    EXPECT_FALSE(fs::exists(next));
    std::vector<scalesim::SimArrival> arrivals;
    lp15.withState([&](auto&, scalesim::ScaleMemory& memory) { arrivals = memory.arrivals; });
    ASSERT_FALSE(arrivals.empty());
    EXPECT_EQ(arrivals.back(), (scalesim::SimArrival{scalesim::SimArrival::Kind::Goods, 7}));
    EXPECT_EQ(std::count(arrivals.begin(), arrivals.end(),
                         scalesim::SimArrival{scalesim::SimArrival::Kind::Message, 5}),
              2);
    EXPECT_EQ(s.windows().calls.countOf("showErrorBox"), 0u);
}

} // namespace
