// The command-line jobs run as the program's runner runs them, but with no
// window at all: the data file's goods reach the simulated scale, and the
// caller's result file holds the literal text it reads.

#include "exchange/command_line/command_line_job.h"

#include "logged_lines.h"
#include "support/sim_fixture.h"
#include "text_file_support.h"

#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "scale/context/scale_context.h"
#include "scalesim/scale_memory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <tuple>

namespace vendrok::exchange {
namespace {

using Strings = std::vector<std::string>;

// The result file's bytes as the caller reads them, in UTF-8.
std::string resultFileText(const std::filesystem::path& folder)
{
    return platform::fromCp1251(
        platform::readFile((folder / "CAS_Result.txt").string()).value_or("<missing>"));
}

// A stored name without the blanks and zeros the scale pads it with.
std::string withoutPadding(std::string text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0'))
        text.pop_back();
    return text;
}

struct DriverFixture {
    DriverFixture()
    {
        f.windows().scales.scaleList = {"Весы №1", "Склад"};
        f.windows().scales.selectedScale = 1;
    }
    scale::ScaleContext& ctx() { return f.ctx(); }
    std::string dataFile(const Strings& lines) { return test::writeDataFile(jobs / "load.txt", lines); }

    test::SimFixture f{scale::ScaleModel::LP16};
    test::TempDir jobs;
};

// The session opens after the load: the file's own connection lines send
// its goods to their scale, not to the one selected in the program, and the
// caller learns which selection to put back.
TEST(LoadJobDriver, TheFilesConnectionLinesChooseTheScale)
{
    DriverFixture d;
    scalesim::Simulator fileScale(scalesim::Generation::LP16);
    test::listenOnWindowPort(fileScale);
    const std::string file =
        d.dataFile({"3; CAS_IP_or_COM; 127.0.0.1;", "3; CAS_V16; 1;", "3; CAS_Ethernet; 1;",
                    "3; CAS_Port; " + std::to_string(fileScale.tcpPort()) + ";", "3; CAS_TimeOut; 2000;",
                    "1;12;4012;;Сыр;;;34950;", "1;3;4003;;Хлеб;;;4500;"});

    const LoadJobEnd end = runLoadJob(d.ctx(), file, {});

    std::map<std::int32_t, std::tuple<std::int32_t, std::string, std::int32_t>> goods;
    Strings arrivals;
    fileScale.withState([&](auto&, scalesim::ScaleMemory& memory) {
        for (const auto& [plu, g] : memory.goods)
            goods[plu] = {g.code, withoutPadding(g.nameLine1), g.price};
        for (const scalesim::SimArrival& a : memory.arrivals)
            arrivals.push_back(std::to_string(a.number));
    });
    EXPECT_EQ(arrivals, (Strings{"3", "12"}));
    EXPECT_EQ(goods, (decltype(goods){{3, {4003, "Хлеб", 4500}}, {12, {4012, "Сыр", 34950}}}));
    EXPECT_TRUE(d.f.sim.frames().received().empty());

    EXPECT_EQ(end.result.code, JobResultCode::Done);
    EXPECT_EQ(resultFileText(d.jobs.path()), "0 // ошибка\r\n\"Команда выполнена успешно.\" // описание\r\n");
    EXPECT_EQ(end.scaleBeforeFile, std::optional<int>(1));
    // The log's cut is let go once the result is written.
    EXPECT_FALSE(d.ctx().Log.CutHeld);
    EXPECT_EQ(test::loggedTexts(d.ctx()).back(),
              "Записан файл результата \"" + (d.jobs / "CAS_Result.txt").string() + "\"");
}

// A job that cannot reach its scale still leaves the caller its answer, and
// nothing goes on the wire.
TEST(LoadJobDriver, JobsThatCannotRunLeaveTheirResult)
{
    struct Case {
        const char* name;
        bool fileThere;
        JobScale scale;
        std::string expected; // with "<file>" for the data file's path
    };
    const Case cases[] = {
        {"no file", false, {}, "3 // ошибка\r\n\"не найден файл: <file>\" // описание\r\n"},
        {"no such scale",
         true,
         {.found = false, .listIndex = 2},
         "1 // ошибка\r\n\"Ошибка! Нет весов с номером 3 в списке весов.\" // описание\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DriverFixture d;
        const std::string file =
            c.fileThere ? d.dataFile({"1;12;4012;;Сыр;;;34950;"}) : (d.jobs / "нет.txt").string();

        const LoadJobEnd end = runLoadJob(d.ctx(), file, c.scale);

        std::string expected = c.expected;
        if (const auto at = expected.find("<file>"); at != std::string::npos)
            expected.replace(at, 6, file);
        EXPECT_EQ(resultFileText(d.jobs.path()), expected);
        EXPECT_FALSE(end.scaleBeforeFile);
        EXPECT_TRUE(d.f.sim.frames().received().empty());
        EXPECT_TRUE(d.ctx().Records.goods().empty());
    }
}

// A range job reads into its file only what the scale gave whole; without
// its scale it reads nothing and leaves no file.
TEST(RangeJobDriver, GoodsRangeIntoItsFileAndNothingWithoutTheScale)
{
    DriverFixture d;
    d.f.sim.withState([](auto&, scalesim::ScaleMemory& memory) {
        memory.goods[4].plu = 4;
        memory.goods[4].nameLine1 = "Хлеб";
        memory.goods[4].price = 4500;
    });
    T_Param job;
    job.Active = 1;
    job.Mode = JobMode::Range;
    job.GoodsValid = 1;
    job.GoodsFrom = 1;
    job.GoodsTo = 9;
    job.FileName = (d.jobs / "out.txt").string();

    EXPECT_FALSE(runRangeJob(d.ctx(), job, {.found = false, .listIndex = 5}));
    EXPECT_FALSE(std::filesystem::exists(job.FileName));
    EXPECT_TRUE(d.f.sim.frames().received().empty());

    // A range the scale holds nothing in writes no file, and says so.
    job.GoodsTo = 3;
    EXPECT_FALSE(runRangeJob(d.ctx(), job, {}));
    EXPECT_FALSE(std::filesystem::exists(job.FileName));

    job.GoodsTo = 9;
    EXPECT_TRUE(runRangeJob(d.ctx(), job, {}));
    Strings data;
    for (const std::string& line : test::dataFileLines(job.FileName))
        if (!line.empty() && !line.starts_with("//"))
            data.push_back(line);
    EXPECT_EQ(data, (Strings{"; // РазделительПолей ", "| // РазделительСтрок",
                             "1;4;0;;Хлеб | ;;;4500;;;;;;;;;;;"}));
    EXPECT_FALSE(d.ctx().Log.CutHeld);
}

} // namespace
} // namespace vendrok::exchange
