/*
 * Runs TExTrayIcon against a fake notification area that records what is shown (picture, tip,
 * visibility) and lets a test send mouse messages as the desktop would. The checks follow both
 * directions: properties of the tray icon out to the area, and messages from the area back into
 * events, the popup menu or the default menu item. Active is what the program asked for, Added is
 * whether the icon is really up, and many checks turn on the difference. Animation runs on a
 * hand-driven timeline, so no test waits for real time.
 */
#include "controls/menus/ex_popup_menu.h"
#include "controls/tray/ex_tray_icon.h"
#include "controls/tray/icon_list.h"
#include "fake_notification_area.h"
#include "platform/ui/manual_timeline.h"
#include "platform/ui/notification_area.h"
#include "support_qt/ui_feedback_recorder.h"

#include <QApplication>
#include <QMenu>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using vendrok::controls::TExTrayIcon;
using vendrok::controls::TIconList;
using vendrok::test::FakeNotificationAreaScope;
using Area = vendrok::ui::NotificationArea;

QIcon colouredIcon(Qt::GlobalColor colour, int side = 16)
{
    QPixmap pixmap(side, side);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// Icons are compared by colour, since the area may hold a different QIcon object than the one that
// was set; one pixel will do for a solid picture.
QRgb centreColour(const QIcon& icon)
{
    return icon.pixmap(16, 16).toImage().pixel(8, 8);
}

TEST(TrayIcon, IsUpOnlyWithAPictureWhileActive)
{
    // Declared before the tray icon, so the fake is in place when the icon is created and, as
    // locals are destroyed in reverse order, still there when it goes away.
    FakeNotificationAreaScope scope;
    TExTrayIcon tray;
    auto* area = scope.area;
    EXPECT_TRUE(tray.Active()) << "active by default";
    EXPECT_FALSE(tray.Added()) << "no picture, nothing to show";

    tray.setIcon(colouredIcon(Qt::red));
    EXPECT_TRUE(tray.Added()) << "a picture arriving while active puts the icon up";
    EXPECT_TRUE(area->shown);

    tray.HideIcon();
    EXPECT_FALSE(tray.Active());
    EXPECT_FALSE(tray.Added());
    EXPECT_FALSE(area->shown);

    // The picture is kept though nothing is shown: ShowIcon below brings up blue, not the earlier
    // red.
    tray.setIcon(colouredIcon(Qt::blue));
    EXPECT_FALSE(area->shown) << "an inactive icon stays down";
    tray.ShowIcon();
    EXPECT_TRUE(area->shown);
    EXPECT_EQ(centreColour(area->icon), QColor(Qt::blue).rgb());

    tray.setIcon(QIcon());
    EXPECT_FALSE(area->shown) << "an empty picture takes the icon down";
    EXPECT_TRUE(tray.Active());
}

TEST(TrayIcon, TipIsTheShortHintCutTo63Characters)
{
    FakeNotificationAreaScope scope;
    TExTrayIcon tray;
    tray.setIcon(colouredIcon(Qt::red));
    struct Case {
        QString hint;
        QString tip;
    };
    const QString long70 = QString(70, u'ж');
    // The tip is the part before the first bar, at most 63 UTF-16 units: 70 letters become 63. In
    // the last case 62 letters are followed by an emoji that takes units 63 and 64; a plain cut at
    // 63 would keep half of the pair, so the tip ends at 62.
    for (const Case& c : {Case{QStringLiteral("Сервер весов"), QStringLiteral("Сервер весов")},
                          Case{QStringLiteral("коротко|длинное пояснение"), QStringLiteral("коротко")},
                          Case{long70, QString(63, u'ж')}, Case{QStringLiteral("|всё после"), QString()},
                          Case{QString(62, u'a') + QStringLiteral("😀x"), QString(62, u'a')}}) {
        tray.SetHint(c.hint);
        EXPECT_EQ(scope.area->tip, c.tip) << c.hint.toStdString();
        // Only the tip is shortened; the hint keeps its full text, including the part after the
        // bar.
        EXPECT_EQ(tray.Hint(), c.hint);
    }
}

TEST(TrayIcon, WithoutNotificationAreaNothingIsUpAndItSaysSo)
{
    FakeNotificationAreaScope scope(false);
    TExTrayIcon tray;
    tray.setIcon(colouredIcon(Qt::red));
    EXPECT_FALSE(tray.NotificationAreaAvailable());
    EXPECT_TRUE(tray.Active()) << "what was asked for is kept";
    EXPECT_FALSE(tray.Added());
    // Changing the hint must also work with no area to pass the tip to.
    tray.SetHint(QStringLiteral("ждём"));
    EXPECT_FALSE(tray.Added());
}

TEST(TrayIcon, TheDesktopsOwnAreaIsMissingOffscreen)
{
    // No fake: the real notification area of the offscreen platform.
    TExTrayIcon tray;
    tray.setIcon(colouredIcon(Qt::red));
    EXPECT_FALSE(tray.NotificationAreaAvailable());
    EXPECT_FALSE(tray.Added());
}

// Writes each event of a tray icon as a short text, so one list comparison checks both which
// events came and in what order. The handlers capture this object, so it must stay alive for as
// long as messages are sent.
struct MouseLog {
    QStringList events;
    explicit MouseLog(TExTrayIcon& tray)
    {
        using vendrok::ui::TShiftState;
        // Anything but left and right is logged as middle.
        const auto name = [](Qt::MouseButton b) {
            return b == Qt::LeftButton
                       ? QStringLiteral("left")
                       : (b == Qt::RightButton ? QStringLiteral("right") : QStringLiteral("middle"));
        };
        QObject::connect(&tray, &TExTrayIcon::OnMouseDown, &tray,
                         [this, name](Qt::MouseButton b, TShiftState s, int x, int y) {
                             // The word "double" appears only when the shift state carries
                             // ssDouble, as in "down left double 100,200".
                             events << QStringLiteral("down %1%2 %3,%4")
                                           .arg(name(b), s & vendrok::ui::ssDouble ? QStringLiteral(" double")
                                                                                   : QString())
                                           .arg(x)
                                           .arg(y);
                         });
        // Releases and clicks are logged without their position; only presses and moves show
        // coordinates.
        QObject::connect(
            &tray, &TExTrayIcon::OnMouseUp, &tray,
            [this, name](Qt::MouseButton b, TShiftState, int, int) { events << "up " + name(b); });
        QObject::connect(
            &tray, &TExTrayIcon::OnClick, &tray,
            [this, name](Qt::MouseButton b, TShiftState, int, int) { events << "click " + name(b); });
        QObject::connect(&tray, &TExTrayIcon::OnDblClick, &tray,
                         [this] { events << QStringLiteral("dblclick"); });
        QObject::connect(&tray, &TExTrayIcon::OnMouseMove, &tray, [this](TShiftState, int x, int y) {
            events << QStringLiteral("move %1,%2").arg(x).arg(y);
        });
    }
};

TEST(TrayIcon, MouseMessagesBecomeEvents)
{
    FakeNotificationAreaScope scope;
    TExTrayIcon tray;
    tray.setIcon(colouredIcon(Qt::red));
    MouseLog log(tray);
    auto* area = scope.area;

    area->send(Area::mmMove, QPoint(5, 6));
    area->send(Area::mmLeftDown, QPoint(10, 20));
    // Sent without a point, a message carries the fake's default position, which appears as
    // 100,200 in the presses below. A release after a press gives the click first and then the up
    // event.
    area->send(Area::mmLeftUp);
    // Stands in for the second press: it gives dblclick, then a press marked double. The release
    // after it brings no further click.
    area->send(Area::mmLeftDblClick);
    area->send(Area::mmLeftUp);
    area->send(Area::mmRightUp);
    // The middle button gives press and release events but no click, even with both on the icon.
    area->send(Area::mmMiddleDown);
    area->send(Area::mmMiddleUp);
    EXPECT_EQ(log.events, QStringList({"move 5,6", "down left 10,20", "click left", "up left", "dblclick",
                                       "down left double 100,200", "up left",
                                       "up right", // no press on the icon: no click
                                       "down middle 100,200", "up middle"}));

    log.events.clear();
    tray.setEnabled(false);
    area->send(Area::mmLeftDown);
    area->send(Area::mmLeftUp);
    EXPECT_TRUE(log.events.isEmpty()) << "a disabled icon ignores the mouse";
}

TEST(TrayIcon, RightClickPopsTheMenuUpUnlessItsAutomaticPopUpIsOff)
{
    FakeNotificationAreaScope scope;
    TExTrayIcon tray;
    tray.setIcon(colouredIcon(Qt::red));
    vendrok::controls::TExPopupMenu menu;
    menu.AddItem(QStringLiteral("Спрятать программу"));
    tray.setPopupMenu(&menu);
    MouseLog log(tray);

    scope.area->send(Area::mmRightDown, QPoint(40, 50));
    // The release still gives its up event, but the click is missing from the log because the menu
    // was opened in its place.
    scope.area->send(Area::mmRightUp, QPoint(40, 50));
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.PopupComponent(), &tray);
    EXPECT_EQ(menu.popupPoint(), QPoint(40, 50));
    EXPECT_EQ(log.events, QStringList({"down right 40,50", "up right"})) << "the menu took the click";
    // Hidden again so that the next visibility check speaks for the second right click alone.
    menu.hide();

    log.events.clear();
    // With the automatic popup off, the same press and release reach the program as an ordinary
    // click.
    menu.setProperty("AutoPopup", false);
    scope.area->send(Area::mmRightDown);
    scope.area->send(Area::mmRightUp);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(log.events, QStringList({"down right 100,200", "click right", "up right"}));

    log.events.clear();
    menu.setProperty("AutoPopup", true);
    // The fake still delivers messages after the icon is down, so this shows that the menu depends
    // on Active while the click event does not.
    tray.HideIcon();
    scope.area->send(Area::mmRightDown);
    scope.area->send(Area::mmRightUp);
    EXPECT_FALSE(menu.isVisible()) << "an inactive icon shows no menu";
    EXPECT_TRUE(log.events.contains("click right"));
}

