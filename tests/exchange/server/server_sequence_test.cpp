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
#include "support/without_root.h"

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

// The older file's write goes unanswered, once and at its repeat, and the
// file is kept; the newer file deletes that PLU. The newer file must wait
// behind the older one: sent after it, the older file would bring the PLU
// back at the next check.
TEST(ServerSequence, AKeptFileHoldsItsFoldersLaterFilesBackUntilItHasGone)
{
    ServerFixture s;
    s.windows().connectionSettings.connectionParams.CAS_Rep = 1;
    const auto older = s.input("A/Vygruzka1.txt", {goodsLine(5, 100)}, ServerFixture::minutes(-20));
    const auto newer = s.input("A/Vygruzka2.txt", {"4;1;5;"}, ServerFixture::minutes(-10));
    // Another folder goes on meanwhile.
    const auto other = s.input("B/Vygruzka1.txt", {goodsLine(7, 700)}, ServerFixture::minutes(-5));
    s.sim.setFaults({.kind = scalesim::Faults::Kind::Silent, .firstReply = 0, .replyCount = 2});

    s.server.CheckScalesFolder();

    EXPECT_TRUE(fs::exists(older));
    EXPECT_TRUE(fs::exists(newer));
    EXPECT_FALSE(fs::exists(other));
    EXPECT_TRUE(s.logged(" Сервер Весов: Файл \"" + older.string() +
                         "\" остался, следующие файлы каталога будут обработаны после него, при следующей "
                         "проверке."));
    // Said in the folder's own log as well.
    const auto folderLog = ServerFixture::textLog(s.scales / "A/Logs/SS_03_2024.log");
    EXPECT_EQ(folderLog.back(), "05.03.24 14:05:00   Сервер Весов: Файл \"" + older.string() +
                                    "\" остался, следующие файлы каталога будут обработаны после него, при "
                                    "следующей проверке.");
    // The scale answered neither the write's scale-number byte nor its
    // repeat's.
    EXPECT_EQ(s.windows().prompts.errorBoxes.back().text,
              "Сервер Весов:\rвыбранные весы\rОшибка! Весы не отвечают.");
    EXPECT_EQ(goodsCommands(s.sim), (std::vector<std::string>{"write 7 at 700"}));

    s.server.CheckScalesFolder();

    EXPECT_FALSE(fs::exists(older));
    EXPECT_FALSE(fs::exists(newer));
    EXPECT_EQ(goodsCommands(s.sim),
              (std::vector<std::string>{"write 7 at 700", "write 5 at 100", "delete 5"}));
    EXPECT_EQ(s.pricesOnScale(), (std::map<std::int32_t, std::int32_t>{{7, 700}}));
    EXPECT_TRUE(s.database("A").goods.empty());
    EXPECT_TRUE(fs::exists(s.scales / "A/Backup/05032024_1405_Vygruzka1.bkp"));
    EXPECT_TRUE(fs::exists(s.scales / "A/Backup/05032024_1405_Vygruzka2.bkp"));
}

