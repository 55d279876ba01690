#pragma once

#include "platform/date_time.h"

#include <string>
#include <string_view>

namespace vendrok::scale {

// The scale server's monthly plain-text logs. While the server works on a scale
// folder every log text also goes, uncoloured, to
//   <scale folder>/Logs/SS_<mm_yyyy>.log, and, when the scales folder exists,
//   <scales folder>/ScalesServer_<mm_yyyy>.log.
// A file that cannot be written is skipped without a word.

// "dd.mm.yy hh:mm:ss " + " " + the text + CR LF; a blank text alone + CR LF.
std::string serverTextLogLine(platform::DateTime when, std::string_view text);

// Lines for the text logs on their way out: a merge logs thousands of
// deferred lines, and opening both files for each would cost more than the
// merge. They gather here and go out together in one write per file, at the
// next flush, or first when a line for other files (another folder or
// month) comes. Lines without a scale folder are not kept.
class ServerTextLogBuffer {
public:
    ServerTextLogBuffer() = default;
    ~ServerTextLogBuffer() { flush(); }
    ServerTextLogBuffer(const ServerTextLogBuffer&) = delete;
    ServerTextLogBuffer& operator=(const ServerTextLogBuffer&) = delete;

    void add(std::string_view scaleFolder, std::string_view scalesFolder, platform::DateTime when,
             std::string_view text);
    void flush();

private:
    std::string scaleFolder_;
    std::string scalesFolder_;
    std::string month_;
    std::string bytes_; // Windows-1251
};

} // namespace vendrok::scale
