/*
 * Checks when new log text may simply be added to a page already shown. Each case gives the shown
 * page and the current one, and appendedLogLines must either return the header and the added lines
 * or nothing.
 */
#include "app/main_window/appended_log_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vendrok::app::appendedLogLines;

// The first FONT stays open on purpose of the page: a line is still accepted after it, so the
// header's markup does not count against the balance.
const std::string kHeader = "<META content=\"text/html; charset=windows-1251\" http-equiv=Content-Type>"
                            "<FONT size=2 FACE=\"Arial\">\r\n<script language=javascript> s </script>\r\n";
const std::string kLine =
    "<DIV NOWRAP>05.03.24 10:15:07 &nbsp<FONT COLOR=Red><B>Нет связи</B></FONT><BR></DIV>\r\n";
const std::string kEmpty = "<DIV NOWRAP><BR></DIV>\r\n";
// Three lines after the header; the last case adds four and is refused.
const std::string kShown = kHeader + kLine + kEmpty + kLine;

TEST(AppendedLogLines, OnlyWholeBalancedLinesAfterTheShownTextAreAppended)
{
    struct Case {
        const char* what;
        std::string shown;
        std::string current;
        bool appended;
    };
    // An unchanged page is accepted with no lines to add, while a page of the header alone is
    // refused although the current text begins with it.
    const Case cases[] = {
        {"one line", kShown, kShown + kLine, true},
        {"unchanged", kShown, kShown, true},
        {"a header only page", kHeader, kHeader + kLine, false},
        {"a cleared log", kShown, kHeader + kLine, false},
        {"a log cut to its last lines", kShown, kHeader + kEmpty + kLine + kLine, false},
        {"a half line", kShown, kShown + "<DIV NOWRAP>05.03.24", false},
        {"a report line", kShown, kShown + "<TABLE><TR><TD>1</TD></TR></TABLE>\r\n", false},
        {"markup left open", kShown, kShown + "<DIV NOWRAP><FONT COLOR=Red>x<BR></DIV>\r\n", false},
        {"bold left open", kShown, kShown + "<DIV NOWRAP><b>x<BR></DIV>\r\n", false},
        {"more than was shown", kShown, kShown + kLine + kLine + kLine + kLine, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto appended = appendedLogLines(c.shown, c.current);
        ASSERT_EQ(appended.has_value(), c.appended);
        if (!appended)
            continue;
        EXPECT_EQ(appended->header, kHeader);
        // Only accepted cases get here, where the current text begins with the shown one, so
        // substr() starts within it or at its end.
        EXPECT_EQ(appended->lines, c.current.substr(c.shown.size()));
    }
}

} // namespace
