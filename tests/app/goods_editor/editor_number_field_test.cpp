// What the goods editor and the message editor share about their number
// field: a number handed in beyond the range is refused, and quick clicks on
// the spin buttons load once, 300 ms after the last click.

#include "app/goods_editor/editors_fixture.h"

#include "app/goods_editor/tf_chn_goods.h"
#include "app/message_editor/tf_chn_message.h"
#include "app/program/program.h"

#include "controls/edits/ex_spin_edit.h"
#include "platform/ui/manual_timeline.h"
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

INSTANTIATE_TEST_SUITE_P(
    Editors, EditorNumberField,
    testing::Values(EditorCase{"Goods",
                               true,
                               "Номер PLU 90001 вне допустимого диапазона,\rдопустимо от 1 до 90000.",
                               {0x81, 4, 0, 0, 0}},
                    EditorCase{"Message",
                               false,
                               "Номер сообщения 90001 вне допустимого диапазона,\rдопустимо от 1 до 90000.",
                               {0x83, 4, 0}}),
    [](const testing::TestParamInfo<EditorCase>& info) { return std::string(info.param.name); });

} // namespace
