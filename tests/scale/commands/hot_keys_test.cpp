// The 54 hot keys written and read back through the simulated LP 1.6(II)
// scale: the frames, the names the goods reads bring, the progress, the
// repaints of the hot-key window, a stop and a refusal half-way.

#include "support/goods_sim_kit.h"
#include "support/test_records.h"

#include "scale/commands/cmd_hot_keys.h"
#include "scale/context/scale_context.h"
#include "scale/records/goods_record.h"
#include "scalesim/reply_builders.h"
#include "scalesim/settings_handlers.h"

#include <gtest/gtest.h>

namespace {

using namespace vendrok;
using scale::ScaleModel;
using test::SimFixture;
using test::kit::bytes;
using Strings = std::vector<std::string>;

using test::kSuccess;

// Puts goods straight into the simulator's memory, without a command or a frame. An entry that
// already exists keeps its other fields, and a new one starts from the defaults.
void putGoods(SimFixture& f, std::int32_t plu, std::string line1, std::string line2)
{
    f.sim.withState([&](auto&, scalesim::ScaleMemory& memory) {
        scalesim::SimGoods& g = memory.goods[plu];
        g.plu = plu;
        g.nameLine1 = line1;
        g.nameLine2 = line2;
    });
}

// The entries cover a PLU with goods, one without, a negative one, and in the last place one that
// needs more than two bytes: 70000 is 0x011170. All other keys keep the default entry.
std::array<scale::HotKeyEntry, scale::kHotKeyCount> someKeys()
{
    std::array<scale::HotKeyEntry, scale::kHotKeyCount> keys{};
    keys[0].PLU = 10;
    keys[1].PLU = 77; // no such goods on the scale
    keys[2].PLU = -3; // none: sent as 0
    keys[53].PLU = 70000;
    keys[0].Name = "never sent";
    return keys;
}

TEST(HotKeys, WrittenKeysReadBackWithTheirGoodsNames)
{
    SimFixture f(ScaleModel::LP16);
    putGoods(f, 10, "Сыр   твёрдый", "");
    putGoods(f, 70000, "Хлеб", "");
    scale::HotKeysRecord written;
    scale::CmdWriteHotKeys(f.session(), someKeys(), written);
    EXPECT_EQ(written.Result.Msg.str(), kSuccess);
    // The write's result brings back a status only; the keys that were passed in are not copied
    // into it.
    EXPECT_EQ(written.Keys, scale::HotKeysRecord{}.Keys);

    const Strings sent = f.sim.frames().received();
    // Each key takes two frames, the address byte and then the request, so 54 keys make 108 and
    // the request of key n is at index 2n - 1. Key 54 is therefore at 107.
    ASSERT_EQ(sent.size(), 108u);
    EXPECT_EQ(sent[1], bytes({0x8B, 10, 0, 0, 0, 1}));
    EXPECT_EQ(sent[3], bytes({0x8B, 77, 0, 0, 0, 2}));
    EXPECT_EQ(sent[5], bytes({0x8B, 0, 0, 0, 0, 3}));
    EXPECT_EQ(sent[107], bytes({0x8B, 0x70, 0x11, 0x01, 0, 54}));
    f.sim.withState([](auto&, scalesim::ScaleMemory& memory) {
        // The scale keeps four bytes per key, low byte first, so the first twelve bytes show keys
        // 1 to 3, with the negative PLU stored as 0.
        const std::string& block = memory.settings.at(std::string(scalesim::sim_settings::kHotKeys));
        EXPECT_EQ(block.substr(0, 12), bytes({10, 0, 0, 0, 77, 0, 0, 0, 0, 0, 0, 0}));
    });

    f.sim.frames().clear();
    scale::HotKeysRecord read;
    scale::CmdReadHotKeys(f.session(), scale::WriteMode::ScaleAndMemory, read);
    EXPECT_EQ(read.Result.Msg.str(), kSuccess);
    EXPECT_EQ(read.Result.Error, 0);
    EXPECT_EQ(read.Keys[0].PLU, 10);
    // Runs of spaces in the goods name are reduced to one space.
    EXPECT_EQ(read.Keys[0].Name.str(), "Сыр твёрдый");
    EXPECT_EQ(read.Keys[1].PLU, 77);
    // Missing goods do not fail the command: the key keeps its PLU and takes the no-data text as
    // its name.
    EXPECT_EQ(read.Keys[1].Name.str(), "Ошибка, нет данных!");
    // A key with PLU 0 causes no goods read, which is why only 10, 77 and 70000 add to the frame
    // count below.
    EXPECT_EQ(read.Keys[2], scale::HotKeyEntry{});
    EXPECT_EQ(read.Keys[53].PLU, 70000);
    EXPECT_EQ(read.Keys[53].Name.str(), "Хлеб");
    // 54 key frames and three goods reads, each with its address byte.
    EXPECT_EQ(f.sim.frames().received().size(), 2u * (54 + 3));
    const Strings log = f.logTexts();
    EXPECT_EQ(log.back(), kSuccess);
}

TEST(HotKeys, ProgressOverTheKeysAndRepaintsWhileTheWindowShows)
{
    // The scale has no keys set in either pass, so the repaints are expected once per key read,
    // whether or not the key holds goods.
    for (const bool showing : {false, true}) {
        SimFixture f(ScaleModel::LP16);
        if (showing)
            f.services().showingWindows.insert(scale::AppWindow::HotKeys);
        scale::HotKeysRecord read;
        scale::CmdReadHotKeys(f.session(), scale::WriteMode::ScaleAndMemory, read);
        EXPECT_EQ(read.Result.Msg.str(), kSuccess);
        EXPECT_EQ(f.services().countOf("repaintHotKeysWindow"), showing ? 54u : 0u);
        const auto positions = f.services().gaugePositions();
        EXPECT_NE(std::find(positions.begin(), positions.end(), 54), positions.end());
        const Strings labels = f.services().callsTo("setProgressLabel");
        EXPECT_EQ(std::count(labels.begin(), labels.end(), "54"), 1);
    }
}

// In the memory-only write mode the names come from the goods in memory.
TEST(HotKeys, NamesFollowTheWriteMode)
{
    SimFixture f(ScaleModel::LP16);
    f.sim.withState([](auto&, scalesim::ScaleMemory& memory) {
        scalesim::settingsBlock(memory, scalesim::sim_settings::kHotKeys).replace(0, 4, bytes({10, 0, 0, 0}));
    });
    scale::GoodsRecord goods;
    goods.PLU = 10;
    goods.Name = "  Молоко  3,2%  ";
    f.ctx().Records.goodsToChange().append(goods);
    scale::HotKeysRecord read;
    scale::CmdReadHotKeys(f.session(), scale::WriteMode::MemoryOnly, read);
    EXPECT_EQ(read.Keys[0].Name.str(), "Молоко 3,2%");
    // The keys still come from the scale in this mode, 54 * 2 frames; a goods read for PLU 10
    // would raise the count.
    EXPECT_EQ(f.sim.frames().received().size(), 108u); // the key reads only
}

TEST(HotKeys, StopEndsTheReadAfterTheKeyInHand)
{
    SimFixture f(ScaleModel::LP16);
    f.sim.withState([](auto&, scalesim::ScaleMemory& memory) {
        std::string& block = scalesim::settingsBlock(memory, scalesim::sim_settings::kHotKeys);
        // Key n gets PLU n, written into the lowest of its four bytes, so the result shows exactly
        // how far the read came.
        for (int key = 0; key < 54; ++key)
            block[4 * key] = static_cast<char>(key + 1);
    });
    // The flag is raised while the gauge stands at 10. The tenth key (index 9) must still be
    // complete and the eleventh untouched.
    f.services().onPump = [&] {
        if (f.services().gauge().position() == 10)
            f.ctx().AbortFlag = 1;
    };
    scale::HotKeysRecord read;
    scale::CmdReadHotKeys(f.session(), scale::WriteMode::ScaleAndMemory, read);
    EXPECT_EQ(read.Result.Error, 1);
    EXPECT_EQ(read.Result.Msg.str(), " Операция прервана пользователем! ");
    EXPECT_EQ(read.Keys[9].PLU, 10);
    EXPECT_EQ(read.Keys[10].PLU, 0);
    EXPECT_EQ(f.logTexts().back(), " Операция прервана пользователем! ");
}

TEST(HotKeys, ARefusedKeyEndsTheCommandAndKeepsTheKeysBefore)
{
    SimFixture f(ScaleModel::LP16);
    f.sim.withState([](auto& handlers, auto&) {
        // The original handler is copied before it is replaced, and the new one captures that
        // copy, so every key except 30 is still stored as usual.
        const auto keep = handlers.lp16[0x8B].handler;
        handlers.lp16[0x8B].handler = [keep](const scalesim::Lp16Request& request,
                                             scalesim::ScaleMemory& memory) {
            // The payload leaves out the command byte: bytes 0 to 3 are the PLU and byte 4 is the
            // key number, counted from 1.
            return request.payload[4] == 30 ? std::string(1, scalesim::kLp16Refusal) : keep(request, memory);
        };
    });
    scale::HotKeysRecord written;
    scale::CmdWriteHotKeys(f.session(), someKeys(), written);
    EXPECT_EQ(written.Result.Error, 1);
    EXPECT_EQ(written.Result.Msg.str(), "Ошибка! Весы не отвечают.");
    // 30 keys at two frames each: the refused key is sent once and not repeated.
    EXPECT_EQ(f.sim.frames().received().size(), 60u); // keys 1 to 30, nothing after
    EXPECT_EQ(f.logTexts(), (Strings{"команда \"Записать номера товаров на горячие клавиши\"",
                                     "Ошибка! Весы не отвечают."}));
}

} // namespace
