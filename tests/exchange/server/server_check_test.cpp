// The scale server's check of a scales folder tree against simulated scales:
// merge, upload, deletion, backups, the text logs, and what must never be
// lost whatever happens meanwhile.

#include "server_fixture.h"

#include "exchange/server/server_input_file.h"
#include "exchange/server/server_scan.h"
#include "exchange/server/server_transfer.h"
#include "platform/date_format.h"
#include "scale/link/connection_description.h"
#include "scale/log/log_level.h"
#include "scalesim/faults.h"
#include "support/without_root.h"

#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

using namespace vendrok;
using test::bytesOf;
using test::goodsLine;
using test::ServerFixture;
namespace fs = std::filesystem;

// The two change times, a day back for A and five minutes back for B, put A first. The log shows
// the order, the prices on the two simulators show which scale each file went to, and the
// program's own connection is compared before and after.
TEST(ServerCheck, TwoScaleFoldersOldestFirstEachToItsOwnScale)
{
    ServerFixture s;
    scalesim::Simulator other(scalesim::Generation::LP16);
    test::listenOnWindowPort(other);
    // A's file names its scale; B's names none, so it goes to the scale
    // selected in the program, not to A's.
    auto aLines = ServerFixture::linkLines(other);
    aLines.push_back(goodsLine(1, 1000));
    aLines.push_back(goodsLine(2, 2000));
    const auto a = s.input("A/Vygruzka2.txt", aLines, ServerFixture::minutes(-24 * 60));
    const auto b = s.input("B/Vygruzka1.txt", {goodsLine(7, 700)}, ServerFixture::minutes(-5));
    // Kept before the check, because A's file makes the server use another connection for a while.
    // The comparison further down proves that the program's selection was put back.
    const auto selected = s.windows().connectionSettings.connectionParams;
    // Read now, since the check deletes the file and the backup is compared with these bytes.
    const std::string aBytes = bytesOf(a);

    s.server.CheckScalesFolder();

    EXPECT_EQ(ServerFixture::pricesOn(other), (std::map<std::int32_t, std::int32_t>{{1, 1000}, {2, 2000}}));
    EXPECT_EQ(s.pricesOnScale(), (std::map<std::int32_t, std::int32_t>{{7, 700}}));
    EXPECT_FALSE(fs::exists(a));
    EXPECT_FALSE(fs::exists(b));
    // The backup name is the date and minute of the check, then the input's name without its
    // extension: 05.03.2024 14:05 and Vygruzka2.txt give 05032024_1405_Vygruzka2.bkp.
    EXPECT_EQ(bytesOf(s.scales / "A/Backup/05032024_1405_Vygruzka2.bkp"), aBytes);
    EXPECT_TRUE(fs::exists(s.scales / "B/Backup/05032024_1405_Vygruzka1.bkp"));

    // Each database holds its file's goods, sent (no marks left).
    const auto dbA = s.database("A");
    EXPECT_TRUE(dbA.result.ok());
    ASSERT_EQ(dbA.goods.size(), 2u);
    EXPECT_EQ(dbA.goods.at(2).Price, 2000);
    EXPECT_EQ(dbA.goods.at(2).SS_Updated, 0);
    EXPECT_DOUBLE_EQ(dbA.goods.at(2).SS_DateUpdate, ServerFixture::now());
    // The link lines of A's file are kept in A's database along with the goods.
    EXPECT_TRUE(dbA.result.linkParams.present);
    const auto dbB = s.database("B");
    ASSERT_EQ(dbB.goods.size(), 1u);
    EXPECT_EQ(dbB.goods.at(7).SS_Updated, 0);

    // A came first; the program's selection and parameters are back.
    const auto texts = s.logTexts();
    // The log is in the order of the work, so the first loading line in it names the file that was
    // taken first.
    const auto first = std::find_if(texts.begin(), texts.end(), [](const auto& t) {
        return t.find("Загружаем файл данных для выгрузки в весы") != std::string::npos;
    });
    ASSERT_NE(first, texts.end());
    EXPECT_NE(first->find("A/Vygruzka2.txt"), std::string::npos);
    EXPECT_EQ(s.windows().connectionSettings.connectionParams, selected);
    // The scale named in A's file was used for the transfer without being added to the program's
    // list.
    EXPECT_EQ(s.windows().scales.scaleList, (std::vector<std::string>{"Весы №1"}));
    // The line goes on with the connection's description, so only its start is matched. The port
    // then tells the second simulator from the selected scale.
    const auto fromFile = std::find_if(texts.begin(), texts.end(), [](const auto& t) {
        return t.starts_with(" Сервер Весов: выгрузка в весы с параметрами связи из файлов: ");
    });
    ASSERT_NE(fromFile, texts.end());
    EXPECT_NE(fromFile->find(std::to_string(other.tcpPort())), std::string::npos);
    EXPECT_TRUE(
        s.logged(" Сервер Весов: в файлах нет параметров связи, выгрузка в весы \"Весы №1\", выбранные в "
                 "программе: " +
                 scale::GetDescCas(selected)));
    EXPECT_TRUE(fs::exists(s.scales / "A/CAS_Log.html"));
}

} // namespace

