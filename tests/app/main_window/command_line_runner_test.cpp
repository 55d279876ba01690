// The command-line jobs against the simulated scale, with the fake windows:
// the load job's uploads and result file, the range job's file, the close
// countdown, and the cases a caller must be able to tell apart.

#include "app/main_window/command_line_runner.h"
#include "app/main_window/scale_server_runner.h"

#include "exchange/data_writers/data_line_format.h"
#include "exchange/logged_lines.h"
#include "exchange/text_file_support.h"
#include "support/goods_sim_kit.h"
#include "support/test_records.h"

#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "scale/context/busy_state.h"
#include "scale/context/job_progress.h"
#include "scale/context/main_window_control.h"
#include "scale/context/operator_prompts.h"
#include "scale/context/options_source.h"
#include "scale/context/scale_context.h"
#include "scale/context/scale_list.h"
#include "scale/log/operation_log.h"
#include "scalesim/scale_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <tuple>

namespace vendrok::exchange {
namespace {

using scale::MainTimer;
using scale::ScaleModel;
using test::LoggedLine;
using Strings = std::vector<std::string>;

scale::GoodsRecord goodsItem(std::int32_t plu, std::int32_t message = 0)
{
    return test::goodsRecord({.PLU = plu,
                              .Code = 4000 + plu,
                              .NameLine1 = "Товар " + std::to_string(plu),
                              .Price = 250 * plu,
                              .MessageStr = message,
                              .Department = 1,
                              .TypeGoods = 1});
}

const scale::MessageRecord kMessage = test::message(3, {"Хранить", "в холоде"});

// The goods 5 and 2 and message 3 as a data file's lines.
Strings jobLines()
{
    const DataLineStyle style;
    return {goodsLine(goodsItem(5, 3), style), goodsLine(goodsItem(2), style), messageLine(kMessage, style)};
}

struct JobFixture {
    explicit JobFixture(ScaleModel model = ScaleModel::LP16) : f(model)
    {
        windows().scales.scaleList = {"Весы №1", "Склад"};
        windows().scales.selectedScale = 0;
    }

    test::FakeWindows& windows() { return f.windows(); }
    scale::ScaleContext& ctx() { return f.ctx(); }
    std::string path(const std::string& name) const { return (jobs / name).string(); }
    std::string dataFile(const Strings& lines) { return test::writeDataFile(jobs / "load.txt", lines); }

    // The program's start: the parameters examined, then the job timer's tick.
    void run(const Strings& params)
    {
        job.ParseCommandLine(params);
        if (windows().mainWindow.timerActive(MainTimer::CommandLineJob))
            job.Timer1Timer();
    }
    Strings result() const { return test::dataFileLines(jobs / "CAS_Result.txt"); }

    std::size_t goodsOnScale()
    {
        std::size_t n = 0;
        f.sim.withState([&](auto&, scalesim::ScaleMemory& memory) { n = memory.goods.size(); });
        return n;
    }

