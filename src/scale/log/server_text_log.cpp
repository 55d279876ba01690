/*
 * Turns log texts into plain Windows-1251 lines and gathers them by destination. The buffer holds
 * lines for one pair of folders and one month at a time; a line for another destination first
 * sends out what waits. A flush then appends the gathered bytes to each file in one write.
 */
#include "scale/log/server_text_log.h"

#include "scale/log/log_html.h"

#include "platform/code_page.h"
#include "platform/date_format.h"
#include "platform/file_routines.h"
#include "platform/text_utils.h"

#include <cstdio>
#include <filesystem>

namespace vendrok::scale {

namespace {

void appendTo(const std::filesystem::path& file, std::string_view bytes)
{
    if (std::FILE* f = std::fopen(file.c_str(), "ab")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

void appendBytes(std::string_view scaleFolder, std::string_view scalesFolder, const std::string& month,
                 std::string_view bytes)
{
    const std::filesystem::path logs = std::filesystem::path(std::string(scaleFolder)) / "Logs";
    // fopen creates a missing file but not a missing folder, so the folder has to come first.
    platform::EnsureDirectory(logs.string());
    appendTo(logs / ("SS_" + month + ".log"), bytes);

    const std::string scales = platform::trim(scalesFolder);
    std::error_code ec;
    // With ec, a folder that cannot be examined gives false instead of an exception; the first
    // file is already written by then.
    if (!scales.empty() && std::filesystem::is_directory(scales, ec))
        appendTo(std::filesystem::path(scales) / ("ScalesServer_" + month + ".log"), bytes);
}

std::string monthOf(platform::DateTime when)
{
    return platform::formatDateTime("mm_yyyy", when);
}

} // namespace

std::string serverTextLogLine(platform::DateTime when, std::string_view text)
{
    std::string line;
    if (!platform::trimView(text).empty()) {
        line = logTimeStamp(when);
        line += ' ';
    }
    line += plainFromLogText(text);
    line += kCrLf;
    return line;
}

void ServerTextLogBuffer::add(std::string_view scaleFolder, std::string_view scalesFolder,
                              platform::DateTime when, std::string_view text)
{
    if (platform::trimView(scaleFolder).empty())
        return;
    std::string month = monthOf(when);
    if (!bytes_.empty() && (scaleFolder != scaleFolder_ || scalesFolder != scalesFolder_ || month != month_))
        flush();
    // An empty bytes_ means the stored folders and month belong to no waiting line, at the first
    // call or right after the flush above, and may be replaced.
    if (bytes_.empty()) {
        scaleFolder_ = scaleFolder;
        scalesFolder_ = scalesFolder;
        month_ = std::move(month);
    }
    bytes_ += platform::toCp1251(serverTextLogLine(when, text));
}

void ServerTextLogBuffer::flush()
{
    if (bytes_.empty())
        return;
    appendBytes(scaleFolder_, scalesFolder_, month_, bytes_);
    // Emptied so that the next flush, at the latest the destructor's, does not append the same
    // lines again.
    bytes_.clear();
}

} // namespace vendrok::scale
