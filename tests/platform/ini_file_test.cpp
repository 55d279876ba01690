/*
 * Covers the step between an INI document and its file on disk, using a fresh temporary folder per
 * test. The usual path is to construct an IniFile on a path, edit through document(), call save()
 * and compare the raw bytes on disk. A failing save() returns false, and one test also pins the
 * error text it hands back.
 */
#include "platform/ini_file.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

using vendrok::platform::IniFile;

// Reads raw bytes, so the comparisons see CR LF exactly as written.
std::string slurp(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void spit(const std::filesystem::path& path, const std::string& bytes)
{
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before an IniFile is built on it.
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(IniFile, MissingFileIsEmptyAndTheFirstSaveCreatesIt)
{
    vendrok::test::TempDir dir;
    IniFile file(dir / "CAS_NAME_Весы №1.ini");
    EXPECT_FALSE(file.document().hasSection("TF_Param"));
    std::string error;
    // A missing file is no error by itself: with an unmodified document save() succeeds and
    // creates nothing.
    EXPECT_TRUE(file.save(error)); // nothing changed, nothing written
    EXPECT_FALSE(std::filesystem::exists(file.path()));
    file.document().writeString("TF_Param", "FormVersion", "0");
    ASSERT_TRUE(file.save(error)) << error;
    EXPECT_EQ(slurp(file.path()), "[TF_Param]\r\nFormVersion=0\r\n");
    // Only the file itself is left in the folder: no temporary stays behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(IniFile, SaveKeepsTheLinesOfOtherSections)
{
    vendrok::test::TempDir dir;
    // The untouched section has odd blanks on purpose; they survive only if its lines are kept as
    // read.
    spit(dir / "a.ini", "; keep me\r\n[Other]\r\n  Odd = spacing \r\n[TF_Param]\r\nCAS_Port_Value=1\r\n");
    IniFile file(dir / "a.ini");
    file.document().writeString("TF_Param", "CAS_Port_Value", "8080");
    std::string error;
    ASSERT_TRUE(file.save(error)) << error;
    EXPECT_EQ(slurp(dir / "a.ini"),
              "; keep me\r\n[Other]\r\n  Odd = spacing \r\n[TF_Param]\r\nCAS_Port_Value=8080\r\n");
}

TEST(IniFile, FolderThatDoesNotExistFailsWithTheFileName)
{
    vendrok::test::TempDir dir;
    // The FormINI folder is never created, and save() is expected to report that instead of making
    // it.
    IniFile file(dir / "FormINI" / "F_Param.INI");
    file.document().writeString("TF_Param", "FormVersion", "0");
    std::string error;
    EXPECT_FALSE(file.save(error));
    EXPECT_EQ(error, "Unable to write to " + (dir / "FormINI" / "F_Param.INI").string());
}

TEST(IniFile, FileThatCannotBeReadIsNeverReplaced)
{
    vendrok::test::TempDir dir;
    std::filesystem::create_directory(dir / "busy.ini"); // exists, but is no readable file
    // The edit below still works on the document in memory; it is save() that has to refuse,
    // leaving what is on disk in place.
    IniFile file(dir / "busy.ini");
    file.document().writeString("S", "K", "v");
    std::string error;
    EXPECT_FALSE(file.save(error));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "busy.ini"));
}

} // namespace