    test::SimFixture f;
    test::TempDir jobs;
    app::CommandLineRunner job{f.ctx(), f.windows().roles()};
};

// A stored text without the blanks, line ends and zeros the scale pads with
// (the LP 1.5 centres a name line).
std::string trimmed(std::string text)
{
    const auto padding = [](char c) { return c == ' ' || c == '\0' || c == '\n'; };
    while (!text.empty() && padding(text.back()))
        text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && padding(text[start]))
        ++start;
    return text.substr(start);
}

bool keepsMessagesWithGoods(ScaleModel model)
{
    return model == ScaleModel::CL5000J || model == ScaleModel::CL5000JR || model == ScaleModel::CL3000;
}

Strings resultLines(int code, const std::string& text)
{
    return {std::to_string(code) + " // ошибка", "\"" + text + "\" // описание"};
}

class LoadJob : public testing::TestWithParam<ScaleModel> {};

// The job uploads the file's goods and messages and leaves result 0; the
// order the records reached the scale, and what it stored field by field,
// are compared with the values the file's lines were made from.
TEST_P(LoadJob, UploadsTheFileAndLeavesResult0)
{
    const ScaleModel model = GetParam();
    JobFixture j(model);
    const std::string file = j.dataFile(jobLines());

    j.run({file, "2", "/L"});

    std::map<std::int32_t, scalesim::SimGoods> goods;
    std::map<std::int32_t, scalesim::SimMessage> messages;
    Strings arrivals;
    j.f.sim.withState([&](auto&, scalesim::ScaleMemory& memory) {
        goods = memory.goods;
        messages = memory.messages;
        for (const scalesim::SimArrival& a : memory.arrivals)
            arrivals.push_back((a.kind == scalesim::SimArrival::Kind::Goods ? "goods " : "message ") +
                               std::to_string(a.number));
    });
    // The goods come first, by PLU though the file lists 5 before 2, then the
    // message; these models take a message only inside its goods item.
    const Strings expected = keepsMessagesWithGoods(model) ? Strings{"goods 2", "goods 5"}
                                                           : Strings{"goods 2", "goods 5", "message 3"};
    EXPECT_EQ(arrivals, expected);
    ASSERT_EQ(goods.size(), 2u);
    for (const auto& [plu, price, message] : {std::tuple{2, 500, 0}, std::tuple{5, 1250, 3}}) {
        SCOPED_TRACE(plu);
        ASSERT_EQ(goods.count(plu), 1u);
        const scalesim::SimGoods& g = goods.at(plu);
        EXPECT_EQ(g.plu, plu);
        EXPECT_EQ(g.code, 4000 + plu);
        EXPECT_EQ(trimmed(g.nameLine1), "Товар " + std::to_string(plu));
        EXPECT_EQ(g.price, price);
        EXPECT_EQ(g.messageNumber, message);
        EXPECT_EQ(g.department, 1);
        EXPECT_EQ(g.goodsType, 1);
    }
    if (keepsMessagesWithGoods(model)) {
        EXPECT_EQ(trimmed(goods.at(5).message), "Хранить\nв холоде");
    } else {
        ASSERT_EQ(messages.count(3), 1u);
        const std::vector<std::string>& lines = messages.at(3).lines;
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(trimmed(lines[0]), "Хранить");
        EXPECT_EQ(trimmed(lines[1]), "в холоде");
        for (std::size_t i = 2; i < lines.size(); ++i)
            EXPECT_EQ(trimmed(lines[i]), "") << i;
    }
    // The result's text is the last write's: these models keep a message in
    // the program until its goods item is uploaded.
    EXPECT_EQ(j.result(),
              resultLines(0, keepsMessagesWithGoods(model)
                                 ? "Сохранено в программе, запись в весы только при выгрузке товара."
                                 : std::string(test::kSuccess)));
    EXPECT_EQ(j.windows().scales.selectedScale, 1);
    const auto log = test::loggedLines(j.ctx());
    EXPECT_NE(std::find(log.begin(), log.end(), LoggedLine{scale::LogCommand, "Выбрали весы \"Склад\""}),
              log.end());
    EXPECT_EQ(log.back(), (LoggedLine{scale::LogCommand,
                                      "Записан файл результата \"" + j.path("CAS_Result.txt") + "\""}));
}

// The caller waits for the result file, so a log grown past its limit (here
// before the job's timer, as a long job grows it) is cut at the job's last
// line, after that file, not at its first: the cut keeps the last lines with
// every line of the job, then the result's line follows.
TEST(LoadJobLog, ALargeLogIsCutOnlyOnceTheResultIsWritten)
{
    JobFixture j;
    const auto& log = j.ctx().Log;
    const Strings params{j.dataFile(jobLines()), "1", "/L"};
    j.job.ParseCommandLine(params);
    std::string old;
    for (int i = 0; i < 6000; ++i) {
        std::string line = "line " + std::to_string(i) + " ";
        line.resize(166, 'x');
        old += line + "\r\n";
    }
    ASSERT_GT(old.size(), scale::OperationLog::kMaxBytes);
    ASSERT_TRUE(platform::writeFileAtomically(log.LogFilePath().string(), old));

    ASSERT_TRUE(j.windows().mainWindow.timerActive(MainTimer::CommandLineJob));
    j.job.Timer1Timer();

    EXPECT_EQ(j.result().front(), "0 // ошибка");
    const std::string text =
        platform::fromCp1251(platform::readFile(log.LogFilePath().string()).value_or(""));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 + scale::OperationLog::kKeptLines + 1);
    EXPECT_NE(text.find("Выбрали весы"), std::string::npos);
    const std::size_t finished = text.rfind("Окончание записи группы");
    const std::size_t resultLine = text.rfind("Записан файл результата");
    ASSERT_NE(finished, std::string::npos);
    ASSERT_NE(resultLine, std::string::npos);
    EXPECT_GT(resultLine, finished);
    EXPECT_FALSE(log.CutHeld);
}

