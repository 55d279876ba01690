// The editors' debounced loads (300 ms after the operator's spin clicks or a
// load) falling due while the operator answers a question of the program, a
// real one on screen: the load waits, the question's command goes first on
// what the operator typed, and the load comes once the question has closed.

#include "app/goods_editor/editors_fixture.h"

#include "app/dialog/program_dialog.h"

#include "controls/edits/ex_spin_edit.h"
#include "platform/ui/manual_timeline.h"
#include "support/goods_sim_kit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vendrok;
using app::ProgramDialog;
using app::ScopedDialogAnswers;
using controls::TExSpinEdit;
using scale::ScaleModel;

// LP 1.6(II) requests by their first byte.
constexpr int kReadGoods = 0x81;
constexpr int kWriteGoods = 0x82;
constexpr int kReadMessage = 0x83;
constexpr int kWriteMessage = 0x84;

scalesim::SimGoods goods(std::int32_t plu, const char* name, std::int32_t price, std::int32_t message = 0)
{
    scalesim::SimGoods g;
    g.plu = plu;
    g.nameLine1 = name;
    g.price = price;
    g.messageNumber = message;
    return g;
}

class DebounceDuringQuestion : public test::EditorsFixture {
protected:
    // The requests the scale received, by their command byte (the address
    // byte that goes before each is left out).
    static std::vector<int> requests(scalesim::Simulator& sim)
    {
        std::vector<int> seen;
        for (const std::string& frame : sim.frames().received())
            if (frame.size() > 1)
                seen.push_back(static_cast<unsigned char>(frame[0]));
        return seen;
    }

    static void clickSpinUp(QWidget& window)
    {
        auto* number = window.findChild<TExSpinEdit*>(QStringLiteral("ExSpinEdit1"));
        ASSERT_NE(number, nullptr);
        auto* button = number->findChild<QWidget*>(QStringLiteral("SpinButton"));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(2, 2)); // the upper half: up
    }

    // Presses the key that asks the question, with the program's own dialog
    // on screen (no answer from the test's queue). While it shows, the
    // debounce's time passes and act notes what the window holds then;
    // then "Да" is clicked. The question's text, or "<none>".
    QString answerYesAfterTheDebounce(Qt::Key key, const std::function<void()>& act)
    {
        ProgramDialog::clearNextAnswers();
        QString text = QStringLiteral("<none>");
        whenModal("vendrok::app::TF_Dialog", [&](QWidget& question) {
            text = find<QLabel>(question, "Label1")->text();
            timeline.advance(300);
            timeline.advance(300);
            act();
            QTest::mouseClick(find<QPushButton>(question, "BitBtn1"), Qt::LeftButton);
        });
        press(key);
        ProgramDialog::setDefaultAnswer(ScopedDialogAnswers::kEscape);
        return text;
    }

    // Made before the program: the editors' debounces run on it.
    ui::ManualTimeline timeline;
};

// The operator steps the PLU up from 1 to 2 and, within the 300 ms, types a
// new name and asks to write it: "Да" writes what the question names, and
// PLU 2's read comes after the write, not in the question (which would have
// put the scale's "Кофе" back into the fields for "Да" to write).
TEST_F(DebounceDuringQuestion, TheGoodsEditorsPluLoadComesAfterTheWriteQuestion)
{
    scalesim::Simulator sim(scalesim::Generation::LP16);
    sim.withState([](auto&, scalesim::ScaleMemory& memory) {
        memory.goods[1] = goods(1, "Чай", 9900);
        memory.goods[2] = goods(2, "Кофе", 25000);
    });
    start();
    useSimulatedScale(sim, ScaleModel::LP16);
    inGoodsEditor([&](QWidget& w) {
        auto* plu = find<TExSpinEdit>(w, "ExSpinEdit1");
        auto* name = find<QLineEdit>(w, "Edit1");
        typeOver(plu, QStringLiteral("1"));
        QTest::keyClick(plu, Qt::Key_Return);
        ASSERT_EQ(name->text(), QStringLiteral("Чай"));
        sim.frames().clear();
        clickSpinUp(w);
        ASSERT_EQ(plu->GetIntValue(), 2);
        typeOver(name, QStringLiteral("Сахар"));

        std::vector<int> inQuestion;
        QString nameInQuestion;
        const QString text = answerYesAfterTheDebounce(Qt::Key_F2, [&] {
            inQuestion = requests(sim);
            nameInQuestion = name->text();
        });
        EXPECT_EQ(text, QStringLiteral("Записать данные по товару:\n PLU 2 - \"Сахар\" ?"));
        EXPECT_EQ(inQuestion, std::vector<int>{});
        EXPECT_EQ(nameInQuestion, QStringLiteral("Сахар"));
        EXPECT_EQ(requests(sim), std::vector<int>{kWriteGoods});
        // Back in the editor, the held load comes with the debounce.
        timeline.advance(300);
        EXPECT_EQ(requests(sim), (std::vector<int>{kWriteGoods, kReadGoods}));
        EXPECT_EQ(name->text(), QStringLiteral("Сахар"));
        escTwice();
    });
    sim.withState([](auto&, scalesim::ScaleMemory& memory) {
        EXPECT_EQ(test::kit::trimmed(memory.goods[2].nameLine1), "Сахар");
        EXPECT_EQ(memory.goods[2].price, 9900);
    });
}

