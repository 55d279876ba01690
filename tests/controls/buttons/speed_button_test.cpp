/*
 * Drives a TExSpeedButton through real Qt mouse and key events, then checks its state, emitted
 * signals and grabbed pixels. Tests that need focus, clicks or a dialog result take a
 * ButtonWindow, which shows and activates a window before the test body runs. Layout tests skip
 * painting and call the layout method through LayoutProbe. Repeat clicks run on a hand-advanced
 * timeline, so no real time has to pass. Menu tests schedule the closing of the popup before the
 * click that opens it.
 */
#include "controls/buttons/ex_speed_button.h"
#include "controls/menus/ex_popup_menu.h"
#include "platform/ui/canvas.h"
#include "platform/ui/manual_timeline.h"
#include "support_qt/expect_soon.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using vendrok::controls::ButtonState;
using vendrok::controls::TExSpeedButton;

// A strip of `cells` square cells of `size` pixels, each cell filled with its
// own colour on a magenta border row at the bottom-left (the transparent
// colour).
QImage strip(int cells, int size, QColor fill = QColor(200, 40, 40))
{
    // strip(4, 16) gives a 64x16 image. RGB32 stores no alpha, so a button can learn what is
    // transparent solely from the key colour in the bottom-left pixel.
    QImage image(cells * size, size, QImage::Format_RGB32);
    image.fill(fill);
    for (int x = 0; x < image.width(); ++x)
        image.setPixel(x, size - 1, qRgb(255, 0, 255));
    return image;
}

