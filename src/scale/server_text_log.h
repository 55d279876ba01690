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
void appendServerTextLogs(std::string_view scaleFolder, std::string_view scalesFolder,
                          platform::DateTime when, std::string_view text);

// "dd.mm.yy hh:mm:ss " + " " + the text + CR LF; a blank text alone + CR LF.
std::string serverTextLogLine(platform::DateTime when, std::string_view text);

} // namespace vendrok::scale
