/*
 * Joins the collected report lines into one Windows-1251 page, writes it to disk and opens it in
 * the info window, or logs the error instead.
 */
#include "scale/log/report_lines.h"

#include "scale/context/scale_context.h"
#include "scale/link/system_error_text.h"
#include "scale/log/info_window.h"
#include "scale/log/log_html.h"
#include "scale/log/log_level.h"

#include "platform/atomic_file.h"
#include "platform/code_page.h"

#include <cerrno>

namespace vendrok::scale {

ReportLines::ReportLines(ScaleContext& context)
    : context_(context), path_(context.ProgramDir / "CAS_Res.html")
{
}

bool ReportLines::SaveAndShowReport()
{
    std::string text;
    for (const auto& line : lines_) {
        text += line;
        text += kCrLf;
    }
    // Cleared first, so that a failure which sets no errno is not explained by a number left from
    // an earlier call.
    errno = 0;
    if (!platform::writeFileAtomically(path_.string(), platform::toCp1251(text))) {
        // The red line shows the log in the info window.
        context_.Log.LogLine(LogError, FileWriteErrorText(path_.string(), errno));
        return false;
    }
    ShowInfoPage(context_, path_);
    return true;
}

} // namespace vendrok::scale
