/*
 * Drags a splitter with simulated mouse events and checks the line it shows, the cursor and the
 * size of the control it resizes. A press starts a drag, moves shift just the line, and the
 * release applies the line's position to the control and reports the change. Limits, a handler or
 * Escape can hold back or cancel that. Most tests share one window with a panel above the splitter
 * and a grid below; others build their own to try a bottom control and the automatic choice of
 * control.
 */
#include "controls/splitter/ex_splitter.h"
#include "platform/ui/align.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using vendrok::controls::TExSplitter;
namespace ui = vendrok::ui;

// Where a horizontal line stands: the middle of its thickness.
int lineY(const QRect& line)
{
    return line.top() + line.height() / 2;
}

// The search window's arrangement: a panel at the top, the splitter under it,
// the grid filling the rest.
struct SplitWindow {
    // The window comes first since the others are created as its children, and it deletes them.
    QWidget window;
    QWidget* panel = new QWidget(&window);
    TExSplitter* splitter = new TExSplitter(&window);
    QWidget* grid = new QWidget(&window);

    SplitWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(panel);
        layout->addWidget(splitter);
        // The stretch of 1 gives the grid what is left: 400 - 120 - 12 = 268 pixels. Enlarging the
        // panel therefore shrinks the grid and leaves the window's size alone.
        layout->addWidget(grid, 1);
        // The panel's alignment decides the direction of the drag: at the top it gives drag kind
        // 1, while the client alignment gives 0 and no drag.
        ui::setAlign(panel, ui::alTop);
        ui::setAlign(grid, ui::alClient);
        ui::setControlHeight(panel, 120);
        splitter->setFixedHeight(12);
        splitter->setAlign(ui::alTop);
        splitter->setControlFirst(panel);
        splitter->setTopLeftLimit(80);
        window.resize(300, 400);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Presses in the splitter's middle and moves the pointer by dy.
    void drag(int dy)
    {
        // Points are relative to the splitter, and 6 is the middle of its 12 pixels. The splitter
        // stays put during a drag, so dy is measured from the press throughout.
        QTest::mousePress(splitter, Qt::LeftButton, Qt::NoModifier, QPoint(50, 6));
        QTest::mouseMove(splitter, QPoint(50, 6 + dy));
    }
    void release(int dy)
    {
        // The release has a position of its own, which counts as a last move. Callers therefore
        // repeat the dy they dragged to.
        QTest::mouseRelease(splitter, Qt::LeftButton, Qt::NoModifier, QPoint(50, 6 + dy));
    }
};

TEST(Splitter, DraggingMovesTheBoundaryToTheLine)
{
    SplitWindow w;
    ASSERT_EQ(w.splitter->dragKind(), 1);
    EXPECT_EQ(w.splitter->cursor().shape(), Qt::SplitVCursor);
    QSignalSpy changed(w.splitter, &TExSplitter::OnPosChanged);
    w.drag(50);
    EXPECT_TRUE(w.splitter->dragging());
    const QRect line = w.splitter->lineGeometry();
    // The panel's height, half the splitter and the drag give 176. On release the panel takes 120
    // + 50 = 170, and the splitter follows directly below it.
    EXPECT_EQ(lineY(line), 120 + 6 + 50);
    EXPECT_EQ(line.width(), w.splitter->width());
    EXPECT_EQ(line.height(), 10) << "the splitter's thickness less 2";
    EXPECT_EQ(w.panel->height(), 120) << "nothing moves before the release";
    w.release(50);
    EXPECT_EQ(w.panel->height(), 170);
    EXPECT_EQ(w.splitter->y(), 170);
    EXPECT_TRUE(w.splitter->lineGeometry().isEmpty());
    EXPECT_EQ(changed.count(), 1);
}

TEST(Splitter, TheLineStopsAtTheLimits)
{
    SplitWindow w;
    // The drag asks for a height of 20, but the line stops where the splitter's top would be at
    // 80.
    w.drag(-100);
    EXPECT_EQ(w.splitter->cursor().shape(), Qt::ForbiddenCursor) << "beyond the limit";
    EXPECT_EQ(lineY(w.splitter->lineGeometry()), 80 + 6) << "the splitter's top at 80";
    // Six pixels above the press asks for 114, which is allowed again, so the cursor recovers
    // within the same drag.
    QTest::mouseMove(w.splitter, QPoint(50, 0));
    EXPECT_EQ(w.splitter->cursor().shape(), Qt::SplitVCursor) << "back within the limits";
    QTest::mouseMove(w.splitter, QPoint(50, -500));
    w.release(-500);
    EXPECT_EQ(w.panel->height(), 80);

    // This drag begins from the new height of 80. The lower end keeps 20 pixels free at the
    // window's bottom plus the splitter's own 12, so the panel stops at 368.
    w.drag(1000);
    w.release(1000);
    EXPECT_EQ(w.panel->height(), 400 - 20 - 12) << "the bottom limit";
}

