// The operator's write mode in the windows' commands that delete goods and
// messages: with "program memory" chosen not one frame of them reaches the
// scale and the sets change as the command says; with "scale and memory" the
// scale has it. Driven as the operator does, against the simulated scale.

#include "../goods_range/range_window_fixture.h"

#include "app/goods_list/table_windows.h"
#include "app/options/tf_prog_param.h"
#include "app/table_window/table_grid_view.h"
#include "app/table_window/tf_search.h"

#include "scale/store/record_store.h"
#include "scalesim/scale_memory.h"
#include "support/goods_sim_kit.h"
#include "support/recording_pause.h"
#include "support/sim_fixture.h"

#include <QCheckBox>

#include <set>

namespace vendrok::test {
namespace {

using app::ProgramDialog;
using app::ScopedDialogAnswers;
using scale::ScaleModel;
using Numbers = std::set<std::int32_t>;

using kit::ModelAndMode;

class WriteModeCommands : public RangeWindows, public testing::WithParamInterface<ModelAndMode> {
protected:
    // The scale and the program hold the same goods and messages; the
    // operator's write mode is the case's.
    void startHolding(const Numbers& goods, const Numbers& messages)
    {
        startWith(GetParam().model);
        program().context().Link.setPause(pause);
        auto& records = program().context().Records;
        for (std::int32_t plu : goods) {
            putGoods(plu, "Товар " + std::to_string(plu));
            scale::GoodsRecord held;
            held.PLU = plu;
            held.NameLine1 = "Товар " + std::to_string(plu);
            held.Price = 100;
            records.goodsToChange().append(held);
        }
        for (std::int32_t number : messages) {
            sim->withState([&](auto&, scalesim::ScaleMemory& memory) {
                memory.messages[number] = {number, {"Сообщение " + std::to_string(number)}};
            });
            scale::MessageRecord held;
            held.Number = number;
            held.S[0] = "Сообщение " + std::to_string(number);
            records.messagesToChange().append(held);
        }
        records.settleGoods();
        records.settleMessages();
        form1().setWriteMode(GetParam().memoryOnly);
    }
    Numbers scaleGoods() const
    {
        Numbers plus;
        sim->withState([&](auto&, scalesim::ScaleMemory& memory) {
            for (const auto& [plu, goods] : memory.goods)
                plus.insert(plu);
        });
        return plus;
    }
    Numbers scaleMessages() const
    {
        Numbers numbers;
        sim->withState([&](auto&, scalesim::ScaleMemory& memory) {
            for (const auto& [number, message] : memory.messages)
                if (!message.lines.empty() && !kit::trimmed(message.lines[0]).empty())
                    numbers.insert(number);
        });
        return numbers;
    }
    Numbers heldGoods()
    {
        Numbers plus;
        for (const scale::GoodsRecord& g : program().context().Records.goods())
            plus.insert(g.PLU);
        return plus;
    }
    Numbers heldMessages()
    {
        Numbers numbers;
        for (const scale::MessageRecord& m : program().context().Records.messages())
            numbers.insert(m.Number);
        return numbers;
    }
    // Del on the row of that number in the table the key opens, without the
    // question (the option that asks is off).
    void deleteRow(Qt::Key tableKey, const std::string& id)
    {
        showTablesForReal();
        find<QCheckBox>(fProgParam(), "CB_TableDelete")->setChecked(false);
        inModalFromMainKey("vendrok::app::TF_Search", tableKey, Qt::ControlModifier, [&](QWidget& modal) {
            auto& w = static_cast<app::TF_Search&>(modal);
            w.Tbl().first();
            ASSERT_TRUE(w.Tbl().Locate("ID", platform::FieldValue(id)));
            QTest::keyClick(w.grid().widget(), Qt::Key_Delete);
            QTest::keyClick(w.grid().widget(), Qt::Key_Escape);
        });
    }