// Every way a file can stay for a later check holds its folder's later
// files back; a file that is no input at all (a link, the database's name)
// does not.
TEST(ServerSequence, EveryFileThatStaysHoldsItsFolderBack)
{
    struct Case {
        const char* name;
        std::function<void(ServerFixture&, const fs::path& first)> prepare;
        bool laterWaits;
    };
    const Case cases[] = {
        {"changed while it was processed",
         [](ServerFixture& s, const fs::path& first) {
             s.windows().progress.onPump = [first, done = false]() mutable {
                 if (std::exchange(done, true))
                     return;
                 test::writeDataFile(first, {goodsLine(5, 100), goodsLine(9, 900)});
                 ServerFixture::setChangeTime(first, ServerFixture::minutes(-15));
             };
         },
         true},
        {"its load stopped on an error",
         [](ServerFixture& s, const fs::path& first) {
             s.options().CB_NotBreak = true;
             test::writeDataFile(first, {"1;5;105;;Товар;;;abc;"});
             ServerFixture::setChangeTime(first, ServerFixture::minutes(-20));
         },
         true},
        {"its backup failed",
         [](ServerFixture&, const fs::path& first) {
             test::writeDataFile(first.parent_path() / "Backup", {"not a folder"});
         },
         true},
        {"a symbolic link", [](ServerFixture&, const fs::path&) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerFixture s;
        fs::path first = s.input("A/Vygruzka1.txt", {goodsLine(5, 100)}, ServerFixture::minutes(-20));
        if (!c.laterWaits) {
            fs::remove(first);
            const auto outside = s.harness.dir / "outside.txt";
            test::writeDataFile(outside, {goodsLine(5, 100)});
            fs::create_symlink(outside, first);
            ServerFixture::setChangeTime(first, ServerFixture::minutes(-20));
        }
        c.prepare(s, first);
        const auto later = s.input("A/Vygruzka2.txt", {goodsLine(6, 600)}, ServerFixture::minutes(-10));

        s.server.CheckScalesFolder();

        EXPECT_TRUE(fs::exists(first));
        EXPECT_EQ(fs::exists(later), c.laterWaits);
        EXPECT_EQ(s.pricesOnScale().contains(6), !c.laterWaits);
    }
}

// A goods record marked for deletion whose deletion the scale did not take
// is not written either: the file that deleted it would otherwise have put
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

// The database cannot be saved after the transfer (its folder turned
// read-only): the check ends, with the error box, and the file stays. Once
// the folder is writable again, the next check sends the file again and
// saves: the database ends as the scale holds it.
TEST(ServerSequence, ADatabaseThatCannotBeSavedEndsTheCheckWithTheErrorBox)
{
    test::runWithoutRootRights([] {
        ServerFixture s;
        const auto in = s.input("A/Vygruzka1.txt", {goodsLine(1, 100), goodsLine(2, 200)});
        const auto other = s.input("B/Vygruzka1.txt", {goodsLine(7, 700)}, ServerFixture::minutes(-5));
        int pumps = 0;
        s.windows().progress.onPump = [&] {
            if (pumps++ == 0)
                fs::permissions(s.scales / "A", fs::perms::owner_read | fs::perms::owner_exec);
        };

        s.server.CheckScalesFolder();
        fs::permissions(s.scales / "A", fs::perms::owner_all);

        EXPECT_TRUE(fs::exists(in));
        EXPECT_TRUE(fs::exists(other));
        EXPECT_TRUE(s.logged(" Сервер Весов: Обработка файла \"" + in.string() + "\" прервана."));
        ASSERT_EQ(s.windows().calls.countOf("showErrorBox"), 1u);
        EXPECT_EQ(s.windows().prompts.errorBoxes.back().text,
                  "Сервер Весов:\rвыбранные весы\rОбработка файла \"" + in.string() + "\" прервана.");
        // As saved before the transfer: both still to be sent.
        const auto saved = s.database("A");
        ASSERT_EQ(saved.goods.size(), 2u);
        EXPECT_EQ(saved.goods.at(1).SS_Updated, 1);
        EXPECT_EQ(saved.goods.at(2).SS_Updated, 1);

        s.windows().progress.onPump = nullptr;
        s.server.CheckScalesFolder();

        EXPECT_FALSE(fs::exists(in));
        EXPECT_FALSE(fs::exists(other));
        EXPECT_EQ(s.pricesOnScale(), (std::map<std::int32_t, std::int32_t>{{1, 100}, {2, 200}, {7, 700}}));
        const auto db = s.database("A");
        ASSERT_EQ(db.goods.size(), 2u);
        EXPECT_EQ(db.goods.at(1).SS_Updated, 0);
        EXPECT_EQ(db.goods.at(2).SS_Updated, 0);
    });
}

// The writer removed the file while it was processed: its lines went to the
// scale and its backup holds them; the log does not promise it again, and
// the folder goes on.
TEST(ServerSequence, AFileItsWriterRemovedMeanwhileIsNotSaidToComeAgain)
{
    ServerFixture s;
    const auto first = s.input("A/Vygruzka1.txt", {goodsLine(1, 100)}, ServerFixture::minutes(-20));
    const std::string firstBytes = bytesOf(first);
    const auto later = s.input("A/Vygruzka2.txt", {goodsLine(2, 200)}, ServerFixture::minutes(-10));
    int pumps = 0;
    s.windows().progress.onPump = [&] {
        if (pumps++ == 0)
            fs::remove(first);
    };

    s.server.CheckScalesFolder();

    EXPECT_TRUE(s.logged(" Сервер Весов: Файл \"" + first.string() +
                         "\" удален другой программой во время обработки."));
    const auto texts = s.logTexts();
    EXPECT_FALSE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
        return t.find("будет обработан еще раз") != std::string::npos;
    }));
    EXPECT_FALSE(fs::exists(later));
    EXPECT_EQ(bytesOf(s.scales / "A/Backup/05032024_1405_Vygruzka1.bkp"), firstBytes);
    EXPECT_EQ(s.pricesOnScale(), (std::map<std::int32_t, std::int32_t>{{1, 100}, {2, 200}}));
}

