/*
 * Reads the scale's state, settings and totals through a session and puts them on an HTML report
 * page. A part type pairs the command that fills a record with the formatter that turns the record
 * into text, so singleReport and addPart can run any part in the same way. The page collects in
 * ctx.Report, so startPage must come before the entries and finishPage after them. A single report
 * reads first and starts its page only on success, while reportAllData starts the page before it
 * reads anything.
 */
#include "exchange/menu_commands/report_menu_commands.h"

#include "exchange/reports/report_page.h"
#include "exchange/reports/settings_reports.h"
#include "exchange/reports/status_report.h"
#include "scale/commands/cmd_hot_keys.h"
#include "scale/commands/cmd_read_settings.h"
#include "scale/commands/cmd_scale_status.h"
#include "scale/context/app_services.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_html.h"
#include "scale/records/ad_lines_record.h"
#include "scale/records/factory_settings_record.h"
#include "scale/records/hot_keys_record.h"
#include "scale/records/record_text.h"
#include "scale/records/sales_totals_record.h"
#include "scale/records/scale_state.h"
#include "scale/records/user_settings_record.h"
#include "scale/session/scale_session.h"

#include <string>

namespace vendrok::exchange {

namespace {

// Each report: the command that fills its record and the formatter.
struct StatusPart {
    using Record = scale::T_CAS_State;
    void read(scale::ScaleSession& session, Record& r) const { scale::CmdScaleStatus(session, r); }
    static std::string format(const scale::ScaleSession& session, const Record& r)
    {
        // The status text depends on the scale's model, so format takes the session too. The other
        // parts ignore that argument and have it only so that the templates can call every part
        // alike.
        return FormatStatusReport(r, session.model());
    }
};

// Command and formatter are template arguments, so such a part holds no data and the default {} of
// singleReport and addPart is enough to make one. A command that takes a further argument does not
// fit Read and needs a type of its own, as the hot keys have.
template <class R, void (*Read)(scale::ScaleSession&, R&), std::string (*Format)(const R&)>
struct SettingsPart {
    using Record = R;
    void read(scale::ScaleSession& session, Record& r) const { Read(session, r); }
    static std::string format(const scale::ScaleSession&, const Record& r) { return Format(r); }
};

using FactoryPart =
    SettingsPart<scale::FactorySettingsRecord, &scale::CmdReadFactorySettings, &FormatFactoryReport>;
using AdLinesPart = SettingsPart<scale::AdLinesRecord, &scale::CmdReadAdLines, &FormatAdLinesReport>;
using UserSettingsPart =
    SettingsPart<scale::UserSettingsRecord, &scale::CmdReadUserSettings, &FormatUserSettingsReport>;
using TotalsPart = SettingsPart<scale::SalesTotalsRecord, &scale::CmdReadTotals, &FormatTotalsReport>;

// The keys' goods names are read in the caller's write mode.
struct HotKeysPart {
    using Record = scale::HotKeysRecord;
    // Has to be given as HotKeysPart{mode}: a default {} part would compile, but with a
    // zero-initialized mode instead of the caller's.
    scale::WriteMode mode;
    void read(scale::ScaleSession& session, Record& r) const { scale::CmdReadHotKeys(session, mode, r); }
    static std::string format(const scale::ScaleSession&, const Record& r) { return FormatHotKeysReport(r); }
};

void startPage(scale::ScaleContext& ctx)
{
    ctx.Report.clear();
    ctx.Report.AddReportLine(reportHeadLine());
    ctx.Report.AddReportLine(reportHeaderLine());
}

void finishPage(scale::ScaleContext& ctx)
{
    // The clock is read here, after the commands, so the footer of the all-data page gives the
    // time when its last part was done.
    ctx.Report.AddReportLine(reportFooterLine(scale::NowValue(ctx.clock)));
    ctx.Report.SaveAndShowReport();
}

// The formatter's lines as one entry of the page, without its last line end
// (the page adds one to every entry).
std::string withoutLastLineEnd(std::string text)
{
    // At most one line end is cut, so an empty line before it stays in the text.
    if (text.ends_with(scale::kCrLf))
        text.resize(text.size() - scale::kCrLf.size());
    return text;
}

template <class Part> scale::CmdResult singleReport(scale::ScaleContext& ctx, const Part& part = {})
{
    ctx.Log.ClearLog();
    scale::ScaleSession session(ctx);
    typename Part::Record record;
    part.read(session, record);
    // Must stay above startPage, which clears ctx.Report: a failed command then returns with the
    // previous page untouched.
    if (record.Result.Error != 0)
        return record.Result;
    startPage(ctx);
    ctx.Report.AddReportLine(withoutLastLineEnd(Part::format(session, record)));
    finishPage(ctx);
    return record.Result;
}

template <class Part> void addPart(scale::ScaleSession& session, const Part& part = {})
{
    // A new record for each part, so nothing carries over from the part before. The result is not
    // tested here; the formatter gets the record of a failed command as well.
    typename Part::Record record;
    part.read(session, record);
    session.context().Report.AddReportLine(Part::format(session, record) + "<BR><BR><BR>");
}

} // namespace

scale::CmdResult reportScaleStatus(scale::ScaleContext& ctx)
{
    return singleReport<StatusPart>(ctx);
}

void reportFactorySettings(scale::ScaleContext& ctx)
{
    singleReport<FactoryPart>(ctx);
}

void reportAdLines(scale::ScaleContext& ctx)
{
    singleReport<AdLinesPart>(ctx);
}

void reportHotKeys(scale::ScaleContext& ctx, scale::WriteMode mode)
{
    singleReport(ctx, HotKeysPart{mode});
}

void reportUserSettings(scale::ScaleContext& ctx)
{
    singleReport<UserSettingsPart>(ctx);
}

void reportTotals(scale::ScaleContext& ctx)
{
    singleReport<TotalsPart>(ctx);
}

void reportAllData(scale::ScaleContext& ctx, scale::WriteMode mode)
{
    startPage(ctx);
    ctx.Log.ClearLog();
    // One session serves all six reads, and the order of the calls below is the order on the page.
    scale::ScaleSession session(ctx);
    addPart<StatusPart>(session);
    addPart<FactoryPart>(session);
    addPart<AdLinesPart>(session);
    addPart(session, HotKeysPart{mode});
    addPart<UserSettingsPart>(session);
    addPart<TotalsPart>(session);
    finishPage(ctx);
}

} // namespace vendrok::exchange
