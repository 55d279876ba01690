/*
 * Checks that both program paths given as macros exist on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

TEST(Binaries, AreBuilt)
{
    EXPECT_TRUE(std::filesystem::exists(VENDROK_BINARY));
    EXPECT_TRUE(std::filesystem::exists(VENDROK_SCALESIM_BINARY));
}