// A button on a window that is shown and active.
struct ButtonWindow {
    // Must stay declared before the button, whose initialiser takes the window's address. The
    // window is the button's Qt parent and deletes it, so tests must not.
    QDialog window;
    TExSpeedButton* button = new TExSpeedButton(&window);
    ButtonWindow()
    {
        // Tests rely on these sizes: the button covers 60x30 pixels at (10, 10), which leaves room
        // beside it for a second one at x = 80.
        window.resize(200, 100);
        button->setGeometry(10, 10, 60, 30);
        window.show();
        QApplication::setActiveWindow(&window);
        // A fatal ASSERT cannot be used in a constructor, since it returns from the function with
        // a value-less return that constructors reject. A failure here is therefore recorded and
        // the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

// Re-exports the layout method as public, so a test can check rectangles and the shortened caption
// without showing or painting a button.
class LayoutProbe : public TExSpeedButton {
public:
    using TExSpeedButton::LayoutGlyphAndText;
};

// The count comes from width divided by height when that is a whole number from 1 to 5: 64 / 16 =
// 4 is taken, while 96 / 16 = 6 falls back to a single picture.
TEST(SpeedButton, GlyphStripsAreCutIntoCellsByTheirShape)
{
    TExSpeedButton button;
    button.setGlyph(strip(4, 16));
    EXPECT_EQ(button.NumGlyphs(), 4);
    button.setGlyph(strip(6, 16));
    EXPECT_EQ(button.NumGlyphs(), 1) << "more than five cells make one picture";
    button.setNumGlyphs(2);
    // 20 / 16 is not whole, so the count of 2 set just before survives. The pixels are left unset
    // because the shape alone matters here.
    button.setGlyph(QImage(20, 16, QImage::Format_RGB32));
    EXPECT_EQ(button.NumGlyphs(), 2) << "a strip that is no whole multiple keeps the count";
    // A count above the limit is lowered to 5, but 0 is ignored instead of being raised to 1, so
    // the 5 stays.
    button.setNumGlyphs(9);
    EXPECT_EQ(button.NumGlyphs(), 5);
    button.setNumGlyphs(0);
    EXPECT_EQ(button.NumGlyphs(), 5);
}

// With one cell supplied, the other state pictures must be derived from it. The black pixel at (3,
// 3) is the outline that the disabled picture is embossed from.
TEST(SpeedButton, OneCellGivesAnEmbossedDisabledAndAGreyInactivePicture)
{
    vendrok::controls::TExButtonGlyph glyph;
    QImage image = strip(1, 8);
    image.setPixel(3, 3, qRgb(0, 0, 0)); // an outline pixel
    glyph.setGlyph(image);
    // Pixel (1, 1) was plain fill, (200, 40, 40). Equal red, green and blue prove that the colour
    // was removed without pinning the exact grey level.
    const QImage inactive = glyph.statePicture(ButtonState::Inactive).toImage();
    const QRgb grey = inactive.pixel(1, 1);
    EXPECT_EQ(qRed(grey), qGreen(grey));
    EXPECT_EQ(qGreen(grey), qBlue(grey));
    EXPECT_EQ(qAlpha(inactive.pixel(0, 7)), 0) << "the transparent colour stays out";

    // The outline pixel turns into shadow at (3, 3), and its highlight falls one pixel down and
    // right, at (4, 4). The mask drops alpha so that the colours alone are compared.
    const QImage disabled = glyph.statePicture(ButtonState::Disabled).toImage();
    EXPECT_EQ(disabled.pixel(3, 3) & 0xFFFFFF,
              vendrok::ui::toQColor(vendrok::ui::clBtnShadow).rgb() & 0xFFFFFF);
    EXPECT_EQ(disabled.pixel(4, 4) & 0xFFFFFF,
              vendrok::ui::toQColor(vendrok::ui::clBtnHighlight).rgb() & 0xFFFFFF);
    EXPECT_EQ(qAlpha(disabled.pixel(1, 1)), 0) << "everything else is the face, left out";
}

// The flat look depends on three things: the pointer, GrayedInactive and FlatStandard. Each is
// changed in turn while the same two pixels are watched, the corner for the frame and one inside
// the glyph for its colour.
TEST(SpeedButton, AFlatButtonShowsNoFrameAndAGreyGlyphUntilTheMouseComes)
{
    ButtonWindow w;
    TExSpeedButton* b = w.button;
    b->setFlat(true);
    b->setGlyph(strip(1, 16));
    b->setLayout(TExSpeedButton::blGlyphLeft);
    // Samples a point four pixels inside the 16-pixel glyph, which is centred in the button: 60 /
    // 2 - 8 + 4 = 26 across and 30 / 2 - 8 + 4 = 11 down. Grabbing anew on each call makes the
    // current settings show.
    const auto glyphPixel = [&] {
        const QImage image = b->grab().toImage();
        // The glyph sits centred vertically, at the left margin.
        return image.pixel(b->width() / 2 - 8 + 4, b->height() / 2 - 8 + 4);
    };
    const QRgb face = vendrok::ui::toQColor(vendrok::ui::clBtnFace).rgb();
    EXPECT_EQ(b->grab().toImage().pixel(0, 0), face) << "no frame";
    QRgb p = glyphPixel();
    EXPECT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << "grey glyph";

    // Two separate ways to keep the colour without the mouse: turn GrayedInactive off, or leave it
    // on and set FlatStandard, which overrides it.
    b->setGrayedInactive(false);
    EXPECT_EQ(glyphPixel(), qRgb(200, 40, 40));
    b->setGrayedInactive(true);
    b->setFlatStandard(true);
    EXPECT_EQ(glyphPixel(), qRgb(200, 40, 40));
    // Back to the greying setup, so that the coloured glyph checked at the end can come from the
    // pointer alone.
    b->setFlatStandard(false);

    QSignalSpy enters(b, &TExSpeedButton::OnMouseEnter);
    QTest::mouseMove(b, QPoint(5, 5));
    // The frame and colour checks below mean nothing until the button knows that the pointer is
    // inside, so failing here ends the test.
    ASSERT_SOON(b->mouseInside());
    EXPECT_EQ(enters.count(), 1);
    EXPECT_NE(b->grab().toImage().pixel(0, 0), face) << "the frame shows under the mouse";
    EXPECT_EQ(glyphPixel(), qRgb(200, 40, 40));
}

// Both buttons share a parent and a group index, so pressing one has to release the other.
TEST(SpeedButton, GroupedButtonsReleaseEachOther)
{
    ButtonWindow w;
    auto* first = w.button;
    auto* second = new TExSpeedButton(&w.window);
    second->setGeometry(80, 10, 60, 30);
    // A child added to a window that is already visible stays hidden until it is shown explicitly.
    second->show();
    first->setGroupIndex(1);
    second->setGroupIndex(1);

    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_TRUE(first->Down());
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_TRUE(second->Down());
    EXPECT_FALSE(first->Down());
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_TRUE(second->Down()) << "without AllowAllUp a down button stays down";

    // Set on one button, yet read back from the other. With it on, clicking the down button
    // releases it and leaves the whole group up.
    second->setAllowAllUp(true);
    EXPECT_TRUE(first->AllowAllUp()) << "the group shares AllowAllUp";
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_FALSE(second->Down());
    // Setting Down from code works as a click does for a grouped button, and the resulting state
    // is Exclusive, not a momentary press.
    first->setDown(true);
    EXPECT_EQ(first->state(), ButtonState::Exclusive);

    // A button with no group index has no lasting down state, so the request is dropped.
    TExSpeedButton ungrouped;
    ungrouped.setDown(true);
    EXPECT_FALSE(ungrouped.Down());
}

TEST(SpeedButton, HoldingARepeatingButtonClicksAfterThePauseThenAtTheInterval)
{
    // Declared before the window, so it exists when the button is created and is destroyed after
    // it.
    vendrok::ui::ManualTimeline timeline;
    ButtonWindow w;
    w.button->setAllowTimer(true);
    QSignalSpy clicks(w.button, &TExSpeedButton::OnClick);
    QTest::mousePress(w.button, Qt::LeftButton);
    // The pause is exactly 500: nothing at 499, the first click one step later. The next 250 bring
    // two repeats, which an interval of 100 would give.
    timeline.advance(499);
    EXPECT_EQ(clicks.count(), 0);
    timeline.advance(1);
    EXPECT_EQ(clicks.count(), 1);
    timeline.advance(250);
    EXPECT_EQ(clicks.count(), 3);
    QTest::mouseRelease(w.button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 4) << "and once more on release inside the button";
    // The release must also stop the repeat timer; otherwise this long advance would add clicks.
    timeline.advance(1000);
    EXPECT_EQ(clicks.count(), 4);

    // Released outside: no click.
    QTest::mousePress(w.button, Qt::LeftButton);
    // The pointer leaves before the release, as it would in real use. The press alone does not
    // count as a click and no time passes, so the total stays at 4.
    QTest::mouseMove(w.button, QPoint(-10, -10));
    QTest::mouseRelease(w.button, Qt::LeftButton, {}, QPoint(-10, -10));
    EXPECT_EQ(clicks.count(), 4);
    EXPECT_EQ(w.button->state(), ButtonState::Up);
}

TEST(SpeedButton, PressAndClickModalResultAndAccelerator)
{
    ButtonWindow w;
    w.button->setCaption(QStringLiteral("&Go"));
    QSignalSpy clicks(w.button, &TExSpeedButton::OnClick);
    // Runs a whole press and release from code: one click is emitted and the button ends up raised
    // again.
    w.button->PressAndClick();
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(w.button->state(), ButtonState::Up);

    // The key goes to the window, not to the button, so this passes only if the ampersand in the
    // caption registered Alt+G as a shortcut.
    QTest::keyClick(&w.window, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 2);

    // A non-zero modal result makes a click finish the surrounding dialog: it stores the result
    // and hides the window. This comes last for this window because it is closed afterwards.
    w.button->setModalResult(QDialog::Accepted);
    QTest::mouseClick(w.button, Qt::LeftButton);
    EXPECT_EQ(w.window.result(), QDialog::Accepted);
    EXPECT_FALSE(w.window.isVisible());

    TExSpeedButton disabled;
    disabled.setEnabled(false);
    QSignalSpy none(&disabled, &TExSpeedButton::OnClick);
    // The disabled check must hold for clicks made from code too, not just for those that Qt
    // filters out.
    disabled.PressAndClick();
    EXPECT_EQ(none.count(), 0);
}

// The menu point is in button coordinates, one pixel outside the edge: (-1, 30) below the 60x30
// button and (60, -1) to its right.
TEST(SpeedButton, ADropDownMenuOpensAtTheLowerLeftCornerWithoutAClick)
{
    ButtonWindow w;
    QMenu menu;
    menu.addAction(QStringLiteral("один"));
    w.button->setDropDownMenu(&menu);
    EXPECT_EQ(w.button->DropDownMenuPoint(), QPoint(-1, w.button->height()));
    w.button->setMenuPosition(TExSpeedButton::dmpRight);
    EXPECT_EQ(w.button->DropDownMenuPoint(), QPoint(w.button->width(), -1));
    w.button->setMenuPosition(TExSpeedButton::dmpBottom);

    QSignalSpy clicks(w.button, &TExSpeedButton::OnClick);
    QPoint openedAt;
    // Armed before the click because the position is checked right after it with no further wait,
    // so the popup must be read and closed while the click is still being handled. If no popup
    // opens, openedAt keeps (0, 0) and the comparison fails.
    QTimer::singleShot(20, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            openedAt = popup->pos();
            popup->close();
        }
    });
    QTest::mouseClick(w.button, Qt::LeftButton);
    EXPECT_EQ(openedAt, w.button->mapToGlobal(QPoint(-1, w.button->height())));
    EXPECT_EQ(clicks.count(), 0);
    // Closing the menu must also raise the button, or it would look pressed with no menu open.
    EXPECT_EQ(w.button->state(), ButtonState::Up);
    w.button->PressAndClick();
    EXPECT_EQ(clicks.count(), 0) << "a key press does not click a menu button";
}