namespace {

// A database line with the server's marks.
std::string dbLine(std::int32_t plu, std::int32_t price, int updated, int deleted)
{
    // The marks come after the goods fields, the update mark before the deletion mark: dbLine(5,
    // 500, 1, 1) is goodsLine(5, 500) followed by ";;;;1;1;;".
    return goodsLine(plu, price) + ";;;;" + std::to_string(updated) + ";" + std::to_string(deleted) + ";;";
}

// Puts goods straight into the simulator's memory, past the server. Their price of 1 serves as a
// sign: goods that still cost 1 after a check were not written again by it.
void putOnScale(scalesim::Simulator& sim, std::initializer_list<std::int32_t> plus)
{
    sim.withState([&](auto&, scalesim::ScaleMemory& memory) {
        for (const auto plu : plus) {
            scalesim::SimGoods goods;
            goods.plu = plu;
            goods.price = 1;
            memory.goods[plu] = goods;
        }
    });
}

// The parameter is the value of CB_NotDelFileOnError: true keeps the input file after a transfer
// error, false lets it be backed up and deleted.
class SilentScale : public ::testing::TestWithParam<bool> {};

// The scale takes the connection and answers nothing.
TEST_P(SilentScale, ErrorBoxAndTheFileKeptAsTheOptionSays)
{
    const bool keepFile = GetParam();
    ServerFixture s;
    s.options().CB_NotDelFileOnError = keepFile;
    // With the break switched off, the loop goes on after the first failure, so all three records
    // are tried and counted. The test after this one shows the loop ending at the first.
    s.options().CB_BreakOnError = false;
    s.sim.setFaults({scalesim::Faults::Kind::Silent});
    const auto in = s.input("A/Vygruzka1.txt", {goodsLine(1, 100), goodsLine(2, 200), goodsLine(3, 300)});

    s.server.CheckScalesFolder();

    // Three records failed, yet the operator is left with one box.
    ASSERT_EQ(s.windows().prompts.errorBoxes.size(), 1u);
    EXPECT_EQ(s.windows().prompts.errorBoxes[0].title, "14:05 05.03.24  Ошибка работы с весами!");
    EXPECT_EQ(s.windows().prompts.errorBoxes[0].text,
              "Сервер Весов:\rвыбранные весы\rОшибка! Весы не отвечают.");
    // Every marked record was tried and counted.
    EXPECT_TRUE(s.logged(" Сервер Весов: В файле \"" + in.string() + "\" изменений 3 в БД весов."));
    // Keeping the file and backing it up exclude each other: with true the file stays, a line says
    // so and no backup is made; with false the backup is made and the file goes.
    EXPECT_EQ(fs::exists(in), keepFile);
    EXPECT_EQ(s.logged(" Сервер Весов:  загрузочный файл не удален, см. \"параметры программы\""), keepFile);
    EXPECT_EQ(fs::exists(s.scales / "A/Backup/05032024_1405_Vygruzka1.bkp"), !keepFile);
    // The changes keep their marks for the next run.
    const auto db = s.database("A");
    // The database has to hold the unsent changes in both cases. When the input file is deleted
    // despite the error, these marks are what still tells that the three records have to be sent.
    ASSERT_EQ(db.goods.size(), 3u);
    for (const auto& [plu, r] : db.goods)
        EXPECT_EQ(r.SS_Updated, 1) << plu;
}

INSTANTIATE_TEST_SUITE_P(KeepFile, SilentScale, ::testing::Bool());

// Two records are marked, but the log counts one change: the first failure ends the loop before
// the second record is tried. The option is left as the fixture sets it.
TEST(ServerCheck, AFailureEndsTheLoopWhenTheOptionSaysSo)
{
    ServerFixture s;
    s.sim.setFaults({scalesim::Faults::Kind::Silent});
    const auto in = s.input("A/Vygruzka1.txt", {goodsLine(1, 100), goodsLine(2, 200)});
    s.server.CheckScalesFolder();
    EXPECT_TRUE(
        s.logged(" Сервер Весов: Ошибка работы с весами, дальнейшая обработка прервана, см. \"параметры "
                 "программы\""));
    EXPECT_TRUE(s.logged(" Сервер Весов: В файле \"" + in.string() + "\" изменений 1 в БД весов."));
    EXPECT_TRUE(fs::exists(in));
}

// Four goods, each in a different state, go through one check. PLU 1 is untouched, PLU 2 is
// deleted by the input file, PLU 3 comes again with the price it already has, and PLU 5 carries
// both marks from the database.
TEST(ServerCheck, DeletionsRemoveExactlyWhatWentFromTheScale)
{
    ServerFixture s;
    s.options().CB_BreakOnError = false;
    // Without this, goods that come unchanged could be sent again, and PLU 3 is here to show that
    // they are not.
    s.options().CB_AlwaysDownload = false;
    s.options().CB_DelOld = false; // the hand-made database has no dates
    putOnScale(s.sim, {1, 2, 3, 5});
    // The database is written before the first input file is put in place, so its folder has to be
    // made here.
    fs::create_directories(s.scales / "A");
    // PLU 5 is marked both ways: deleted, not written.
    test::writeDataFile(s.scales / "A/ScalesBD.dat", {dbLine(1, 100, 0, 0), dbLine(2, 200, 0, 0),
                                                      dbLine(3, 300, 0, 0), dbLine(5, 500, 1, 1)});
    // The first line asks for the deletion of goods 2. The second repeats what the database
    // already holds for PLU 3, so it sets no mark.
    s.input("A/Vygruzka1.txt", {"4;1;2;", goodsLine(3, 300)});

    s.server.CheckScalesFolder();

    // Both remaining goods still have the price of 1 from putOnScale, so neither was rewritten.
    // The two changes counted in the log below are the deletions of PLU 2 and PLU 5.
    EXPECT_EQ(s.pricesOnScale(), (std::map<std::int32_t, std::int32_t>{{1, 1}, {3, 1}}));
    const auto db = s.database("A");
    std::vector<std::int32_t> plus;
    for (const auto& [plu, r] : db.goods)
        plus.push_back(plu);
    EXPECT_EQ(plus, (std::vector<std::int32_t>{1, 3}));
    EXPECT_TRUE(s.logged(" Сервер Весов: В файле \"" + (s.scales / "A/Vygruzka1.txt").string() +
                         "\" изменений 2 в БД весов."));
}

// Straight into the transfer: a repeated PLU and a PLU 0, which no file
// load lets through, still end the loop and leave exactly what was not
// deleted.
TEST(ServerTransfer, ExactlyTheDeletedRecordsGoEvenWithRepeatedOrZeroPlus)
{
    ServerFixture s;
    // PLU 0 is refused and counts as an error. With the break on, that error could end the loop
    // before every marked record had its turn.
    s.options().CB_BreakOnError = false;
    putOnScale(s.sim, {5, 7});
    // Builds a record with just the fields this test needs. The code repeats the PLU, and the
    // marks are given as plain numbers and narrowed to the record's byte fields.
    const auto record = [](std::int32_t plu, std::int32_t price, int updated, int deleted) {
        scale::GoodsRecord r;
        r.PLU = plu;
        r.Code = plu;
        r.Price = price;
        r.TypeGoods = 1;
        r.SS_Updated = static_cast<std::uint8_t>(updated);
        r.SS_Delete = static_cast<std::uint8_t>(deleted);
        return r;
    };
    // Two records share PLU 5 and only the one priced 501 is marked for deletion, so a removal
    // that looked records up by PLU alone could take the wrong one. The differing prices tell them
    // apart afterwards.
    auto& set = s.ctx().Records.goodsToChange();
    set.append(record(5, 500, 0, 0));
    set.append(record(5, 501, 0, 1));
    set.append(record(0, 1, 0, 1));
    set.append(record(7, 700, 1, 0));
    exchange::ServerFileError error;

    // Done means that the loop ran to its end, not that each record succeeded: the error is set as
    // well, because of PLU 0.
    EXPECT_EQ(exchange::transferMarkedRecords(s.ctx(), s.ctx().connectionSettings.connection(), "in.txt", error),
              exchange::TransferEnd::Done);

    std::vector<std::pair<std::int32_t, std::int32_t>> left;
    for (const auto& r : set)
        left.emplace_back(r.PLU, r.Price);
    // The set now reads in PLU order, so index 0 is the PLU 0 record, although it was appended
    // third, and index 2 is PLU 7.
    EXPECT_EQ(left, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 1}, {5, 500}, {7, 700}}));
    EXPECT_EQ(set[0].SS_Delete, 1); // refused: the mark stays
    EXPECT_EQ(set[2].SS_Updated, 0);
    EXPECT_TRUE(error.set);
    // The scale knows goods by PLU alone, so deleting the record priced 501 removed PLU 5 there,
    // even though the record priced 500 stays in the set.
    EXPECT_EQ(s.pricesOnScale(), (std::map<std::int32_t, std::int32_t>{{7, 700}}));
    // The count takes in the refused record: the deletion of PLU 5, the attempt on PLU 0 and the
    // writing of PLU 7 make 3.
    EXPECT_TRUE(s.logged(" Сервер Весов: В файле \"in.txt\" изменений 3 в БД весов."));
}

