// The README's way to try the program without a scale, key by key: the scale
// list opened with F4 and closed with Esc keeps the focus, Ins there makes
// an entry and opens its connection window, F2 saves and closes that window,
// and the main window's F5 reads the simulated scale's state.

#include "../app_fixture.h"

#include "app/connection/tf_param.h"
#include "app/main_window/tform1.h"

#include "scalesim/simulator.h"
#include "support/sim_fixture.h"
#include "support_qt/expect_soon.h"
#include "support_qt/typed_text.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace vendrok::test {
namespace {

class TryWithoutAScale : public AppFixture {};

TEST_F(TryWithoutAScale, TheScaleListsInsMakesAnEntryWhoseConnectionWindowF2SavesAndF5Tests)
{
    scalesim::Simulator sim(scalesim::Generation::LP16);
    const int port = listenOnWindowPort(sim);
    start();
    activate(form1());
    auto* list = find<QComboBox>(form1(), "ComboBox1");

    QTest::keyClick(&form1(), Qt::Key_F4);
    ASSERT_SOON(list->view()->isVisible());
    QTest::keyClick(list->view(), Qt::Key_Escape);
    ASSERT_SOON(!list->view()->isVisible());
    EXPECT_TRUE(list->hasFocus());

    bool named = false;
    whenModal("QInputDialog", [&](QWidget& box) {
        auto* name = box.findChild<QLineEdit*>();
        ASSERT_NE(name, nullptr);
        name->selectAll();
        typeText(name, QStringLiteral("Проба"));
        QTest::keyClick(name, Qt::Key_Return);
        named = true;
    });
    bool saved = false;
    whenModal("vendrok::app::TF_Param", [&](QWidget& window) {
        EXPECT_EQ(find<QLineEdit>(window, "Edit2")->text(), QStringLiteral("Проба"));
        auto* address = find<QLineEdit>(window, "CAS_IP_or_COM");
        address->setFocus();
        address->selectAll();
        typeText(address, QStringLiteral("127.0.0.1"));
        auto* portField = find<QLineEdit>(window, "CAS_Port");
        portField->setFocus();
        portField->selectAll();
        typeText(portField, QString::number(port));
        // "Записать настройки для ... ?"
        app::ProgramDialog::setNextAnswer(app::ScopedDialogAnswers::kYes);
        QTest::keyClick(portField, Qt::Key_F2);
        saved = !window.isVisible();
    });
    QTest::keyClick(list, Qt::Key_Insert);
    EXPECT_TRUE(named);
    EXPECT_TRUE(saved);
    ASSERT_TRUE(exists("CAS_NAME_Проба.ini"));
    EXPECT_EQ(list->currentText(), QStringLiteral("Проба"));

    activate(form1());
    QTest::keyClick(&form1(), Qt::Key_F5);
    // The status request: the scale's number, then the status opcode.
    EXPECT_SOON(sim.frames().received().size() == 2);
    EXPECT_EQ(sim.frames().received(), (std::vector<std::string>{"\x01", "\x89"}));
}

} // namespace
} // namespace vendrok::test