INSTANTIATE_TEST_SUITE_P(EveryModel, LoadJob, testing::ValuesIn(test::kit::kAllModels),
                         [](const auto& info) { return test::kit::modelName(info.param); });

TEST(CommandLineJobClose, CountsDownOnTheCloseButtonThenCloses)
{
    JobFixture j;
    j.run({j.dataFile(jobLines()), "/L"});
    EXPECT_TRUE(j.windows().mainWindow.timerActive(MainTimer::CloseCountdown));
    EXPECT_FALSE(j.windows().mainWindow.timerActive(MainTimer::CommandLineJob));
    Strings captions;
    while (!j.windows().mainWindow.mainWindowClosed && captions.size() < 10) {
        j.job.CloseTimerTimer();
        if (!j.windows().mainWindow.mainWindowClosed)
            captions.push_back(j.windows().mainWindow.closeButtonCaption);
    }
    EXPECT_EQ(captions, (Strings{"Закрыть 3", "Закрыть 2", "Закрыть 1"}));
    EXPECT_TRUE(j.windows().mainWindow.mainWindowClosed);
    EXPECT_FALSE(j.windows().mainWindow.timerActive(MainTimer::CloseCountdown));
}

// A command that runs when the close countdown is through (the operator's,
// with the program on show) is not cut short: the window closes once it has
// ended.
TEST(CommandLineJobClose, TheCloseWaitsForARunningCommand)
{
    JobFixture j;
    j.run({j.dataFile(jobLines()), "/L"});
    for (int second = 0; second < 3; ++second)
        j.job.CloseTimerTimer();
    ASSERT_EQ(j.windows().mainWindow.closeButtonCaption, "Закрыть 1");
    {
        scale::BusyGuard command(j.ctx());
        j.job.CloseTimerTimer();
        j.job.CloseTimerTimer();
        EXPECT_FALSE(j.windows().mainWindow.mainWindowClosed);
        EXPECT_TRUE(j.windows().mainWindow.timerActive(MainTimer::CloseCountdown));
        EXPECT_EQ(j.ctx().AbortFlag, 0);
    }
    j.job.CloseTimerTimer();
    EXPECT_TRUE(j.windows().mainWindow.mainWindowClosed);
    EXPECT_FALSE(j.windows().mainWindow.timerActive(MainTimer::CloseCountdown));
}

// The job's second that comes while a command runs (from its event pump)
// waits for the command's end: it runs a second later, on the scale alone.
TEST(CommandLineJobStart, TheJobWaitsForARunningCommand)
{
    JobFixture j;
    const std::string file = j.dataFile(jobLines());
    j.job.ParseCommandLine(Strings{file, "1", "/L"});
    {
        scale::BusyGuard command(j.ctx());
        j.job.Timer1Timer();
        EXPECT_TRUE(j.windows().mainWindow.timerActive(MainTimer::CommandLineJob));
        EXPECT_TRUE(j.f.sim.frames().received().empty());
        EXPECT_FALSE(std::filesystem::exists(j.jobs / "CAS_Result.txt"));
    }
    j.job.Timer1Timer();
    EXPECT_FALSE(j.windows().mainWindow.timerActive(MainTimer::CommandLineJob));
    EXPECT_EQ(j.result(), resultLines(0, "Команда выполнена успешно."));
    EXPECT_EQ(j.goodsOnScale(), 2u);
}

