// The command-line jobs run as the program's runner runs them, but with no
// window at all: the data file's goods reach the simulated scale, and the
// caller's result file holds the literal text it reads.

#include "exchange/command_line/command_line_job.h"

#include "logged_lines.h"
#include "support/sim_fixture.h"
#include "support/test_records.h"
#include "text_file_support.h"

#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_sink.h"
#include "scale/log/operation_log.h"
#include "scalesim/scale_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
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
    explicit DriverFixture(int timeOutMs = test::SimFixture::kAnsweredTimeOutMs, int repeats = 0,
                           scale::ScaleModel model = scale::ScaleModel::LP16)
        : f{model, test::SimFixture::Over::Tcp, timeOutMs, repeats}
    {
        f.windows().scales.scaleList = {"Весы №1", "Склад"};
        f.windows().scales.selectedScale = 1;
    }
    scale::ScaleContext& ctx() { return f.ctx(); }
    std::string dataFile(const Strings& lines) { return test::writeDataFile(jobs / "load.txt", lines); }

    // The scale holds goods 1 to 4 ("Товар n", n × 100) and messages 1 to 3.
    void fillScale()
    {
        f.sim.withState([](auto&, scalesim::ScaleMemory& memory) {
            for (std::int32_t plu = 1; plu <= 4; ++plu) {
                memory.goods[plu].plu = plu;
                memory.goods[plu].nameLine1 = "Товар " + std::to_string(plu);
                memory.goods[plu].price = 100 * plu;
            }
            for (std::int32_t number = 1; number <= 3; ++number)
                memory.messages[number] = {number, {"Сообщение " + std::to_string(number)}};
        });
    }
    // A range job over goods 1 to 4 and messages 1 to 3 into out.txt.
    T_Param rangeJob(bool goods = true, bool messages = true) const
    {
        T_Param job;
        job.Active = 1;
        job.Mode = JobMode::Range;
        job.GoodsValid = goods;
        job.GoodsFrom = 1;
        job.GoodsTo = 4;
        job.MessagesValid = messages;
        job.MessagesFrom = 1;
        job.MessagesTo = 3;
        job.FileName = (jobs / "out.txt").string();
        return job;
    }
    std::vector<std::int32_t> goodsInMemory()
    {
        std::vector<std::int32_t> out;
        for (const scale::GoodsRecord& g : ctx().Records.goods())
            out.push_back(g.PLU);
        return out;
    }
    std::vector<std::int32_t> messagesInMemory()
    {
        std::vector<std::int32_t> out;
        for (const scale::MessageRecord& m : ctx().Records.messages())
            out.push_back(m.Number);
        return out;
    }
    // The PLUs the fixture's scale holds.
    std::vector<std::int32_t> goodsOnScale()
    {
        std::vector<std::int32_t> out;
        f.sim.withState([&](auto&, scalesim::ScaleMemory& memory) {
            for (const auto& [plu, g] : memory.goods)
                out.push_back(plu);
        });
        return out;
    }

    test::SimFixture f;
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

