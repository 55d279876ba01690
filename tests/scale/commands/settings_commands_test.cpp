// The settings commands end to end against the simulated scale of every model:
// the exact request bytes where the scale has the command, the refusal without
// a frame where it has not, the decoded records and what the scale keeps.

#include "support/goods_sim_kit.h"
#include "support/test_records.h"

#include "scale/commands/cmd_hot_keys.h"
#include "scale/commands/cmd_read_settings.h"
#include "scale/commands/cmd_set_date_time.h"
#include "scale/commands/cmd_write_ad_lines.h"
#include "scale/commands/cmd_write_settings.h"
#include "scale/context/scale_context.h"
#include "scale/records/ad_lines_record.h"
#include "scale/records/date_time_record.h"
#include "scale/records/factory_settings_record.h"
#include "scale/records/sales_totals_record.h"
#include "scale/records/user_settings_record.h"
#include "scalesim/settings_handlers.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace {

using namespace vendrok;
using scale::ScaleModel;
using test::SimFixture;
using test::kit::bytes;
using test::kit::cp1251;
using test::kit::oem;
using Strings = std::vector<std::string>;

using test::kSuccess;
constexpr std::string_view kNotImplemented = "Ошибка! Не реализовано в данной версии весов.";

// The values differ enough to be found again in the 0x8A frame: department 205 goes out as the
// digits 5, 0, 2 with the units first, then 7 and 3, and 0x1234 closes the frame with its low byte
// first, 0x34 0x12.
scale::UserSettingsRecord someUserSettings()
{
    scale::UserSettingsRecord r;
    r.Department = 205;
    r.LabelFormat = 7;
    r.BarcodeFormat = 3;
    r.PrintShift = 1;
    r.PriceChange = 1;
    r.PrintPackTime = 1;
    r.AutoPrintWeight = 0x1234;
    return r;
}

// Both texts are shorter than the 28 characters of an LP16 line, so they also show the padding: 4
// letters take 24 blanks and 7 letters take 21.
scale::AdLinesRecord someAdLines()
{
    scale::AdLinesRecord r;
    r.Line1 = "Сыры";
    r.Line2 = "Колбасы";
    return r;
}

// One command as the windows call it; its status.
struct SettingsCommand {
    // Becomes the first half of the generated test name, so it must be unique and made of letters
    // and digits. commandModelPairs also looks for "WriteAdLines" by this text, so renaming that
    // entry would bring the CL5000J family into the table test.
    const char* name;
    // Each entry opens its session on the context it is given and returns the status by value,
    // because the record it fills is local to the lambda.
    std::function<scale::CmdResult(scale::ScaleContext&)> run;
    Strings lp16Frames; // what an LP 1.6(II) scale receives (address bytes included)
    Strings lp16Log;
};

// The simulator records the address byte and the frame behind it as separate entries, so one frame
// gives two strings here and two frames give four.
Strings addressed(std::initializer_list<std::string> frames)
{
    Strings out;
    for (const std::string& frame : frames) {
        out.push_back(bytes({0x01}));
        out.push_back(frame);
    }
    return out;
}

// The log of a command that succeeds with nothing to remark on: its title, then the success
// status.
Strings commandLog(std::string_view name)
{
    return {"команда \"" + std::string(name) + "\"", std::string(kSuccess)};
}

// One addressed frame for each of the 54 keys, 108 entries in all. Keys count from 1 and the key
// number is the last byte. The write frames have four zero bytes before it because the test writes
// a default record, with no goods on the keys.
Strings hotKeyFrames(std::uint8_t opcode, bool write)
{
    Strings out;
    for (int key = 1; key <= 54; ++key) {
        out.push_back(bytes({0x01}));
        out.push_back(write ? bytes({opcode, 0, 0, 0, 0, key}) : bytes({opcode, key}));
    }
    return out;
}