// A stop the operator gives while the job loads its file (its first turn of
// the windows) stands until the job ends: the goods upload ends after its
// record in hand, no message follows, and the caller reads 2.
TEST(CommandLineJobStart, AStopBeforeTheUploadEndsTheJob)
{
    JobFixture j;
    const std::string file = j.dataFile(jobLines());
    j.job.ParseCommandLine(Strings{file, "1", "/L"});
    bool pressed = false;
    j.windows().progress.onPump = [&] {
        if (!pressed && j.ctx().BusyDepth > 0) {
            pressed = true;
            j.ctx().AbortFlag = 1;
        }
    };
    j.job.Timer1Timer();
    EXPECT_TRUE(pressed);
    EXPECT_EQ(j.result(), resultLines(2, "прервано пользователем"));
    EXPECT_EQ(j.goodsOnScale(), 1u);
    j.f.sim.withState([](auto&, scalesim::ScaleMemory& memory) { EXPECT_TRUE(memory.messages.empty()); });
    EXPECT_EQ(j.ctx().AbortFlag, 0);
}

// From its start to its result the job is one running command: the scale
// server's second that comes from its event pump (the server switched on
// before the job's second came) holds the count, and the check comes after
// the job, which has sent its file whole.
TEST(CommandLineJobStart, TheServersSecondInsideTheJobHoldsTheCount)
{
    JobFixture j;
    const std::string file = j.dataFile(jobLines());
    j.job.ParseCommandLine(Strings{file, "1", "/L"});
    auto& options = j.windows().optionsSource.programOptions;
    options.CB_ScalesServer = true;
    options.DE_ScalesDir = (j.jobs / "scales").string();
    std::filesystem::create_directories(j.jobs / "scales/A");
    test::writeDataFile(j.jobs / "scales/A/Vygruzka1.txt", {"1;9;9;;Другой;;;900;"});
    app::ScaleServerRunner server{j.ctx(), j.windows().roles()};
    for (int second = 0; second < 59; ++second)
        server.Timer_SSTimer();

    std::vector<std::int32_t> depths;
    j.windows().progress.onPump = [&] {
        depths.push_back(j.ctx().BusyDepth);
        server.Timer_SSTimer();
    };
    j.job.Timer1Timer();
    j.windows().progress.onPump = nullptr;

    ASSERT_FALSE(depths.empty());
    EXPECT_TRUE(std::ranges::all_of(depths, [](std::int32_t depth) { return depth > 0; }));
    EXPECT_EQ(server.ServerSeconds(), 59);
    EXPECT_EQ(j.result(), resultLines(0, "Команда выполнена успешно."));
    EXPECT_TRUE(std::filesystem::exists(j.jobs / "scales/A/Vygruzka1.txt"));
    EXPECT_EQ(j.goodsOnScale(), 2u);

    server.Timer_SSTimer();
    EXPECT_EQ(server.ServerSeconds(), 0);
    EXPECT_FALSE(std::filesystem::exists(j.jobs / "scales/A/Vygruzka1.txt"));
    EXPECT_EQ(j.goodsOnScale(), 3u);
}