// An LP 1.5 scale gets the name lines the name rule gives the file's text:
// centred to 28 at the marker, the blank before a marker included, also
// where the first line's length is even.
TEST(LoadJobDriver, AnLp15ScaleGetsTheNameLinesOfTheFilesText)
{
    DriverFixture d;
    scalesim::Simulator fileScale(scalesim::Generation::LP15);
    test::listenOnWindowPort(fileScale);
    const std::string file =
        d.dataFile({"3; CAS_IP_or_COM; 127.0.0.1;", "3; CAS_V15; 1;", "3; CAS_Ethernet; 1;",
                    "3; CAS_Port; " + std::to_string(fileScale.tcpPort()) + ";", "3; CAS_TimeOut; 2000;",
                    "1;300;999999;;Колбаса варёная докторская|ГОСТ 2024;;;123456;;1500;250;999;;3;",
                    "1;301;1;;Сыр Российский|весовой;;;100;", "1;302;2;;Молоко | 3.2%;;;100;"});

    const LoadJobEnd end = runLoadJob(d.ctx(), file, {});

    EXPECT_EQ(end.result.code, JobResultCode::Done);
    using Lines = std::pair<std::string, std::string>;
    std::map<std::int32_t, Lines> lines;
    fileScale.withState([&](auto&, scalesim::ScaleMemory& memory) {
        for (const auto& [plu, g] : memory.goods)
            lines[plu] = {g.nameLine1, g.nameLine2};
    });
    EXPECT_EQ(lines[300], Lines(" Колбаса варёная докторская ", "         ГОСТ 2024          "));
    EXPECT_EQ(lines[301], Lines("       Сыр Российский       ", "          весовой           "));
    EXPECT_EQ(lines[302], Lines("          Молоко            ", "            3.2%            "));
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
         {.missing = noSuchScaleText(2)},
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

    EXPECT_FALSE(runRangeJob(d.ctx(), job, {.missing = noSuchScaleText(5)}));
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

// The integrator's case: a goods line with no price whose name holds the
// head of the CL5000 price item goes to the scale, and the goods range job
// (/DG) reads it back as it was written: the scale's reply carries the head
// inside the name, and the price item, 0, after it; the file's line has no
// price, as for any goods without one.
TEST(RangeJobDriver, ACl5000NameHoldingThePriceItemsHeadReadsBackAsWritten)
{
    DriverFixture d(test::SimFixture::kAnsweredTimeOutMs, 0, scale::ScaleModel::CL5000);
    ASSERT_EQ(runLoadJob(d.ctx(), d.dataFile({"1;3;;;F=06.4C,"}), {}).result.code, JobResultCode::Done);
    d.f.sim.frames().clear();
    const T_Param job = d.rangeJob(true, false);

    EXPECT_TRUE(runRangeJob(d.ctx(), job, {}));

    static constexpr char kRecord[] =
        "R13F01000003L00BF:X=00.N=0001.F=01.57,02:\x01\x00.F=02.4C,04:\x03\x00\x00\x00.F=04.4D,01:\x01."
        "F=0A.53,08:F=06.4C,.F=1E.53,00:.F=1F.53,00:.F=09.57,02:\x00\x00.F=0B.4C,04:\x00\x00\x00\x00."
        "F=06.4C,04:\x00\x00\x00\x00.F=0D.4C,04:\x00\x00\x00\x00.F=19.57,02:\x00\x00."
        "F=10.4C,04:\x00\x00\x00\x00.\x65";
    // The scale notes its last reply once written, which may come after the job has it.
    ASSERT_TRUE(d.f.sim.frames().waitSent(4, std::chrono::seconds(10)));
    const auto sent = d.f.sim.frames().sent();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[2], std::string(kRecord, sizeof kRecord - 1));
    Strings data;
    for (const std::string& line : test::dataFileLines(job.FileName))
        if (line.starts_with("1;"))
            data.push_back(line);
    EXPECT_EQ(data, (Strings{"1;3;0;;F=06.4C, | ;;;;;;;;;1;;;;;"}));
    ASSERT_EQ(d.ctx().Records.goods().size(), 1u);
    EXPECT_EQ(d.ctx().Records.goods().records()[0].Price, 0);
}