// Advertising lines live in no database: when the scale did not take them,
// the file that brought them is a file with a transfer error, kept for the
// next check, not one done.
TEST(ServerSequence, AdvertisingLinesTheScaleDidNotTakeKeepTheirFile)
{
    ServerFixture s;
    const auto in = s.input("A/Vygruzka1.txt", {"11;СКИДКИ;ВСЕМ;", goodsLine(1, 100)});
    s.sim.setFaults({.kind = scalesim::Faults::Kind::Silent, .firstReply = 0, .replyCount = 1});

    s.server.CheckScalesFolder();

    EXPECT_TRUE(fs::exists(in));
    ASSERT_EQ(s.windows().prompts.errorBoxes.size(), 1u);
    EXPECT_EQ(s.windows().prompts.errorBoxes[0].text,
              "Сервер Весов:\rвыбранные весы\rОшибка! Весы не отвечают.");
    EXPECT_TRUE(s.logged(" Сервер Весов:  загрузочный файл не удален, см. \"параметры программы\""));

    s.server.CheckScalesFolder();

    EXPECT_FALSE(fs::exists(in));
    // The first time the scale-number byte before them went unanswered.
    EXPECT_EQ(goodsCommands(s.sim), (std::vector<std::string>{"write 1 at 100", "0x94", "write 1 at 100"}));
    std::string adLines;
    s.sim.withState([&](auto&, scalesim::ScaleMemory& memory) { adLines = memory.settings["adLines"]; });
    EXPECT_NE(adLines.find(test::kit::oem("СКИДКИ")), std::string::npos);
}

// A model without the advertising lines' command refuses them at every
// try: that keeps no file, which would hold its folder up for ever.
TEST(ServerSequence, AdvertisingLinesAModelHasNoCommandForKeepNoFile)
{
    ServerFixture s;
    scalesim::Simulator lp15(scalesim::Generation::LP15);
    s.windows().connectionSettings.connectionParams =
        test::loopbackTcpScale(scale::ScaleModel::LP15, test::listenOnWindowPort(lp15), 150);
    const auto in = s.input("A/Vygruzka1.txt", {"11;СКИДКИ;ВСЕМ;", goodsLine(1, 100)});

    s.server.CheckScalesFolder();

    EXPECT_TRUE(s.logged("Ошибка! Не реализовано в данной версии весов."));
    EXPECT_FALSE(fs::exists(in));
    EXPECT_EQ(s.windows().calls.countOf("showErrorBox"), 0u);
    EXPECT_EQ(ServerFixture::pricesOn(lp15), (std::map<std::int32_t, std::int32_t>{{1, 100}}));
}

// An LP 1.5 scale has no message delete: the server erases the message by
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