TEST(Splitter, EscapeTakesTheDragBack)
{
    SplitWindow w;
    QSignalSpy changed(w.splitter, &TExSplitter::OnPosChanged);
    w.drag(40);
    // The key goes to the window, not to the splitter, which must notice it all the same. The
    // later release then finds no drag to finish.
    QTest::keyClick(&w.window, Qt::Key_Escape);
    EXPECT_FALSE(w.splitter->dragging());
    EXPECT_TRUE(w.splitter->lineGeometry().isEmpty());
    w.release(40);
    EXPECT_EQ(w.panel->height(), 120);
    EXPECT_EQ(changed.count(), 0);
}

TEST(Splitter, AHandlerCanRefuseAMove)
{
    SplitWindow w;
    QObject::connect(w.splitter, &TExSplitter::OnPosChanging, w.splitter,
                     [](int, int y, bool& allow) { allow = y <= 36; });
    w.drag(30);
    const QRect shown = w.splitter->lineGeometry();
    QTest::mouseMove(w.splitter, QPoint(50, 6 + 60));
    EXPECT_EQ(w.splitter->lineGeometry(), shown) << "a refused move keeps the line";
    EXPECT_EQ(w.splitter->cursor().shape(), Qt::ForbiddenCursor);
    w.release(60);
    // The panel takes the 30 pixels of the accepted move, not the 60 of the release.
    EXPECT_EQ(w.panel->height(), 150) << "a refused release takes the last line shown";
}

TEST(Splitter, ABottomControlGrowsWhenDraggedUp)
{
    QWidget window;
    auto* grid = new QWidget(&window);
    auto* splitter = new TExSplitter(&window);
    auto* footer = new QWidget(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(grid, 1);
    layout->addWidget(splitter);
    layout->addWidget(footer);
    ui::setAlign(grid, ui::alClient);
    ui::setAlign(footer, ui::alBottom);
    ui::setControlHeight(footer, 100);
    splitter->setFixedHeight(6);
    splitter->setAlign(ui::alBottom);
    splitter->setControlFirst(footer);
    window.resize(200, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // From 3, the middle of the 6-pixel splitter, to -47 is 50 pixels upwards. The footer lies
    // below the splitter, so this adds to its height: 100 + 50 = 150.
    QTest::mousePress(splitter, Qt::LeftButton, Qt::NoModifier, QPoint(10, 3));
    QTest::mouseMove(splitter, QPoint(10, -47));
    QTest::mouseRelease(splitter, Qt::LeftButton, Qt::NoModifier, QPoint(10, -47));
    EXPECT_EQ(footer->height(), 150);
}

TEST(Splitter, WithoutADragKindAPressDoesNothing)
{
    SplitWindow w;
    // The alignment changes after the panel was assigned, and the drag kind follows it without a
    // new assignment.
    ui::setAlign(w.panel, ui::alClient);
    EXPECT_EQ(w.splitter->dragKind(), 0);
    QTest::mousePress(w.splitter, Qt::LeftButton, Qt::NoModifier, QPoint(50, 6));
    EXPECT_FALSE(w.splitter->dragging());
    EXPECT_EQ(w.splitter->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseRelease(w.splitter, Qt::LeftButton, Qt::NoModifier, QPoint(50, 6));

    // Naming the splitter itself does not keep the panel: the controlled control becomes null.
    w.splitter->setControlFirst(w.splitter);
    EXPECT_EQ(w.splitter->ControlFirst(), nullptr);
    w.splitter->setControlFirst(&w.window);
    EXPECT_EQ(w.splitter->ControlFirst(), nullptr) << "a window is refused";
    // One call sets both limits to the same distance.
    w.splitter->setLimitOffset(33);
    EXPECT_EQ(w.splitter->TopLeftLimit(), 33);
    EXPECT_EQ(w.splitter->BottomRightLimit(), 33);
}

TEST(Splitter, AligningPicksTheControlOnThatSide)
{
    QWidget window;
    window.resize(200, 200);
    auto* panel = new QWidget(&window);
    panel->setGeometry(0, 0, 200, 50);
    auto* splitter = new TExSplitter(&window);
    splitter->move(0, 50);
    // There is no layout here, so the positions are set by hand first. The panel fills rows 0 to
    // 49 and the splitter starts at 50, which makes the panel its neighbour on the top side.
    // Aligning also gives the splitter its thickness of 3.
    splitter->setAlign(ui::alTop);
    EXPECT_EQ(splitter->height(), 3);
    EXPECT_EQ(splitter->ControlFirst(), panel);
}

} // namespace
