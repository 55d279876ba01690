/*
 * Appends a log text as one Windows-1251 line to a monthly file in the scale's own folder and,
 * where that directory exists, to one in the common scales folder. The line is built and encoded
 * once, so both files get the same bytes.
 */
#include "scale/server_text_log.h"

#include "scale/log_html.h"

#include "platform/code_page.h"
#include "platform/date_format.h"
#include "platform/file_routines.h"
#include "platform/text_utils.h"

#include <cstdio>
#include <filesystem>

namespace vendrok::scale {

namespace {

// Binary append creates a missing file and writes CR LF as it stands. The file is closed again
// after each line.
void appendTo(const std::filesystem::path& file, std::string_view bytes)
{
    if (std::FILE* f = std::fopen(file.c_str(), "ab")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

} // namespace

std::string serverTextLogLine(platform::DateTime when, std::string_view text)
{
    std::string line;
    // Tests the text as given, before plainFromLogText; a blank one gets no time stamp.
    if (!platform::trimView(text).empty()) {
        line = logTimeStamp(when);
        line += ' ';
    }
    line += plainFromLogText(text);
    line += kCrLf;
    return line;
}

void appendServerTextLogs(std::string_view scaleFolder, std::string_view scalesFolder,
                          platform::DateTime when, std::string_view text)
{
    // A blank scale folder skips both files, the common one included.
    if (platform::trimView(scaleFolder).empty())
        return;
    const std::string bytes = platform::toCp1251(serverTextLogLine(when, text));
    // The month comes from the line's own time, so a line stamped in March goes to a March file
    // even if written later.
    const std::string month = platform::formatDateTime("mm_yyyy", when);

    const std::filesystem::path logs = std::filesystem::path(std::string(scaleFolder)) / "Logs";
    platform::EnsureDirectory(logs.string());
    appendTo(logs / ("SS_" + month + ".log"), bytes);

    const std::string scales = platform::trim(scalesFolder);
    // With an error code, is_directory answers false on failure instead of throwing. Unlike Logs,
    // this folder is not created here.
    std::error_code ec;
    if (!scales.empty() && std::filesystem::is_directory(scales, ec))
        appendTo(std::filesystem::path(scales) / ("ScalesServer_" + month + ".log"), bytes);
}

} // namespace vendrok::scale