// The list is built on the first call and lives until the program ends. The parameter generator,
// the test names and the test body all reach an entry by its position here, so they must share
// this one list, and references into it stay valid.
const std::vector<SettingsCommand>& commands()
{
    static const std::vector<SettingsCommand> all = {
        {"ReadFactory",
         [](scale::ScaleContext& ctx) {
             scale::FactorySettingsRecord r;
             scale::CmdReadFactorySettings(test::sessionFor(ctx), r);
             return r.Result;
         },
         addressed({bytes({0x9B})}), commandLog("Считать заводские установки весов")},
        {"ReadUser",
         [](scale::ScaleContext& ctx) {
             scale::UserSettingsRecord r;
             scale::CmdReadUserSettings(test::sessionFor(ctx), r);
             return r.Result;
         },
         addressed({bytes({0x95})}), commandLog("Считать настройки пользователя")},
        {"WriteUser",
         [](scale::ScaleContext& ctx) {
             scale::UserSettingsRecord r;
             scale::CmdWriteUserSettings(test::sessionFor(ctx), someUserSettings(), r);
             return r.Result;
         },
         addressed({bytes({0x8A, 5, 0, 2, 7, 3, 1, 0x81, 0x34, 0x12})}),
         commandLog("Записать настройки пользователя")},
        {"ReadAdLines",
         [](scale::ScaleContext& ctx) {
             scale::AdLinesRecord r;
             scale::CmdReadAdLines(test::sessionFor(ctx), r);
             return r.Result;
         },
         addressed({bytes({0x98})}), commandLog("Чтение строк рекламной информации")},
        {"WriteAdLines",
         [](scale::ScaleContext& ctx) {
             scale::AdLinesRecord r;
             // Both lines travel in one frame after 0x94, each filled with blanks to 28
             // characters, in the scale's own character set and not in the UTF-8 of the source.
             scale::CmdWriteShopNameAndAdLines(test::sessionFor(ctx), someAdLines(), r);
             return r.Result;
         },
         addressed(
             {bytes({0x94}) + oem("Сыры") + std::string(24, ' ') + oem("Колбасы") + std::string(21, ' ')}),
         commandLog("Запись строк рекламной информации")},
        {"ReadTotals",
         [](scale::ScaleContext& ctx) {
             scale::SalesTotalsRecord r;
             scale::CmdReadTotals(test::sessionFor(ctx), r);
             return r.Result;
         },
         addressed({bytes({0x85})}), commandLog("Итоги по продажам, счетчики")},
        {"ClearTotals",
         [](scale::ScaleContext& ctx) {
             scale::CmdResult r;
             scale::CmdClearTotals(test::sessionFor(ctx), r);
             return r;
         },
         addressed({bytes({0x86})}), commandLog("Обнуление итога продаж")},
        {"ReadHotKeys",
         [](scale::ScaleContext& ctx) {
             scale::HotKeysRecord r;
             scale::CmdReadHotKeys(test::sessionFor(ctx), scale::WriteMode::ScaleAndMemory, r);
             return r.Result;
         },
         hotKeyFrames(0x96, false), commandLog("Считать номера товаров с горячих клавиш")},
        {"WriteHotKeys",
         [](scale::ScaleContext& ctx) {
             scale::HotKeysRecord r;
             // The keys come from a default record, which is why hotKeyFrames expects zeros before
             // each key number.
             scale::CmdWriteHotKeys(test::sessionFor(ctx), scale::HotKeysRecord{}.Keys, r);
             return r.Result;
         },
         hotKeyFrames(0x8B, true), commandLog("Записать номера товаров на горячие клавиши")},
        {"SetDateTime",
         [](scale::ScaleContext& ctx) {
             scale::DateTimeRecord r;
             // The clock is not set here, so the expected frames rest on the harness's starting
             // time, 5 March 2024 14:05:00. Changing that default breaks this entry.
             scale::CmdSetDateTime(test::sessionFor(ctx), r);
             return r.Result;
         },
         addressed({bytes({0x99, 0, 5, 0, 3, 2, 4}), bytes({0x9A, 1, 4, 0, 5, 0, 0})}),
         {"команда \"Установка в весах даты компьютера\"", std::string(kSuccess),
          "команда \"Установка в весах времени компьютера\"", std::string(kSuccess)}},
    };
    return all;
}

// The parameter pairs a position in commands() with the model to run that command on.
class SettingsCommands : public testing::TestWithParam<std::tuple<std::size_t, ScaleModel>> {};

