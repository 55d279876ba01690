// What the goods editor and the message editor share about their number
// field: a number handed in beyond the range is refused, quick clicks on
// the spin buttons load once, 300 ms after the last click, and the number
// the write's settling brings into range asks nothing again.

#include "app/goods_editor/editors_fixture.h"

#include "app/dialog/program_dialog.h"
#include "app/goods_editor/tf_chn_goods.h"
#include "app/message_editor/tf_chn_message.h"
#include "app/program/program.h"

#include "controls/edits/ex_spin_edit.h"
#include "platform/ui/manual_timeline.h"
#include "scalesim/scale_memory.h"
#include "support/sim_fixture.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace vendrok;
using controls::TExSpinEdit;

struct EditorCase {
    const char* name;
    bool goods; // else the message editor
    const char* outOfRange;
    std::vector<std::uint8_t> readFrame; // the read of number 4 after the scale's address
    const char* textField;               // a field whose edit makes the record changed
    const char* writeQuestion;           // the write's question for number 1
};

void PrintTo(const EditorCase& c, std::ostream* os)
{
    *os << c.name;
}

class EditorNumberField : public test::EditorsFixture, public testing::WithParamInterface<EditorCase> {
protected:
    bool openOn(int number)
    {
        return GetParam().goods ? program().F_ChnGoods().openOn(number)
                                : program().F_ChnMessage().openOn(number);
    }
    void inEditor(const std::function<void(QWidget&)>& act)
    {
        if (GetParam().goods)
            inGoodsEditor(act);
        else
            inMessageEditor(act);
    }

    // Made before the program: the editors' debounces run on it.
    ui::ManualTimeline timeline;
};

TEST_P(EditorNumberField, ANumberBeyondTheRangeHandedInIsRefused)
{
    start();
    memoryOnly(true);
    EXPECT_FALSE(openOn(90001));
    EXPECT_FALSE(GetParam().goods ? program().F_ChnGoods().isVisible()
                                  : program().F_ChnMessage().isVisible());
    EXPECT_EQ(lastDialogText(), QString::fromUtf8(GetParam().outOfRange));
}

TEST_P(EditorNumberField, QuickSpinClicksLoadOnce300MsAfterTheLast)
{
    scalesim::Simulator sim(scalesim::Generation::LP16);
    start();
    useSimulatedScale(sim, scale::ScaleModel::LP16);
    inEditor([&](QWidget& w) {
        auto* number = find<TExSpinEdit>(w, "ExSpinEdit1");
        number->SetIntValue(1);
        sim.frames().clear();
        auto* button = number->findChild<QWidget*>(QStringLiteral("SpinButton"));
        ASSERT_NE(button, nullptr);
        for (int i = 0; i < 3; ++i) {
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(2, 2)); // the upper half: up
            timeline.advance(100);
        }
        EXPECT_EQ(number->GetIntValue(), 4);
        EXPECT_TRUE(sim.frames().received().empty());
        timeline.advance(199);
        EXPECT_TRUE(sim.frames().received().empty());
        timeline.advance(1);
        const std::string read(GetParam().readFrame.begin(), GetParam().readFrame.end());
        EXPECT_EQ(sim.frames().received(), (std::vector<std::string>{test::bytes({1}), read}));
        timeline.advance(1000);
        EXPECT_EQ(sim.frames().received().size(), 2u);
        escTwice();
    });
}

// A number typed over a record the scale keeps refusing offers its write at
// every keystroke; F2 then asks once, for the number the field settles on:
// the settling's change of the field is no typing.
TEST_P(EditorNumberField, TheSettledNumberIsNoTypingThatAsksAgain)
{
    scalesim::Simulator sim(scalesim::Generation::LP16);
    sim.withState([](auto&, scalesim::ScaleMemory& memory) {
        memory.maxPlu = 0;
        memory.maxMessage = 0;
    });
    start();
    useSimulatedScale(sim, scale::ScaleModel::LP16);
    inEditor([&](QWidget& w) {
        auto* text = find<QWidget>(w, GetParam().textField);
        text->setFocus();
        typeText(text, QStringLiteral("Хлеб"));
        auto* number = find<TExSpinEdit>(w, "ExSpinEdit1");
        number->setFocus();
        number->selectAll();
        app::ProgramDialog::setDefaultAnswer(app::ScopedDialogAnswers::kYes);
        QTest::keyClicks(number, QStringLiteral("-5"));
        const auto asked = app::ProgramDialog::answeredRequests().size();
        press(Qt::Key_F2);
        EXPECT_EQ(app::ProgramDialog::answeredRequests().size(), asked + 1);
        EXPECT_EQ(lastDialogText(), QString::fromUtf8(GetParam().writeQuestion));
        app::ProgramDialog::setDefaultAnswer(app::ScopedDialogAnswers::kEscape);
        closeKeepsRefusedEdits(w);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Editors, EditorNumberField,
    testing::Values(EditorCase{"Goods",
                               true,
                               "Номер PLU 90001 вне допустимого диапазона,\rдопустимо от 1 до 90000.",
                               {0x81, 4, 0, 0, 0},
                               "Edit1",
                               "Записать данные по товару:\r\n PLU 1 - \"Хлеб\" ?"},
                    EditorCase{"Message",
                               false,
                               "Номер сообщения 90001 вне допустимого диапазона,\rдопустимо от 1 до 90000.",
                               {0x83, 4, 0},
                               "Memo1",
                               "Записать сообщение № 1 ?"}),
    [](const testing::TestParamInfo<EditorCase>& info) { return std::string(info.param.name); });

} // namespace
