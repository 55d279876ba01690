// In scale-server mode the close box hides the program (or, without a
// notification area, minimises it). Brought back by anything other than the
// program's own "show" (the task bar, the window manager), the window is no
// longer hidden for the program, so the next close box hides it again.

#include "../app_fixture.h"

#include "app/main_window/tform1.h"
#include "app/main_window/tray_control.h"
#include "app/options/tf_prog_param.h"
#include "support_qt/expect_soon.h"

#include <QCheckBox>
#include <QTest>

namespace vendrok::test {
namespace {

class CloseBox : public AppFixture {
protected:
    void serverMode()
    {
        find<QCheckBox>(fProgParam(), "CB_ScalesServer")->setChecked(true);
        fProgParam().CB_EnbDsbScalesServer();
    }
};

TEST_F(CloseBox, WithoutANotificationAreaItMinimisesAgainAfterTheTaskBarRestoredIt)
{
    start(false);
    serverMode();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_FALSE(closeMain());
        EXPECT_TRUE(form1().tray().TrayHidden());
        ASSERT_SOON(form1().isMinimized());
        // The task bar restores the window.
        form1().setWindowState(form1().windowState() & ~Qt::WindowMinimized);
        ASSERT_SOON(!form1().isMinimized());
        EXPECT_FALSE(form1().tray().TrayHidden());
    }
}

TEST_F(CloseBox, AWindowShownAgainByOtherMeansIsNoLongerHidden)
{
    start(true);
    serverMode();
    EXPECT_FALSE(closeMain());
    EXPECT_TRUE(form1().tray().TrayHidden());
    EXPECT_FALSE(form1().isVisible());
    EXPECT_TRUE(tray().active());

    form1().show();
    EXPECT_FALSE(form1().tray().TrayHidden());
    // The icon put up only for the while it was hidden goes.
    EXPECT_FALSE(tray().active());
    EXPECT_FALSE(closeMain());
    EXPECT_TRUE(form1().tray().TrayHidden());
    EXPECT_FALSE(form1().isVisible());
}

} // namespace
} // namespace vendrok::test
