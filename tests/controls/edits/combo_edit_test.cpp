/*
 * Drives a drop-down edit with mouse and key events and checks when its window opens, when it
 * closes, and whether closing brings the window's value into the text. The small popup class
 * records what the edit writes into it and hands back a value the test can set, so both directions
 * can be seen. The window fixture shows a dialog, waits until it is active and gives the edit the
 * focus, since the keys and the closing on focus loss depend on that. The last test needs no shown
 * window and looks at the height and the glyph image.
 */
#include "controls/edits/custom_combo_edit.h"
#include "controls/edits/edit_button.h"
#include "controls/edits/popup_window.h"
#include "support_qt/expect_soon.h"
#include "support_qt/ui_feedback_recorder.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using vendrok::controls::TCustomComboEdit;
using vendrok::controls::TPopupWindow;

// A drop-down window holding a text the test sets.
class TextPopup : public TPopupWindow {
public:
    using TPopupWindow::TPopupWindow;
    QString value = QStringLiteral("chosen");
    // Keeps the last value the edit wrote into the window; it stays an invalid QVariant until the
    // first write.
    QVariant written;
    QVariant ReadValue() override { return value; }
    void WriteValue(const QVariant& v) override { written = v; }
};

class ComboEdit : public TCustomComboEdit {
public:
    explicit ComboEdit(QWidget* parent) : TCustomComboEdit(parent)
    {
        drop = new TextPopup(this);
        // The width of 150 comes back in the alignment check of the first test, so the two must
        // change together.
        drop->resize(150, 80);
        setPopup(drop);
        setGlyphKind(gkDropDown);
    }
    TextPopup* drop;
};

struct ComboWindow {
    // Declared first because the initialisers below pass its address as the parent. The dialog
    // then owns the widgets and deletes them with itself.
    QDialog dialog;
    ComboEdit* combo = new ComboEdit(&dialog);
    QLineEdit* other = new QLineEdit(&dialog);
    QLabel* label = new QLabel(QStringLiteral("label"), &dialog);

    ComboWindow()
    {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(combo);
        layout->addWidget(other);
        layout->addWidget(label);
        dialog.resize(300, 200);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        // Qt gives the keyboard focus to a widget only in an active window, so this wait has to
        // come before the focus is checked.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        combo->setFocus(Qt::TabFocusReason);
        EXPECT_SOON(combo->hasFocus());
    }
    QWidget* button() const { return combo->button(); }
};

TEST(ComboEdit, TheButtonOpensTheWindowUnderTheEditAndClosesItTakingTheValue)
{
    ComboWindow w;
    w.combo->setText(QStringLiteral("start"));
    // Attached after setText, so that only changes made by opening and closing the window are
    // counted.
    QSignalSpy changes(w.combo, &TCustomComboEdit::OnChange);
    QTest::mouseClick(w.button(), Qt::LeftButton);
    ASSERT_TRUE(w.combo->popupVisible());
    EXPECT_TRUE(w.combo->drop->isVisible());
    EXPECT_EQ(w.combo->drop->written.toString(), "start");
    EXPECT_TRUE(w.combo->isReadOnly()) << "no typing while the window is open";
    EXPECT_TRUE(w.combo->hasFocus());
    // The right edges must coincide. With an edit 280 wide, the window starts at corner.x + 130
    // and ends at corner.x + 280, the edit's own right edge.
    const QPoint corner = w.combo->mapToGlobal(QPoint(0, w.combo->height()));
    EXPECT_EQ(w.combo->drop->pos(), QPoint(corner.x() - (150 - w.combo->width()), corner.y()))
        << "right-aligned under the edit";

    QTest::mouseClick(w.button(), Qt::LeftButton);
    EXPECT_FALSE(w.combo->popupVisible()) << "the same click does not open it again";
    EXPECT_FALSE(w.combo->drop->isVisible());
    EXPECT_EQ(w.combo->text(), "chosen");
    EXPECT_FALSE(w.combo->isReadOnly());
    // Opening writes into the window and not into the edit, so the single change is "start"
    // becoming "chosen".
    EXPECT_EQ(changes.count(), 1);
}

