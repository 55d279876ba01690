#include "scale/log/info_window.h"
#include "scale/log/log_html.h"
#include "scale/log/server_text_log.h"

#include "exchange/data_format/quoted_text.h"

#include <gtest/gtest.h>

namespace {

using namespace vendrok;

// A data-file line quoted in the log must stay text: in the HTML log it is
// escaped, and every plain view shows it as it was.
TEST(LogEscape, QuotedDataNeverBecomesMarkup)
{
    const std::string line = "1;<script>alert(1)</script>;a&b;\"x\" > y";
    const std::string quoted = exchange::quotedExcerpt(line);
    EXPECT_EQ(quoted, "1;&lt;script&gt;alert(1)&lt;/script&gt;;a&amp;b;\"x\" &gt; y");
    EXPECT_EQ(scale::plainFromLogText(quoted), line);

    const std::string html = scale::htmlLogLine(0, scale::colourByLevel(1, quoted));
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    EXPECT_NE(scale::stripLogMarkup(html).find(line), std::string::npos);
    EXPECT_NE(scale::serverTextLogLine(0, quoted).find(line), std::string::npos);
}

TEST(LogEscape, PlainTextLeavesOtherAmpersandsAlone)
{
    EXPECT_EQ(scale::plainFromLogText("&nbsp &quot; & &amp;lt;"), "&nbsp &quot; & &lt;");
}

} // namespace
