#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vendrok::scale {

struct ScaleContext;

// The lines of the current HTML report, saved as CAS_Res.html in the program
// folder and shown in the info window. The report formatters fill them.
class ReportLines {
public:
    explicit ReportLines(ScaleContext& context);

    void AddReportLine(std::string_view text) { lines_.emplace_back(text); }
    void clear() { lines_.clear(); }
    const std::vector<std::string>& lines() const { return lines_; }

    // Saves the lines (Windows-1251, each ended by CR LF) and shows the file.
    // A page that cannot be saved is not shown: the file still holds an
    // older page (or is none), so a red log line says why the page is
    // missing, and the log takes the info window. The previous file stays
    // whole. True when the page was saved.
    bool SaveAndShowReport();

    const std::filesystem::path& ReportFilePath() const { return path_; }

private:
    ScaleContext& context_;
    const std::filesystem::path path_;
    std::vector<std::string> lines_;
};

} // namespace vendrok::scale