// What the caller reads back in each case the result codes tell apart.
TEST(CommandLineJobResult, Codes)
{
    {
        SCOPED_TRACE("missing file");
        JobFixture j;
        const std::string missing = j.path("нет.txt");
        j.run({missing, "/L"});
        EXPECT_EQ(j.result(), resultLines(3, "не найден файл: " + missing));
        EXPECT_TRUE(j.f.sim.frames().received().empty());
    }
    {
        SCOPED_TRACE("silent scale");
        JobFixture j;
        j.f.sim.setFaults({scalesim::Faults::Kind::Silent});
        j.run({j.dataFile(jobLines()), "/L"});
        EXPECT_EQ(j.result(), resultLines(1, "Ошибка! Весы не отвечают."));
        // The upload's error box, as for the operator's own upload.
        ASSERT_EQ(j.windows().prompts.dialogs.size(), 1u);
        EXPECT_EQ(j.windows().prompts.dialogs[0].title, "Ошибка загрузки: ");
    }
    {
        SCOPED_TRACE("no such scale");
        JobFixture j;
        j.run({j.dataFile(jobLines()), "3", "/L"});
        EXPECT_EQ(j.result(), resultLines(1, "Ошибка! Нет весов с номером 3 в списке весов."));
        EXPECT_TRUE(j.f.sim.frames().received().empty());
        EXPECT_EQ(j.windows().scales.selectedScale, 0);
    }
    {
        SCOPED_TRACE("every line refused");
        JobFixture j;
        j.run({j.dataFile({"1,5,0,,Хлеб,", "1,6,0,,Сыр,"}), "/L"});
        EXPECT_EQ(j.result(), resultLines(1, "Не загружено строк файла из-за ошибок: 2"));
        EXPECT_TRUE(j.f.sim.frames().received().empty());
    }
    {
        SCOPED_TRACE("a message blank once written");
        JobFixture j;
        j.run({j.dataFile({"2;6;\xc2\xa0;"}), "/L"});
        EXPECT_EQ(j.result(), resultLines(1, "Не загружено строк файла из-за ошибок: 1"));
        EXPECT_TRUE(j.f.sim.frames().received().empty());
    }
    {
        // What was loaded goes to the scale; the caller still learns that
        // the file is not all there.
        SCOPED_TRACE("lines refused beside loaded ones");
        JobFixture j;
        const DataLineStyle style;
        j.run({j.dataFile({goodsLine(goodsItem(0), style), "7;1;2;", goodsLine(goodsItem(4), style),
                           messageLine(kMessage, style)}),
               "/L"});
        EXPECT_EQ(j.result(), resultLines(1, "Не загружено строк файла из-за ошибок: 2"));
        EXPECT_EQ(j.goodsOnScale(), 1u);
        j.f.sim.withState([](auto&, scalesim::ScaleMemory& memory) {
            EXPECT_TRUE(memory.goods.contains(4));
            EXPECT_EQ(memory.messages.size(), 1u);
        });
    }
    {
        SCOPED_TRACE("stop during the goods");
        JobFixture j;
        j.windows().progress.onPump = [&] {
            if (j.goodsOnScale() == 1)
                j.ctx().AbortFlag = 1;
        };
        j.run({j.dataFile(jobLines()), "/L"});
        EXPECT_EQ(j.result(), resultLines(2, "прервано пользователем"));
        EXPECT_EQ(j.goodsOnScale(), 2u);
        j.f.sim.withState([](auto&, scalesim::ScaleMemory& memory) { EXPECT_TRUE(memory.messages.empty()); });
    }
}

// A caller polling for the result never reads the last job's.
TEST(CommandLineJobResult, StaleResultGoesWhenTheJobIsArmed)
{
    JobFixture j;
    test::writeDataFile(j.jobs / "CAS_Result.txt", resultLines(0, "Команда выполнена успешно."));
    j.job.ParseCommandLine(Strings{j.dataFile(jobLines()), "/L"});
    EXPECT_FALSE(std::filesystem::exists(j.jobs / "CAS_Result.txt"));
    EXPECT_TRUE(j.windows().mainWindow.timerActive(MainTimer::CommandLineJob));
    EXPECT_EQ(j.ctx().CmdLineJobActive, 1);
}