// One menu can serve several buttons, so it has to report which one opened it.
TEST(SpeedButton, ADropDownMenuKnowsTheButtonItWasOpenedFor)
{
    ButtonWindow w;
    vendrok::controls::TExPopupMenu menu;
    menu.AddItem(QStringLiteral("один"));
    w.button->setDropDownMenu(&menu);
    QObject* openedFor = nullptr;
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&] {
        // aboutToShow is emitted before the menu is visible, so the check and the close wait for
        // the next turn of the event loop, when the menu is open and can be closed.
        QTimer::singleShot(0, &menu, [&] {
            openedFor = menu.PopupComponent();
            menu.close();
        });
    });
    QTest::mouseClick(w.button, Qt::LeftButton);
    EXPECT_EQ(openedFor, w.button);
}

TEST(SpeedButton, ATransparentButtonShowsItsParentBehindIt)
{
    QWidget parent;
    parent.resize(100, 60);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, QColor(200, 0, 0));
    parent.setPalette(palette);
    parent.setAutoFillBackground(true);
    auto* button = new TExSpeedButton(&parent);
    button->setGeometry(20, 10, 40, 30);
    parent.show();
    // The centre of the 40x30 button in its own coordinates, well away from the frame. Its colour
    // is therefore either the button's face or the parent's red.
    const QPoint inside(20, 15);
    EXPECT_EQ(button->grab().toImage().pixel(inside), vendrok::ui::toQColor(vendrok::ui::clBtnFace).rgb());
    button->setTransparent(true);
    EXPECT_EQ(button->grab().toImage().pixel(inside), qRgb(200, 0, 0));
}

