#include "scale/log/report_lines.h"

#include "scale/context/scale_context.h"
#include "scale/log/info_window.h"
#include "scale/log/log_html.h"

#include "platform/atomic_file.h"
#include "platform/code_page.h"

namespace vendrok::scale {

ReportLines::ReportLines(ScaleContext& context)
    : context_(context), path_(context.ProgramDir / "CAS_Res.html")
{
}

void ReportLines::SaveAndShowReport()
{
    std::string text;
    for (const auto& line : lines_) {
        text += line;
        text += kCrLf;
    }
    platform::writeFileAtomically(path_.string(), platform::toCp1251(text));
    ShowInfoPage(context_, path_);
}

} // namespace vendrok::scale