TEST(TrayIcon, DoubleClickRunsTheMenusDefaultItemInsteadOfTheEvent)
{
    FakeNotificationAreaScope scope;
    TExTrayIcon tray;
    tray.setIcon(colouredIcon(Qt::red));
    // A plain QMenu is enough here: the default action comes from Qt's own menu class.
    QMenu menu;
    QAction* other = menu.addAction(QStringLiteral("Другое"));
    QAction* restore = menu.addAction(QStringLiteral("Показать программу"));
    menu.setDefaultAction(restore);
    tray.setPopupMenu(&menu);
    QSignalSpy restored(restore, &QAction::triggered);
    // Shows that the double click runs the default item alone and never falls back to another one.
    QSignalSpy otherRun(other, &QAction::triggered);
    QSignalSpy doubleClicks(&tray, &TExTrayIcon::OnDblClick);

    scope.area->send(Area::mmLeftDblClick);
    EXPECT_EQ(restored.count(), 1);
    EXPECT_EQ(doubleClicks.count(), 0);

    restore->setEnabled(false);
    scope.area->send(Area::mmLeftDblClick);
    EXPECT_EQ(restored.count(), 1);
    EXPECT_EQ(doubleClicks.count(), 1) << "a disabled default item leaves it to the event";
    EXPECT_EQ(otherRun.count(), 0);
}

