/*
 * Checks the size limits a window obeys and the message hooks laid over it. The first test uses
 * the limits record alone. The next four reach it, or the prevent-resize switch, through the
 * placed window's FormStorage1 and read the result back from Qt as minimum size, maximum size and
 * window flags. The last two attach TExWindowHook objects to a plain QWidget and follow one user
 * event through their callbacks, where the order of attaching decides who is called first.
 */
#include "controls/common/ex_window_hook.h"
#include "controls/form_storage/win_min_max_info.h"

#include "placement_window.h"
#include "support_qt/expect_soon.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vendrok::controls::TExWindowHook;
using vendrok::controls::TWinMinMaxInfo;

TEST(WinMinMaxInfo, PropertiesIndexTheSizeRecord)
{
    TWinMinMaxInfo limits;
    int changes = 0;
    limits.OnChange = [&changes] { ++changes; };
    EXPECT_TRUE(limits.DefaultMinMaxInfo());
    limits.setMinTrackWidth(300);
    limits.setMinTrackWidth(300); // no change, no notice
    EXPECT_EQ(changes, 1);
    // Index 7 reads the same slot as MinTrackWidth and index 8 its still empty neighbour. An index
    // outside the record, such as -1, reads as 0 and does not fail.
    EXPECT_EQ(limits.GetMinMaxInfo(7), 300);
    EXPECT_EQ(limits.GetMinMaxInfo(8), 0);
    EXPECT_EQ(limits.GetMinMaxInfo(-1), 0);
    EXPECT_FALSE(limits.DefaultMinMaxInfo());
    TWinMinMaxInfo copy;
    // Gives the copy a value that the source lacks, so the 0 read after Assign shows that the
    // whole record is replaced and not merged.
    copy.setMaxPosTop(5);
    copy.Assign(limits);
    EXPECT_EQ(copy.MinTrackWidth(), 300);
    EXPECT_EQ(copy.MaxPosTop(), 0);
}

TEST(WindowHook, SizeLimitsHoldTheWindowAndLeaveWithTheirLastValue)
{
    vendrok::test::TF_Placed w(QString{});
    // The storage is inactive during the whole test, yet the limits below still take hold.
    w.FormStorage1->setActive(false);
    w.resize(400, 300);
    w.show();
    w.FormStorage1->MinMaxInfo()->setMinTrackWidth(300);
    EXPECT_EQ(w.minimumWidth(), 300);
    EXPECT_EQ(w.minimumHeight(), 0);
    // Only the width has a limit: 100 is raised to 300, while the height goes down to 100 as
    // asked.
    w.resize(100, 100);
    EXPECT_EQ(w.width(), 300);
    EXPECT_EQ(w.height(), 100);
    w.FormStorage1->MinMaxInfo()->setMinTrackWidth(0);
    EXPECT_EQ(w.minimumWidth(), 0);
    w.resize(100, 100);
    EXPECT_EQ(w.width(), 100);
}

TEST(WindowHook, PreventResizeFixesTheSizeAndTakesTheMaximiseButton)
{
    vendrok::test::TF_Placed w(QString{});
    w.FormStorage1->setActive(false);
    w.setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    w.resize(250, 150);
    w.show();
    w.FormStorage1->setPreventResize(true);
    EXPECT_EQ(w.minimumSize(), QSize(250, 150));
    EXPECT_EQ(w.maximumSize(), QSize(250, 150));
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Changing the flags of a shown Qt window hides it, so the window must be shown again after
    // the button is taken away.
    EXPECT_TRUE(w.isVisible());
    w.FormStorage1->setPreventResize(false);
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_NE(w.maximumSize(), QSize(250, 150));
}