TEST(CommandLineJobParse, ScaleServerModeRefusesTheJob)
{
    JobFixture j;
    j.windows().optionsSource.programOptions.CB_ScalesServer = true;
    test::writeDataFile(j.jobs / "CAS_NAME_Склад.ini", {"[x]"});
    j.job.ParseCommandLine(Strings{j.dataFile(jobLines()), "/L"});
    EXPECT_EQ(test::loggedLines(j.ctx()),
              (std::vector<LoggedLine>{
                  {scale::LogError, "Обнаружены параметры в командной строке, "},
                  {scale::LogError,
                   " работа из командной строки не возможна так как включен режим Сервера Весов."}}));
    EXPECT_EQ(j.result(), resultLines(1, "Ошибка! Включен режим Сервера Весов."));
    EXPECT_FALSE(j.windows().mainWindow.timerActive(MainTimer::CommandLineJob));
    EXPECT_EQ(j.windows().calls.countOf("LoadScaleList"), 0u);
    EXPECT_FALSE(std::filesystem::exists(j.ctx().ProgramDir / "CAS_NAME_Склад.ini"));
    EXPECT_EQ(j.ctx().CmdLineJobActive, 0);
}

// An invalid line is logged and the program stays; the job folder's scale
// files are brought in whether or not the line is a job.
TEST(CommandLineJobParse, InvalidLineStillBringsTheScaleFiles)
{
    JobFixture j;
    test::writeDataFile(j.jobs / "CAS_NAME_Склад.ini", {"[FormStorage]"});
    test::writeDataFile(j.jobs / "OLD_CAS_NAME_x.ini", {"[x]"});
    // The scale list shows a lower-case scale file too.
    test::writeDataFile(j.jobs / "cas_name_касса.INI", {"[low]"});
    j.job.ParseCommandLine(Strings{"/DG", "5", "5", j.dataFile(jobLines())});
    const auto log = test::loggedLines(j.ctx());
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], (LoggedLine{scale::LogCommand, "Обнаружены параметры в командной строке"}));
    EXPECT_EQ(log[1].level, scale::LogPlain);
    EXPECT_NE(log[1].text.find("Неверный формат командной строки."), std::string::npos);
    EXPECT_FALSE(j.windows().mainWindow.timerActive(MainTimer::CommandLineJob));
    EXPECT_EQ(j.windows().calls.countOf("LoadScaleList"), 1u);
    EXPECT_EQ(test::dataFileLines(j.ctx().ProgramDir / "CAS_NAME_Склад.ini"), Strings{"[FormStorage]"});
    EXPECT_EQ(test::dataFileLines(j.ctx().ProgramDir / "cas_name_касса.INI"), Strings{"[low]"});
    EXPECT_FALSE(std::filesystem::exists(j.ctx().ProgramDir / "OLD_CAS_NAME_x.ini"));
}

// A scale file the job's folder brings that the program folder cannot take
// (a folder stands where it goes, which holds for root too): the job talks
// to no scale, whichever it names, since the list's parameters may not be
// the ones it was sent for. A load job's caller reads 1 with the file's
// name; a range job reads nothing and leaves no file. The program closes
// after either, as after any job.
TEST(CommandLineJobScaleFiles, AScaleFileNotTakenSendsNothing)
{
    for (const bool load : {true, false}) {
        SCOPED_TRACE(load ? "load job" : "range job");
        JobFixture j;
        j.f.sim.withState([](auto&, scalesim::ScaleMemory& memory) { memory.goods[4].plu = 4; });
        test::writeDataFile(j.jobs / "CAS_NAME_Склад.ini", {"[TF_Param]"});
        std::filesystem::create_directory(j.ctx().ProgramDir / "CAS_NAME_Склад.ini");
        const std::string out = j.path("out.txt");

        if (load)
            j.run({j.dataFile(jobLines()), "2", "/L"});
        else
            j.run({"2", "/DG", "1", "10", out});

        EXPECT_TRUE(j.f.sim.frames().received().empty());
        if (load)
            EXPECT_EQ(j.result(), resultLines(1, "Ошибка! Не скопирован файл: CAS_NAME_Склад.ini"));
        else
            EXPECT_FALSE(std::filesystem::exists(out));
        const auto log = test::loggedLines(j.ctx());
        const std::string notCopied =
            "Ошибка! Не скопирован файл: \"" + j.path("CAS_NAME_Склад.ini") + "\" в \"";
        EXPECT_NE(std::find_if(log.begin(), log.end(),
                               [&](const LoggedLine& line) {
                                   return line.level == scale::LogError && line.text.starts_with(notCopied);
                               }),
                  log.end());
        EXPECT_TRUE(j.windows().mainWindow.timerActive(MainTimer::CloseCountdown));
    }
}