// The database is saved with its marks before the transfer starts. A stop during the transfer
// therefore leaves both records marked on disk, and the next check can send them.
TEST(ServerCheck, TheOperatorsStopEndsTheCheckAndKeepsTheDatabaseAsBeforeTheTransfer)
{
    ServerFixture s;
    const auto a =
        s.input("A/Vygruzka1.txt", {goodsLine(1, 100), goodsLine(2, 200)}, ServerFixture::minutes(-20));
    const auto b = s.input("B/Vygruzka1.txt", {goodsLine(7, 700)}, ServerFixture::minutes(-10));
    // The hook raises the flag at each pump of the progress window, so it must be taken off before
    // the second check or that one would be stopped too.
    s.windows().progress.onPump = [&] { s.ctx().AbortFlag = 1; };

    s.server.CheckScalesFolder();

    EXPECT_TRUE(fs::exists(a));
    EXPECT_TRUE(fs::exists(b));
    // The stop ends the whole check and not just A's file: B, which is next by age, is not even
    // given a database.
    EXPECT_FALSE(fs::exists(s.scales / "B/ScalesBD.dat"));
    EXPECT_TRUE(s.logged(" Сервер Весов: Обработка файла \"" + a.string() + "\" прервана пользователем."));
    EXPECT_TRUE(s.logged(" Сервер Весов: Файл не удален и будет обработан при следующей проверке."));
    const auto db = s.database("A");
    ASSERT_EQ(db.goods.size(), 2u);
    EXPECT_EQ(db.goods.at(1).SS_Updated, 1);
    EXPECT_EQ(db.goods.at(2).SS_Updated, 1);
    // The check clears the flag itself. Left at 1, it would carry over into the next check.
    EXPECT_EQ(s.ctx().AbortFlag, 0);

    // The next check sends both.
    s.windows().progress.onPump = nullptr;
    // A's file stayed in its folder, so it is loaded again over a database that already has its
    // goods with their marks. Both records still reach the scale.
    s.server.CheckScalesFolder();
    EXPECT_FALSE(fs::exists(a));
    EXPECT_FALSE(fs::exists(b));
    EXPECT_EQ(s.pricesOnScale(), (std::map<std::int32_t, std::int32_t>{{1, 100}, {2, 200}, {7, 700}}));
}

