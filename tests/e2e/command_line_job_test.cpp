// The command-line jobs of the real `vendrok` program against the simulated
// scale of every protocol generation: what goes over the wire, the result
// file the caller reads, and the files a range job writes.

#include "program_run.h"

#include "exchange/data_loader/data_file_loader.h"
#include "exchange/data_writers/data_line_format.h"
#include "support/goods_sim_kit.h"
#include "support/temp_dir.h"
#include "support/test_records.h"

#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "scale/commands/cmd_read_message_range.h"
#include "scale/commands/cmd_read_plu_range.h"
#include "scale/commands/cmd_write_message.h"
#include "scale/commands/cmd_write_plu.h"
#include "scale/context/scale_context.h"
#include "scalesim/scale_memory.h"
#include "scalesim/simulator.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vendrok::test {
namespace {

using namespace std::chrono_literals;
using scale::ScaleModel;
using Strings = std::vector<std::string>;

// From start to close: the job timer's second, the job, the countdown's four.
constexpr auto kJobLimit = 40s;

scale::GoodsRecord goodsItem(std::int32_t plu, std::int32_t message = 0)
{
    return test::goodsRecord({.PLU = plu,
                              .Code = 7000 + plu,
                              .Name = "Товар №" + std::to_string(plu) + " | вес",
                              .Price = 1990 + plu,
                              .GroupCode = plu % 3,
                              .MessageStr = message});
}

std::string jobFile(const std::filesystem::path& folder)
{
    const exchange::DataLineStyle style;
    std::string text;
    for (const auto plu : {12, 3, 7})
        text += exchange::goodsLine(goodsItem(plu, plu == 7 ? 2 : 0), style) + "\r\n";
    scale::MessageRecord message;
    message.Number = 2;
    message.S[0] = "Хранить при";
    message.S[1] = "+2..+6";
    text += exchange::messageLine(message, style) + "\r\n";
    const auto path = folder / "Выгрузка.txt";
    EXPECT_TRUE(writeCp1251(path, text));
    return path.string();
}

Strings resultLines(const std::filesystem::path& folder)
{
    const auto bytes = platform::readFile((folder / "CAS_Result.txt").string());
    if (!bytes)
        return {};
    const std::string text = platform::fromCp1251(*bytes);
    Strings lines;
    for (std::size_t from = 0; from < text.size();) {
        const auto end = text.find("\r\n", from);
        lines.push_back(text.substr(from, end - from));
        from = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}

// The program folder with two scales, the simulator being the second in the
// list's order.
struct JobFolders {
    JobFolders(ScaleModel model, scalesim::Simulator& sim, int timeOutMs = 1000, int repeats = 1)
    {
        EXPECT_TRUE(
            writeScaleFile(home.path(), "Б_Весы", model, listenOnWindowPort(sim), timeOutMs, repeats));
        EXPECT_TRUE(writeScaleFile(home.path(), "А_Склад", model, 1));
    }
    TempDir home;
    TempDir jobs;
};

// What the program must send for the file: its records as a load gives them,
// each written by the one-record commands, goods in PLU order first; and the
// last write's status, which the result file repeats.
struct ExpectedUpload {
    Strings frames;
    std::string lastStatus;
};

ExpectedUpload expectedUpload(ScaleModel model, const std::string& file)
{
    ExpectedUpload expected;
    SimFixture reference(model);
    auto& ctx = reference.ctx();
    exchange::LoadDataFile(ctx, file, exchange::kOpenFileLoad);
    for (const auto& goods : ctx.Records.goods()) {
        scale::GoodsRecord result;
        scale::CmdWritePLU(test::sessionFor(ctx), scale::WriteMode::ScaleAndMemory, goods, result);
        expected.lastStatus = result.Result.Msg.str();
    }
    for (const auto& message : ctx.Records.messages()) {
        scale::MessageCmdRecord result;
        scale::CmdWriteMessage(test::sessionFor(ctx), scale::WriteMode::ScaleAndMemory, {{}, message},
                               result);
        expected.lastStatus = result.Result.Msg.str();
    }
    expected.frames = reference.sim.frames().received();
    return expected;
}

class CommandLineJobE2e : public testing::TestWithParam<ScaleModel> {};

TEST_P(CommandLineJobE2e, LoadJobSendsTheCommandFramesAndLeaves0)
{
    const ScaleModel model = GetParam();
    scalesim::Simulator sim(simGeneration(model));
    JobFolders folders(model, sim);
    const std::string file = jobFile(folders.jobs.path());

    ProgramRun run(folders.home.path(), {file, "2", "/L"});
    ASSERT_TRUE(run.started());
    EXPECT_EQ(run.waitExit(kJobLimit), 0);
    const ExpectedUpload expected = expectedUpload(model, file);
    EXPECT_EQ(sim.frames().received(), expected.frames);
    EXPECT_EQ(resultLines(folders.jobs.path()),
              (Strings{"0 // ошибка", "\"" + expected.lastStatus + "\" // описание"}));
}

TEST_P(CommandLineJobE2e, SilentScaleGives1WithinTheTimeOuts)
{
    const ScaleModel model = GetParam();
    scalesim::Simulator sim(simGeneration(model));
    sim.setFaults({scalesim::Faults::Kind::Silent});
    JobFolders folders(model, sim, 300, 0);

    ProgramRun run(folders.home.path(), {jobFile(folders.jobs.path()), "/L", "2"});
    ASSERT_TRUE(run.started());
    // The caller learns of the failure once the scale's time-out has passed
    // and the upload's error box, which nobody answers, has closed itself
    // after its countdown (the limit only ends a hung run); nothing is tried
    // again.
    ASSERT_TRUE(waitForFile(folders.jobs.path() / "CAS_Result.txt", kJobLimit));
    EXPECT_EQ(sim.frames().received().size(), 1u);
    EXPECT_EQ(run.waitExit(kJobLimit), 0);
    const Strings result = resultLines(folders.jobs.path());
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result[0], "1 // ошибка");
    EXPECT_NE(result[1], "\"\" // описание");
}

// A range job writes one combined file: the writers' lines for what it read.
TEST_P(CommandLineJobE2e, RangeJobWritesTheReadRecords)
{
    const ScaleModel model = GetParam();
    const bool messages = model != ScaleModel::LP15; // LP 1.5 scales cannot give messages
    const auto seed = [&](scalesim::Simulator& s) {
        s.withState([&](auto&, scalesim::ScaleMemory& memory) {
            for (const int plu : {2, 3, 5}) {
                auto& g = memory.goods[plu];
                g.plu = plu;
                g.code = 100 + plu;
                g.nameLine1 = "Товар " + std::to_string(plu);
                g.price = 1000 * plu;
            }
            memory.messages[4] = {4, {"Акция"}};
        });
    };
    scalesim::Simulator sim(simGeneration(model));
    seed(sim);
    JobFolders folders(model, sim);
    const std::string out = (folders.jobs.path() / "из весов.txt").string();
    Strings params{"2", "/DG", "2", "5", out};
    if (messages)
        params.insert(params.end() - 1, {"/DM", "1", "4"});

    ProgramRun run(folders.home.path(), params);
    ASSERT_TRUE(run.started());
    EXPECT_EQ(run.waitExit(kJobLimit), 0);
    EXPECT_FALSE(std::filesystem::exists(folders.jobs.path() / "CAS_Result.txt"));

    // The same reads in this process give the records whose lines the file holds.
    SimFixture reference(model);
    seed(reference.sim);
    scale::CmdReadPLURange(reference.session(), 2, 5);
    if (messages)
        scale::CmdReadMessageRange(reference.session(), 1, 4);
    Strings expected;
    const exchange::DataLineStyle style;
    for (const auto& goods : reference.ctx().Records.goods())
        expected.push_back(exchange::goodsLine(goods, style));
    if (messages && model != ScaleModel::CL5000J)
        for (const auto& message : reference.ctx().Records.messages())
            expected.push_back(exchange::messageLine(message, style));

    const auto bytes = platform::readFile(out);
    ASSERT_TRUE(bytes) << out;
    Strings records;
    const std::string text = platform::fromCp1251(*bytes);
    for (std::size_t from = 0; from < text.size();) {
        const auto end = text.find("\r\n", from);
        const std::string line = text.substr(from, end - from);
        if (line.starts_with("1;") || line.starts_with("2;"))
            records.push_back(line);
        from = end == std::string::npos ? text.size() : end + 2;
    }
    EXPECT_EQ(records, expected);
}

INSTANTIATE_TEST_SUITE_P(EveryGeneration, CommandLineJobE2e,
                         testing::Values(ScaleModel::LP15, ScaleModel::LP16, ScaleModel::CL5000,
                                         ScaleModel::CL5000J),
                         [](const auto& info) { return kit::modelName(info.param); });

TEST(CommandLineJobE2eFile, MissingFileGives3)
{
    scalesim::Simulator sim(scalesim::Generation::LP16);
    JobFolders folders(ScaleModel::LP16, sim);
    const std::string missing = (folders.jobs.path() / "нет.txt").string();
    ProgramRun run(folders.home.path(), {missing, "2", "/L"});
    ASSERT_TRUE(run.started());
    EXPECT_EQ(run.waitExit(kJobLimit), 0);
    EXPECT_EQ(resultLines(folders.jobs.path()),
              (Strings{"3 // ошибка", "\"не найден файл: " + missing.substr(0, 64 - 16) + "\" // описание"}));
    EXPECT_TRUE(sim.frames().received().empty());
}

// A file with a line the loader refuses (PLU 0) beside a valid one: the
// valid one goes to the scale, and the caller learns that not all did.
TEST(CommandLineJobE2eFile, RefusedLineGives1AndTheRestIsUploaded)
{
    scalesim::Simulator sim(scalesim::Generation::LP16);
    JobFolders folders(ScaleModel::LP16, sim);
    const exchange::DataLineStyle style;
    const auto file = folders.jobs.path() / "Выгрузка.txt";
    ASSERT_TRUE(writeCp1251(file, exchange::goodsLine(goodsItem(0), style) + "\r\n" +
                                      exchange::goodsLine(goodsItem(8), style) + "\r\n"));

    ProgramRun run(folders.home.path(), {file.string(), "2", "/L"});
    ASSERT_TRUE(run.started());
    EXPECT_EQ(run.waitExit(kJobLimit), 0);
    EXPECT_EQ(resultLines(folders.jobs.path()),
              (Strings{"1 // ошибка", "\"Не загружено строк файла из-за ошибок: 1\" // описание"}));
    sim.withState([](auto&, scalesim::ScaleMemory& memory) {
        ASSERT_EQ(memory.goods.size(), 1u);
        EXPECT_EQ(memory.goods.begin()->first, 8);
    });
}

// The name lines an LP 1.5 scale stores are those the name rule gives the
// file's text: centred to 28 at the marker, also for an even first line.
TEST(CommandLineJobE2eFile, AnLp15ScaleStoresTheNameLinesOfTheFilesText)
{
    scalesim::Simulator sim(scalesim::Generation::LP15);
    JobFolders folders(ScaleModel::LP15, sim);
    const auto file = folders.jobs.path() / "Выгрузка.txt";
    ASSERT_TRUE(writeCp1251(
        file, "1;300;999999;;Колбаса варёная докторская|ГОСТ 2024;;;123456;;1500;250;999;;3;\r\n"));

    ProgramRun run(folders.home.path(), {file.string(), "2", "/L"});
    ASSERT_TRUE(run.started());
    EXPECT_EQ(run.waitExit(kJobLimit), 0);
    const Strings result = resultLines(folders.jobs.path());
    ASSERT_FALSE(result.empty());
    EXPECT_EQ(result[0], "0 // ошибка");
    sim.withState([](auto&, scalesim::ScaleMemory& memory) {
        ASSERT_EQ(memory.goods.count(300), 1u);
        EXPECT_EQ(memory.goods.at(300).nameLine1, " Колбаса варёная докторская ");
        EXPECT_EQ(memory.goods.at(300).nameLine2, "         ГОСТ 2024          ");
    });
}

// Asked to end while it uploads (the session ends, the caller gives up), the
// program stops after the record in hand, as with the stop button: result 2,
// and nothing more goes to the scale. The scale answers slowly, so the whole
// file would take minutes: the signal surely comes during the goods.
TEST(CommandLineJobE2eFile, StopDuringTheGoodsGives2)
{
    constexpr int kGoods = 5000;
    scalesim::Simulator sim(scalesim::Generation::LP16);
    scalesim::Faults slow;
    slow.kind = scalesim::Faults::Kind::Slow;
    slow.delayMs = 20;
    sim.setFaults(slow);
    JobFolders folders(ScaleModel::LP16, sim);
    const exchange::DataLineStyle style;
    std::string text;
    for (int plu = 1; plu <= kGoods; ++plu)
        text += exchange::goodsLine(goodsItem(plu, 2), style) + "\r\n";
    scale::MessageRecord message;
    message.Number = 2;
    message.S[0] = "Акция";
    text += exchange::messageLine(message, style) + "\r\n";
    const auto file = folders.jobs.path() / "Выгрузка.txt";
    ASSERT_TRUE(writeCp1251(file, text));
    ASSERT_TRUE(writeCp1251(folders.jobs.path() / "CAS_Result.txt", "0 // ошибка\r\n\"\" // описание\r\n"));

    ProgramRun run(folders.home.path(), {file.string(), "2", "/L"});
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(sim.frames().waitReceived(20, kJobLimit));
    run.terminate();
    EXPECT_EQ(run.waitExit(kJobLimit), 0);

    EXPECT_EQ(resultLines(folders.jobs.path()),
              (Strings{"2 // ошибка", "\"прервано пользователем\" // описание"}));
    // Even a machine that stalls for seconds between the signal and the
    // program's next record leaves most of the file unsent.
    EXPECT_LT(sim.frames().received().size(), static_cast<std::size_t>(kGoods / 10));
    sim.withState([](auto&, scalesim::ScaleMemory& memory) {
        EXPECT_LT(memory.goods.size(), static_cast<std::size_t>(kGoods / 10));
        EXPECT_TRUE(memory.messages.empty());
    });
}

// A job folder that brings a scale file the program folder cannot take (a
// folder stands where it goes, which holds for root too): the job talks
// neither to the scale the brought file names nor to the one the list then
// has in its place ("Амбар" would come first, before "Весы"), and its caller
// reads 1 naming the file.
TEST(CommandLineJobE2eFile, AScaleFileNotTakenSendsNothing)
{
    scalesim::Simulator listed(scalesim::Generation::LP16);
    scalesim::Simulator brought(scalesim::Generation::LP16);
    TempDir home;
    TempDir jobs;
    ASSERT_TRUE(writeScaleFile(home.path(), "Весы", ScaleModel::LP16, listenOnWindowPort(listed)));
    ASSERT_TRUE(std::filesystem::create_directory(home / "CAS_NAME_Амбар.ini"));
    ASSERT_TRUE(writeScaleFile(jobs.path(), "Амбар", ScaleModel::LP16, listenOnWindowPort(brought)));
    const std::string file = jobFile(jobs.path());

    ProgramRun run(home.path(), {file, "1", "/L"});
    ASSERT_TRUE(run.started());
    EXPECT_EQ(run.waitExit(kJobLimit), 0);
    EXPECT_EQ(resultLines(jobs.path()),
              (Strings{"1 // ошибка", "\"Ошибка! Не скопирован файл: CAS_NAME_Амбар.ini\" // описание"}));
    EXPECT_TRUE(listed.frames().received().empty());
    EXPECT_TRUE(brought.frames().received().empty());
}

// A job given to a second copy fails at once with a clear text, and the
// first copy is not disturbed.
TEST(CommandLineJobE2eFile, SecondCopyLeaves1)
{
    scalesim::Simulator sim(scalesim::Generation::LP16);
    JobFolders folders(ScaleModel::LP16, sim);
    ProgramRun first(folders.home.path());
    ASSERT_TRUE(first.started());
    // The main window makes its settings folder once the lock is held.
    ASSERT_TRUE(waitForFile(folders.home.path() / "FormINI", 20s));

    const std::string file = jobFile(folders.jobs.path());
    ProgramRun second(folders.home.path(), {file, "2", "/L"});
    ASSERT_TRUE(second.started());
    EXPECT_EQ(second.waitExit(10s), 0);
    EXPECT_EQ(resultLines(folders.jobs.path()),
              (Strings{"1 // ошибка", "\"Ошибка! Программа уже запущена.\" // описание"}));
    EXPECT_TRUE(first.running());
    EXPECT_TRUE(sim.frames().received().empty());
    first.terminate();
    EXPECT_EQ(first.waitExit(20s), 0);
}

} // namespace
} // namespace vendrok::test