TEST(SpeedButton, AnActionGivesCaptionStateAndGlyphAndRunsOnClick)
{
    ButtonWindow w;
    QAction action(QStringLiteral("Запись"));
    action.setCheckable(true);
    action.setChecked(true);
    QPixmap picture(16, 16);
    picture.fill(Qt::blue);
    action.setIcon(QIcon(picture));
    // The group has to be set before the action: an ungrouped button refuses to be down, so the
    // action's checked state could not be taken over.
    w.button->setGroupIndex(2);
    w.button->setAction(&action);
    EXPECT_EQ(w.button->caption(), "Запись");
    EXPECT_TRUE(w.button->Down());
    EXPECT_FALSE(w.button->Glyph().isNull());
    action.setEnabled(false);
    EXPECT_FALSE(w.button->isEnabled());
    // Enabled again because a disabled button ignores the mouse. The spy then proves that one
    // click triggers the action once, not twice.
    action.setEnabled(true);
    QSignalSpy triggered(&action, &QAction::triggered);
    QTest::mouseClick(w.button, Qt::LeftButton);
    EXPECT_EQ(triggered.count(), 1);
}

// Each line is cut on its own to the 40-pixel width, and the line break is kept. With word wrap
// on, the caption comes back untouched, trailing spaces included.
TEST(SpeedButton, CaptionLinesAreShortenedWithoutWordWrap)
{
    LayoutProbe probe;
    probe.resize(40, 40);
    probe.setCaption(QStringLiteral("a very long caption\nsecond long line   "));
    const auto layout = probe.LayoutGlyphAndText(probe.rect(), false);
    const QStringList lines = layout.caption.split(u'\n');
    ASSERT_EQ(lines.size(), 2);
    for (const QString& line : lines) {
        EXPECT_TRUE(line.endsWith(QStringLiteral("..."))) << line.toStdString();
        EXPECT_LE(QFontMetrics(probe.font()).horizontalAdvance(line), 40);
    }
    probe.setWordWrap(true);
    EXPECT_EQ(probe.LayoutGlyphAndText(probe.rect(), false).caption, probe.caption());
}

