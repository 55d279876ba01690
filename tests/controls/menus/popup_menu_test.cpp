/*
 * Drives the popup menu through real Qt events and checks both its behaviour and its rendered
 * pixels. The behaviour tests cover when the menu draws itself, and how an attached control passes
 * it shortcuts and context menu requests. The drawing tests show a menu, grab it as an image and
 * compare colours or whole item rectangles before and after a change. A menu must be on screen
 * before it is grabbed, and a changed one is given time to repaint, so the order of show, change,
 * wait and grab matters in them.
 */
#include "controls/menus/ex_popup_menu.h"
#include "controls/menus/menu_item.h"
#include "platform/ui/image_list.h"
#include "support_qt/expect_soon.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using vendrok::controls::TExPopupMenu;
using vendrok::controls::TMenuItem;
using vendrok::ui::ImageList;

// A solid picture of one known colour, so a test can find it, or its absence, by comparing pixels
// exactly.
QImage filled(QColor colour)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Shows the menu and waits until it is on screen.
void popUp(TExPopupMenu& menu)
{
    menu.Popup(20, 20);
    // Waits because the window system may show the menu later than the call returns. A failure
    // here leaves just this helper, and the calling test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
}

TEST(PopupMenu, DrawsItselfOnlyWithPicturesOrAStyleOfItsOwn)
{
    TExPopupMenu menu;
    menu.AddItem(QStringLiteral("Найти"));
    EXPECT_FALSE(menu.IsOwnerDrawMenu());
    ImageList images;
    menu.setImages(&images);
    EXPECT_FALSE(menu.OwnerDraw()) << "an empty image list changes nothing";
    // The list was handed over while empty, and the menu is not told again. The answer has to
    // follow what the list holds at the moment of asking, as it does again after Clear().
    images.Add(filled(Qt::red));
    EXPECT_TRUE(menu.OwnerDraw());
    images.Clear();
    EXPECT_FALSE(menu.OwnerDraw());
    menu.setMenuStyle(TExPopupMenu::msBtnRaised);
    EXPECT_TRUE(menu.OwnerDraw());
    menu.setMenuStyle(TExPopupMenu::msStandard);
    EXPECT_FALSE(menu.OwnerDraw());
}

// The window is the first member because the initialisers of the others take its address. It owns
// them as their Qt parent and deletes them, so the pointers need no cleanup.
struct MenuWindow {
    QDialog window;
    QLineEdit* edit = new QLineEdit(&window);
    QLineEdit* other = new QLineEdit(&window);
    TExPopupMenu* menu = new TExPopupMenu(&window);
    MenuWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
        // Keyboard focus and shortcuts depend on an active window. The check is an EXPECT because
        // a fatal assertion cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

TEST(PopupMenu, ItemsRunFromTheMenuAndByTheirShortCutsInTheControlsItServes)
{
    MenuWindow w;
    TMenuItem* find = w.menu->AddItem(QStringLiteral("&Найти"));
    find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    w.menu->AddItem(QStringLiteral("-"));
    TMenuItem* print = w.menu->AddItem(QStringLiteral("&Печать"));
    // Just the first edit is served. The second one stays unattached as the counterexample for the
    // shortcut.
    w.menu->AttachTo(w.edit);
    QSignalSpy found(find, &QAction::triggered);
    QSignalSpy printed(print, &QAction::triggered);
    QSignalSpy popups(w.menu, &TExPopupMenu::OnPopup);

    w.edit->setFocus();
    ASSERT_SOON(w.edit->hasFocus());
    QTest::keyClick(w.edit, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(found.count(), 1);
    w.other->setFocus();
    ASSERT_SOON(w.other->hasFocus());
    QTest::keyClick(w.other, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(found.count(), 1) << "another control's keys do not reach the menu";

    // The event carries the same point twice, in the edit's coordinates and on the screen. The
    // menu has to report the screen point and name the edit as the control it was opened for.
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), w.edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(w.edit, &request);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.menu));
    EXPECT_EQ(w.menu->PopupComponent(), w.edit);
    EXPECT_EQ(w.menu->popupPoint(), w.edit->mapToGlobal(QPoint(5, 5)));
    EXPECT_EQ(popups.count(), 1);
    // The first Down selects the find item and the second lands on the print item, beyond the
    // separator. Return then runs it and closes the menu.
    QTest::keyClick(w.menu, Qt::Key_Down);
    QTest::keyClick(w.menu, Qt::Key_Down);
    QTest::keyClick(w.menu, Qt::Key_Return);
    EXPECT_EQ(printed.count(), 1) << "the separator is passed over";
    EXPECT_FALSE(w.menu->isVisible());

    // The same request is sent again, so the setting alone accounts for the menu staying hidden.
    w.menu->setAutoPopup(false);
    QApplication::sendEvent(w.edit, &request);
    EXPECT_FALSE(w.menu->isVisible());
}

TEST(PopupMenu, ShortCutsLineUpAfterTheWidestCaption)
{
    TExPopupMenu menu;
    menu.setMenuStyle(TExPopupMenu::msOwnerDraw);
    TMenuItem* shortOne = menu.AddItem(QStringLiteral("&Да"));
    shortOne->setShortcut(QKeySequence(Qt::Key_F2));
    TMenuItem* longOne = menu.AddItem(QStringLiteral("Очень &длинный пункт меню"));
    longOne->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete));
    TMenuItem* plain = menu.AddItem(QStringLiteral("Без клавиши"));
    TMenuItem* separator = menu.AddItem(QStringLiteral("-"));
    // An item's width depends on its neighbours, so they are all added before measuring. Both
    // items with a shortcut get equal widths, though their captions and keys differ in length. The
    // one without a shortcut reserves no room for that column and stays narrower.
    EXPECT_EQ(menu.measureItem(shortOne).width(), menu.measureItem(longOne).width());
    EXPECT_LT(menu.measureItem(plain).width(), menu.measureItem(longOne).width());
    EXPECT_GE(menu.measureItem(separator).height(), 9);
    EXPECT_TRUE(separator->isSeparator());
}

