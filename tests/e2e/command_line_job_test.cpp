// The command-line jobs of the real `vendrok` program against the simulated
// scale of every protocol generation: what goes over the wire, the result
// file the caller reads, and the files a range job writes.

#include "program_run.h"

#include "exchange/data_file_loader.h"
#include "exchange/data_line_format.h"
#include "support/goods_sim_kit.h"
#include "support/temp_dir.h"

#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "scale/cmd_read_message_range.h"
#include "scale/cmd_read_plu_range.h"
#include "scale/cmd_write_message.h"
#include "scale/cmd_write_plu.h"
#include "scale/scale_context.h"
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

std::string checked(bool on)
{
    return on ? "True" : "False";
}

void writeCp1251(const std::filesystem::path& path, const std::string& text)
{
    ASSERT_TRUE(platform::writeFileAtomically(path.string(), platform::toCp1251(text)));
}

// A scale entry of the program folder that reaches the simulator.
void writeScaleFile(const std::filesystem::path& home, const std::string& name, ScaleModel model, int port,
                    int timeOutMs = 1000, int repeats = 1)
{
    std::string ini = "[TF_Param]\r\nFormVersion=0\r\nCAS_IP_or_COM_Text=127.0.0.1\r\nCAS_Port_Value=" +
                      std::to_string(port) + "\r\nCAS_Ethernet_Checked=True\r\nCAS_COM_Checked=False\r\n" +
                      "CAS_TimeOut_Value=" + std::to_string(timeOutMs) +
                      "\r\nCAS_Rep_Value=" + std::to_string(repeats) + "\r\n";
    const std::pair<const char*, ScaleModel> models[] = {
        {"CAS_V15", ScaleModel::LP15},          {"CAS_V16", ScaleModel::LP16},
        {"CAS_CL5000", ScaleModel::CL5000},     {"CAS_CL5000J", ScaleModel::CL5000J},
        {"CAS_CL5000JR", ScaleModel::CL5000JR}, {"CAS_CL3000", ScaleModel::CL3000}};
    for (const auto& [key, m] : models)
        ini += std::string(key) + "_Checked=" + checked(m == model) + "\r\n";
    writeCp1251(home / ("CAS_NAME_" + name + ".ini"), ini);
}

scale::GoodsRecord goodsItem(std::int32_t plu, std::int32_t message = 0)
{
    scale::GoodsRecord r;
    r.PLU = plu;
    r.Code = 7000 + plu;
    r.Name = "Товар №" + std::to_string(plu) + " | вес";
    r.Price = 1990 + plu;
    r.GroupCode = plu % 3;
    r.MessageStr = message;
    return r;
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
    writeCp1251(path, text);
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
        writeScaleFile(home.path(), "Б_Весы", model, listenOnWindowPort(sim), timeOutMs, repeats);
        writeScaleFile(home.path(), "А_Склад", model, 1);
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
    for (const auto& goods : ctx.GoodsSet) {
        scale::GoodsRecord result;
        scale::CmdWritePLU(ctx, goods, result);
        expected.lastStatus = result.Result.Msg.str();
    }
    for (const auto& message : ctx.MessageSet) {
        scale::MessageCmdRecord result;
        scale::CmdWriteMessage(ctx, {{}, message}, result);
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
    scale::CmdReadPLURange(reference.ctx(), 2, 5);
    if (messages)
        scale::CmdReadMessageRange(reference.ctx(), 1, 4);
    Strings expected;
    const exchange::DataLineStyle style;
    for (const auto& goods : reference.ctx().GoodsSet)
        expected.push_back(exchange::goodsLine(goods, style));
    if (messages && model != ScaleModel::CL5000J)
        for (const auto& message : reference.ctx().MessageSet)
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