// The hook plays the writing program while the server is in the middle of A's transfer. It adds a
// file in a folder not seen before and rewrites the very file being processed.
TEST(ServerCheck, FilesArrivingOrChangingDuringTheCheckWaitForTheNext)
{
    ServerFixture s;
    const auto a = s.input("A/Vygruzka1.txt", {goodsLine(1, 100)});
    fs::path arrived;
    int pumps = 0;
    s.windows().progress.onPump = [&] {
        // Pumps come many times in a check, and the writer must act once. Later calls return at
        // once.
        if (pumps++ > 0)
            return;
        // A new file in another folder, and more lines in the file at work.
        arrived = s.input("B/Vygruzka1.txt", {goodsLine(7, 700)});
        // The rewritten file keeps the old line and adds one, so the backup's content shows which
        // of the two versions was processed.
        test::writeDataFile(a, {goodsLine(1, 100), goodsLine(2, 200)});
        // The time is set by the test's clock, since the write itself stamps the file with the
        // real one. A minute back is old enough for the file not to count as still being written.
        ServerFixture::setChangeTime(a, ServerFixture::minutes(-1));
    };

    s.server.CheckScalesFolder();

    // B's file arrived while the check was running and is left alone, although nothing is wrong
    // with it.
    EXPECT_TRUE(fs::exists(arrived));
    EXPECT_TRUE(fs::exists(a));
    EXPECT_TRUE(
        s.logged(" Сервер Весов: Файл \"" + a.string() +
                 "\" изменился во время обработки, он будет обработан еще раз при следующей проверке."));
    // Exactly the bytes that were processed are backed up.
    EXPECT_EQ(test::dataFileLines(s.scales / "A/Backup/05032024_1405_Vygruzka1.bkp"),
              (std::vector<std::string>{goodsLine(1, 100)}));

    s.windows().progress.onPump = nullptr;
    s.server.CheckScalesFolder();
    EXPECT_FALSE(fs::exists(arrived));
    EXPECT_FALSE(fs::exists(a));
    // The rewritten file was loaded whole at the second check: PLU 1 was known already and PLU 2
    // is new.
    EXPECT_EQ(s.database("A").goods.size(), 2u);
    // A second backup of the same name in the same minute does not replace
    // the first.
    EXPECT_EQ(test::dataFileLines(s.scales / "A/Backup/05032024_1405_Vygruzka1_2.bkp"),
              (std::vector<std::string>{goodsLine(1, 100), goodsLine(2, 200)}));
}

