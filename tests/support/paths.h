#pragma once

#include <filesystem>

namespace vendrok::test {

// Fixtures live under tests/data/<area>/, found through the configured path.
inline std::filesystem::path dataPath(const std::filesystem::path& relative)
{
    return std::filesystem::path(VENDROK_TEST_DATA_DIR) / relative;
}

inline std::filesystem::path sourcePath(const std::filesystem::path& relative)
{
    return std::filesystem::path(VENDROK_SOURCE_DIR) / relative;
}

} // namespace vendrok::test
