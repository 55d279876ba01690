// The part of a log file the info window reads: a long log is shown from its
// header and its last whole lines, never from a line cut in the middle.

#include "scale/log/info_window.h"

#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vendrok;

// A log as the program writes it: two header lines, then one line per
// logged text, each "<DIV NOWRAP>...</DIV>" and CR LF.
const std::string kHeader =
    "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1251\">\r\n"
    "<SCRIPT>window.scrollTo(0, 99999)</SCRIPT>\r\n";

std::string logLine(int n)
{
    // Lines of different lengths, so that no cut falls on a pattern.
    return "<DIV NOWRAP>01.02.26 10:00:00 &nbsp<FONT COLOR=Blue><B>строка " + std::to_string(n) +
           std::string(static_cast<std::size_t>(n % 7), '*') + "</B></FONT><BR></DIV>\r\n";
}

struct LogFile {
    std::vector<std::string> lines; // Windows-1251, as in the file
    std::string bytes;
    std::filesystem::path path;
};

LogFile writeLog(const test::TempDir& dir, int lineCount)
{
    LogFile log;
    log.path = dir.path() / "CAS_Log.html";
    log.bytes = platform::toCp1251(kHeader);
    for (int n = 1; n <= lineCount; ++n) {
        log.lines.push_back(platform::toCp1251(logLine(n)));
        log.bytes += log.lines.back();
    }
    platform::writeFileAtomically(log.path.string(), log.bytes);
    return log;
}

// The header and the lines from line `first` (from 0) on.
std::string headerAndLinesFrom(const LogFile& log, std::size_t first)
{
    std::string text = platform::toCp1251(kHeader);
    for (std::size_t i = first; i < log.lines.size(); ++i)
        text += log.lines[i];
    return text;
}

// Where line i begins in the file.
std::size_t lineStart(const LogFile& log, std::size_t i)
{
    std::size_t at = platform::toCp1251(kHeader).size();
    for (std::size_t k = 0; k < i; ++k)
        at += log.lines[k].size();
    return at;
}

// The cut falls inside a line: that line is left out whole, the lines after
// it are shown whole, under the header. A line that begins right at the cut
// is whole and shown.
TEST(ShownLogPart, ALongLogShowsItsHeaderAndItsLastWholeLines)
{
    test::TempDir dir;
    const LogFile log = writeLog(dir, 60);
    const std::size_t line = 50; // the line the cut falls into
    const std::size_t length = log.lines[line].size();
    struct Case {
        const char* name;
        std::size_t intoLine; // bytes of line `line` before the cut
        std::size_t firstShown;
    };
    const Case cases[] = {
        {"right at the line's start", 0, line},     {"one byte into the line's opening", 1, line + 1},
        {"just after the opening", 12, line + 1},   {"inside the text", 40, line + 1},
        {"on the line's CR", length - 2, line + 1}, {"on the line's LF", length - 1, line + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t cutAt = lineStart(log, line) + c.intoLine;
        const std::size_t maxBytes = log.bytes.size() - cutAt;
        const auto part = scale::readShownPart(log.path, maxBytes);
        ASSERT_TRUE(part);
        EXPECT_EQ(part->bytes, headerAndLinesFrom(log, c.firstShown));
        EXPECT_EQ(part->fileSize, log.bytes.size());
    }
}

// The memo gets the same part as text.
TEST(ShownLogPart, TheMemoGetsTheWholeLinesDecoded)
{
    test::TempDir dir;
    const LogFile log = writeLog(dir, 40);
    const std::size_t cutAt = lineStart(log, 30) + 5;
    const auto part = scale::readShownPart(log.path, log.bytes.size() - cutAt);
    ASSERT_TRUE(part);
    std::string expected = kHeader;
    for (int n = 32; n <= 40; ++n)
        expected += logLine(n);
    EXPECT_EQ(platform::fromCp1251(part->bytes), expected);
    // The memo reads with the window's own limit: this short log is whole.
    EXPECT_EQ(scale::LoadLogIntoMemo(log.path), platform::fromCp1251(log.bytes));
}

// Within the limit the file is read whole; a larger file that is no log
// (a report has no log lines) is read whole too, and a missing one not at all.
TEST(ShownLogPart, ShortFilesAndReportsAreReadWhole)
{
    test::TempDir dir;
    const LogFile log = writeLog(dir, 10);
    for (std::size_t maxBytes : {log.bytes.size(), log.bytes.size() + 1}) {
        const auto part = scale::readShownPart(log.path, maxBytes);
        ASSERT_TRUE(part);
        EXPECT_EQ(part->bytes, log.bytes);
    }

    const auto report = dir.path() / "CAS_Res.html";
    std::string reportBytes = "<HTML><BODY>";
    for (int i = 0; i < 200; ++i)
        reportBytes += "<TR><TD>" + std::to_string(i) + "</TD></TR>\r\n";
    platform::writeFileAtomically(report.string(), reportBytes);
    const auto part = scale::readShownPart(report, 100);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->bytes, reportBytes);

    EXPECT_FALSE(scale::readShownPart(dir.path() / "нет.html", 100));
}

} // namespace
