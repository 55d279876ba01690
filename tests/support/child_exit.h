#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace vendrok::test {

// The exit code a child built with the sanitizers ends with after a report,
// as the sanitized run sets it ("exitcode=" in ASAN_OPTIONS); nothing in a
// normal run.
inline std::optional<int> sanitizerExitCode()
{
    const char* options = std::getenv("ASAN_OPTIONS");
    if (!options)
        return std::nullopt;
    const std::string text(options);
    const std::string key = "exitcode=";
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        if (at == 0 || text[at - 1] == ':')
            return std::atoi(text.c_str() + at + key.size());
    }
    return std::nullopt;
}

// Called once a child's exit code is known: a sanitizer report in a program
// the test started fails the test, whether or not the test looks at the
// code (a child ended by the test's own clean-up included).
inline void expectNoSanitizerReport(int exitCode, const std::string& child)
{
    if (const auto reportCode = sanitizerExitCode(); reportCode && exitCode == *reportCode)
        ADD_FAILURE() << child << " ended with the sanitizers' exit code " << exitCode
                      << ": see its report above";
}

} // namespace vendrok::test