TEST(ComboEdit, EnterTakesTheValueAndEscDoesNot)
{
    ComboWindow w;
    QTest::keyClick(w.combo, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(w.combo->popupVisible());
    QTest::keyClick(w.combo, Qt::Key_Escape);
    EXPECT_FALSE(w.combo->popupVisible());
    // The window offers "chosen", so an empty text shows that Esc dropped the value.
    EXPECT_TRUE(w.combo->text().isEmpty());
    EXPECT_TRUE(w.dialog.isVisible()) << "Esc closing the window does not close the dialog";

    QTest::keyClick(w.combo, Qt::Key_Down, Qt::AltModifier);
    // Changed while the window is already open, which shows that the value is read at closing and
    // not at opening.
    w.combo->drop->value = QStringLiteral("by enter");
    QTest::keyClick(w.combo, Qt::Key_Return);
    EXPECT_FALSE(w.combo->popupVisible());
    EXPECT_EQ(w.combo->text(), "by enter");
}

TEST(ComboEdit, APressElsewhereOrTheLossOfTheFocusClosesWithoutTakingTheValue)
{
    ComboWindow w;
    QTest::mouseClick(w.button(), Qt::LeftButton);
    ASSERT_TRUE(w.combo->popupVisible());
    // A QLabel takes no focus from a click, so here the press itself has to close the window. The
    // loss of the focus is tried separately below.
    QTest::mouseClick(w.label, Qt::LeftButton);
    EXPECT_FALSE(w.combo->popupVisible());
    EXPECT_TRUE(w.combo->text().isEmpty());

    QTest::mouseClick(w.button(), Qt::LeftButton);
    ASSERT_TRUE(w.combo->popupVisible());
    w.other->setFocus(Qt::TabFocusReason);
    ASSERT_SOON(w.other->hasFocus());
    EXPECT_FALSE(w.combo->popupVisible());
    EXPECT_TRUE(w.other->hasFocus()) << "closing does not pull the focus back";

    // A press inside the window itself does not close it; its release does,
    // taking the value.
    w.combo->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(w.button(), Qt::LeftButton);
    ASSERT_TRUE(w.combo->popupVisible());
    QTest::mouseClick(w.combo->drop, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(w.combo->popupVisible());
    EXPECT_EQ(w.combo->text(), "chosen");
}

TEST(ComboEdit, TheClickKeyWorksOnlyWithAButtonWidth)
{
    ComboWindow w;
    QSignalSpy clicks(w.combo, &TCustomComboEdit::OnButtonClick);
    // A width of 1 hides the button's parent widget, yet Alt+Down still counts as a click. At 0
    // the key does nothing and the count stays at 1.
    w.combo->setButtonWidth(1);
    EXPECT_TRUE(w.combo->button()->parentWidget()->isHidden());
    QTest::keyClick(w.combo, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 1);
    // Starts the next key press from a closed window, so that a missing click can only come from
    // the width of 0.
    w.combo->ClosePopup(false);
    w.combo->setButtonWidth(0);
    QTest::keyClick(w.combo, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 1);
    w.combo->setButtonWidth(21);
    EXPECT_FALSE(w.combo->button()->parentWidget()->isHidden());
}

TEST(ComboEdit, DirectInputAndReadOnly)
{
    vendrok::test::UiFeedbackRecorder feedback;
    ComboWindow w;
    w.combo->setText(QStringLiteral("kept"));
    w.combo->setDirectInput(false);
    // With the whole text selected, a key, paste or cut that got through would replace or empty
    // it, so one comparison covers the three.
    w.combo->selectAll();
    QTest::keyClicks(w.combo, QStringLiteral("typed"));
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keyClick(w.combo, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(w.combo, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(w.combo->text(), "kept");
    QTest::mouseClick(w.button(), Qt::LeftButton);
    EXPECT_TRUE(w.combo->popupVisible()) << "the button still works";
    w.combo->ClosePopup(false);

    // Direct input goes back on first, so that the refusal below comes from the read-only flag
    // alone.
    w.combo->setDirectInput(true);
    w.combo->setReadOnlyFlag(true);
    QTest::mouseClick(w.button(), Qt::LeftButton);
    EXPECT_FALSE(w.combo->popupVisible());
    QSignalSpy clicks(w.combo, &TCustomComboEdit::OnButtonClick);
    // The click is now reported through OnButtonClick, but the read-only flag still keeps the
    // window shut.
    w.combo->setAlwaysEnable(true);
    QTest::mouseClick(w.button(), Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(w.combo->popupVisible()) << "a read-only control opens no window";
}

TEST(ComboEdit, HeightAndGlyphs)
{
    QWidget parent;
    ComboEdit combo(&parent);
    // A height of 5 is less than the font needs, so the control has to raise it by itself.
    combo.resize(100, 5);
    EXPECT_GE(combo.height(), QFontMetrics(combo.font()).height() + 5);
    EXPECT_EQ(combo.NumGlyphs(), 1);

    const QImage dots = vendrok::controls::MakeEllipsisGlyph(21);
    EXPECT_EQ(dots.size(), QSize(15, 4));
    int black = 0;
    // Counting over the whole image also finds stray black pixels that the two sampled points
    // would miss.
    for (int y = 0; y < dots.height(); ++y)
        for (int x = 0; x < dots.width(); ++x)
            black += dots.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
    EXPECT_EQ(black, 12) << "three 2 x 2 dots";
    EXPECT_EQ(dots.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(dots.pixel(11, 2), qRgb(0, 0, 0));
    // A size of 0 still gives an image one pixel wide, not a null one.
    EXPECT_EQ(vendrok::controls::MakeEllipsisGlyph(0).width(), 1);
}

} // namespace
