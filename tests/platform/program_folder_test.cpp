/*
 * Checks the order in which a program folder is chosen from three strings: a configured home, the
 * path of the executable and the user's home folder. An unusable candidate gives way to the next,
 * and the result ends with exactly one slash.
 */
#include "platform/program_folder.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using vendrok::platform::chooseProgramFolder;
namespace fs = std::filesystem;

TEST(ProgramFolder, VendrokHomeComesFirstAndIsCreated)
{
    vendrok::test::TempDir dir;
    // Neither level of this path exists yet, so the choice has to create both.
    const std::string home = (dir / "home/vendrok").string();
    EXPECT_EQ(chooseProgramFolder({home, (dir / "bin/vendrok").string(), dir.path().string()}), home + "/");
    EXPECT_TRUE(fs::is_directory(home));
    EXPECT_EQ(chooseProgramFolder({home + "/", "", ""}), home + "/");
}

TEST(ProgramFolder, ExecutableFolderWhenWritable)
{
    vendrok::test::TempDir dir;
    // Only the folder is made; no executable file needs to exist in it.
    fs::create_directory(dir / "bin");
    EXPECT_EQ(chooseProgramFolder({"", (dir / "bin/vendrok").string(), (dir / "user").string()}),
              (dir / "bin").string() + "/");
}

TEST(ProgramFolder, ElseTheUsersDataFolder)
{
    vendrok::test::TempDir dir;
    const std::string expected = (dir / "user/.local/share/vendrok").string() + "/";
    EXPECT_EQ(chooseProgramFolder({"", "/nonexistent-vendrok-folder/vendrok", (dir / "user").string()}),
              expected);
    EXPECT_TRUE(fs::is_directory(expected));
    // An empty executable path is skipped just like one in a missing folder.
    EXPECT_EQ(chooseProgramFolder({"", "", (dir / "user").string()}), expected);
}

TEST(ProgramFolder, ProcessFolderEndsWithSlash)
{
    // This result depends on the running process, so only its general properties can be checked.
    const std::string& folder = vendrok::platform::programFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(fs::is_directory(folder));
}

} // namespace