    RecordingPause pause;
};

// The deletion window (Ctrl+D's "Удалить несколько товаров"): LP 1.5 and
// the CL scales delete PLU by PLU through the one-PLU deletion, which in
// the memory-only mode only takes the goods out of the program; the LP
// 1.6(II) loop sends its delete frames in either mode, and the goods it
// deleted leave the program too.
TEST_P(WriteModeCommands, RangeDeletionWindow)
{
    const ModelAndMode& c = GetParam();
    startHolding({3, 4, 5}, {});
    ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
    withWindow("N37", kDeletion, [&](QWidget& w) {
        setRange(w, 3, 4);
        QTest::mouseClick(button(w, "Button1"), Qt::LeftButton);
    });
    const bool toScale = !c.memoryOnly || c.model == ScaleModel::LP16;
    EXPECT_EQ(sim->frames().received().empty(), !toScale);
    EXPECT_EQ(scaleGoods(), (toScale ? Numbers{5} : Numbers{3, 4, 5}));
    EXPECT_EQ(heldGoods(), Numbers{5});
    EXPECT_EQ(program().context().BusyDepth, 0);
}

// Del in the goods table deletes the row's PLU: on the scale and in the
// program, or in the program alone.
TEST_P(WriteModeCommands, GoodsTableRowDelete)
{
    const ModelAndMode& c = GetParam();
    startHolding({3, 4}, {});
    deleteRow(Qt::Key_G, "3");
    EXPECT_EQ(sim->frames().received().empty(), c.memoryOnly);
    EXPECT_EQ(scaleGoods(), (c.memoryOnly ? Numbers{3, 4} : Numbers{4}));
    EXPECT_EQ(heldGoods(), Numbers{4});
}

// Del in the messages table: a CL5000 deletes the message, the others
// write it empty; in the memory-only mode only the program loses it.
TEST_P(WriteModeCommands, MessagesTableRowDelete)
{
    const ModelAndMode& c = GetParam();
    if (c.model == ScaleModel::CL5000J)
        GTEST_SKIP() << "the CL5000J family keeps its messages in the program only";
    startHolding({}, {2, 6});
    deleteRow(Qt::Key_M, "2");
    EXPECT_EQ(sim->frames().received().empty(), c.memoryOnly);
    EXPECT_EQ(scaleMessages(), (c.memoryOnly ? Numbers{2, 6} : Numbers{6}));
    EXPECT_EQ(heldMessages(), Numbers{6});
}

// The settings menu's "Удалить весь товар" and "Удалить все сообщения" (a
// CL5000's own commands): the program's sets are emptied in either mode, the
// scale only with "scale and memory".
TEST_P(WriteModeCommands, DeleteAllMenuItems)
{
    const ModelAndMode& c = GetParam();
    if (c.model != ScaleModel::CL5000)
        GTEST_SKIP() << "a CL5000's commands only";
    startHolding({3, 4}, {2, 6});
    ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
    trigger("Del_All_Gds");
    ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
    trigger("Del_All_Mess");
    EXPECT_EQ(sim->frames().received().empty(), c.memoryOnly);
    EXPECT_EQ(scaleGoods(), (c.memoryOnly ? Numbers{3, 4} : Numbers{}));
    EXPECT_EQ(scaleMessages(), (c.memoryOnly ? Numbers{2, 6} : Numbers{}));
    EXPECT_EQ(heldGoods(), Numbers{});
    EXPECT_EQ(heldMessages(), Numbers{});
}

INSTANTIATE_TEST_SUITE_P(
    Modes, WriteModeCommands,
    testing::Values(ModelAndMode{ScaleModel::LP15, false}, ModelAndMode{ScaleModel::LP15, true},
                    ModelAndMode{ScaleModel::LP16, false}, ModelAndMode{ScaleModel::LP16, true},
                    ModelAndMode{ScaleModel::CL5000, false}, ModelAndMode{ScaleModel::CL5000, true},
                    ModelAndMode{ScaleModel::CL5000J, false}, ModelAndMode{ScaleModel::CL5000J, true}),
    kit::modelAndModeName);

} // namespace
} // namespace vendrok::test
