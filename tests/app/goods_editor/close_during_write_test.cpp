// A close asked for while an editor's own write runs: the write's event pump
// lets it in, and the editor closes once the write has ended, without asking
// again; after a write the scale refused it stays, keeping what was typed.
// Both editors, against the simulated scale, by every way the editor is
// closed.

#include "app/goods_editor/editors_fixture.h"

#include "app/goods_editor/tf_chn_goods.h"
#include "app/message_editor/tf_chn_message.h"

#include "controls/edits/ex_spin_edit.h"
#include "scale/context/scale_context.h"
#include "scalesim/scale_memory.h"
#include "support_qt/expect_soon.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

#include <ostream>
#include <string>

namespace vendrok::test {
namespace {

using app::ProgramDialog;
using app::ScopedDialogAnswers;
using controls::TExSpinEdit;

// The ways an editor is closed: the title bar's close box (as the window
// system asks, also for Alt+F4), Esc twice, its "Закрыть " button.
enum class Route { CloseBox, EscTwice, CloseButton };

struct Case {
    const char* name;
    bool goods; // the goods editor, else the message editor
    Route route;
    bool refused; // the scale refuses the number written

    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class EditorCloseDuringWrite : public EditorsFixture, public testing::WithParamInterface<Case> {
protected:
    void askToClose(QWidget& window, Route route)
    {
        switch (route) {
        case Route::CloseBox:
            window.windowHandle()->close();
            break;
        case Route::EscTwice:
            escTwice();
            break;
        case Route::CloseButton:
            QTest::mouseClick(find<QPushButton>(window, "Button2"), Qt::LeftButton);
            break;
        }
    }

    // Types the record's new text: the goods name, or the message's line.
    void edit(QWidget& window, bool goods)
    {
        if (goods) {
            typeOver(find<QLineEdit>(window, "Edit1"), QStringLiteral("Хлеб"));
            return;
        }
        auto* memo = find<QTextEdit>(window, "Memo1");
        memo->setFocus();
        typeText(memo, QStringLiteral("Новое"));
    }
    void loadNumber(QWidget& window, int number)
    {
        auto* field = find<TExSpinEdit>(window, "ExSpinEdit1");
        typeOver(field, QString::number(number));
        QTest::keyClick(field, Qt::Key_Return);
    }
    bool changed(QWidget& window, bool goods)
    {
        return goods ? static_cast<app::TF_ChnGoods&>(window).GoodsChanged()
                     : static_cast<app::TF_ChnMessage&>(window).MessageChanged();
    }
};

TEST_P(EditorCloseDuringWrite, ClosesOnceTheWriteHasEndedUnlessTheScaleRefusedIt)
{
    const Case& c = GetParam();
    scalesim::Simulator sim(scalesim::Generation::LP16);
    // Numbers above 5 have no place on this scale: their write is refused.
    sim.withState([](auto&, scalesim::ScaleMemory& memory) {
        memory.maxPlu = 5;
        memory.maxMessage = 5;
    });
    start();
    useSimulatedScale(sim, scale::ScaleModel::LP16);
    const int number = c.refused ? 7 : 3;

    const auto act = [&](QWidget& w) {
        loadNumber(w, number);
        edit(w, c.goods);
        bool asked = false;
        bool heldDuringTheWrite = false;
        program().context().Link.runAfterNextSend([&] {
            asked = program().context().BusyDepth > 0;
            askToClose(w, c.route);
            heldDuringTheWrite = w.isVisible();
        });
        const auto questions = ProgramDialog::answeredRequests().size();
        ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
        press(Qt::Key_F2);
        ASSERT_TRUE(asked) << "the close came outside the write";
        EXPECT_TRUE(heldDuringTheWrite) << "closed under the write";
        EXPECT_EQ(ProgramDialog::answeredRequests().size(), questions + 1) << lastDialogText().toStdString();

        if (!c.refused) {
            EXPECT_SOON(!w.isVisible());
            EXPECT_FALSE(changed(w, c.goods));
            // Nothing more was asked on the way out.
            EXPECT_EQ(ProgramDialog::answeredRequests().size(), questions + 1);
            return;
        }
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.isVisible()) << "the refused write would have lost the edits";
        EXPECT_TRUE(changed(w, c.goods));
        closeKeepsRefusedEdits(w);
    };
    if (c.goods)
        inGoodsEditor(act);
    else
        inMessageEditor(act);

    if (c.refused)
        return;
    sim.withState([&](auto&, scalesim::ScaleMemory& memory) {
        if (c.goods) {
            ASSERT_EQ(memory.goods.count(number), 1u);
            EXPECT_NE(memory.goods.at(number).nameLine1.find("Хлеб"), std::string::npos);
        } else {
            ASSERT_EQ(memory.messages.count(number), 1u);
            ASSERT_FALSE(memory.messages.at(number).lines.empty());
            EXPECT_NE(memory.messages.at(number).lines.front().find("Новое"), std::string::npos);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(, EditorCloseDuringWrite,
                         testing::Values(Case{"GoodsCloseBox", true, Route::CloseBox, false},
                                         Case{"GoodsEscTwice", true, Route::EscTwice, false},
                                         Case{"GoodsCloseButton", true, Route::CloseButton, false},
                                         Case{"GoodsRefused", true, Route::CloseBox, true},
                                         Case{"MessageCloseBox", false, Route::CloseBox, false},
                                         Case{"MessageEscTwice", false, Route::EscTwice, false},
                                         Case{"MessageCloseButton", false, Route::CloseButton, false},
                                         Case{"MessageRefused", false, Route::CloseBox, true}),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace vendrok::test