// Expected positions are computed from the measured text width, so the checks do not depend on the
// font. Vertically the glyph is centred: (40 - 16) / 2 = 12.
TEST(SpeedButton, LayoutPlacesGlyphAndTextAlongTheLayout)
{
    LayoutProbe probe;
    probe.resize(100, 40);
    probe.setGlyph(strip(1, 16));
    probe.setLayout(TExSpeedButton::blGlyphLeft);
    auto layout = probe.LayoutGlyphAndText(probe.rect(), false);
    EXPECT_EQ(layout.glyph.size(), QSize(16, 16));
    EXPECT_EQ(layout.glyph.y(), 12);
    EXPECT_EQ(layout.glyph.x(), (100 - 16) / 2) << "no caption: the glyph is centred";
    probe.setCaption(QStringLiteral("OK"));
    layout = probe.LayoutGlyphAndText(probe.rect(), false);
    EXPECT_EQ(layout.text.x(), layout.glyph.x() + 16 + 1);
    // Glyph, one pixel of spacing and text are centred as one block. A text 21 pixels wide makes a
    // block of 38, which puts the glyph at (100 - 38) / 2 = 31.
    EXPECT_EQ(layout.glyph.x(), (100 - (16 + 1 + layout.text.width())) / 2) << "glyph, spacing, text centred";
    probe.setLayout(TExSpeedButton::blGlyphRight);
    // An explicit margin replaces centring and is measured from the side the glyph is on, here the
    // right: 100 - 4 - 16 = 80. The text then ends one pixel before it.
    probe.setMargin(4);
    layout = probe.LayoutGlyphAndText(probe.rect(), false);
    EXPECT_EQ(layout.glyph.x(), 100 - 4 - 16);
    EXPECT_EQ(layout.text.x() + layout.text.width() + 1, layout.glyph.x());
}

} // namespace