// LP 1.6(II) scales have these commands; every other generation is refused
// without a frame, since the LP 1.6 frame means nothing to it.
TEST_P(SettingsCommands, SentToLp16AndRefusedElsewhere)
{
    const auto [index, model] = GetParam();
    // A reference is enough, since the list outlives the tests.
    const SettingsCommand& c = commands()[index];
    SimFixture f(model);
    const scale::CmdResult result = c.run(f.ctx());
    if (model == ScaleModel::LP16) {
        EXPECT_EQ(result.Msg.str(), kSuccess);
        EXPECT_EQ(result.Error, 0);
        EXPECT_EQ(f.sim.frames().received(), c.lp16Frames);
        EXPECT_EQ(f.logTexts(), c.lp16Log);
    } else {
        EXPECT_EQ(result.Msg.str(), kNotImplemented);
        EXPECT_EQ(result.Error, 1);
        EXPECT_TRUE(f.sim.frames().received().empty());
        EXPECT_EQ(f.logTexts(), (Strings{std::string(kNotImplemented)}));
        // Refused before the link opens: no port is taken for a command that
        // cannot be sent.
        EXPECT_EQ(f.sim.connectionCount(), 0);
        EXPECT_FALSE(f.ctx().Link.isOpen());
    }
    // Checked after both branches: a refused command has to leave the busy state just as a
    // completed one does.
    EXPECT_EQ(f.ctx().BusyDepth, 0);
}

// Every command on every model, but the shop name on the CL5000J family,
// which has a frame of its own (ShopName below).
std::vector<std::tuple<std::size_t, ScaleModel>> commandModelPairs()
{
    std::vector<std::tuple<std::size_t, ScaleModel>> pairs;
    // The position is stored in place of the command, so the pairs follow the order of the table.
    // For a CL5000J model the "WriteAdLines" entry is skipped and the other entries stay.
    for (std::size_t i = 0; i < commands().size(); ++i)
        for (const ScaleModel model : test::kit::kAllModels)
            if (std::string_view(commands()[i].name) != "WriteAdLines" ||
                scale::generationOf(model) != scale::ProtocolGeneration::CL5000J)
                pairs.emplace_back(i, model);
    return pairs;
}

// Command name and model name joined by an underscore give each pair its own test name, which
// GoogleTest requires within a suite.
INSTANTIATE_TEST_SUITE_P(Models, SettingsCommands, testing::ValuesIn(commandModelPairs()),
                         [](const auto& info) {
                             return std::string(commands()[std::get<0>(info.param)].name) + "_" +
                                    test::kit::modelName(std::get<1>(info.param));
                         });

TEST(SettingsRead, FactoryAndUserSettingsAsTheScaleKeepsThem)
{
    SimFixture f(ScaleModel::LP16);
    scale::FactorySettingsRecord factory;
    scale::CmdReadFactorySettings(f.session(), factory);
    // The test writes none of these values, so they are what the simulated scale starts with. A
    // change to the simulator's defaults has to be repeated here.
    EXPECT_EQ(factory.MaxWeight, 15000);
    EXPECT_EQ(factory.WeightPoint, 3);
    EXPECT_EQ(factory.PricePoint, 2);
    EXPECT_EQ(factory.TotalPoint, 2);
    EXPECT_EQ(factory.DualRange, 1);
    EXPECT_EQ(factory.UpperDivision, 5);
    EXPECT_EQ(factory.LowerDivision, 2);
    EXPECT_EQ(factory.PriceWeight, 1000);
    EXPECT_EQ(factory.TotalRounding, 0);
    EXPECT_EQ(factory.MaxTare, 5999);

    // Written, kept by the scale and read back the same.
    scale::UserSettingsRecord written;
    scale::CmdWriteUserSettings(f.session(), someUserSettings(), written);
    // A write fills in the status alone. The settings sent are not copied to the result, so its
    // other fields keep their defaults.
    EXPECT_EQ(written, (scale::UserSettingsRecord{.Result = {0, 0, 0, std::string(kSuccess)}}));
    scale::UserSettingsRecord read;
    scale::CmdReadUserSettings(f.session(), read);
    scale::UserSettingsRecord expected = someUserSettings();
    // Whole records are compared, status numbers included: the first one is 9 after this read,
    // where the write above left 0.
    expected.Result = {9, 0, 0, std::string(kSuccess)};
    EXPECT_EQ(read, expected);
}

