/*
 * Turns records read from a scale into HTML report parts. Each public function hands its record
 * and one local formatter to reportOrError, which calls the formatter only when Result.Error is
 * zero, so the formatters use the fields without testing the result again. A formatter fills its
 * own ReportText in page order (title, table, rows, table end) and returns a copy of the text. No
 * state is kept between calls.
 */
#include "exchange/reports/settings_reports.h"

#include "exchange/reports/report_page.h"
#include "platform/date_format.h"
#include "platform/number_format.h"
#include "scale/records/ad_lines_record.h"
#include "scale/records/factory_settings_record.h"
#include "scale/records/hot_keys_record.h"
#include "scale/records/record_text.h"
#include "scale/records/sales_totals_record.h"
#include "scale/records/user_settings_record.h"

namespace vendrok::exchange {

namespace {

using scale::PriceText;
using scale::WeightText;
using scale::YesNoText;
using Padding = ReportText::Padding;

// Grams as "15`000": thousands set off by a backquote.
std::string gramsText(std::int32_t grams)
{
    return platform::formatFloat("###`###", grams);
}

// Plain decimal digits without a thousands mark: 15000 stays "15000", where gramsText sets the
// thousands off.
std::string number(std::int32_t value)
{
    return std::to_string(value);
}

// It has two heading cells, so it suits only tables whose rows are a name and a value; the user
// settings and the totals share it.
constexpr std::string_view kParameterHeader =
    "<TR bgcolor=#ccccff><TH><BIG>Параметр </TH><TH><BIG>Значение</TH></TR>";

std::string factoryText(const scale::FactorySettingsRecord& r)
{
    ReportText report;
    report.title("Заводские установки весов:");
    report.openTable(Padding::Wide);
    // The head string carries the whole name cell and the opening tags of the value cell; row()
    // adds the value and closes that cell and the row. A new row must keep this shape, starting
    // with the row tag and ending right where the value begins.
    report.row("<TR><TD><B>Наибольший предел взвешивания (гр.)</TD><TD ALIGN=RIGHT><B>",
               gramsText(r.MaxWeight));
    // The three point positions are printed as numbers counted from the lowest digit. They are not
    // applied to any other value in this table.
    report.row("<TR><TD><B>Положение точки в весе (с младшего знака)</TD><TD ALIGN=RIGHT><B>",
               number(r.WeightPoint));
    report.row("<TR><TD><B>Положение точки в цене (с младшего знака)</TD><TD ALIGN=RIGHT><B>",
               number(r.PricePoint));
    report.row("<TR><TD><B>Положение точки в стоимости (с младшего знака)</TD><TD ALIGN=RIGHT><B>",
               number(r.TotalPoint));
    report.row("<TR><TD><B>Двухдиапазонный режим взвешивания</TD><TD ALIGN=RIGHT><B>",
               YesNoText(r.DualRange));
    report.row("<TR><TD><B>Верхняя дискретность индикации веса</TD><TD ALIGN=RIGHT><B>",
               number(r.UpperDivision));
    report.row("<TR><TD><B>Нижняя дискретность индикации веса</TD><TD ALIGN=RIGHT><B>",
               number(r.LowerDivision));
    report.row("<TR><TD><B>Цена за вес (гр.)</TD><TD ALIGN=RIGHT><B>", gramsText(r.PriceWeight));
    report.row("<TR><TD><B>Округление стоимости до</TD><TD ALIGN=RIGHT><B>", number(r.TotalRounding));
    report.row("<TR><TD><B>Максимальная тара (гр.)</TD><TD ALIGN=RIGHT><B>", number(r.MaxTare));
    report.closeTable();
    return report.text();
}

std::string adLinesText(const scale::AdLinesRecord& r)
{
    ReportText report;
    report.title("2 строки рекламной информации:");
    report.openTable(Padding::Wide);
    report.row("<TR><TD><B>1 ая строка</TD><TD ALIGN=RIGHT><B>", r.Line1.str());
    report.row("<TR><TD><B>2 ая строка</TD><TD ALIGN=RIGHT><B>", r.Line2.str());
    report.closeTable();
    return report.text();
}

std::string hotKeysText(const scale::HotKeysRecord& r)
{
    // With the 54 keys named in the titles this gives six rows, keys 1 to 9 in the first and 46 to
    // 54 in the last.
    constexpr std::size_t kKeysPerRow = 9;
    ReportText report;
    report.title("PLU товаров установленных на клавиши (от 1 до 54)");
    report.openTable(Padding::Wide);
    // first is the zero-based index of the key that opens a row: 0, 9, 18 and so on. The limit
    // comes from the record's own size; the 54 in the titles is only text.
    for (std::size_t first = 0; first < r.Keys.size(); first += kKeysPerRow) {
        // The row is put together by hand because row() closes the row after a single value, while
        // here up to nine cells share one.
        std::string row = "<TR>";
        // The second test ends the last row early when the key count is no multiple of nine: 50
        // keys would give five full rows and one of five cells. Without it the loop would read
        // past the end of Keys.
        for (std::size_t k = first; k < first + kKeysPerRow && k < r.Keys.size(); ++k)
            row += "<TD>кл №" + std::to_string(k + 1) + "<BR><DIV ALIGN=CENTER><BIG><BIG><B>" +
                   number(r.Keys[k].PLU) + "</DIV></TD>";
        report.line(row + "</TR>");
    }
    report.closeTable();
    // title() would write the same kind of heading but not the two leading breaks that set this
    // table apart from the first, so both lines are written out.
    report.line("<BR><BR><H2 ALIGN=CENTER>Наименование товаров установленных на клавиши (от 1 до 54)</H2>");
    report.line("<BR><B>");
    report.openTable(Padding::Wide);
    // Keys are numbered from one on the page and from zero in Keys, so index 0 prints as key 1.
    // The head holds two finished cells, the key and its PLU, and opens a third, which row() fills
    // with the name and closes. Each key gets its row whatever its PLU is, zero included.
    for (std::size_t k = 0; k < r.Keys.size(); ++k)
        report.row("<TR><TD>кл №" + std::to_string(k + 1) + "</TD><TD ALIGN=CENTER><BIG><B>" +
                       number(r.Keys[k].PLU) + "</TD><TD><BIG><B>",
                   r.Keys[k].Name.str());
    report.closeTable();
    return report.text();
}

std::string userSettingsText(const scale::UserSettingsRecord& r)
{
    ReportText report;
    report.title("Настройки пользователя:");
    report.openTable(Padding::Narrow);
    // The heading cells come right after the table opens, ahead of the value rows; the band
    // further down spans both columns and splits the numeric settings from the yes/no ones.
    report.line(kParameterHeader);
    report.row("<TR><TD><B>номер отдела</TD><TD ALIGN=CENTER><B>", number(r.Department));
    report.row("<TR><TD><B>номер формата этикетки</TD><TD ALIGN=CENTER><B>", number(r.LabelFormat));
    report.row("<TR><TD><B>номер формата штрих-кода</TD><TD ALIGN=CENTER><B>", number(r.BarcodeFormat));
    report.row("<TR><TD><B>сдвиг печати</TD><TD ALIGN=CENTER><B>", number(r.PrintShift));
    report.row("<TR><TD><B>Вес для автоматической печати (гр.)</TD><TD ALIGN=CENTER><B>",
               number(r.AutoPrintWeight));
    // The heading's first letter is a Latin O, as it always was.
    report.line("<TR bgcolor=#ccccff><TH COLSPAN=2><Big>Oсобенности печати</TH></TR>");
    report.row("<TR><TD><B>изменение цены разрешено</TD><TD ALIGN=CENTER><B>", YesNoText(r.PriceChange));
    report.row("<TR><TD><B>изменение цены с сохранением</TD><TD ALIGN=CENTER><B>",
               YesNoText(r.PriceChangeKeep));
    report.row("<TR><TD><B>печать номера PLU</TD><TD ALIGN=CENTER><B>", YesNoText(r.PrintPLU));
    report.row("<TR><TD><B>печать группового кода</TD><TD ALIGN=CENTER><B>", YesNoText(r.PrintGroupCode));
    report.row("<TR><TD><B>печать даты упаковки</TD><TD ALIGN=CENTER><B>", YesNoText(r.PrintPackDate));
    report.row("<TR><TD><B>печать срока годности</TD><TD ALIGN=CENTER><B>", YesNoText(r.PrintShelfLife));
    report.row("<TR><TD><B>печать номера этикетки</TD><TD ALIGN=CENTER><B>", YesNoText(r.PrintLabelNo));
    report.row("<TR><TD><B>печать времени упаковки</TD><TD ALIGN=CENTER><B>", YesNoText(r.PrintPackTime));
    report.closeTable();
    return report.text();
}

std::string totalsText(const scale::SalesTotalsRecord& r)
{
    ReportText report;
    report.title("Итоги продаж, счетчики");
    report.openTable(Padding::Narrow);
    report.line(kParameterHeader);
    report.row("<TR><TD><B>счетчик пробега (мм)</TD><TD ALIGN=CENTER><B>", number(r.RunCounter));
    report.row("<TR><TD><B>счетчик этикеток</TD><TD ALIGN=CENTER><B>", number(r.LabelCounter));
    // Counters print as plain integers, while sums go through PriceText and weights through
    // WeightText, so a new row has to choose by what its field holds.
    report.row("<TR><TD><B>общая сумма</TD><TD ALIGN=CENTER><B>", PriceText(r.TotalSum));
    report.row("<TR><TD><B>количество продаж</TD><TD ALIGN=CENTER><B>", number(r.SalesCount));
    report.row("<TR><TD><B>общий вес</TD><TD ALIGN=CENTER><B>", WeightText(r.TotalWeight));
    // The sum, count and weight over all goods are separate fields of the record; they are shown
    // as read and not worked out from the totals above.
    report.row("<TR><TD><B>сумма по всем товарам (PLU)</TD><TD ALIGN=CENTER><B>", PriceText(r.AllSum));
    report.row("<TR><TD><B>количество продаж по всем товарам (PLU)</TD><TD ALIGN=CENTER><B>",
               number(r.AllCount));
    report.row("<TR><TD><B>общий вес по всем товарам (PLU)</TD><TD ALIGN=CENTER><B>",
               WeightText(r.AllWeight));
    // The pattern is the same as in the report's footer line, so the two times can be compared
    // directly.
    report.row("<TR><TD><B>дата и время последнего обнуления итога</TD><TD ALIGN=CENTER><B>",
               platform::formatDateTime("dd.mm.yyyy hh:mm:ss", r.ClearDate));
    report.row("<TR><TD><B>количество свободных PLU</TD><TD ALIGN=CENTER><B>", number(r.FreePLU));
    report.row("<TR><TD><B>количество свободных сообщений</TD><TD ALIGN=CENTER><B>", number(r.FreeMessages));
    report.closeTable();
    return report.text();
}

} // namespace

// The header only declares the record types. Their full definitions are needed here, where
// reportOrError is instantiated and reads Result.
std::string FormatFactoryReport(const scale::FactorySettingsRecord& record)
{
    return reportOrError(record, factoryText);
}

std::string FormatAdLinesReport(const scale::AdLinesRecord& record)
{
    return reportOrError(record, adLinesText);
}

std::string FormatHotKeysReport(const scale::HotKeysRecord& record)
{
    return reportOrError(record, hotKeysText);
}

std::string FormatUserSettingsReport(const scale::UserSettingsRecord& record)
{
    return reportOrError(record, userSettingsText);
}

std::string FormatTotalsReport(const scale::SalesTotalsRecord& record)
{
    return reportOrError(record, totalsText);
}

} // namespace vendrok::exchange
