#include "support/file_size_limit.h"
#include "support/scale_harness.h"

#include "scale/context/scale_context.h"
#include "scale/log/info_window.h"
#include "scale/log/log_html.h"
#include "scale/log/log_level.h"
#include "scale/log/log_sink.h"
#include "scale/log/operation_log.h"
#include "scale/log/replace_all_text.h"

#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "platform/date_time.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace {

using namespace vendrok;
using test::ScaleHarness;

const std::string kHeader =
    std::string(scale::kLogHeaderMeta) + "\r\n" + std::string(scale::kLogHeaderScript) + "\r\n";

std::string logFile(ScaleHarness& h)
{
    return platform::readFile(h.ctx.Log.LogFilePath().string()).value_or("<missing>");
}

TEST(OperationLog, LineFormatAndColours)
{
    ScaleHarness h;
    h.clock.set(platform::encodeDateTime({2024, 3, 5, 10, 15, 7, 0}));
    h.ctx.Log.LogLine(scale::LogError, "Нет связи");
    h.ctx.Log.LogLine(scale::LogCommand, "команда");
    h.ctx.Log.LogLine(scale::LogSuccess, "ok");
    h.ctx.Log.LogLine(scale::LogNote, "note");
    h.ctx.Log.LogLine(scale::LogPlain, "<I>own</I>");
    h.ctx.Log.LogLine(7, "seven");
    h.ctx.Log.LogLine(scale::LogError, "   ");
    const std::string stamp = "<DIV NOWRAP>05.03.24 10:15:07 &nbsp";
    EXPECT_EQ(logFile(h),
              platform::toCp1251(kHeader + stamp + "<FONT COLOR=Red><B>Нет связи</B></FONT><BR></DIV>\r\n" +
                                 stamp + "<FONT COLOR=Blue><B>команда</B></FONT><BR></DIV>\r\n" + stamp +
                                 "<FONT COLOR=Green><B>ok</B></FONT><BR></DIV>\r\n" + stamp +
                                 "<FONT COLOR=DarkBlue><B>note</B></FONT><BR></DIV>\r\n" + stamp +
                                 "<I>own</I><BR></DIV>\r\n" + stamp + "seven<BR></DIV>\r\n" +
                                 "<DIV NOWRAP><BR></DIV>\r\n"));
    EXPECT_EQ(h.ctx.LastCommandText, "note");
    EXPECT_EQ(h.info.infoShown, h.ctx.Log.LogFilePath().string());
}

// A text is data: "%s" and "%n" in it are written as they stand, and a
// character the log's code page lacks becomes "?" without losing the line.
TEST(OperationLog, TextIsDataAndUnencodableCharactersBecomeQuestionMarks)
{
    ScaleHarness h;
    h.ctx.Log.LogLine(scale::LogPlain, "100% %s %n ★ ok");
    EXPECT_NE(logFile(h).find("100% %s %n ? ok<BR></DIV>"), std::string::npos);
}

TEST(OperationLog, DeferredLinesWaitForTheNextImmediateOne)
{
    ScaleHarness h;
    h.ctx.Log.LogLine(scale::LogPlain, "first", true);
    EXPECT_FALSE(std::filesystem::exists(h.ctx.Log.LogFilePath()));
    EXPECT_TRUE(h.info.infoShown.empty());
    h.ctx.Log.LogLine(scale::LogPlain, "second");
    const std::string text = logFile(h);
    EXPECT_LT(text.find("first"), text.find("second"));
}

std::string filler(int lines, std::size_t lineBytes)
{
    std::string out;
    for (int i = 0; i < lines; ++i) {
        std::string line = "line " + std::to_string(i) + " ";
        line.resize(lineBytes - 2, 'x');
        out += line + "\r\n";
    }
    return out;
}

