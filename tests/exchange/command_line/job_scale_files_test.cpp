// The scale files a job's folder brings into the program folder: what could
// not be taken comes back with why, and the caller's text names the file
// within the result's 64 characters.

#include "exchange/command_line/job_scale_files.h"

#include "support/temp_dir.h"
#include "text_file_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vendrok::exchange {
namespace {

using Failures = std::vector<std::pair<std::string, int>>;

Failures sorted(const std::vector<ScaleFileNotCopied>& failed)
{
    Failures out;
    for (const ScaleFileNotCopied& f : failed)
        out.emplace_back(f.name, f.errorCode);
    std::sort(out.begin(), out.end());
    return out;
}

// Each case holds for root too: no permission is in the way, something
// stands where the copy must go.
TEST(JobScaleFiles, WhatCannotBeTakenComesBackWithWhy)
{
    {
        SCOPED_TRACE("a file stands where the program folder should be");
        test::TempDir jobs;
        test::TempDir home;
        test::writeDataFile(jobs / "CAS_NAME_Склад.ini", {"[Склад]"});
        test::writeDataFile(jobs / "CAS_NAME_Касса.ini", {"[Касса]"});
        const auto programDir = home / "program";
        test::writeDataFile(programDir, {"not a folder"});

        EXPECT_EQ(sorted(copyJobScaleFiles(jobs.path().string() + "/", programDir)),
                  (Failures{{"CAS_NAME_Касса.ini", ENOTDIR}, {"CAS_NAME_Склад.ini", ENOTDIR}}));
    }
    {
        SCOPED_TRACE("a folder stands where one of the files goes");
        test::TempDir jobs;
        test::TempDir home;
        test::writeDataFile(jobs / "CAS_NAME_Склад.ini", {"[Склад]"});
        test::writeDataFile(jobs / "CAS_NAME_Касса.ini", {"[Касса]"});
        std::filesystem::create_directory(home / "CAS_NAME_Склад.ini");

        EXPECT_EQ(sorted(copyJobScaleFiles(jobs.path().string() + "/", home.path())),
                  (Failures{{"CAS_NAME_Склад.ini", EISDIR}}));
        EXPECT_EQ(test::dataFileLines(home / "CAS_NAME_Касса.ini"), std::vector<std::string>{"[Касса]"});
        EXPECT_TRUE(std::filesystem::is_directory(home / "CAS_NAME_Склад.ini"));
    }
    {
        SCOPED_TRACE("every file taken");
        test::TempDir jobs;
        test::TempDir home;
        test::writeDataFile(jobs / "CAS_NAME_Склад.ini", {"[Склад]"});
        EXPECT_TRUE(copyJobScaleFiles(jobs.path().string() + "/", home.path()).empty());
        EXPECT_EQ(test::dataFileLines(home / "CAS_NAME_Склад.ini"), std::vector<std::string>{"[Склад]"});
    }
}

// A name that does not fit keeps its prefix, the start and the end of the
// scale's name and the extension; the text never passes 64 characters.
TEST(JobScaleFiles, TheCallersTextNamesTheFileWithin64Characters)
{
    const std::pair<std::string, std::string> cases[] = {
        {"CAS_NAME_Склад.ini", "Ошибка! Не скопирован файл: CAS_NAME_Склад.ini"},
        // 64 characters whole.
        {"CAS_NAME_Весы торгового зала №12.ini",
         "Ошибка! Не скопирован файл: CAS_NAME_Весы торгового зала №12.ini"},
        // One more.
        {"CAS_NAME_Весы торгового зала №123.ini",
         "Ошибка! Не скопирован файл: CAS_NAME_Весы торго... зала №123.ini"},
        {"CAS_NAME_Склад готовой продукции центрального распределительного центра.ini",
         "Ошибка! Не скопирован файл: CAS_NAME_Склад гото...ого центра.ini"},
    };
    for (const auto& [name, text] : cases)
        EXPECT_EQ(scaleFileNotCopiedText(name), text) << name;
}

} // namespace
} // namespace vendrok::exchange