// Qt has one largest size for a window: the maximised size is the most the
// window takes, dragged or maximised, and a smaller tracking limit still
// wins; back at 0 the window is free again.
TEST(WindowHook, TheMaximisedSizeIsTheLargestTheWindowTakes)
{
    vendrok::test::TF_Placed w(QString{});
    w.FormStorage1->setActive(false);
    w.resize(300, 200);
    w.show();
    TWinMinMaxInfo& limits = *w.FormStorage1->MinMaxInfo();
    limits.setMaxSizeWidth(500);
    limits.setMaxSizeHeight(400);
    EXPECT_EQ(w.maximumSize(), QSize(500, 400));
    w.resize(900, 700);
    EXPECT_EQ(w.size(), QSize(500, 400));
    w.showMaximized();
    // A window manager may carry out maximising later, so the state is waited for before the sizes
    // are read.
    EXPECT_SOON(w.isMaximized());
    EXPECT_LE(w.width(), 500);
    EXPECT_LE(w.height(), 400);
    w.showNormal();

    // The width limit becomes the smaller of 500 and 450. The height has no tracking limit and
    // stays at 400.
    limits.setMaxTrackWidth(450);
    EXPECT_EQ(w.maximumSize(), QSize(450, 400));
    limits.setMaxTrackWidth(0);
    limits.setMaxSizeWidth(0);
    limits.setMaxSizeHeight(0);
    w.resize(900, 700);
    EXPECT_EQ(w.size(), QSize(900, 700));
}

// Set before the window first shows (as a stored layout would have it), the
// window shows at its size, refuses another and has no maximise button.
TEST(WindowHook, PreventResizeHoldsAWindowFromItsFirstShowing)
{
    vendrok::test::TF_Placed w(QString{});
    w.FormStorage1->setActive(false);
    w.setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    w.resize(260, 140);
    w.FormStorage1->setPreventResize(true);
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    w.show();
    EXPECT_EQ(w.minimumSize(), QSize(260, 140));
    EXPECT_EQ(w.maximumSize(), QSize(260, 140));
    w.resize(500, 400);
    EXPECT_EQ(w.size(), QSize(260, 140));
}

TEST(WindowHook, LaterHookRunsFirstAndCanStopTheEarlierAndTheWindow)
{
    // Declared ahead of the hooks, the window and the call list outlive them.
    QWidget window;
    std::vector<std::string> calls;
    TExWindowHook first;
    TExWindowHook second;
    bool stop = false;
    first.BeforeMessage = [&](TExWindowHook*, QEvent* e, bool&) {
        // The window receives other events too, so each callback records just the user event.
        if (e->type() == QEvent::User)
            calls.push_back("first before");
    };
    first.AfterMessage = [&](TExWindowHook*, QEvent* e, bool&) {
        if (e->type() == QEvent::User)
            calls.push_back("first after");
    };
    second.BeforeMessage = [&](TExWindowHook*, QEvent* e, bool& handled) {
        if (e->type() == QEvent::User) {
            calls.push_back("second before");
            handled = stop;
        }
    };
    second.AfterMessage = [&](TExWindowHook*, QEvent* e, bool&) {
        if (e->type() == QEvent::User)
            calls.push_back("second after");
    };
    // The order of these two calls sets the order below. The second hook leads both before and
    // after the message; the after calls are not unwound in reverse.
    first.setWinControl(&window);
    second.setWinControl(&window);
    QEvent user(QEvent::User);
    QCoreApplication::sendEvent(&window, &user);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"second before", "first before", "second after", "first after"}));

    calls.clear();
    // Setting handled in the second hook's BeforeMessage skips the first hook and both
    // AfterMessage calls, its own included.
    stop = true;
    QCoreApplication::sendEvent(&window, &user);
    EXPECT_EQ(calls, std::vector<std::string>{"second before"});

    calls.clear();
    second.setActive(false);
    first.setWinControl(nullptr);
    QCoreApplication::sendEvent(&window, &user);
    EXPECT_TRUE(calls.empty());
    // The inactive hook has kept its window, so it works again without another setWinControl.
    // Since stop is still true, only its before call is recorded.
    second.setActive(true);
    QCoreApplication::sendEvent(&window, &user);
    EXPECT_EQ(calls, std::vector<std::string>{"second before"});
}

TEST(WindowHook, HookForgetsAWindowThatIsDestroyed)
{
    auto* window = new QWidget;
    TExWindowHook hook;
    hook.setWinControl(window);
    delete window;
    EXPECT_EQ(hook.WinControl(), nullptr);
    // Switching the hook off and on with no window left must do nothing and not reach for the
    // deleted one.
    hook.setActive(false);
    hook.setActive(true);
}

} // namespace