// Times are in days, so 2.0 / 86400 is two seconds. At that age the file is put off; after the
// clock moves on by 10 seconds it is 12 seconds old and is taken.
TEST(ServerCheck, AFileChangedInTheLastSecondsWaits)
{
    ServerFixture s;
    const auto a = s.input("A/Vygruzka1.txt", {goodsLine(1, 100)}, ServerFixture::now() - 2.0 / 86400);
    s.server.CheckScalesFolder();
    EXPECT_TRUE(fs::exists(a));
    EXPECT_TRUE(s.logged(" Сервер Весов: Файл \"" + a.string() +
                         "\" еще записывается, он будет обработан при следующей проверке."));
    // The file is put off before any work in its folder, so no database has been created there.
    EXPECT_FALSE(fs::exists(s.scales / "A/ScalesBD.dat"));
    s.harness.clock.advanceMs(10'000);
    s.server.CheckScalesFolder();
    EXPECT_FALSE(fs::exists(a));
}

// A load that stops halfway must leave no trace, whichever of the two files it was. Both parts
// compare the database byte for byte and check that nothing reached the scale.
TEST(ServerCheck, AFileOrDatabaseNotReadWholeChangesNothing)
{
    // The input's load stopped on a bad message number.
    {
        ServerFixture s;
        fs::create_directories(s.scales / "A");
        test::writeDataFile(s.scales / "A/ScalesBD.dat", {dbLine(1, 100, 0, 0)});
        const std::string before = bytesOf(s.scales / "A/ScalesBD.dat");
        // The first line is good and would change the price from 100 to 900. The second has "abc"
        // for a message number, which stops the load, and the good line before it must then be
        // dropped as well.
        const auto in = s.input("A/Vygruzka1.txt", {goodsLine(1, 900), "2;abc;Акция;"});
        s.server.CheckScalesFolder();
        EXPECT_TRUE(fs::exists(in));
        EXPECT_EQ(bytesOf(s.scales / "A/ScalesBD.dat"), before);
        EXPECT_TRUE(s.pricesOnScale().empty());
        ASSERT_EQ(s.windows().prompts.errorBoxes.size(), 1u);
        EXPECT_NE(s.windows().prompts.errorBoxes[0].text.find("прервана из-за ошибки в нем"),
                  std::string::npos);
    }
    // The database holds a line the loader cannot take.
    {
        ServerFixture s;
        fs::create_directories(s.scales / "A");
        const std::string database = (s.scales / "A/ScalesBD.dat").string();
        test::writeDataFile(database, {dbLine(1, 100, 0, 0), "1;2;5;;Хлеб;;;abc;", "2;6; ;"});
        const std::string before = bytesOf(database);
        const auto in = s.input("A/Vygruzka1.txt", {goodsLine(3, 300)});
        s.server.CheckScalesFolder();
        EXPECT_TRUE(fs::exists(in));
        EXPECT_EQ(bytesOf(database), before);
        // The input is not backed up either, as it has not been processed.
        EXPECT_FALSE(fs::exists(s.scales / "A/Backup"));
        EXPECT_TRUE(s.pricesOnScale().empty());
        EXPECT_EQ(s.windows().prompts.errorBoxes.size(), 1u);
        // The log names the line to mend and why it was refused.
        EXPECT_TRUE(s.logged(" Сервер Весов: БД весов \"" + database +
                             "\", строка № 2: Поле в строке: 8 \"Price - цена, целое число\"; Ошибка: "
                             "'abc' is not a valid integer value (всего строк с ошибками: 2)"));
    }
}

// A message that would be blank once written never reaches the database:
// the line is refused and reported, the rest of the file goes to the scale,
// and the next file finds a database it can read.
TEST(ServerCheck, ABlankMessageIsRefusedAtOnceAndNeverBlocksTheFolder)
{
    ServerFixture s;
    const auto first =
        s.input("A/Vygruzka1.txt", {goodsLine(1, 100), "2;6;\xc2\xa0;", ", // РазделительПолей ", "2,7,;,"},
                ServerFixture::minutes(-20));
    const auto second = s.input("A/Vygruzka2.txt", {goodsLine(2, 200)}, ServerFixture::minutes(-10));

    s.server.CheckScalesFolder();

    // The refused lines are numbered by their place in the file, and the line that changes the
    // separator counts too, hence 2 and 4.
    EXPECT_TRUE(s.logged("&nbsp&nbsp&nbsp&nbsp&nbsp Строка: 2; \"Нет данных в сообщении\""));
    EXPECT_TRUE(s.logged("&nbsp&nbsp&nbsp&nbsp&nbsp Строка: 4; \"Нет данных в сообщении\""));
    EXPECT_TRUE(s.logged("Не загружено строк файла из-за ошибок: 2"));
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
    EXPECT_EQ(s.pricesOnScale(), (std::map<std::int32_t, std::int32_t>{{1, 100}, {2, 200}}));
    // Refused lines are reported in the log alone; they are not a file error, so no box is shown
    // and the file is deleted as usual.
    EXPECT_TRUE(s.windows().prompts.errorBoxes.empty());
    const auto db = s.database("A");
    EXPECT_TRUE(db.result.ok());
    EXPECT_EQ(db.result.rejectedLines, 0u);
    EXPECT_EQ(db.goods.size(), 2u);
    EXPECT_TRUE(db.messages.empty());
}

TEST(ServerCheck, AnInputFileThatCannotBeReadIsAFileErrorAndStays)
{
    // Root reads a file whatever its permissions say, so the check has to run without those rights
    // for the read to fail.
    test::runWithoutRootRights([] {
        ServerFixture s;
        const auto in = s.input("A/Vygruzka1.txt", {goodsLine(1, 100)});
        fs::permissions(in, fs::perms::none);
        s.server.CheckScalesFolder();
        // The permissions come back before the comparisons, which read the file themselves, and
        // before the second check, which has to find it readable.
        fs::permissions(in, fs::perms::owner_read | fs::perms::owner_write);

        EXPECT_EQ(test::dataFileLines(in), (std::vector<std::string>{goodsLine(1, 100)}));
        EXPECT_FALSE(fs::exists(s.scales / "A/ScalesBD.dat"));
        EXPECT_FALSE(fs::exists(s.scales / "A/Backup"));
        EXPECT_TRUE(s.pricesOnScale().empty());
        // The system's own reason follows the colon, so the log line and the box are matched only
        // up to there.
        const std::string error = "Ошибка чтения файла \"" + in.string() + "\": ";
        const auto texts = s.logTexts();
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::string& t) {
            return t.starts_with(" Сервер Весов: " + error);
        }));
        ASSERT_EQ(s.windows().prompts.errorBoxes.size(), 1u);
        EXPECT_NE(s.windows().prompts.errorBoxes[0].text.find(error), std::string::npos);

        // Readable again, it is processed at the next check.
        s.server.CheckScalesFolder();
        EXPECT_FALSE(fs::exists(in));
        EXPECT_EQ(s.database("A").goods.size(), 1u);
    });
}

