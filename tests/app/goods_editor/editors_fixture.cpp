/*
 * Opens the goods or message editor from the main window by shortcut and lets a test's callback
 * drive it while it is modal. Both public openers go through one routine, which sets up the
 * callback first, presses the key and then checks that the callback ran and left the window
 * closed. The typing helpers send key events to a given field or to the focused widget of the
 * active window, so input passes through the widgets' own handling. The remaining helpers choose
 * the scale connection or write mode and read back held records, dialog texts and labels.
 */
#include "app/goods_editor/editors_fixture.h"

#include "app/main_window/tform1.h"
#include "app/services/window_services.h"

#include "controls/edits/ex_spin_edit.h"
#include "scale/context/scale_context.h"
#include "scale/records/record_lookup.h"
#include "support/sim_fixture.h"
#include "support/sim_port.h"
#include "support_qt/expect_soon.h"
#include "support_qt/typed_text.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace vendrok::test {

void EditorsFixture::useSimulatedScale(scalesim::Simulator& sim, scale::ScaleModel model)
{
    const int port = listenOnWindowPort(sim);
    program().services().setConnection(loopbackTcpScale(model, port, 500));
    program().context().Link.setPause(pause);
}

void EditorsFixture::useModel(scale::ScaleModel model)
{
    // Starts from the current connection, so the other parameters stay as they were.
    auto params = program().services().connection();
    params.Model = model;
    program().services().setConnection(params);
}

void EditorsFixture::memoryOnly(bool on)
{
    form1().setWriteMode(on);
}

void EditorsFixture::inGoodsEditor(const std::function<void(QWidget&)>& act)
{
    inEditor("vendrok::app::TF_ChnGoods", Qt::Key_G, act);
}

void EditorsFixture::inMessageEditor(const std::function<void(QWidget&)>& act)
{
    inEditor("vendrok::app::TF_ChnMessage", Qt::Key_M, act);
}

void EditorsFixture::inEditor(const char* className, Qt::Key key, const std::function<void(QWidget&)>& act)
{
    // Stays false if no window of that class came up; without this check the test would pass with
    // none of act's expectations run.
    bool acted = false;
    whenModal(className, [&](QWidget& window) {
        // A failed ASSERT inside act returns from act alone, so the steps below still run and the
        // window is still closed.
        act(window);
        acted = true;
        // Every test closes the window as a person would; one that did not
        // must not hold the run.
        EXPECT_FALSE(window.isVisible()) << className << " left open";
        if (window.isVisible())
            static_cast<QDialog&>(window).reject();
    });
    activate(form1());
    QTest::keyClick(&form1(), key, Qt::AltModifier);
    EXPECT_TRUE(acted) << className;
}

void EditorsFixture::loadPlu(QWidget& window, const QString& plu)
{
    // Typing only changes the number; Enter is what asks for the record at once.
    auto* field = find<controls::TExSpinEdit>(window, "ExSpinEdit1");
    typeOver(field, plu);
    QTest::keyClick(field, Qt::Key_Return);
}

void EditorsFixture::typeOver(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    typeText(field, text);
}

void EditorsFixture::typeText(QWidget* widget, const QString& text)
{
    // The qualifier is needed: unqualified, the name would find this member and call itself
    // without end.
    test::typeText(widget, text);
}

void EditorsFixture::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // After a nested window closed, the window manager makes the one below
    // active again; the offscreen platform has none to do it.
    QWidget* front = QApplication::activeModalWidget();
    if (front && QApplication::activeWindow() != front) {
        front->activateWindow();
        EXPECT_SOON(QApplication::activeWindow() == front);
    }
    QWidget* window = QApplication::activeWindow();
    if (!window) {
        ADD_FAILURE() << "no window takes the key";
        return;
    }
    QWidget* target = window->focusWidget();
    QTest::keyClick(target ? target : window, key, modifiers);
}

void EditorsFixture::escTwice()
{
    // Taken before the first Esc, since once that closes the editor the active modal widget is no
    // longer the editor, and a second Esc would reach another window.
    QWidget* window = QApplication::activeModalWidget();
    press(Qt::Key_Escape);
    // The close button may have had the focus already (from the last showing).
    if (window && window->isVisible())
        press(Qt::Key_Escape);
}

void EditorsFixture::closeKeepsRefusedEdits(QWidget& window)
{
    // Each answer is queued before close(), because the question is asked and answered inside that
    // call.
    app::ProgramDialog::setNextAnswer(app::ScopedDialogAnswers::kYes);
    window.close();
    EXPECT_TRUE(window.isVisible()) << "the refused write would have lost the edits";
    app::ProgramDialog::setNextAnswer(app::ScopedDialogAnswers::kNo);
    window.close();
    EXPECT_FALSE(window.isVisible());
}

scale::GoodsRecord EditorsFixture::heldGoods(std::int32_t plu)
{
    const auto& set = program().context().Records.goodsToChange();
    const int i = scale::FindGoodsByPLU(set, plu);
    // A negative index means the PLU is not held; the default record then returned has PLU 0.
    return i < 0 ? scale::GoodsRecord{} : set[static_cast<std::size_t>(i)];
}

QString EditorsFixture::lastDialogText()
{
    const auto& answered = app::ProgramDialog::answeredRequests();
    return answered.empty() ? QString() : answered.back().text;
}

QString EditorsFixture::labelText(QWidget& window, const char* name)
{
    auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<no label>");
}

} // namespace vendrok::test