// Over 1,000,000 bytes and 5000 lines, the log keeps its last 5000 lines
// after a new header, then gets the new line; 5000 lines or fewer stay.
TEST(OperationLog, CutToItsLastLinesWhenTooLarge)
{
    ScaleHarness h;
    const std::string big = filler(6000, 168); // 1,008,000 bytes
    ASSERT_TRUE(platform::writeFileAtomically(h.ctx.Log.LogFilePath().string(), big));
    h.ctx.Log.LogLine(scale::LogPlain, "new");
    const std::string text = logFile(h);
    ASSERT_EQ(text.find(kHeader), 0u);
    EXPECT_EQ(text.find("line 999 "), std::string::npos);
    EXPECT_EQ(text.find("line 1000 "), kHeader.size());
    EXPECT_NE(text.find("line 5999 "), std::string::npos);
    EXPECT_NE(text.rfind("new<BR></DIV>\r\n"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 + 5000 + 1);

    ScaleHarness few;
    const std::string longLines = filler(4000, 251); // 1,004,000 bytes
    ASSERT_TRUE(platform::writeFileAtomically(few.ctx.Log.LogFilePath().string(), longLines));
    few.ctx.Log.LogLine(scale::LogPlain, "new");
    few.ctx.Log.LogLine(scale::LogPlain, "again");
    EXPECT_EQ(logFile(few).find(longLines), 0u);

    // Lines of its own take it past 5000 lines: the cut keeps the last 5000,
    // the file's and the program's together, then the line that cut it.
    for (int i = 0; i < 1100; ++i)
        few.ctx.Log.LogLine(scale::LogPlain, "more " + std::to_string(i));
    const std::string mixed = logFile(few);
    ASSERT_EQ(mixed.find(kHeader), 0u);
    EXPECT_EQ(std::count(mixed.begin(), mixed.end(), '\n'), 2 + 5000 + 1);
    EXPECT_EQ(mixed.find("line 100 "), std::string::npos);
    EXPECT_NE(mixed.find("line 101 "), std::string::npos);
    EXPECT_NE(mixed.find("more 1099<BR>"), std::string::npos);
}

TEST(OperationLog, BulkTransferKeepsTheFileOpenAndMirrorsToTheProgressLabel)
{
    ScaleHarness h;
    h.progress.progressLabelShown = true;
    h.ctx.Log.BulkTransferFlag = true;
    h.ctx.Log.LogLine(scale::LogCommand, "PLU 1");
    h.ctx.Log.LogLine(scale::LogCommand, "PLU 2");
    EXPECT_EQ(h.progress.progressLabel, "PLU 2");
    EXPECT_TRUE(h.info.infoShown.empty());
    h.ctx.Log.BulkTransferFlag = false;
    h.ctx.Log.LogLine(scale::LogSuccess, "done");
    const std::string text = logFile(h);
    EXPECT_EQ(text.find(kHeader), 0u);
    EXPECT_LT(text.find("PLU 2"), text.find("done"));
    EXPECT_EQ(h.info.infoShown, h.ctx.Log.LogFilePath().string());
}

// A bulk transfer that takes the log past its limit cuts it as it goes, and
// the cut loses none of the lines still buffered: the file holds the last
// lines without a gap, up to the line that ends the transfer.
TEST(OperationLog, BulkLinesStillBufferedSurviveTheCut)
{
    ScaleHarness h;
    h.ctx.Log.BulkTransferFlag = true;
    for (int i = 0; i < 9000; ++i)
        h.ctx.Log.LogLine(scale::LogCommand,
                          "PLU " + std::to_string(i) + " read from the scale, with its name");
    h.ctx.Log.BulkTransferFlag = false;
    h.ctx.Log.LogLine(scale::LogSuccess, "done");
    const std::string text = logFile(h);
    ASSERT_EQ(text.find(kHeader), 0u);
    EXPECT_EQ(text.find("PLU 0 "), std::string::npos);
    // Line after line, the PLUs follow each other up to the last.
    std::size_t at = text.find("PLU ");
    ASSERT_NE(at, std::string::npos);
    int next = std::stoi(text.substr(at + 4));
    for (; at != std::string::npos; at = text.find("PLU ", at + 1), ++next)
        ASSERT_EQ(text.compare(at, 4 + std::to_string(next).size() + 1, "PLU " + std::to_string(next) + " "),
                  0)
            << next;
    EXPECT_EQ(next, 9000);
    EXPECT_LT(text.find("PLU 8999 "), text.find("done<BR></DIV>\r\n"));
    EXPECT_LE(std::count(text.begin(), text.end(), '\n'), 2 + 5000 + 1 + 64 * 1024 / 100 + 256 * 1024 / 100);
}

// A range read of thousands of goods while the caller waits (the cut held):
// the link writes the queued lines after each frame sent, and the log is cut
// there whenever the transfer has grown it well past its limit, so the file
// never grows with the job.
TEST(OperationLog, ALongBulkTransferKeepsTheLogNearItsLimit)
{
    ScaleHarness h;
    h.ctx.Log.CutHeld = true;
    h.ctx.Log.LogLine(scale::LogCommand, "start");
    h.ctx.Log.BulkTransferFlag = true;
    std::uintmax_t largest = 0;
    for (int i = 0; i < 40000; ++i) {
        h.ctx.Log.LogLine(scale::LogCommand, "PLU " + std::to_string(i) + " read from the scale");
        h.ctx.Log.LogLine(scale::LogNote, "its name and price");
        h.ctx.Log.writeQueuedLines(); // a frame sent
        if (i % 500 == 0) {
            h.ctx.Log.flush();
            largest = std::max<std::uintmax_t>(largest, std::filesystem::file_size(h.ctx.Log.LogFilePath()));
        }
    }
    h.ctx.Log.BulkTransferFlag = false;
    h.ctx.Log.LogLine(scale::LogSuccess, "done");
    EXPECT_LT(largest, 1'000'000u + 256 * 1024 + 64 * 1024);
    const std::string text = logFile(h);
    EXPECT_EQ(text.find("PLU 0 "), std::string::npos);
    EXPECT_NE(text.find("PLU 39000 read"), std::string::npos);
    EXPECT_LT(text.size(), 1'000'000u + 256 * 1024 + 64 * 1024);
    EXPECT_LT(text.find("PLU 39999 read"), text.find("done<BR></DIV>"));
}

TEST(OperationLog, BulkLinesReachTheFileWithoutAFrameSent)
{
    // A transfer whose link fails for every record logs without ever sending:
    // its lines must not all wait for the end.
    ScaleHarness h;
    h.ctx.Log.BulkTransferFlag = true;
    for (int i = 0; i < 2000; ++i)
        h.ctx.Log.LogLine(scale::LogError, "PLU " + std::to_string(i) + " not written, the link is down");
    EXPECT_NE(logFile(h).find("PLU 10 "), std::string::npos);
    h.ctx.Log.BulkTransferFlag = false;
    h.ctx.Log.LogLine(scale::LogSuccess, "done");
    const std::string text = logFile(h);
    EXPECT_LT(text.find("PLU 1999 "), text.find("done<BR></DIV>"));
}

// Inside a batch (a data file's load) lines wait in the buffer, but an error
// line takes them all to the file at once; the batch's end writes the rest and
// shows the log once.
TEST(OperationLog, ABatchWritesAtItsEndAndOnAnError)
{
    ScaleHarness h;
    {
        scale::OperationLog::Batch batch(h.ctx.Log);
        h.ctx.Log.LogLine(scale::LogCommand, "note 1");
        EXPECT_EQ(logFile(h).find("note 1"), std::string::npos);
        h.ctx.Log.LogLine(scale::LogError, "bad line");
        EXPECT_NE(logFile(h).find("bad line"), std::string::npos);
        EXPECT_NE(logFile(h).find("note 1"), std::string::npos);
        h.ctx.Log.LogLine(scale::LogCommand, "note 2");
        EXPECT_EQ(logFile(h).find("note 2"), std::string::npos);
        EXPECT_TRUE(h.info.infoShown.empty());
    }
    EXPECT_NE(logFile(h).find("note 2"), std::string::npos);
    EXPECT_EQ(h.info.infoShown, h.ctx.Log.LogFilePath().string());
}

// The log may be given another destination: in memory, the file is never
// made; with none, lines are dropped without a word.
TEST(OperationLog, LinesGoToTheSinkGiven)
{
    ScaleHarness h;
    auto memory = std::make_unique<scale::MemoryLogSink>();
    const scale::MemoryLogSink& lines = *memory;
    h.ctx.Log.setSink(std::move(memory));
    h.ctx.Log.LogLine(scale::LogPlain, "in memory");
    EXPECT_EQ(lines.flushedText(),
              platform::toCp1251(kHeader) + "<DIV NOWRAP>05.03.24 14:05:00 &nbspin memory<BR></DIV>\r\n");
    h.ctx.Log.setSink(nullptr);
    h.ctx.Log.LogLine(scale::LogError, "nowhere");
    h.ctx.Log.ClearLog();
    EXPECT_FALSE(std::filesystem::exists(h.ctx.Log.LogFilePath()));
}

// Killed outright, the program loses no line of a command that finished:
// lines outside a batch, a batch that ended, a bulk transfer that ended, and
// an error line in a batch still running.
TEST(OperationLog, AKillLosesNoLineOfAFinishedCommand)
{
    ScaleHarness h;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto& log = h.ctx.Log;
        log.LogLine(scale::LogCommand, "plain line");
        {
            scale::OperationLog::Batch batch(log);
            for (int i = 0; i < 300; ++i)
                log.LogLine(scale::LogNote, "batch line " + std::to_string(i));
        }
        log.BulkTransferFlag = true;
        for (int i = 0; i < 300; ++i) {
            log.LogLine(scale::LogCommand, "bulk line " + std::to_string(i));
            log.writeQueuedLines();
        }
        log.BulkTransferFlag = false;
        log.LogLine(scale::LogSuccess, " ");
        scale::OperationLog::Batch unfinished(log);
        log.LogLine(scale::LogError, "error in a batch");
        ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    const std::string text = logFile(h);
    EXPECT_NE(text.find("plain line"), std::string::npos);
    EXPECT_NE(text.find("batch line 299<"), std::string::npos);
    EXPECT_NE(text.find("bulk line 299<"), std::string::npos);
    EXPECT_NE(text.find("error in a batch"), std::string::npos);
}

TEST(OperationLog, ClearLogEmptiesAndDeleteRemoves)
{
    ScaleHarness h;
    h.ctx.Log.LogLine(scale::LogPlain, "x");
    h.ctx.Log.ClearLog();
    EXPECT_EQ(logFile(h), "");
    h.ctx.Log.LogLine(scale::LogPlain, "y");
    EXPECT_EQ(logFile(h).find(kHeader), 0u);
    h.ctx.Log.DeleteLogFile();
    EXPECT_FALSE(std::filesystem::exists(h.ctx.Log.LogFilePath()));
}

TEST(OperationLog, ScaleServerTextLogsGetTheSameTexts)
{
    ScaleHarness h;
    const auto folder = h.dir / "scale1";
    const auto scales = h.dir / "scales";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(scales);
    h.ctx.ScaleFolder = folder.string() + "/";
    h.optionsSource.programOptions.DE_ScalesDir = " " + scales.string() + " ";
    h.clock.set(platform::encodeDateTime({2024, 3, 5, 10, 15, 7, 0}));
    h.ctx.Log.LogLine(scale::LogError, "старт");
    h.ctx.Log.LogLine(scale::LogPlain, "");
    const std::string expected = platform::toCp1251("05.03.24 10:15:07  старт\r\n\r\n");
    EXPECT_EQ(platform::readFile((folder / "Logs" / "SS_03_2024.log").string()), expected);
    EXPECT_EQ(platform::readFile((scales / "ScalesServer_03_2024.log").string()), expected);
}

TEST(OperationLog, DeferredLinesReachTheTextLogsInTheirOrder)
{
    ScaleHarness h;
    const auto folder = h.dir / "scale1";
    std::filesystem::create_directories(folder);
    h.ctx.ScaleFolder = folder.string() + "/";
    h.ctx.Log.LogLine(scale::LogNote, "1", true);
    h.ctx.Log.LogLine(scale::LogNote, "2", true);
    h.ctx.Log.LogLine(scale::LogPlain, "3");
    h.ctx.Log.LogLine(scale::LogNote, "4", true);
    // Out of the folder, the waiting line still goes to its folder's logs.
    h.ctx.ScaleFolder.clear();
    h.ctx.Log.LogLine(scale::LogPlain, "5");
    EXPECT_EQ(
        platform::readFile((folder / "Logs" / "SS_03_2024.log").string()),
        "05.03.24 14:05:00  1\r\n05.03.24 14:05:00  2\r\n05.03.24 14:05:00  3\r\n05.03.24 14:05:00  4\r\n");
}

TEST(InfoWindow, PlainViewShowsNoMarkup)
{
    ScaleHarness h;
    h.optionsSource.programOptions.CB_TXT_Log = true;
    h.ctx.Log.LogLine(scale::LogNote, "заметка");
    h.ctx.Log.LogLine(scale::LogError, "ошибка");
    // The header's line breaks stay; its texts go.
    EXPECT_EQ(h.info.infoShown, "\r\n\r\n05.03.24 14:05:00    заметка\r\n05.03.24 14:05:00    ошибка\r\n");
    scale::ShowLogView(h.ctx);
    EXPECT_TRUE(h.info.infoPlainText);
    EXPECT_EQ(scale::stripLogMarkup("<A HRef=mailto:x@y?subject=z>Vendrok</A><BR><TD ALIGN=RIGHT>5</TD>"),
              "Vendrok 5");
}

TEST(ReplaceAllText, CaseInsensitiveLeftToRightNeverRescanned)
{
    EXPECT_EQ(scale::ReplaceAllText("a&NBSPb", "&nbsp", "   "), "a   b");
    EXPECT_EQ(scale::ReplaceAllText("ЁЛКА ёлка", "ёлка", "ель"), "ель ель");
    EXPECT_EQ(scale::ReplaceAllText("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(scale::ReplaceAllText("abc", "", "x"), "abc");
    // Tags among Cyrillic text (two bytes a letter), at both ends, in any case.
    EXPECT_EQ(scale::ReplaceAllText("<br>Привет<Br>мир<BR>", "<BR>", "|"), "|Привет|мир|");
    EXPECT_EQ(scale::ReplaceAllText("ЖЖ&nbsp;жж&NbSp", "&nbsp", "_"), "ЖЖ_;жж_");
    EXPECT_EQ(scale::ReplaceAllText("<FONT COLOR=REDx", "<FONT COLOR=RED>", ""), "<FONT COLOR=REDx");
}

// A link opening that appears where another was taken out goes too, and an
// opening without its ">" takes the rest of the text.
TEST(StripLogMarkup, LinkOpeningsInAnyCase)
{
    EXPECT_EQ(scale::stripLogMarkup("Я<a href=x>Б<A HR<A HRef=y>ef=z>В"), "ЯБВ");
    EXPECT_EQ(scale::stripLogMarkup("до<A HREF=без конца"), "до");
}

// A page that cannot be saved is never shown: the file holds an older page,
// or none. A red line says why, and the log takes the info window.
TEST(ReportLines, APageThatCannotBeSavedIsNotShown)
{
    const std::string page(4000, 'x');
    struct Case {
        const char* name;
        bool folderInItsPlace; // else an older page, and the disk fills up
        const char* reason;
    } cases[] = {
        {"a folder stands where the page goes", true, "Это каталог."},
        {"the disk fills up", false, "Файл слишком велик."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScaleHarness h;
        const std::filesystem::path report = h.ctx.Report.ReportFilePath();
        if (c.folderInItsPlace)
            std::filesystem::create_directory(report);
        else
            ASSERT_TRUE(platform::writeFileAtomically(report.string(), "older page"));
        h.ctx.Report.AddReportLine(page);
        bool saved = true;
        {
            std::optional<test::FileSizeLimit> diskFillsUp;
            if (!c.folderInItsPlace)
                diskFillsUp.emplace(2000);
            saved = h.ctx.Report.SaveAndShowReport();
        }
        EXPECT_FALSE(saved);
        EXPECT_TRUE(logFile(h).ends_with(platform::toCp1251("<FONT COLOR=Red><B>Ошибка записи файла: \"" +
                                                            report.string() + "\": " + c.reason +
                                                            "</B></FONT><BR></DIV>\r\n")))
            << logFile(h);
        EXPECT_EQ(h.info.infoShown, h.ctx.Log.LogFilePath().string());
        if (c.folderInItsPlace)
            EXPECT_TRUE(std::filesystem::is_directory(report));
        else
            EXPECT_EQ(platform::readFile(report.string()), "older page");
    }
}

TEST(ReportLines, SavedAsTheyStandAndShown)
{
    ScaleHarness h;
    h.ctx.Report.AddReportLine("<H2 ALIGN=CENTER>Итоги</H2>");
    h.ctx.Report.AddReportLine("строка");
    h.ctx.Report.SaveAndShowReport();
    EXPECT_EQ(platform::readFile(h.ctx.Report.ReportFilePath().string()),
              platform::toCp1251("<H2 ALIGN=CENTER>Итоги</H2>\r\nстрока\r\n"));
    EXPECT_EQ(h.info.infoShown, h.ctx.Report.ReportFilePath().string());
}

} // namespace