TEST(SettingsRead, AdLinesRoundTripThroughTheScale)
{
    SimFixture f(ScaleModel::LP16);
    scale::AdLinesRecord result;
    scale::CmdWriteShopNameAndAdLines(f.session(), someAdLines(), result);
    EXPECT_EQ(result.Result.Msg.str(), kSuccess);
    // The write leaves the lines of the result empty, so the text found in the same record further
    // down can only have come from the read.
    EXPECT_TRUE(result.Line1.empty());
    scale::CmdReadAdLines(f.session(), result);
    // The scale keeps the blanks the write padded with.
    EXPECT_EQ(result.Line1.str(), "Сыры" + std::string(24, ' '));
    EXPECT_EQ(result.Line2.str(), "Колбасы" + std::string(21, ' '));
}

TEST(SettingsWrite, AdLinesLongerThanTheFieldAreCutAndLogged)
{
    SimFixture f(ScaleModel::LP16);
    scale::AdLinesRecord lines;
    lines.Line1 = std::string(40, 'x');
    // The star has no code in the scale's character set, so it goes out as a question mark and
    // still takes one of the 28 places, leaving 27 blanks.
    lines.Line2 = "★";
    scale::AdLinesRecord result;
    scale::CmdWriteShopNameAndAdLines(f.session(), lines, result);
    // A cut line or a replaced character does not make the command fail. The changes are told in
    // the log, and the status stays a success.
    EXPECT_EQ(result.Result.Msg.str(), kSuccess);
    // The last entry is the frame itself, as the address byte comes before it. Of the 40 letters
    // 28 are sent.
    EXPECT_EQ(f.sim.frames().received().back(),
              bytes({0x94}) + std::string(28, 'x') + "?" + std::string(27, ' '));
    // The remarks stand between the title and the status, the cut line before the replaced
    // characters.
    EXPECT_EQ(f.logTexts(), (Strings{"команда \"Запись строк рекламной информации\"",
                                     "Строка 1 обрезана до 28 символов: длиннее весы не принимают.",
                                     "Символов без кода в кодировке весов: 1, переданы как \"?\".",
                                     std::string(kSuccess)}));
}

class ShopName : public testing::TestWithParam<ScaleModel> {};

TEST_P(ShopName, Cl5000JFamilyTakesTheShopNameFrame)
{
    SimFixture f(GetParam());
    scale::AdLinesRecord lines;
    // Four characters over the 26 that this family accepts, so the first line is cut while the
    // second fits.
    lines.Line1 = std::string(30, 'a');
    lines.Line2 = "Сыры";
    scale::AdLinesRecord result;
    scale::CmdWriteShopNameAndAdLines(f.session(), lines, result);
    // The block has a fixed size with zeros as filling: 4 leading bytes, 26 letters, 20 zeros, 4
    // letters and 76 zeros make 130 bytes. Both lines use one byte per letter, so the zeros after
    // a line must shrink by as many as its text grows.
    std::string data = bytes({1, 0, 0, 0}) + std::string(26, 'a') + std::string(20, '\0') + cp1251("Сыры") +
                       std::string(76, '\0');
    const std::string frame = test::kit::cl5000jFrame("WS", data);
    // The 130 bytes of data plus 13 bytes that the framing adds.
    EXPECT_EQ(frame.size(), 143u);
    // A single entry: here no separate address byte goes ahead of the frame, unlike on LP16.
    EXPECT_EQ(f.sim.frames().received(), (Strings{frame}));
    // The status quotes the lines as the record holds them, cut to 64 characters.
    const std::string quoted = "\"" + std::string(30, 'a') + "\", \"Сыры\"";
    // On success the status is the quoted text and not the usual success message. It shows all 30
    // letters although 26 were sent, and with 40 characters it stays below the cut at 64.
    EXPECT_EQ(result.Result.Msg.str(), quoted);
    EXPECT_EQ(result.Result.Error, 0);
    EXPECT_EQ(f.logTexts(),
              (Strings{"команда \"Запись названия магазина\"",
                       "Строка 1 обрезана до 26 символов: длиннее весы не принимают.", quoted}));
    f.sim.withState([&](auto&, scalesim::ScaleMemory& memory) {
        // The scale keeps the data block exactly as sent, zeros included, without the framing.
        EXPECT_EQ(memory.settings.at(std::string(scalesim::sim_settings::kShopName)), data);
    });
}

