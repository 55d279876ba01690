// The HTML reports of the scale's state and settings: each formatter's text
// per model, the error headings, and the pages the report commands save.

#include "exchange/menu_commands/report_menu_commands.h"
#include "exchange/reports/report_page.h"
#include "exchange/reports/settings_reports.h"
#include "exchange/reports/status_report.h"

#include "logged_lines.h"
#include "support/goods_sim_kit.h"
#include "text_file_support.h"

#include "platform/date_time.h"
#include "scale/context/program_identity.h"
#include "scale/records/ad_lines_record.h"
#include "scale/records/factory_settings_record.h"
#include "scale/records/hot_keys_record.h"
#include "scale/records/sales_totals_record.h"
#include "scale/records/scale_state.h"
#include "scale/records/user_settings_record.h"
#include "scalesim/scale_memory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vendrok::exchange {
namespace {

using scale::ScaleModel;
using Lines = std::vector<std::string>;

// Puts CRLF after the last line too, as the formatters do, so whole reports can be compared for
// equality.
std::string joined(const Lines& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

// The amounts agree with each other: 1.250 kg at 123.45 is 154.3125, kept as 15431 hundredths.
// Weight is in thousandths, prices in hundredths. Result.Error keeps its default, so the success
// message must not show up in the report. Negative is the one flag that is set.
scale::T_CAS_State sampleState()
{
    scale::T_CAS_State s;
    s.Result.Msg = "Команда выполнена успешно.";
    s.Weight = 1250;
    s.UnitPrice = 12345;
    s.Total = 15431;
    s.PLU = 17;
    s.Code = 2000017;
    s.Name = "Сыр <Российский> & Ко";
    s.Negative = 1;
    return s;
}

const std::string kStatusTitle = "<H2 ALIGN=CENTER>Текущее состояние весов:</H2>";
// The two openings differ in cell padding alone. Status, user settings and totals use the narrow
// one, factory settings and ad lines the wide one, so they are not interchangeable in the expected
// texts.
const std::string kNarrowTable = "<DIV ALIGN=CENTER><TABLE BORDER BGCOLOR=#d3d3d3 CELLPADDING=3>";
const std::string kWideTable = "<DIV ALIGN=CENTER><TABLE BORDER BGCOLOR=#d3d3d3 CELLPADDING=5>";
const std::string kReadings = "<TR bgcolor=#ccccff><TH COLSPAN=2><BIG>Текущие показания весов:</TH></TR>";
const std::string kPluRow = "<TR><TD><B>№ PLU</TD><TD ALIGN=RIGHT><B>17</TD></TR>";
const std::string kWeightRow = "<TR><TD><B>Вес</TD><TD ALIGN=RIGHT><B>1.250</TD></TR>";
const Lines kGoodsRows{
    "<TR><TD><B>Цена</TD><TD ALIGN=RIGHT><B>123.45</TD></TR>",
    "<TR><TD><B>Стоимость</TD><TD ALIGN=RIGHT><B>154.31</TD></TR>",
    "<TR><TD><B>Код товара</TD><TD ALIGN=RIGHT><B>2000017</TD></TR>",
    // Values are written as they stand.
    "<TR><TD><B>Наименование<BR>товара</TD><TD ALIGN=RIGHT><B>Сыр <Российский> & Ко</TD></TR>"};
// The second table of the status report. Flags left unset read "Нет", while Negative = 1 is shown
// as the sign "-" instead of yes or no.
const Lines kFlags{kNarrowTable,
                   "<TR bgcolor=#ccccff><TH><BIG>Параметр </TH><TH><BIG>Вкл / Выкл</TH></TR>",
                   "<TR><TD><B>перегрузка</TD><TD ALIGN=CENTER><B>Нет</TD></TR>",
                   "<TR><TD><B>режим выборки тары</TD><TD ALIGN=CENTER><B>Нет</TD></TR>",
                   "<TR><TD><B>нулевой вес</TD><TD ALIGN=CENTER><B>Нет</TD></TR>",
                   "<TR><TD><B>двухдиапазонный режим</TD><TD ALIGN=CENTER><B>Нет</TD></TR>",
                   "<TR><TD><B>вес стабильный</TD><TD ALIGN=CENTER><B>Нет</TD></TR>",
                   "<TR><TD><B>знак величины веса</TD><TD ALIGN=CENTER><B>-</TD></TR>",
                   "</TABLE></DIV>"};

// Joins the pieces in the order given, which is the order they must have on the page.
Lines concat(std::initializer_list<Lines> parts)
{
    Lines out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

TEST(StatusReport, PerModel)
{
    const Lines head{kStatusTitle, "<BR><B>", kNarrowTable, kReadings};
    const Lines end{"</TABLE></DIV>", "<BR>"};
    struct Case {
        ScaleModel model;
        Lines expected;
    };
    // Each model shows what its own status answer offers. LP16 is the one case here with the PLU
    // row and the table of flags, and CL5000 shows nothing but the weight. The rest show the
    // weight and the goods rows, without a PLU.
    const Case cases[] = {
        {ScaleModel::LP16, concat({head, {kPluRow, kWeightRow}, kGoodsRows, end, kFlags})},
        {ScaleModel::LP15, concat({head, {kWeightRow}, kGoodsRows, end})},
        {ScaleModel::CL5000, concat({head, {kWeightRow}, end})},
        {ScaleModel::CL5000J, concat({head, {kWeightRow}, kGoodsRows, end})},
        {ScaleModel::CL5000JR, concat({head, {kWeightRow}, kGoodsRows, end})},
        {ScaleModel::CL3000, concat({head, {kWeightRow}, kGoodsRows, end})},
    };
    // The model's name is added to a failure, as the reports are too alike to tell the case from
    // the text.
    for (const auto& c : cases)
        EXPECT_EQ(FormatStatusReport(sampleState(), c.model), joined(c.expected))
            << test::kit::modelName(c.model);
}

TEST(Reports, ErrorHeadingsInPlaceOfEveryRecord)
{
    const std::string heading = "<H3 ALIGN=CENTER><FONT COLOR=Red>Ошибка! Весы не отвечают.</FONT></H3>\r\n";
    // Takes the record by value and returns the changed copy, so one lambda serves each record
    // type that has a Result.
    const auto failed = [](auto record) {
        record.Result.Error = 1;
        record.Result.Msg = "Ошибка! Весы не отвечают.";
        return record;
    };
    // The sample is full of readings, yet a set Error must replace the entire report by the one
    // heading, whatever the model.
    for (const auto model : test::kit::kAllModels)
        EXPECT_EQ(FormatStatusReport(failed(sampleState()), model), heading);
    EXPECT_EQ(FormatFactoryReport(failed(scale::FactorySettingsRecord{})), heading);
    EXPECT_EQ(FormatAdLinesReport(failed(scale::AdLinesRecord{})), heading);
    EXPECT_EQ(FormatHotKeysReport(failed(scale::HotKeysRecord{})), heading);
    EXPECT_EQ(FormatUserSettingsReport(failed(scale::UserSettingsRecord{})), heading);
    EXPECT_EQ(FormatTotalsReport(failed(scale::SalesTotalsRecord{})), heading);
}

TEST(Reports, FactorySettings)
{
    // The values differ wherever two rows could be mixed up, such as 5 for the upper and 2 for the
    // lower division.
    scale::FactorySettingsRecord r;
    r.MaxWeight = 15000;
    r.WeightPoint = 3;
    r.PricePoint = 2;
    r.TotalPoint = 2;
    r.DualRange = 1;
    r.UpperDivision = 5;
    r.LowerDivision = 2;
    r.PriceWeight = 1000;
    r.TotalRounding = 1;
    r.MaxTare = 6000;
    // The thousands mark is not used throughout: 15000 is written 15`000 and the price weight
    // 1`000, but the maximum tare stays 6000. Routing all rows through one number format would
    // change the report. DualRange = 1 reads "Да".
    EXPECT_EQ(
        FormatFactoryReport(r),
        joined(
            {"<H2 ALIGN=CENTER>Заводские установки весов:</H2>", "<BR><B>", kWideTable,
             "<TR><TD><B>Наибольший предел взвешивания (гр.)</TD><TD ALIGN=RIGHT><B>15`000</TD></TR>",
             "<TR><TD><B>Положение точки в весе (с младшего знака)</TD><TD ALIGN=RIGHT><B>3</TD></TR>",
             "<TR><TD><B>Положение точки в цене (с младшего знака)</TD><TD ALIGN=RIGHT><B>2</TD></TR>",
             "<TR><TD><B>Положение точки в стоимости (с младшего знака)</TD><TD ALIGN=RIGHT><B>2</TD></TR>",
             "<TR><TD><B>Двухдиапазонный режим взвешивания</TD><TD ALIGN=RIGHT><B>Да</TD></TR>",
             "<TR><TD><B>Верхняя дискретность индикации веса</TD><TD ALIGN=RIGHT><B>5</TD></TR>",
             "<TR><TD><B>Нижняя дискретность индикации веса</TD><TD ALIGN=RIGHT><B>2</TD></TR>",
             "<TR><TD><B>Цена за вес (гр.)</TD><TD ALIGN=RIGHT><B>1`000</TD></TR>",
             "<TR><TD><B>Округление стоимости до</TD><TD ALIGN=RIGHT><B>1</TD></TR>",
             "<TR><TD><B>Максимальная тара (гр.)</TD><TD ALIGN=RIGHT><B>6000</TD></TR>", "</TABLE></DIV>"}));
}

TEST(Reports, AdLinesAndUserSettings)
{
    scale::AdLinesRecord ad;
    ad.Line1 = "МАГАЗИН";
    ad.Line2 = "У ДОМА";
    EXPECT_EQ(FormatAdLinesReport(ad),
              joined({"<H2 ALIGN=CENTER>2 строки рекламной информации:</H2>", "<BR><B>", kWideTable,
                      "<TR><TD><B>1 ая строка</TD><TD ALIGN=RIGHT><B>МАГАЗИН</TD></TR>",
                      "<TR><TD><B>2 ая строка</TD><TD ALIGN=RIGHT><B>У ДОМА</TD></TR>", "</TABLE></DIV>"}));

    // This report is checked in three pieces instead of as a whole: the start with the first row,
    // the passage from the values to the print options, and the last rows. Rows outside these
    // pieces are not covered.
    scale::UserSettingsRecord u;
    u.Department = 205;
    u.LabelFormat = 3;
    u.BarcodeFormat = 0;
    u.PrintShift = 4;
    u.AutoPrintWeight = 20;
    u.PriceChange = 1;
    u.PrintShelfLife = 1;
    const std::string text = FormatUserSettingsReport(u);
    EXPECT_TRUE(
        text.starts_with(joined({"<H2 ALIGN=CENTER>Настройки пользователя:</H2>", "<BR><B>", kNarrowTable,
                                 "<TR bgcolor=#ccccff><TH><BIG>Параметр </TH><TH><BIG>Значение</TH></TR>",
                                 "<TR><TD><B>номер отдела</TD><TD ALIGN=CENTER><B>205</TD></TR>"})));
    // Covers the change from numbers to yes/no rows: 20 is printed as it is, then a subheading
    // follows, then PriceChange = 1 reads "Да" while the neighbouring option that was not set
    // reads "Нет".
    EXPECT_NE(
        text.find("<TR><TD><B>Вес для автоматической печати (гр.)</TD><TD ALIGN=CENTER><B>20</TD></TR>\r\n"
                  "<TR bgcolor=#ccccff><TH COLSPAN=2><Big>Oсобенности печати</TH></TR>\r\n"
                  "<TR><TD><B>изменение цены разрешено</TD><TD ALIGN=CENTER><B>Да</TD></TR>\r\n"
                  "<TR><TD><B>изменение цены с сохранением</TD><TD ALIGN=CENTER><B>Нет</TD></TR>\r\n"),
        std::string::npos);
    EXPECT_TRUE(text.ends_with("<TR><TD><B>печать срока годности</TD><TD ALIGN=CENTER><B>Да</TD></TR>\r\n"
                               "<TR><TD><B>печать номера этикетки</TD><TD ALIGN=CENTER><B>Нет</TD></TR>\r\n"
                               "<TR><TD><B>печать времени упаковки</TD><TD ALIGN=CENTER><B>Нет</TD></TR>\r\n"
                               "</TABLE></DIV>\r\n"));
}

TEST(Reports, TotalsWithoutClearingDate)
{
    // The clearing date is deliberately left at its default.
    scale::SalesTotalsRecord t;
    t.RunCounter = 1200;
    t.TotalSum = 123456;
    t.TotalWeight = 5500;
    t.AllCount = 9;
    t.FreePLU = 4000;
    const std::string text = FormatTotalsReport(t);
    // The sum is in hundredths, so 123456 becomes 1 234.56. The weight below is in thousandths, so
    // 5500 becomes 5.500.
    EXPECT_NE(text.find("<TR><TD><B>общая сумма</TD><TD ALIGN=CENTER><B>1 234.56</TD></TR>"),
              std::string::npos);
    EXPECT_NE(text.find("<TR><TD><B>общий вес</TD><TD ALIGN=CENTER><B>5.500</TD></TR>"), std::string::npos);
    // A clearing date that was never set is printed as the zero date and not as an empty cell.
    EXPECT_NE(
        text.find("<TR><TD><B>дата и время последнего обнуления итога</TD><TD ALIGN=CENTER><B>30.12.1899 "
                  "00:00:00</TD></TR>"),
        std::string::npos);
    EXPECT_TRUE(
        text.starts_with(joined({"<H2 ALIGN=CENTER>Итоги продаж, счетчики</H2>", "<BR><B>", kNarrowTable})));
}

TEST(Reports, HotKeysSixRowsOfNineThen54Names)
{
    scale::HotKeysRecord r;
    // Key number and PLU are kept apart: index k is key k + 1 and gets PLU 100 + k. Key 1
    // therefore shows 100 and key 54 shows 100 + 53 = 153, so a shift by one in the numbering
    // would be seen.
    for (std::size_t k = 0; k < r.Keys.size(); ++k)
        r.Keys[k].PLU = static_cast<std::int32_t>(100 + k);
    r.Keys[0].Name = "Хлеб";
    const std::string text = FormatHotKeysReport(r);
    Lines lines;
    // The split counts on the report ending in CRLF: after the last line "from" then equals the
    // text's size and the loop ends.
    for (std::size_t from = 0; from < text.size();) {
        const auto end = text.find("\r\n", from);
        lines.push_back(text.substr(from, end - from));
        from = end + 2;
    }
    ASSERT_EQ(lines.size(), 3u + 6u + 1u + 3u + 54u + 1u);
    EXPECT_EQ(lines[0], "<H2 ALIGN=CENTER>PLU товаров установленных на клавиши (от 1 до 54)</H2>");
    EXPECT_TRUE(
        lines[3].starts_with("<TR><TD>кл №1<BR><DIV ALIGN=CENTER><BIG><BIG><B>100</DIV></TD><TD>кл №2<BR>"));
    EXPECT_TRUE(lines[8].ends_with("<TD>кл №54<BR><DIV ALIGN=CENTER><BIG><BIG><B>153</DIV></TD></TR>"));
    EXPECT_EQ(lines[10],
              "<BR><BR><H2 ALIGN=CENTER>Наименование товаров установленных на клавиши (от 1 до 54)</H2>");
    EXPECT_EQ(lines[13], "<TR><TD>кл №1</TD><TD ALIGN=CENTER><BIG><B>100</TD><TD><BIG><B>Хлеб</TD></TR>");
    // Key 54 has a PLU but no name. Its row stays, with the name cell empty, so the numbering has
    // no gaps.
    EXPECT_EQ(lines[66], "<TR><TD>кл №54</TD><TD ALIGN=CENTER><BIG><B>153</TD><TD><BIG><B></TD></TR>");
    EXPECT_EQ(lines.back(), "</TABLE></DIV>");
}

// The page is stored as CP1251 and converted here, because the texts it is compared with are UTF-8
// literals.
std::string reportPage(const scale::ScaleContext& ctx)
{
    return platform::fromCp1251(test::fileBytes(ctx.Report.ReportFilePath()));
}

// A saved page: head, header link, the part, the time it was asked.
TEST(ReportCommands, StatusPageAndItsOutcome)
{
    test::SimFixture f(ScaleModel::LP16);
    // The weight goes onto the simulated display, so it has to pass through the real command. 1250
    // comes back as the 1.250 of kWeightRow.
    f.sim.withState([](auto&, scalesim::ScaleMemory& memory) { memory.display.weight = 1250; });
    const scale::CmdResult status = reportScaleStatus(f.ctx());
    EXPECT_EQ(status.Error, 0);
    const std::string page = reportPage(f.ctx());
    // Built from the program's own title and mail subject constants, so a change of those texts
    // does not break the test.
    const std::string start =
        reportHeadLine() + "\r\n<A HRef=\"mailto:?subject=" + std::string(scale::kSupportMailSubject) +
        "\">" + std::string(scale::kProgramTitle) + "</A><BR>\r\n" + kStatusTitle + "\r\n";
    EXPECT_TRUE(page.starts_with(start)) << page;
    EXPECT_NE(page.find(kWeightRow), std::string::npos);
    // The poll time is fixed by the fixture's clock, which lets the end of the page be compared
    // literally.
    EXPECT_TRUE(
        page.ends_with("</TABLE></DIV>\r\n<BR><DIV ALIGN=RIGHT><Small><Small><I>Время опроса: 05.03.2024 "
                       "14:05:00</DIV>\r\n"))
        << page;
    // The info window is given the page's path after the save.
    EXPECT_EQ(f.windows().info.infoShown, f.ctx().Report.ReportFilePath().string());
}

// A failed command writes no page: the last one stays and the info window
// shows the log with the failure last.
TEST(ReportCommands, FailedSingleReportKeepsTheLastPage)
{
    test::SimFixture f(ScaleModel::LP16);
    test::writeDataFile(f.ctx().Report.ReportFilePath(), {"last page"});
    // The scale stays silent, so the command fails on a missing answer and not on a refused
    // connection.
    f.sim.setFaults({scalesim::Faults::Kind::Silent});
    reportFactorySettings(f.ctx());
    EXPECT_EQ(test::dataFileLines(f.ctx().Report.ReportFilePath()), Lines{"last page"});
    const auto log = test::loggedLines(f.ctx());
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), (test::LoggedLine{scale::LogError, "Ошибка! Весы не отвечают."}));
}

// A page that cannot be saved is not shown as if it were the new one: the log
// takes the info window, its last line red with the reason, whatever the
// scale answered.
TEST(ReportCommands, APageThatCannotBeSavedIsToldAndNotShown)
{
    using Run = void (*)(scale::ScaleContext&);
    // Run is a plain function pointer, so the lambdas here must not capture anything. They wrap
    // the commands that need a write mode and the one whose result is checked; the others go in
    // directly.
    const struct {
        const char* name;
        Run run;
    } reports[] = {
        {"state",
         [](scale::ScaleContext& ctx) {
             // The scale answered: the connection test that shows this
             // outcome tests the link, which works.
             EXPECT_EQ(reportScaleStatus(ctx).Error, 0);
         }},
        {"factory settings", reportFactorySettings},
        {"ad lines", reportAdLines},
        {"hot keys", [](scale::ScaleContext& ctx) { reportHotKeys(ctx, scale::WriteMode::ScaleAndMemory); }},
        {"user settings", reportUserSettings},
        {"totals", reportTotals},
        {"all data", [](scale::ScaleContext& ctx) { reportAllData(ctx, scale::WriteMode::ScaleAndMemory); }},
    };
    for (const auto& r : reports) {
        SCOPED_TRACE(r.name);
        // A new fixture for each report: the last log line and the file shown must come from this
        // command and not from the one before.
        test::SimFixture f(ScaleModel::LP16);
        const std::filesystem::path page = f.ctx().Report.ReportFilePath();
        // A folder at the page's path makes the save fail while the scale still answers as usual.
        std::filesystem::create_directory(page);
        r.run(f.ctx());
        const auto log = test::loggedLines(f.ctx());
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), (test::LoggedLine{scale::LogError, "Ошибка записи файла: \"" + page.string() +
                                                                     "\": Это каталог."}));
        EXPECT_EQ(f.windows().info.infoShown, f.ctx().Log.LogFilePath().string());
        // The folder must also stay empty, so nothing was written inside it as a way round the
        // failed save.
        EXPECT_TRUE(std::filesystem::is_empty(page));
    }
}

