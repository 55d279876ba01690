// The command line of the unattended jobs, the result file a load job leaves,
// and what a job that cannot run leaves for its caller.

#include "exchange/command_line/command_line_job.h"
#include "exchange/command_line/command_line_params.h"
#include "exchange/command_line/job_result_file.h"

#include "support/temp_dir.h"
#include "text_file_support.h"

#include "platform/code_page.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vendrok::exchange {
namespace {

using Strings = std::vector<std::string>;

class CommandLineParams : public testing::Test {
protected:
    CommandLineParams()
    {
        test::writeDataFile(dir / "load.txt", {"1;1;Хлеб"});
        std::filesystem::create_directory(dir / "jobs");
    }
    std::string path(const char* name) const { return (dir / name).string(); }

    test::TempDir dir;
};

TEST_F(CommandLineParams, Table)
{
    const std::string load = path("load.txt");
    const std::string out = path("jobs/out.txt");
    struct Case {
        Strings params;
        T_Param expected;
    };
    const Case cases[] = {
        // A load job: file, position, option, in any order and letter case.
        {{load, " 2 ", "/L"}, {1, 1, JobMode::Load, 0, -1, -1, 0, -1, -1, load}},
        {{"/l", load}, {1, -1, JobMode::Load, 0, -1, -1, 0, -1, -1, load}},
        // Both ranges into one file; the file need not exist, its folder must.
        {{"3", "/DG", "1", "100", "/dm", "1", "10", out}, {1, 2, JobMode::Range, 1, 1, 100, 1, 1, 10, out}},
        // An option's numbers are never the scale's position.
        {{"/DG", "1", "50", "2", out}, {1, 1, JobMode::Range, 1, 1, 50, 0, -1, -1, out}},
        // The first position counts, the last file; 0 and 256 are no position.
        {{"0", "256", "7", "4", out, load, "/L"}, {1, 6, JobMode::Load, 0, -1, -1, 0, -1, -1, load}},
        // A range must rise strictly; a missing number reads as -1.
        {{"/DG", "5", "5", load}, {0, -1, JobMode::None, 0, 5, 5, 0, -1, -1, load}},
        {{"/DM", "1", load}, {0, -1, JobMode::None, 0, -1, -1, 0, 1, -1, ""}},
        // A range without a file is no job, a bare name that does not exist
        // is no file; the last option decides the mode.
        {{"/DG", "1", "10", "out.txt"}, {0, -1, JobMode::None, 1, 1, 10, 0, -1, -1, ""}},
        {{"/DG", "1", "10", "/L", out}, {1, -1, JobMode::Load, 1, 1, 10, 0, -1, -1, out}},
        {{"/L"}, {1, -1, JobMode::Load, 0, -1, -1, 0, -1, -1, ""}},
        // Paths are absolute or relative; "/X" is a file in the root folder.
        {{"hello", "/X"}, {0, -1, JobMode::None, 0, -1, -1, 0, -1, -1, "/X"}},
    };
    for (const auto& c : cases) {
        const T_Param got = parseJobParams(c.params);
        EXPECT_EQ(got, c.expected) << testing::PrintToString(c.params) << " gives mode "
                                   << static_cast<int>(got.Mode) << " scale " << got.ScaleIndex << " file '"
                                   << got.FileName << "'";
    }
}

TEST_F(CommandLineParams, JobFolder)
{
    EXPECT_EQ(jobFolderOf("/data/jobs/load.txt"), "/data/jobs/");
    EXPECT_EQ(jobFolderOf("load.txt"), "");
    EXPECT_EQ(jobResultPath(""), "CAS_Result.txt");
    EXPECT_EQ(jobResultPath("/data/"), "/data/CAS_Result.txt");
}

TEST(JobResultFile, TwoLinesInTheWindowsCodePage)
{
    EXPECT_EQ(jobResultFileText({JobResultCode::Done, "Команда выполнена успешно."}),
              "0 // ошибка\r\n\"Команда выполнена успешно.\" // описание\r\n");
    EXPECT_EQ(jobResultFileText({JobResultCode::Done, ""}), "0 // ошибка\r\n\"\" // описание\r\n");
    // The text keeps its first 64 characters: 17 of the prefix, 47 of the name.
    const auto letters = [](int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += "ф";
        return s;
    };
    EXPECT_EQ(jobResultFileText({JobResultCode::FileNotFound, fileNotFoundText("/" + letters(80))}),
              "3 // ошибка\r\n\"не найден файл: /" + letters(47) + "\" // описание\r\n");

    test::TempDir dir;
    const std::string path = (dir / "CAS_Result.txt").string();
    ASSERT_TRUE(writeJobResult(path, {JobResultCode::TransferError, "Ошибка! Весы не отвечают."}));
    EXPECT_EQ(test::fileBytes(path),
              platform::toCp1251("1 // ошибка\r\n\"Ошибка! Весы не отвечают.\" // описание\r\n"));
}

TEST_F(CommandLineParams, RefusedJobLeavesNoStaleResult)
{
    const std::string result = path("CAS_Result.txt");
    const std::string out = path("jobs/out.txt");
    test::writeDataFile(result, {"0 // ошибка", "\"Команда выполнена успешно.\" // описание"});
    test::writeDataFile(out, {"yesterday"});

    refuseCommandLineJob(Strings{path("load.txt"), "1", "/L"}, kAlreadyRunningText);
    EXPECT_EQ(test::dataFileLines(result),
              (Strings{"1 // ошибка", "\"Ошибка! Программа уже запущена.\" // описание"}));

    refuseCommandLineJob(Strings{"/DG", "1", "9", out}, kAlreadyRunningText);
    EXPECT_FALSE(std::filesystem::exists(out));

    // No job: nothing is touched.
    test::writeDataFile(out, {"kept"});
    refuseCommandLineJob(Strings{"/DG", "9", "1", out}, kAlreadyRunningText);
    EXPECT_TRUE(std::filesystem::exists(out));
}

} // namespace
} // namespace vendrok::exchange