TEST(ServerCheck, AFailedBackupKeepsTheFile)
{
    ServerFixture s;
    const auto in = s.input("A/Vygruzka1.txt", {goodsLine(1, 100)});
    // A plain file sits where the backup folder should be, so the copy cannot be written. Deleting
    // the input has to depend on the backup, or its data would be lost here.
    test::writeDataFile(s.scales / "A/Backup", {"not a folder"});
    s.server.CheckScalesFolder();
    EXPECT_TRUE(fs::exists(in));
    const auto texts = s.logTexts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const auto& t) {
        return t.starts_with(" Сервер Весов: Ошибка! Не удалось сделать запасную копию файла ");
    }));
    EXPECT_FALSE(s.logged(" Сервер Весов: Файл данных \"" + in.string() + "\" удален."));
}

// Sets or clears the file's immutable flag; false when the file system or
// the process's rights do not allow it.
bool setImmutable(const fs::path& path, bool on)
{
    // Opening for reading is enough for both flag requests; changing the immutable flag takes a
    // special privilege, not write access.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    // The flags are read first and one bit is changed, so the file's other flags survive. The &&
    // below skips the write when the read failed, as the flags would then be made up.
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

// An immutable file can still be read but not removed, so the check goes through the load, the
// transfer and the backup and fails at the very last step.
TEST(ServerCheck, AFailedDeletionIsLoggedAndTheFileComesAgain)
{
    ServerFixture s;
    const auto in = s.input("A/Vygruzka1.txt", {goodsLine(1, 100)});
    if (!setImmutable(in, true))
        GTEST_SKIP() << "files cannot be made undeletable here";
    s.server.CheckScalesFolder();
    // Cleared right after the check, since the temporary folder could not be removed with such a
    // file in it.
    setImmutable(in, false);
    EXPECT_TRUE(fs::exists(in));
    const auto texts = s.logTexts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const auto& t) {
        return t.starts_with(" Сервер Весов: Ошибка! Не удалось удалить файл \"" + in.string() + "\": ");
    }));
    EXPECT_FALSE(s.logged(" Сервер Весов: Файл данных \"" + in.string() + "\" удален."));
    // Its lines are in the database and on the scale all the same.
    EXPECT_EQ(s.database("A").goods.size(), 1u);
    EXPECT_EQ(s.pricesOnScale(), (std::map<std::int32_t, std::int32_t>{{1, 100}}));
}

TEST(ServerInputFile, RemovalAndBackupReportWhyTheyFailed)
{
    test::TempDir dir;
    test::writeDataFile(dir / "plain", {"x"});
    int error = 0;
    exchange::InputFile taken;
    // "plain" is a file, so a path below it fails with ENOTDIR. That is a real failure, unlike the
    // missing file further down, whose folder exists and which counts as already gone.
    taken.path = (dir / "plain/inside.txt").string();
    EXPECT_EQ(exchange::removeTakenFile(taken, error), exchange::TakenFileRemoval::Failed);
    EXPECT_EQ(error, ENOTDIR);
    // Gone already: nothing left to remove.
    taken.path = (dir / "missing.txt").string();
    EXPECT_EQ(exchange::removeTakenFile(taken, error), exchange::TakenFileRemoval::Gone);
    // Reset, so that the value checked below can only come from the backup call.
    error = 0;
    EXPECT_FALSE(exchange::writeBackupCopy((dir / "plain").string(), "b", "bytes", error));
    EXPECT_NE(error, 0);
}