TEST(PopupMenu, TheMarginIsABlueGradientBesideTheItems)
{
    TExPopupMenu menu;
    menu.setMenuStyle(TExPopupMenu::msOwnerDraw);
    menu.setLeftMargin(20);
    TMenuItem* item = menu.AddItem(QStringLiteral("Пункт"));
    popUp(menu);
    // The margin lies inside the item's rectangle. With a width of 20, an offset of 5 samples the
    // margin and an offset of 22 falls 2 pixels past it, on the item itself.
    const QRect g = menu.actionGeometry(item);
    const QImage image = menu.grab().toImage();
    const QColor top = image.pixelColor(g.left() + 5, g.top() + 1);
    // Bounds are used instead of an exact colour because the shade changes with the height.
    EXPECT_GT(top.blue(), 150);
    EXPECT_LT(top.red(), 40);
    EXPECT_LT(top.green(), 40);
    const QColor lower = image.pixelColor(g.left() + 5, menu.height() - 4);
    EXPECT_LT(lower.blue(), top.blue()) << "darker downwards";
    const QColor beside = image.pixelColor(g.left() + 22, g.top() + 1);
    EXPECT_NE(beside, top) << "the item starts after the margin";
    menu.hide();
}

// The rendered pixels of one item's rectangle.
QImage itemImage(TExPopupMenu& menu, QAction* item)
{
    // grab() renders the menu anew. The copy starts at the item's corner, so row 1 in it is the
    // second pixel row of the item, wherever the item stands in the menu.
    return menu.grab().toImage().copy(menu.actionGeometry(item));
}

TEST(PopupMenu, ATickWithoutCheckMarksIsASunkenFrameRoundThePicture)
{
    TExPopupMenu menu;
    ImageList images;
    images.Add(filled(Qt::red));
    menu.setImages(&images);
    menu.setShowCheckMarks(false);
    TMenuItem* pictured = menu.AddItem(QStringLiteral("С картинкой"), 0);
    TMenuItem* disabled = menu.AddItem(QStringLiteral("Недоступно"), 0);
    disabled->setEnabled(false);
    popUp(menu);
    // Taken before the tick is set, as the picture to compare with.
    const QImage plainPicture = itemImage(menu, pictured);
    pictured->SetChecked(true);
    menu.update();
    // update() just schedules a repaint, and the wait lets the event loop carry it out.
    QTest::qWait(20);
    const QImage tickedPicture = itemImage(menu, pictured);
    EXPECT_NE(tickedPicture, plainPicture) << "the picture gets a frame";
    const QColor shadow = vendrok::ui::toQColor(vendrok::ui::clBtnShadow);
    // The whole row is searched, so the frame's horizontal position does not matter. Asking for
    // more than 10 pixels keeps a few chance matches from passing for a line.
    int shadowPixels = 0;
    for (int x = 0; x < tickedPicture.width(); ++x)
        shadowPixels += tickedPicture.pixelColor(x, 1) == shadow;
    EXPECT_GT(shadowPixels, 10) << "a shadow line along the frame's top";

    // This item uses the same red picture as the first, so a single pure red pixel would mean it
    // was drawn as if enabled.
    const QImage grey = itemImage(menu, disabled);
    int red = 0;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            red += grey.pixelColor(x, y) == QColor(Qt::red);
    EXPECT_EQ(red, 0) << "a disabled item's picture is embossed";
    menu.hide();
}

TEST(PopupMenu, ATickWithoutCheckMarksNeedsRoomForAPicture)
{
    TExPopupMenu menu;
    menu.setMenuStyle(TExPopupMenu::msOwnerDraw);
    menu.setShowCheckMarks(false);
    // No image list is set, so nothing reserves a picture column until the minimum text offset of
    // 16 does. The item stays ticked from then on.
    TMenuItem* bare = menu.AddItem(QStringLiteral("Без картинки"));
    popUp(menu);
    const QImage plain = itemImage(menu, bare);
    bare->SetChecked(true);
    menu.update();
    QTest::qWait(20);
    EXPECT_EQ(itemImage(menu, bare), plain) << "no picture and no room for one: no tick";
    menu.setMinTextOffset(16);
    menu.update();
    QTest::qWait(20);
    EXPECT_NE(itemImage(menu, bare), plain) << "room for a picture: the tick in a sunken frame";
    menu.hide();
}

TEST(PopupMenu, ItsCursorShowsOverTheItems)
{
    TExPopupMenu menu;
    menu.setCursorShape(Qt::PointingHandCursor);
    TMenuItem* item = menu.AddItem(QStringLiteral("Пункт"));
    popUp(menu);
    QTest::mouseMove(&menu, menu.actionGeometry(item).center());
    // The hover reaches the menu through the event loop, so the active item is polled for before
    // the cursor is checked.
    EXPECT_SOON(menu.activeAction() == item);
    EXPECT_EQ(menu.cursor().shape(), Qt::PointingHandCursor);
    menu.hide();
}

} // namespace