TEST(TrayIcon, AFailingHandlerIsReportedAndTheIconGoesOn)
{
    FakeNotificationAreaScope scope;
    vendrok::test::UiFeedbackRecorder feedback;
    TExTrayIcon tray;
    tray.setIcon(colouredIcon(Qt::red));
    // The exception must be caught on the way out of the event and turned into a message; the
    // recorder collects it so the test can read it.
    QObject::connect(&tray, &TExTrayIcon::OnDblClick, &tray, [] { throw std::runtime_error("сбой"); });
    scope.area->send(Area::mmLeftDblClick);
    EXPECT_EQ(feedback.messages, QStringList({"сбой"}));
    EXPECT_TRUE(tray.Added());
}

TEST(TrayIcon, AnimationCyclesThroughTheListWhileTheIconIsUp)
{
    FakeNotificationAreaScope scope;
    // Created before the tray icon so that its animation timer runs on this timeline; time then
    // moves only through advance.
    vendrok::ui::ManualTimeline time;
    TExTrayIcon tray;
    tray.setIcon(colouredIcon(Qt::white));
    auto* area = scope.area;

    // The request is not remembered: it has to be made again below once there are frames.
    tray.SetAnimated(true);
    EXPECT_FALSE(tray.Animated()) << "no frames, no animation";

    TIconList frames;
    frames.Add(colouredIcon(Qt::red));
    frames.Add(colouredIcon(Qt::green));
    frames.Add(colouredIcon(Qt::blue));
    tray.setIcons(&frames);
    tray.setInterval(100);
    tray.SetAnimated(true);
    ASSERT_TRUE(tray.Animated());
    EXPECT_EQ(centreColour(area->icon), QColor(Qt::red).rgb()) << "frame 0";
    time.advance(100);
    EXPECT_EQ(centreColour(area->icon), QColor(Qt::green).rgb());
    // Two more intervals: from frame 1 to frame 2, then past the last of three frames back to 0.
    time.advance(200);
    EXPECT_EQ(tray.frameIndex(), 0) << "wraps after the last frame";
    EXPECT_EQ(centreColour(area->icon), QColor(Qt::red).rgb());

    tray.HideIcon();
    // Five intervals, which would leave a running animation on frame 2 (5 modulo 3); index 0
    // proves it stood still.
    time.advance(500);
    EXPECT_EQ(tray.frameIndex(), 0) << "a hidden icon does not animate";
    tray.ShowIcon();
    // One full interval after showing moves on from the frame where the animation stopped.
    time.advance(100);
    EXPECT_EQ(tray.frameIndex(), 1);

    tray.Icons()->Clear();
    EXPECT_FALSE(tray.Animated()) << "emptying the list ends the animation";
    EXPECT_EQ(centreColour(area->icon), QColor(Qt::white).rgb()) << "back to the single icon";
    // No late animation step may disturb the single icon once the frames are gone.
    time.advance(500);
    EXPECT_TRUE(area->shown);
}

} // namespace