TEST_P(ShopName, RefusalIsNoAnswer)
{
    SimFixture f(GetParam());
    // Handlers of this family are found by the command text "WS" and not by an opcode byte. With
    // the entry removed the scale refuses the frame.
    f.sim.withState([](auto& handlers, auto&) { handlers.cl5000j.erase("WS"); });
    scale::AdLinesRecord result;
    scale::CmdWriteShopNameAndAdLines(f.session(), someAdLines(), result);
    EXPECT_EQ(result.Result.Error, 1);
    EXPECT_EQ(result.Result.Msg.str(), "Ошибка! Весы не отвечают.");
}

// commandModelPairs leaves the shop name out for the whole CL5000J generation, so a model added to
// that generation must be added here too, or its shop name goes untested.
INSTANTIATE_TEST_SUITE_P(Models, ShopName,
                         testing::Values(ScaleModel::CL5000J, ScaleModel::CL5000JR, ScaleModel::CL3000),
                         [](const auto& info) { return test::kit::modelName(info.param); });

TEST(SalesTotals, ReadCountsFreePlacesAndClearingStampsTheScalesClock)
{
    SimFixture f(ScaleModel::LP16);
    f.sim.withState([](auto&, scalesim::ScaleMemory& memory) {
        // This is a reference into the simulator's memory, so the replacement below changes what
        // the scale will answer.
        std::string& totals = scalesim::settingsBlock(memory, scalesim::sim_settings::kTotals);
        // The sum takes four bytes from offset 8 with the low byte first: 0x39 0x30 is 0x3039,
        // which is 12345. Replacing four bytes by four leaves the rest of the block where it was.
        totals.replace(8, 4, bytes({0x39, 0x30, 0, 0}));
        // The free places are counted from what is stored: two goods leave 9998 of 10000, and the
        // one message leaves 999 of 1000.
        memory.goods[1].plu = 1;
        memory.goods[2].plu = 2;
        memory.messages[3] = {3, {"три"}};
        // Packed decimal with the seconds first: 08:15:30 on 1 June 2024. The clearing is expected
        // to carry this moment.
        memory.clock = {0x30, 0x15, 0x08, 0x01, 0x06, 0x24};
    });
    scale::SalesTotalsRecord totals;
    scale::CmdReadTotals(f.session(), totals);
    EXPECT_EQ(totals.Result.Msg.str(), kSuccess);
    EXPECT_EQ(totals.TotalSum, 12345);
    // The date already in the totals block, which the setup did not touch. It differs from the
    // scale's clock, so the new stamp after the clearing can be told apart.
    EXPECT_EQ(totals.ClearDate, platform::encodeDateTime({2024, 3, 1, 8, 0, 0}));
    EXPECT_EQ(totals.FreePLU, 9998);
    EXPECT_EQ(totals.FreeMessages, 999);

    scale::CmdResult cleared;
    scale::CmdClearTotals(f.session(), cleared);
    EXPECT_EQ(cleared.Msg.str(), kSuccess);
    // The clearing returns just a status, so its effect is checked by reading the totals again
    // into the same record.
    scale::CmdReadTotals(f.session(), totals);
    EXPECT_EQ(totals.TotalSum, 0);
    // The stamp is the scale's own clock as set above, not the time of the computer.
    EXPECT_EQ(totals.ClearDate, platform::encodeDateTime({2024, 6, 1, 8, 15, 30}));
}

TEST(SalesTotals, RefusalAndSilenceAreNoAnswer)
{
    // None does not mean a scale in order here. It marks the round in which the scale refuses the
    // command because its handler is gone, while Silent withholds the reply from the first one on.
    for (const auto kind : {scalesim::Faults::Kind::Silent, scalesim::Faults::Kind::None}) {
        SimFixture f(ScaleModel::LP16);
        if (kind == scalesim::Faults::Kind::None)
            f.sim.withState([](auto& handlers, auto&) { handlers.lp16.erase(0x85); });
        else
            f.sim.setFaults({.kind = kind, .firstReply = 1});
        scale::SalesTotalsRecord totals;
        scale::CmdReadTotals(f.session(), totals);
        EXPECT_EQ(totals.Result.Error, 1);
        EXPECT_EQ(totals.Result.Msg.str(), "Ошибка! Весы не отвечают.");
        // Apart from the status the record must equal a default one, so a failed read leaves no
        // half-filled totals behind.
        EXPECT_EQ(totals, (scale::SalesTotalsRecord{.Result = totals.Result}));
    }
}

} // namespace
