/*
 * Lays out one reading of the scale's state as HTML, with the model deciding which rows appear.
 * FormatStatusReport has reportOrError test the command's result first, so statusText runs only
 * for a reply without an error. It writes the table of readings and, for one model, a second table
 * of flags.
 */
#include "exchange/reports/status_report.h"

#include "exchange/reports/report_page.h"
#include "scale/records/record_text.h"
#include "scale/records/scale_state.h"

namespace vendrok::exchange {

namespace {

std::string statusText(const scale::T_CAS_State& state, scale::ScaleModel model)
{
    using scale::YesNoText;
    // Two flags give three layouts. An LP16 gets the PLU, all the readings and the flag table; a
    // CL5000 gets the weight row alone; any other model gets the weight, price, total, code and
    // name, but no PLU and no flags.
    const bool lp16 = model == scale::ScaleModel::LP16;
    const bool cl5000 = model == scale::ScaleModel::CL5000;
    ReportText report;
    report.title("Текущее состояние весов:");
    report.openTable(ReportText::Padding::Narrow);
    report.line("<TR bgcolor=#ccccff><TH COLSPAN=2><BIG>Текущие показания весов:</TH></TR>");
    if (lp16)
        report.row("<TR><TD><B>№ PLU</TD><TD ALIGN=RIGHT><B>", std::to_string(state.PLU));
    report.row("<TR><TD><B>Вес</TD><TD ALIGN=RIGHT><B>", scale::WeightText(state.Weight));
    if (!cl5000) {
        report.row("<TR><TD><B>Цена</TD><TD ALIGN=RIGHT><B>", scale::PriceText(state.UnitPrice));
        report.row("<TR><TD><B>Стоимость</TD><TD ALIGN=RIGHT><B>", scale::PriceText(state.Total));
        report.row("<TR><TD><B>Код товара</TD><TD ALIGN=RIGHT><B>", std::to_string(state.Code));
        report.row("<TR><TD><B>Наименование<BR>товара</TD><TD ALIGN=RIGHT><B>", state.Name);
    }
    report.closeTable();
    report.line("<BR>");
    if (lp16) {
        report.openTable(ReportText::Padding::Narrow);
        report.line("<TR bgcolor=#ccccff><TH><BIG>Параметр </TH><TH><BIG>Вкл / Выкл</TH></TR>");
        report.row("<TR><TD><B>перегрузка</TD><TD ALIGN=CENTER><B>", YesNoText(state.Overload));
        report.row("<TR><TD><B>режим выборки тары</TD><TD ALIGN=CENTER><B>", YesNoText(state.TareMode));
        report.row("<TR><TD><B>нулевой вес</TD><TD ALIGN=CENTER><B>", YesNoText(state.ZeroWeight));
        report.row("<TR><TD><B>двухдиапазонный режим</TD><TD ALIGN=CENTER><B>", YesNoText(state.DualRange));
        report.row("<TR><TD><B>вес стабильный</TD><TD ALIGN=CENTER><B>", YesNoText(state.Stable));
        // This row shows a sign in place of yes or no.
        report.row("<TR><TD><B>знак величины веса</TD><TD ALIGN=CENTER><B>", state.Negative ? "-" : "+");
        report.closeTable();
    }
    return report.text();
}

} // namespace

std::string FormatStatusReport(const scale::T_CAS_State& state, scale::ScaleModel model)
{
    // reportOrError passes its formatter the record alone, so the lambda brings the model along.
    return reportOrError(state, [model](const auto& s) { return statusText(s, model); });
}

} // namespace vendrok::exchange