// A range job whose scale falls silent after some reads went well writes no
// file: what it holds would look like the whole range to the caller. The
// reads before the failure did fill the sets.
TEST(RangeJobDriver, ALaterReadThatFailsLeavesNoFile)
{
    struct Case {
        const char* name;
        bool goods, messages;
        int silentFrom; // the first reply the scale does not send (an LP 1.6(II) read takes two)
        std::vector<std::int32_t> goodsRead, messagesRead;
    };
    const Case cases[] = {
        {"goods: the third of four", true, false, 4, {1, 2}, {}},
        {"goods whole, messages: the second of three", true, true, 10, {1, 2, 3, 4}, {1}},
        {"messages alone: the second of three", false, true, 2, {}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DriverFixture d(300); // a short wait for the silent reply
        d.fillScale();
        d.f.sim.setFaults({.kind = scalesim::Faults::Kind::Silent, .firstReply = c.silentFrom});
        const T_Param job = d.rangeJob(c.goods, c.messages);

        EXPECT_FALSE(runRangeJob(d.ctx(), job, {}));

        EXPECT_FALSE(std::filesystem::exists(job.FileName));
        EXPECT_EQ(d.goodsInMemory(), c.goodsRead);
        EXPECT_EQ(d.messagesInMemory(), c.messagesRead);
        EXPECT_EQ(test::loggedTexts(d.ctx()).back(),
                  "Файл не записан, данные считаны не полностью: \"" + job.FileName + "\"");
        EXPECT_FALSE(d.ctx().Log.CutHeld);
    }
}

// A goods read that fails part-way is not made good by the messages read
// after it: the scale falls silent for every attempt at one PLU and then
// answers again, the messages come in whole, and still no file is written,
// as the goods in it would look like the whole range. A silence the link's
// repeats outlast is no failure: the file then holds everything.
TEST(RangeJobDriver, AGoodsReadThatFailedIsNotMadeGoodByTheMessagesAfterIt)
{
    struct Case {
        const char* name;
        int repeats;
        int silentReplies; // from the first reply of PLU 3 (an LP 1.6(II) read takes two)
        bool written;
        std::vector<std::int32_t> goodsRead;
    };
    const Case cases[] = {
        {"no repeats, one reply unanswered", 0, 1, false, {1, 2}},
        {"two repeats, three replies unanswered", 2, 3, false, {1, 2}},
        {"two repeats, two replies unanswered", 2, 2, true, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Long beside a loaded machine's answer, short enough for six silences.
        DriverFixture d(1000, c.repeats);
        d.fillScale();
        d.f.sim.setFaults(
            {.kind = scalesim::Faults::Kind::Silent, .firstReply = 4, .replyCount = c.silentReplies});
        const T_Param job = d.rangeJob();

        EXPECT_EQ(runRangeJob(d.ctx(), job, {}), c.written);

        EXPECT_EQ(std::filesystem::exists(job.FileName), c.written);
        EXPECT_EQ(d.goodsInMemory(), c.goodsRead);
        EXPECT_EQ(d.messagesInMemory(), (std::vector<std::int32_t>{1, 2, 3}));
        if (c.written) {
            Strings numbers; // type and number of each record line
            for (const std::string& line : test::dataFileLines(job.FileName))
                if (line.starts_with("1;") || line.starts_with("2;"))
                    numbers.push_back(line.substr(0, line.find(';', 2)));
            EXPECT_EQ(numbers, (Strings{"1;1", "1;2", "1;3", "1;4", "2;1", "2;2", "2;3"}));
        }

        // The goods read's own end stands just before the messages read, and
        // the job's last line says what became of the file.
        const auto lines = test::loggedLines(d.ctx());
        const auto messagesRange =
            std::find(lines.begin(), lines.end(),
                      test::LoggedLine{scale::LogCommand, "команда \"Считать сообщения\" c 1 по 3"});
        ASSERT_NE(messagesRange, lines.end());
        ASSERT_NE(messagesRange, lines.begin());
        const test::LoggedLine goodsEnd =
            c.written ? test::LoggedLine{scale::LogSuccess, "Считано данных 4, нет данных у 0."}
                      : test::LoggedLine{scale::LogError, "Ошибка! Весы не отвечают."};
        EXPECT_EQ(*(messagesRange - 1), goodsEnd);
        const test::LoggedLine jobEnd =
            c.written ? test::LoggedLine{scale::LogCommand,
                                         "Записан файл Товаров и Сообщений: \"" + job.FileName + "\""}
                      : test::LoggedLine{scale::LogError, "Файл не записан, данные считаны не полностью: \"" +
                                                              job.FileName + "\""};
        EXPECT_EQ(lines.back(), jobEnd);
        EXPECT_FALSE(d.ctx().Log.CutHeld);
    }
}

// The operator's stop during the goods range ends the whole job: the range
// it cut short is no range read whole, so no file is written, and the
// messages are not read at all.
TEST(RangeJobDriver, AStopDuringTheGoodsRangeLeavesNoFileAndReadsNoMessages)
{
    DriverFixture d;
    d.fillScale();
    // The range lets the windows run before each number.
    d.f.windows().progress.onPump = [&] {
        if (d.ctx().Records.goods().size() == 2)
            d.ctx().AbortFlag = 1;
    };
    const T_Param job = d.rangeJob();

    EXPECT_FALSE(runRangeJob(d.ctx(), job, {}));

    EXPECT_FALSE(std::filesystem::exists(job.FileName));
    EXPECT_EQ(d.goodsInMemory(), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_TRUE(d.ctx().Records.messages().empty());
    EXPECT_EQ(test::loggedTexts(d.ctx()).back(),
              "Файл не записан, данные считаны не полностью: \"" + job.FileName + "\"");
    EXPECT_EQ(d.ctx().AbortFlag, 0);
}

// The same shape on the load job: a write the scale leaves unanswered after
// others went through gives the caller code 1, not 0.
TEST(LoadJobDriver, ALaterWriteThatFailsGives1)
{
    DriverFixture d(300);
    const std::string file =
        d.dataFile({"1;3;4003;;Хлеб;;;4500;", "1;5;4005;;Сыр;;;9000;", "1;7;4007;;Молоко;;;6000;"});
    // Reply 2 answers the second goods item's first frame.
    d.f.sim.setFaults({.kind = scalesim::Faults::Kind::Silent, .firstReply = 2});

    const LoadJobEnd end = runLoadJob(d.ctx(), file, {});

    EXPECT_EQ(d.goodsOnScale(), std::vector<std::int32_t>{3});
    EXPECT_EQ(end.result.code, JobResultCode::TransferError);
    EXPECT_EQ(resultFileText(d.jobs.path()), "1 // ошибка\r\n\"Ошибка! Весы не отвечают.\" // описание\r\n");
}

// With the option to go on, the job uploads past a record the scale refuses
// (its number beyond the scale's room) to the file's end, the messages after
// the goods, and its caller still reads 1 with the refusal: a goods record in
// the middle (the goods sorted by name put PLU 50 there) or at the end, or a
// message at the end.
TEST(LoadJobDriver, ARecordTheScaleRefusedGives1WhenTheUploadWentOn)
{
    struct Case {
        const char* name;
        scale::ScaleModel model;
        bool sortByName;
        Strings lines;
        std::vector<std::int32_t> goods, messages; // on the scale afterwards
        std::string text;
    };
    const Strings goodsWith50{"1;3;4003;;Арбуз;;;4500;", "1;7;4007;;Вишня;;;9000;",
                              "1;50;4050;;Банан;;;6000;", "2;5;Акция;"};
    const Strings messageWith50{"1;3;4003;;Арбуз;;;4500;", "1;7;4007;;Вишня;;;9000;", "2;5;Акция;",
                                "2;50;Скидка;"};
    const Case cases[] = {
        {"LP 1.6(II), goods, the middle",
         scale::ScaleModel::LP16,
         true,
         goodsWith50,
         {3, 7},
         {5},
         "Ошибка, формата данных!"},
        {"LP 1.6(II), goods, the end",
         scale::ScaleModel::LP16,
         false,
         goodsWith50,
         {3, 7},
         {5},
         "Ошибка, формата данных!"},
        {"LP 1.6(II), a message, the end",
         scale::ScaleModel::LP16,
         false,
         messageWith50,
         {3, 7},
         {5},
         "Ошибка, формата данных!"},
        {"CL5000, goods, the middle",
         scale::ScaleModel::CL5000,
         true,
         goodsWith50,
         {3, 7},
         {5},
         "Ошибка! Весы не отвечают."},
        {"CL5000, goods, the end",
         scale::ScaleModel::CL5000,
         false,
         goodsWith50,
         {3, 7},
         {5},
         "Ошибка! Весы не отвечают."},
        {"CL5000, a message, the end",
         scale::ScaleModel::CL5000,
         false,
         messageWith50,
         {3, 7},
         {5},
         "Ошибка, передаваемое число вне диапазона!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DriverFixture d(test::SimFixture::kAnsweredTimeOutMs, 0, c.model);
        d.f.sim.withState([](auto&, scalesim::ScaleMemory& memory) {
            memory.maxPlu = 10;
            memory.maxMessage = 10;
        });
        auto& options = d.f.windows().optionsSource.programOptions;
        options.CB_NotBreakSaveToSclaes = true;
        options.CB_GoodSort = c.sortByName;

        const LoadJobEnd end = runLoadJob(d.ctx(), d.dataFile(c.lines), {});

        EXPECT_EQ(end.result.code, JobResultCode::TransferError);
        EXPECT_EQ(resultFileText(d.jobs.path()), "1 // ошибка\r\n\"" + c.text + "\" // описание\r\n");
        EXPECT_EQ(d.goodsOnScale(), c.goods);
        std::vector<std::int32_t> messages;
        d.f.sim.withState([&](auto&, scalesim::ScaleMemory& memory) {
            for (const auto& [number, message] : memory.messages)
                messages.push_back(number);
        });
        EXPECT_EQ(messages, c.messages);
    }
}

// Memory held the operator's goods when the job ran: where the file put
// none of its records there (it is empty, it cannot be read, or its goods
// were turned away when the job asked whether to replace those), the job
// sends nothing, the operator's goods neither, and its caller reads 1 with
// why.
TEST(LoadJobDriver, NothingIsSentWhereMemoryDoesNotHoldTheFilesRecords)
{
    struct Case {
        const char* name;
        std::function<std::string(DriverFixture&)> file;
        std::string textStart;
    };
    const Case cases[] = {
        {"an empty file",
         [](DriverFixture& d) {
             const auto path = d.jobs / "load.txt";
             EXPECT_TRUE(platform::writeFileAtomically(path.string(), ""));
             return path.string();
         },
         "Файл: \""},
        // A file whose every read fails with an input/output error, for root
        // too: the process's own memory at address 0.
        {"a file that cannot be read",
         [](DriverFixture& d) {
             const auto path = d.jobs / "load.txt";
             std::filesystem::create_symlink("/proc/self/mem", path);
             return path.string();
         },
         "Ошибка чтения файла: \""},
        {"the file's goods turned away",
         [](DriverFixture& d) { return d.dataFile({"1;12;4012;;Сыр;;;34950;"}); }, "Отмена загрузки Товаров"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DriverFixture d;
        d.ctx().Records.goodsToChange().append(test::goods(4, "Хлеб"));
        d.ctx().Records.settleGoods();
        // The question whether to replace them is left unanswered.
        const std::string file = c.file(d);

        const LoadJobEnd end = runLoadJob(d.ctx(), file, {});

        EXPECT_EQ(end.result.code, JobResultCode::TransferError);
        EXPECT_TRUE(end.result.text.starts_with(c.textStart)) << end.result.text;
        EXPECT_TRUE(resultFileText(d.jobs.path()).starts_with("1 // ошибка\r\n\"" + c.textStart));
        EXPECT_TRUE(d.f.sim.frames().received().empty());
        EXPECT_EQ(d.goodsInMemory(), std::vector<std::int32_t>{4});
    }
}

// A file whose reading stopped at a connection line it could not take (a
// scale number that is no number) set only some of its parameters, the
// others as none: the goods read before that line go neither to the scale
// those lead to (the file's address and port, with scale number 1 where the
// file meant another) nor to the one selected before.
TEST(LoadJobDriver, ConnectionLinesTakenInPartSendNothing)
{
    DriverFixture d;
    scalesim::Simulator fileScale(scalesim::Generation::LP16);
    const int port = test::listenOnWindowPort(fileScale);
    const std::string file = d.dataFile(
        {"1;3;4003;;Хлеб;;;4500;", "3; CAS_IP_or_COM; 127.0.0.1;", "3; CAS_V16; 1;", "3; CAS_Ethernet; 1;",
         "3; CAS_Port; " + std::to_string(port) + ";", "3; CAS_TimeOut; 2000;", "3; CAS_Number; номер;"});

    const LoadJobEnd end = runLoadJob(d.ctx(), file, {});

    EXPECT_EQ(end.result.code, JobResultCode::TransferError);
    EXPECT_TRUE(resultFileText(d.jobs.path()).starts_with("1 // ошибка\r\n"));
    EXPECT_TRUE(fileScale.frames().received().empty());
    EXPECT_TRUE(d.f.sim.frames().received().empty());
    EXPECT_EQ(end.scaleBeforeFile, std::optional<int>(1));
}

// The file's advertising lines go to the scale as it is loaded: when that
// write fails the goods still go, and the caller reads 1 with its status.
TEST(LoadJobDriver, AdvertisingLinesNotWrittenGive1)
{
    DriverFixture d(300);
    // An LP 1.6(II) command is answered twice, for the scale's number and
    // for the command: the advertising lines' answer is the second.
    d.f.sim.setFaults({.kind = scalesim::Faults::Kind::Silent, .firstReply = 1, .replyCount = 1});

    const LoadJobEnd end =
        runLoadJob(d.ctx(), d.dataFile({"11;Магазин;Скидки;", "1;3;4003;;Хлеб;;;4500;"}), {});

    EXPECT_EQ(resultFileText(d.jobs.path()), "1 // ошибка\r\n\"Ошибка! Весы не отвечают.\" // описание\r\n");
    EXPECT_EQ(end.result.code, JobResultCode::TransferError);
    EXPECT_EQ(d.goodsOnScale(), std::vector<std::int32_t>{3});
}

// A result file that cannot be written (a folder stands in its place,
// which holds for root too): the log says so in red, and never that it was
// written.
TEST(LoadJobDriver, AResultFileNotWrittenIsLoggedNotClaimed)
{
    DriverFixture d;
    ASSERT_TRUE(std::filesystem::create_directory(d.jobs / "CAS_Result.txt"));

    runLoadJob(d.ctx(), d.dataFile({"1;3;4003;;Хлеб;;;4500;"}), {});

    EXPECT_EQ(d.goodsOnScale(), std::vector<std::int32_t>{3});
    const auto lines = test::loggedLines(d.ctx());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().level, scale::LogError);
    EXPECT_TRUE(lines.back().text.starts_with("Ошибка записи файла: \"" +
                                              (d.jobs / "CAS_Result.txt").string() + "\": "))
        << lines.back().text;
    for (const auto& line : lines)
        EXPECT_FALSE(line.text.starts_with("Записан файл результата")) << line.text;
}

// A stop pressed while a write waits to be repeated ends that write as
// failed, and the upload as stopped: the caller reads 2, and no later record
// goes to the scale.
TEST(LoadJobDriver, AStopInTheWaitBeforeARepeatGives2)
{
    DriverFixture d(300, 1);
    const std::string file =
        d.dataFile({"1;3;4003;;Хлеб;;;4500;", "1;5;4005;;Сыр;;;9000;", "1;7;4007;;Молоко;;;6000;"});
    // Reply 2 answers the second goods item's first frame.
    d.f.sim.setFaults({.kind = scalesim::Faults::Kind::Silent, .firstReply = 2});
    // The link lets the windows run in its wait before the repeat.
    d.f.windows().progress.onPump = [&] {
        if (!d.f.pause.waits.empty())
            d.ctx().AbortFlag = 1;
    };

    const LoadJobEnd end = runLoadJob(d.ctx(), file, {});

    EXPECT_EQ(d.goodsOnScale(), std::vector<std::int32_t>{3});
    EXPECT_EQ(d.f.pause.waits, std::vector<int>{200});
    EXPECT_EQ(end.result.code, JobResultCode::Stopped);
    EXPECT_EQ(resultFileText(d.jobs.path()), "2 // ошибка\r\n\"прервано пользователем\" // описание\r\n");
}

// The log file as the program writes it, noting what of it a reader could
// see before the result file appeared: bytes count once the log flushed or
// closed the file while there was no result yet.
class ResultWatchingSink final : public scale::LogSink {
public:
    ResultWatchingSink(std::filesystem::path log, std::filesystem::path result)
        : file_(std::move(log)), result_(std::move(result))
    {
    }
    std::optional<std::uintmax_t> open() override { return file_.open(); }
    bool isOpen() const override { return file_.isOpen(); }
    bool stillCurrent() const override { return file_.stillCurrent(); }
    bool append(std::string_view bytes) override
    {
        unseen_ += bytes;
        return file_.append(bytes);
    }
    bool flush() override
    {
        const bool flushed = file_.flush();
        seen();
        return flushed;
    }
    void close() override
    {
        file_.close();
        seen();
    }
    std::optional<std::string> readFrom(std::uintmax_t offset) override { return file_.readFrom(offset); }
    bool replace(std::string_view bytes) override
    {
        unseen_.clear();
        if (!std::filesystem::exists(result_))
            beforeResult_ = bytes;
        return file_.replace(bytes);
    }
    void remove() override { replace({}); }

    // The log's bytes on disk at the moment the result file came.
    const std::string& beforeResult() const { return beforeResult_; }

private:
    void seen()
    {
        if (!std::filesystem::exists(result_))
            beforeResult_ += unseen_;
        unseen_.clear();
    }

    scale::FileLogSink file_;
    std::filesystem::path result_;
    std::string unseen_;
    std::string beforeResult_;
};

// An integrator reads the log once the result file is there: every line of
// the job up to the result is in the file by then, however the job ended,
// and also when the job runs inside a batch of its caller's, whose lines
// would otherwise wait for its end.
TEST(LoadJobDriver, TheJobsLinesAreInTheLogBeforeItsResult)
{
    struct Case {
        const char* name;
        Strings lines;
        bool silentScale;
        bool stopAfterFirst;
        bool callersBatch;
        JobResultCode code;
    };
    const Strings goods{"1;3;4003;;Хлеб;;;4500;", "1;5;4005;;Сыр;;;9000;"};
    const Strings withRefused{"1;3;4003;;Хлеб;;;4500;", "7;1;2;"};
    const Case cases[] = {
        {"done", goods, false, false, false, JobResultCode::Done},
        {"a refused line", withRefused, false, false, false, JobResultCode::TransferError},
        {"a silent scale", goods, true, false, false, JobResultCode::TransferError},
        {"a stop", goods, false, true, false, JobResultCode::Stopped},
        {"done, in a caller's batch", goods, false, false, true, JobResultCode::Done},
        {"a stop, in a caller's batch", goods, false, true, true, JobResultCode::Stopped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DriverFixture d(300);
        const std::filesystem::path result = d.jobs / "CAS_Result.txt";
        auto sink = std::make_unique<ResultWatchingSink>(d.ctx().Log.LogFilePath(), result);
        const ResultWatchingSink& watching = *sink;
        d.ctx().Log.setSink(std::move(sink));
        if (c.silentScale)
            d.f.sim.setFaults({scalesim::Faults::Kind::Silent});
        if (c.stopAfterFirst)
            d.f.windows().progress.onPump = [&] {
                d.f.sim.withState([&](auto&, scalesim::ScaleMemory& memory) {
                    if (!memory.goods.empty())
                        d.ctx().AbortFlag = 1;
                });
            };
        const std::string file = d.dataFile(c.lines);

        LoadJobEnd end;
        {
            std::optional<scale::OperationLog::Batch> batch;
            if (c.callersBatch)
                batch.emplace(d.ctx().Log);
            end = runLoadJob(d.ctx(), file, {});
        }
        EXPECT_EQ(end.result.code, c.code);

        // The whole log once the job is over, cut before the line that says
        // the result was written: all of that was on disk before the result.
        const std::string log = platform::readFile(d.ctx().Log.LogFilePath().string()).value_or("");
        const std::string resultLine = platform::toCp1251("Записан файл результата");
        const std::size_t resultAt = log.find(resultLine);
        ASSERT_NE(resultAt, std::string::npos);
        const std::size_t lineStart = log.rfind("<DIV NOWRAP>", resultAt);
        ASSERT_NE(lineStart, std::string::npos);
        EXPECT_GT(lineStart, 0u);
        EXPECT_EQ(watching.beforeResult(), log.substr(0, lineStart));
    }
}

} // namespace
} // namespace vendrok::exchange
