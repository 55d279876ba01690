// The whole program as an operator meets it: the real binary in a real X
// server, each check in a program folder of its own.

#include "desktop_session.h"

#include "platform/code_page.h"

#include <gtest/gtest.h>

namespace vendrok::test {
namespace {

bool holds(const std::string& bytes, const std::string& utf8)
{
    return platform::fromCp1251(bytes).find(utf8) != std::string::npos;
}

// Closes the main window as an operator with the keyboard does: the first Esc
// goes to "Закрыть", the second presses it.
bool closeWithEscape(DesktopSession& session)
{
    return session.keys(session.mainWindow(), {"Escape", "Escape"});
}

class Acceptance : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.serverUp()) << "Xvfb did not start"; }
    DesktopSession session;
};

TEST_F(Acceptance, AFirstStartMakesTheFirstScaleAndClosesSavingTheSettings)
{
    ASSERT_TRUE(session.startProgram());
    EXPECT_TRUE(session.file("CAS_NAME_Весы №1.ini"));
    ASSERT_TRUE(closeWithEscape(session));
    EXPECT_EQ(session.waitProgramExit(), 0);
    EXPECT_TRUE(session.file("FormINI/Vendrok.INI"));
    EXPECT_TRUE(session.file("FormINI/F_ProgParam.INI"));
}

TEST_F(Acceptance, TheWriteModeIsKeptOverARestart)
{
    ASSERT_TRUE(session.startProgram());
    ASSERT_TRUE(session.keys(session.mainWindow(), {"ctrl+r"}));
    // Switching explains the new mode.
    const std::string explanation = session.waitWindow("внимание");
    ASSERT_FALSE(explanation.empty());
    ASSERT_TRUE(session.keys(explanation, {"Return"}));
    ASSERT_TRUE(session.waitWindowGone("внимание"));
    ASSERT_TRUE(closeWithEscape(session));
    ASSERT_EQ(session.waitProgramExit(), 0);
    ASSERT_TRUE(holds(session.file("FormINI/F_ProgParam.INI").value_or(""), "ModeProg=1"));

    ASSERT_TRUE(session.startProgram());
    ASSERT_TRUE(closeWithEscape(session));
    ASSERT_EQ(session.waitProgramExit(), 0);
    EXPECT_TRUE(holds(session.file("FormINI/F_ProgParam.INI").value_or(""), "ModeProg=1"));
}

} // namespace
} // namespace vendrok::test
