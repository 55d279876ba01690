#include "support/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

// The scale and exchange layers, and the platform layer outside ui/, are plain
// C++: a Qt include there would drag the windows into code that must run
// without them.
TEST(Layering, NoQtBelowTheWindows)
{
    const std::regex qtInclude(R"(^\s*#\s*include\s*<Q)");
    for (const char* layer : {"src/platform", "src/scale", "src/exchange"}) {
        const auto root = vendrok::test::sourcePath(layer);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file())
                continue;
            const auto rel = entry.path().lexically_relative(vendrok::test::sourcePath("src/platform"));
            if (!rel.empty() && *rel.begin() == "ui")
                continue;
            std::ifstream in(entry.path());
            std::string line;
            int number = 0;
            while (std::getline(in, line)) {
                ++number;
                EXPECT_FALSE(std::regex_search(line, qtInclude))
                    << entry.path() << ":" << number << ": " << line;
            }
        }
    }
}

} // namespace
