// A table window closed while the command its Delete key started runs (the
// deletion's event pump lets the close box in): the deletion ends and takes
// its row out of the window, and the window closes after it.

#include "../scale_settings/scale_window_fixture.h"

#include "app/dialog/program_dialog.h"
#include "app/goods_list/table_windows.h"
#include "app/main_window/tform1.h"
#include "app/options/tf_prog_param.h"
#include "app/program/program.h"
#include "app/table_window/table_grid_view.h"
#include "app/table_window/tf_search.h"

#include "scale/context/scale_context.h"
#include "scale/records/goods_record.h"
#include "support_qt/expect_soon.h"

#include <QCheckBox>
#include <QTest>
#include <QWindow>

#include <string>
#include <vector>

namespace vendrok::test {
namespace {

using app::TF_Search;

class TableCloseDuringHook : public ScaleWindowFixture {
protected:
    // Adds one record to the program's own goods: it goes into the list of goods to change first,
    // and settleGoods then makes it part of the goods held.
    void holdGoods(std::int32_t plu, const std::string& name)
    {
        scale::GoodsRecord record;
        record.PLU = plu;
        record.Name = name;
        record.NameLine1 = name;
        program().context().Records.goodsToChange().append(record);
        program().context().Records.settleGoods();
    }
    // Walks the table from its first row to the end and so moves the current record; a test that
    // needs its position has to call this afterwards.
    static std::vector<std::string> ids(TF_Search& w)
    {
        std::vector<std::string> values;
        auto& tbl = w.Tbl();
        for (tbl.first(); !tbl.eof(); tbl.next())
            values.push_back(tbl.fieldByName("ID").asString());
        return values;
    }
};

TEST_F(TableCloseDuringHook, TheDeletionEndsAndTakesItsRowThenTheWindowCloses)
{
    startWith(scale::ScaleModel::LP16);
    for (const auto& [plu, name] : {std::pair{1, "Сыр"}, std::pair{2, "Молоко"}, std::pair{4, "Хлеб"}}) {
        putGoods(plu, name);
        holdGoods(plu, name);
    }
    find<QCheckBox>(fProgParam(), "CB_TableDelete")->setChecked(true);
    std::vector<std::string> idsWhenClosed;
    bool ran = false;
    // The window is modal, so what is to happen in it must be registered before the key that opens
    // it.
    whenModal("vendrok::app::TF_Search", [&](QWidget& modal) {
        ran = true;
        auto& w = static_cast<TF_Search&>(modal);
        w.Tbl().Locate("ID", platform::FieldValue(std::string("2")));
        ASSERT_EQ(w.Tbl().fieldByName("ID").asString(), "2");
        bool insideCommand = false;
        bool held = false;
        // Armed before Delete is pressed, so that the close comes in the middle of the deletion's
        // exchange. BusyDepth above zero shows that a command is still running, and held that
        // close() has left the window visible.
        program().context().Link.runAfterNextSend([&] {
            insideCommand = program().context().BusyDepth > 0;
            w.windowHandle()->close();
            held = w.isVisible();
        });
        // The answer has to be ready beforehand, because the deletion asks for it while keyClick
        // is still running.
        app::ProgramDialog::setNextAnswer(app::ScopedDialogAnswers::kYes);
        QTest::keyClick(w.grid().widget(), Qt::Key_Delete);
        EXPECT_TRUE(insideCommand);
        EXPECT_TRUE(held) << "closed under the deletion";
        EXPECT_SOON(!w.isVisible());
        // Read only after the window has gone, so the rows are those left by the finished
        // deletion.
        idsWhenClosed = ids(w);
    });
    activate(form1());
    QTest::keyClick(&form1(), Qt::Key_G, Qt::ControlModifier);
    ASSERT_TRUE(ran);
    EXPECT_EQ(idsWhenClosed, (std::vector<std::string>{"1", "4"}));
    EXPECT_EQ(program().context().Records.goods().size(), 2u);
    // Row 2 has to be gone from three places: the window's rows, the program's records and the
    // simulated scale's memory.
    sim->withState([](auto&, scalesim::ScaleMemory& memory) { EXPECT_EQ(memory.goods.count(2), 0u); });
}

} // namespace
} // namespace vendrok::test