// The file is removed only as it was taken; one its writer changed or
// replaced since stays under its name as the writer left it, and nothing
// else is left in the folder.
TEST(ServerInputFile, OnlyTheFileAsTakenIsRemoved)
{
    struct Case {
        const char* name;
        // Runs between taking the file and removing it, the moment at which a writer could still
        // get in.
        std::function<void(const fs::path&)> writerMeanwhile;
        exchange::TakenFileRemoval removal;
        std::string left; // the file's bytes afterwards; "<missing>" when gone
    };
    const Case cases[] = {
        {"as taken", [](const fs::path&) {}, exchange::TakenFileRemoval::Removed, "<missing>"},
        {"replaced under its name",
         [](const fs::path& path) { ASSERT_TRUE(platform::writeFileAtomically(path.string(), "new\r\n")); },
         exchange::TakenFileRemoval::Changed, "new\r\n"},
        {"written on in place",
         [](const fs::path& path) {
             // Appending keeps the same file and changes its content, while the case above puts a
             // new file under the old name. The removal has to notice both.
             const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
             ASSERT_GE(fd, 0);
             ASSERT_EQ(::write(fd, "more\r\n", 6), 6);
             ::close(fd);
         },
         exchange::TakenFileRemoval::Changed, "old\r\nmore\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const fs::path path = dir / "Vygruzka1.txt";
        ASSERT_TRUE(platform::writeFileAtomically(path.string(), "old\r\n"));
        exchange::InputFile taken;
        int error = 0;
        // A minute on: the file is not one still being written.
        const auto later = static_cast<std::int64_t>(std::time(nullptr)) + 60;
        // The file was written just now by the real clock, so the time passed in is the real one
        // plus a minute and not the harness clock.
        ASSERT_EQ(exchange::takeInputFile(path.string(), later, taken, error),
                  exchange::InputFileState::Taken);
        c.writerMeanwhile(path);

        EXPECT_EQ(exchange::removeTakenFile(taken, error), c.removal);

        EXPECT_EQ(bytesOf(path), c.left);
        // Listing the folder also catches a file left behind under some temporary name, which the
        // look at the original path would miss.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, c.left == "<missing>" ? std::vector<std::string>{}
                                               : std::vector<std::string>{"Vygruzka1.txt"});
    }
}

// First the listing is checked by itself with a mask that takes everything, then two checks of the
// folder show what is done with the entries that the listing lets through but that are no input.
TEST(ServerCheck, TheDatabaseAndTheServersOwnFilesAreNoInput)
{
    ServerFixture s;
    s.options().CB_DelOld = false; // the hand-made database has no dates
    s.options().SS_Mask = "*";
    const auto in = s.input("A/data.dat", {goodsLine(1, 100)});
    test::writeDataFile(s.scales / "A/ScalesBD.dat", {dbLine(4, 400, 0, 0)});
    // Old enough not to be put off as still being written, so that the reason for passing it over
    // is that it is the database.
    ServerFixture::setChangeTime(s.scales / "A/ScalesBD.dat", ServerFixture::minutes(-30));
    // Another letter case is the same database all the same.
    s.input("B/scalesbd.DAT", {dbLine(4, 400, 0, 0)});
    // The server's own folders are known in any letter case, as backup and LOGS show, and so are
    // its lock and temporary files in a scale folder.
    for (const char* own : {"A/Backup/01012024_1000_old.bkp", "A/Logs/SS_02_2024.log",
                            "ScalesServer_02_2024.log", "A/CAS_Log.html", "A/backup/x.txt", "A/LOGS/y.txt",
                            "A/.ScalesBD.dat.lock", "A/.ScalesServer.taken.tmp77"})
        s.input(own, {goodsLine(9, 900)});
    const auto outside = s.harness.dir / "outside.txt";
    test::writeDataFile(outside, {goodsLine(8, 800)});
    fs::create_symlink(outside, s.scales / "A/link.txt");
    // Points at the folder that holds outside.txt. Were it followed, that file would be listed
    // under A/loop.
    fs::create_directory_symlink(s.harness.dir.path(), s.scales / "A/loop");

    const std::string root = s.scales.string();
    auto listed = exchange::listInputFiles(root + "/", "*", {});
    // Sorted for the comparison only. The order is by bytes, so capitals come first: ScalesBD.dat
    // stands before data.dat.
    std::sort(listed.begin(), listed.end());
    // Folders, links and the databases are still in the list, links as single entries with nothing
    // from behind them. It is the check that passes them over later, with a line in the log.
    EXPECT_EQ(listed, (std::vector<std::string>{root + "/A", root + "/A/ScalesBD.dat", root + "/A/data.dat",
                                                root + "/A/link.txt", root + "/A/loop", root + "/B",
                                                root + "/B/scalesbd.DAT"}));

    // The mask ignores letter case too: scalesbd.DAT matches it and is then refused as the
    // database, as the log line for B shows.
    s.options().SS_Mask = "*.dat";
    s.server.CheckScalesFolder();
    EXPECT_FALSE(fs::exists(in));
    EXPECT_TRUE(s.logged(" Ошибка! Сервера Весов: Найденный, загружаемый файл  \"" + root +
                         "/A/ScalesBD.dat\" точно такой же как и файл БД весов, файл будет пропущен."));
    EXPECT_FALSE(fs::exists(s.scales / "A/Backup/05032024_1405_ScalesBD.bkp"));
    EXPECT_TRUE(fs::exists(s.scales / "B/scalesbd.DAT"));
    EXPECT_TRUE(s.logged(" Ошибка! Сервера Весов: Найденный, загружаемый файл  \"" + root +
                         "/B/scalesbd.DAT\" точно такой же как и файл БД весов, файл будет пропущен."));
    // PLU 4 was there from the start and PLU 1 came from data.dat.
    EXPECT_EQ(s.database("A").goods.size(), 2u);

    s.options().SS_Mask = "link.txt";
    s.server.CheckScalesFolder();
    // Neither the link nor the file it points to is deleted.
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(fs::is_symlink(s.scales / "A/link.txt"));
    EXPECT_TRUE(s.logged(" Сервер Весов: Файл \"" + root +
                         "/A/link.txt\" - символическая ссылка, ссылки не обрабатываются, файл пропущен."));
}

