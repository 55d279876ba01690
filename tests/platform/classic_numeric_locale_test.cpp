#include "platform/classic_numeric_locale.h"

#include "support/thread_locale.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string printed(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// A library that formats with printf (the spreadsheet writer) writes a point
// inside the scope even where the thread's locale writes a comma, and the
// thread's own locale comes back after it.
TEST(ClassicNumericScope, PrintfWritesAPointInsideAndTheLocalesCommaAfter)
{
    for (const char* name : vendrok::test::kCommaLocales) {
        const vendrok::test::ThreadLocale locale(name);
        if (!locale.available())
            continue;
        SCOPED_TRACE(name);
        ASSERT_EQ(printed(45.5), "45,50");
        {
            const vendrok::platform::ClassicNumericScope scope;
            EXPECT_EQ(printed(45.5), "45.50");
            EXPECT_EQ(printed(1234567.89), "1234567.89");
        }
        EXPECT_EQ(printed(45.5), "45,50");
        return;
    }
    GTEST_SKIP() << "no decimal-comma locale is generated on this machine (scripts/install-deps.sh)";
}

} // namespace
