// An edit button's drop-down menu under real mouse presses: the press that
// finds the menu open closes it, and the menu does not come back.
#include "editing/editable_grid_fixture.h"

#include "grid/edit_buttons/edit_button_control.h"
#include "support_qt/expect_soon.h"

#include <QMenu>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

using test::EditableGridFixture;

TEST(ButtonMenu, ASecondPressOnTheButtonClosesItsMenuAndAThirdOpensItAgain)
{
    EditableGridFixture f;
    f.show();
    QMenu menu;
    menu.addAction("First");
    TEditButtonEx& extra = f.column(EditableGridFixture::kN).EditButtons().Add();
    extra.SetVisible(true);
    extra.DropdownMenu = &menu;
    int downs = 0;
    extra.OnDown = [&](QObject*, bool, bool&, bool&) { ++downs; };
    TDBGridInplaceEdit* editor = f.edit(EditableGridFixture::kN);
    ASSERT_NE(editor, nullptr);
    TEditButtonControlEx* button = editor->EditButton(1);
    ASSERT_TRUE(button->isVisible());
    // The presses come through the window, as the system delivers them: an
    // open menu sees them first.
    QWindow* window = f.grid.window()->windowHandle();
    const QPoint onButton = button->mapTo(f.grid.window(), button->rect().center());
    const auto click = [&] {
        QTest::mousePress(window, Qt::LeftButton, {}, onButton);
        QTest::mouseRelease(window, Qt::LeftButton, {}, onButton);
    };

    click();
    EXPECT_SOON(menu.isVisible());
    EXPECT_EQ(downs, 1);

    click();
    EXPECT_SOON(!menu.isVisible());
    // Whatever the closing press left queued has run.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(menu.isVisible()) << "the press that closed the menu opened it again";
    EXPECT_EQ(downs, 1);
    // Where the system hands a press that closes a menu on to what lies
    // under it (Windows does; X11 and the offscreen platform never do, so
    // the lines above hold here either way), this mark is what keeps the
    // button from taking it.
    EXPECT_TRUE(menu.testAttribute(Qt::WA_NoMouseReplay));

    click();
    EXPECT_SOON(menu.isVisible());
    EXPECT_EQ(downs, 2);
    EXPECT_FALSE(menu.testAttribute(Qt::WA_NoMouseReplay)) << "a new menu starts unmarked";

    // A press anywhere else closes the menu and stays free to reach what it
    // landed on.
    const QPoint elsewhere = f.grid.mapTo(f.grid.window(), f.grid.rect().bottomLeft() + QPoint(5, -5));
    QTest::mousePress(window, Qt::LeftButton, {}, elsewhere);
    QTest::mouseRelease(window, Qt::LeftButton, {}, elsewhere);
    EXPECT_SOON(!menu.isVisible());
    EXPECT_FALSE(menu.testAttribute(Qt::WA_NoMouseReplay));
    EXPECT_EQ(downs, 2);
}

} // namespace
} // namespace vendrok::grid