TEST(ServerCheck, TextLogsHoldEveryLineOfAFilesProcessing)
{
    ServerFixture s;
    const auto in = s.input("A/Vygruzka1.txt", {goodsLine(1, 100)});
    s.server.CheckScalesFolder();

    const auto scaleLog = ServerFixture::textLog(s.scales / "A/Logs/SS_03_2024.log");
    // Only one scale folder has work in this check, so the log of the whole server and that of the
    // folder hold the same lines.
    EXPECT_EQ(ServerFixture::textLog(s.scales / "ScalesServer_03_2024.log"), scaleLog);
    // Each line as the operation log has it, from the database's load on.
    std::vector<std::string> expected;
    // The expected lines are built from the operation log, beginning where the folder's database
    // is loaded, each with the time put before it.
    const auto texts = s.logTexts();
    for (auto t =
             std::find_if(texts.begin(), texts.end(),
                          [](const auto& t) { return t.find("Загружаем БД весов") != std::string::npos; });
         t != texts.end(); ++t)
        expected.push_back("05.03.24 14:05:00  " + *t);
    // The text logs also have blank lines that the operation log lacks. They are left out of this
    // comparison, and the places of two of them are checked below.
    std::vector<std::string> written;
    std::copy_if(scaleLog.begin(), scaleLog.end(), std::back_inserter(written),
                 [](const auto& line) { return !line.empty(); });
    EXPECT_EQ(written, expected);

    const std::string folder = s.scales.string() + "/A/";
    // The indexes used below, from the front and from the back, need a log of some length; without
    // this stop a short one would be read past its end.
    ASSERT_GE(scaleLog.size(), 6u);
    // Three spaces follow the time: two belong to the prefix and one begins the message itself.
    EXPECT_EQ(scaleLog.front(),
              "05.03.24 14:05:00   Сервер Весов: Загружаем БД весов \"" + folder + "ScalesBD.dat\"");
    EXPECT_EQ(scaleLog[1], "");
    EXPECT_EQ(scaleLog[2], "05.03.24 14:05:00   Сервер Весов: Загружаем файл данных для выгрузки в весы \"" +
                               in.string() + "\"");
    EXPECT_EQ(scaleLog[scaleLog.size() - 2], "");
    EXPECT_EQ(scaleLog.back(),
              "05.03.24 14:05:00   Сервер Весов: Файл данных \"" + in.string() + "\" удален.");
    EXPECT_NE(std::find(scaleLog.begin(), scaleLog.end(),
                        "05.03.24 14:05:00   Сервер Весов: В файле \"" + in.string() +
                            "\" изменений 1 в БД весов."),
              scaleLog.end());
    // The copy of the operation log in the folder.
    EXPECT_EQ(bytesOf(s.scales / "A/CAS_Log.html"), bytesOf(s.ctx().Log.LogFilePath()));
}

TEST(ServerCheck, AFolderWithoutInputLogsNothing)
{
    ServerFixture s;
    // The name does not fit the fixture's mask, so the folder has a file but no input. A check
    // that finds nothing to do must not fill the log or create folders each time it runs.
    s.input("A/other.txt", {goodsLine(1, 100)});
    s.server.CheckScalesFolder();
    EXPECT_TRUE(s.logTexts().empty());
    EXPECT_FALSE(fs::exists(s.scales / "A/Logs"));
}

} // namespace