// The load as the editor opens (PLU 1, the field's first value) starts the
// message preview's 300 ms; the operator asks to write the record before
// they pass. The preview's read of message 3 is a scale command of its own:
// it waits for the question and comes after the write.
TEST_F(DebounceDuringQuestion, TheGoodsEditorsMessagePreviewComesAfterTheQuestion)
{
    scalesim::Simulator sim(scalesim::Generation::LP16);
    sim.withState([](auto&, scalesim::ScaleMemory& memory) {
        memory.goods[1] = goods(1, "Чай", 9900, 3);
        memory.messages[3] = scalesim::SimMessage{3, {"Хранить в тени"}};
    });
    start();
    useSimulatedScale(sim, ScaleModel::LP16);
    inGoodsEditor([&](QWidget& w) {
        ASSERT_EQ(requests(sim), std::vector<int>{kReadGoods});
        ASSERT_EQ(find<TExSpinEdit>(w, "ExSpinEdit5")->GetIntValue(), 3);
        sim.frames().clear();

        std::vector<int> inQuestion;
        QString previewInQuestion;
        const QString text = answerYesAfterTheDebounce(Qt::Key_F2, [&] {
            inQuestion = requests(sim);
            previewInQuestion = labelText(w, "Label24");
        });
        EXPECT_EQ(text, QStringLiteral("Записать данные по товару:\n PLU 1 - \"Чай\" ?"));
        EXPECT_EQ(inQuestion, std::vector<int>{});
        EXPECT_NE(previewInQuestion, QStringLiteral("Хранить в тени"));
        EXPECT_EQ(requests(sim), std::vector<int>{kWriteGoods});
        timeline.advance(300);
        EXPECT_EQ(requests(sim), (std::vector<int>{kWriteGoods, kReadMessage}));
        EXPECT_EQ(labelText(w, "Label24"), QStringLiteral("Хранить в тени"));
        escTwice();
    });
}

// The message editor: number 1 stepped up to 2, a new text typed and its
// write asked for within the 300 ms. "Да" writes the typed text as message 2;
// message 2's read comes after it.
TEST_F(DebounceDuringQuestion, TheMessageEditorsLoadComesAfterTheWriteQuestion)
{
    scalesim::Simulator sim(scalesim::Generation::LP16);
    sim.withState([](auto&, scalesim::ScaleMemory& memory) {
        memory.messages[1] = scalesim::SimMessage{1, {"Первое"}};
        memory.messages[2] = scalesim::SimMessage{2, {"Второе"}};
    });
    start();
    useSimulatedScale(sim, ScaleModel::LP16);
    inMessageEditor([&](QWidget& w) {
        auto* number = find<TExSpinEdit>(w, "ExSpinEdit1");
        auto* memo = find<QTextEdit>(w, "Memo1");
        typeOver(number, QStringLiteral("1"));
        QTest::keyClick(number, Qt::Key_Return);
        ASSERT_EQ(memo->toPlainText(), QStringLiteral("Первое"));
        sim.frames().clear();
        clickSpinUp(w);
        ASSERT_EQ(number->GetIntValue(), 2);
        memo->setFocus();
        memo->selectAll();
        typeText(memo, QStringLiteral("Новое"));
        ASSERT_EQ(memo->toPlainText(), QStringLiteral("Новое"));

        std::vector<int> inQuestion;
        QString textInQuestion;
        const QString text = answerYesAfterTheDebounce(Qt::Key_F2, [&] {
            inQuestion = requests(sim);
            textInQuestion = memo->toPlainText();
        });
        EXPECT_EQ(text, QStringLiteral("Записать сообщение № 2 ?"));
        EXPECT_EQ(inQuestion, std::vector<int>{});
        EXPECT_EQ(textInQuestion, QStringLiteral("Новое"));
        EXPECT_EQ(requests(sim), std::vector<int>{kWriteMessage});
        timeline.advance(300);
        EXPECT_EQ(requests(sim), (std::vector<int>{kWriteMessage, kReadMessage}));
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("Новое"));
        escTwice();
    });
    sim.withState([](auto&, scalesim::ScaleMemory& memory) {
        ASSERT_FALSE(memory.messages[2].lines.empty());
        EXPECT_EQ(test::kit::trimmed(memory.messages[2].lines[0]), "Новое");
    });
}

} // namespace