TEST(CommandLineJobParse, NoParametersNoJob)
{
    JobFixture j;
    j.job.ParseCommandLine({});
    EXPECT_TRUE(test::loggedLines(j.ctx()).empty());
    EXPECT_TRUE(j.windows().calls.all.empty());
}

// A range job writes the sets it read into one file: the connection lines,
// then the goods and the messages, each record one line of every field.
TEST(RangeJob, BothRangesIntoOneFile)
{
    JobFixture j;
    j.f.sim.withState([](auto&, scalesim::ScaleMemory& memory) {
        memory.goods[4].plu = 4;
        memory.goods[4].nameLine1 = "Хлеб";
        memory.messages[2] = {2, {"Акция"}};
    });
    const std::string out = j.path("out.txt");
    j.run({"1", "/DG", "1", "10", "/DM", "1", "5", out + ".bdt"});
    ASSERT_EQ(j.ctx().Records.goods().size(), 1u);
    ASSERT_EQ(j.ctx().Records.messages().size(), 1u);
    // The lines that are not comments: the goods item has its 18 fields
    // (type, PLU, code 0, alignment, the name's two lines), the message its
    // 21 (type, number, 19 lines).
    Strings data;
    for (const std::string& line : test::dataFileLines(out))
        if (!line.empty() && !line.starts_with("//"))
            data.push_back(line);
    const std::string port = std::to_string(j.f.sim.tcpPort());
    EXPECT_EQ(data, (Strings{"3; CAS_IP_or_COM; 127.0.0.1;", "3; CAS_V16; 1;", "3; CAS_Number; 1;",
                             "3; CAS_Ethernet; 1;", "3; CAS_Port; " + port + ";", "3; CAS_TimeOut; 2000;",
                             "3; CAS_Rep; 0;", "; // РазделительПолей ", "| // РазделительСтрок",
                             "1;4;0;;Хлеб | ;;;;;;;;;;;;;;", "; // РазделительПолей ",
                             "2;2;Акция;;;;;;;;;;;;;;;;;;;"}));
    EXPECT_FALSE(std::filesystem::exists(j.path("CAS_Result.txt")));
    EXPECT_TRUE(j.windows().mainWindow.timerActive(MainTimer::CloseCountdown));
}

// A scale that does not answer leaves no file, and yesterday's is gone.
TEST(RangeJob, SilentScaleLeavesNoFile)
{
    JobFixture j;
    j.f.sim.setFaults({scalesim::Faults::Kind::Silent});
    const std::string out = j.path("out.txt");
    test::writeDataFile(out, {"yesterday"});
    j.run({"/DG", "1", "3", out});
    EXPECT_FALSE(std::filesystem::exists(out));
    const auto log = test::loggedTexts(j.ctx());
    EXPECT_EQ(log.back(), "Файл не записан, данные считаны не полностью: \"" + out + "\"");
}

// Connection parameters in the file served this job only: the scale chosen
// before them is selected again and its parameters loaded.
TEST(CommandLineJobEnd, FileLinkParamsAreUndone)
{
    JobFixture j;
    Strings lines{"3;CAS_IP_or_COM;127.0.0.1;", "3;CAS_V16;1;", "3;CAS_Ethernet;1;", "3;CAS_TimeOut;150;"};
    for (const auto& line : jobLines())
        lines.push_back(line);
    j.run({j.dataFile(lines), "2", "/L"});
    EXPECT_EQ(j.result().front(), "1 // ошибка"); // nothing listens on the file's port
    const auto& calls = j.windows().calls.all;
    const Strings tail(calls.end() - 4, calls.end());
    EXPECT_EQ(tail[0], "LoadScaleList()");
    EXPECT_EQ(tail[1], "selectScale(1)");
    EXPECT_EQ(tail[2], "applyScaleSelection()");
    EXPECT_EQ(j.windows().scales.selectedScale, 1);
}

} // namespace
} // namespace vendrok::exchange