// With the link down every part of the all-data page is its red heading.
TEST(ReportCommands, AllDataWithTheLinkDown)
{
    test::SimFixture f(ScaleModel::LP16);
    // The simulator is stopped after the fixture has set up the address, so connecting fails at
    // once and the headings carry the connection error.
    f.sim.stop();
    reportAllData(f.ctx(), scale::WriteMode::ScaleAndMemory);
    const std::string page = reportPage(f.ctx());
    std::size_t headings = 0;
    // The first search requires the full connection error, so the first red heading has to be that
    // one. The later searches accept a red heading with any text, each starting one character past
    // the last hit so that the same one is not counted twice.
    for (auto at = page.find("<H3 ALIGN=CENTER><FONT COLOR=Red>Ошибка! Не могу подключится к 127.0.0.1");
         at != std::string::npos; at = page.find("<H3 ALIGN=CENTER><FONT COLOR=Red>", at + 1))
        ++headings;
    // Six parts give six headings: a failed part does not end the page, and the parts after it are
    // still asked for.
    EXPECT_EQ(headings, 6u) << page;
    // Two line ends belong to each of the six parts and three to the rest of the page, 15 in all.
    // A stray line of table markup next to a heading would raise the count.
    EXPECT_EQ(std::count(page.begin(), page.end(), '\n'), 3 + 6 * 2);
    EXPECT_NE(page.find("Время опроса: "), std::string::npos);
}

// On an LP 1.6(II) scale every part of the all-data page is read.
TEST(ReportCommands, AllDataReadsEveryPart)
{
    test::SimFixture f(ScaleModel::LP16);
    reportAllData(f.ctx(), scale::WriteMode::ScaleAndMemory);
    const std::string page = reportPage(f.ctx());
    // A title alone shows that the part was formatted from a record, since a failed part has its
    // red heading in place of the title. The check after the loop rules out a further, failed
    // part.
    for (const char* title :
         {"Текущее состояние весов:", "Заводские установки весов:", "2 строки рекламной информации:",
          "PLU товаров установленных на клавиши", "Настройки пользователя:", "Итоги продаж, счетчики"})
        EXPECT_NE(page.find(title), std::string::npos) << title;
    EXPECT_EQ(page.find("FONT COLOR=Red"), std::string::npos);
}

} // namespace
} // namespace vendrok::exchange
