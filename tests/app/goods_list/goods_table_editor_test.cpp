#include "app/dialog/program_dialog.h"
#include "app/goods_editor/editors_fixture.h"
#include "app/goods_list/goods_lists.h"
#include "app/goods_list/table_windows.h"
#include "app/main_window/tform1.h"
#include "app/program/program.h"
#include "app/table_window/db_grid_table_view.h"
#include "app/table_window/tf_search.h"
#include "exchange/data_loader/data_file_loader.h"
#include "exchange/data_loader/load_profile.h"
#include "grid/core/db_grid_ex.h"
#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "scale/context/scale_context.h"

#include <QLineEdit>
#include <QTest>

namespace vendrok::test {
namespace {

using app::TF_Search;

constexpr const char* kGoodsLines = "1;1;101;0;Сыр;0;;500;;10;0;3;0;1;\r\n"
                                    "1;2;102;0;Молоко;0;;1250;;5;0;3;0;1;\r\n"
                                    "1;4;104;0;Хлеб;0;;900;;2;0;3;0;1;\r\n";

// The goods table and the goods editor it opens, together.
class GoodsTableWithEditor : public EditorsFixture {
protected:
    void SetUp() override
    {
        start();
        useModel(scale::ScaleModel::LP16);
        memoryOnly(true);
        const auto file = home / "goods.txt";
        platform::writeFileAtomically(file.string(), platform::toCp1251(kGoodsLines));
        exchange::LoadDataFile(program().context(), file.string(), exchange::kOpenFileLoad);
    }

    // The grid's rows of one column, as the grid buffers and shows them.
    static std::vector<std::string> shown(TF_Search& w, const std::string& field)
    {
        grid::TDBGridEx& g = static_cast<app::DbGridTableView&>(w.grid()).dbGrid();
        int col = -1;
        for (int i = 0; i < g.Columns().Count(); ++i)
            if (g.Columns()[i].FieldName() == field)
                col = i;
        EXPECT_GE(col, 0) << field;
        std::vector<std::string> texts;
        auto& link = g.DataLink();
        const int saved = link.activeRecord();
        for (int r = 0; r < link.recordCount() && col >= 0; ++r) {
            link.setActiveRecord(r);
            // Right-aligned: the leading blanks of a number format do not show.
            const std::string text = g.Columns()[col].DisplayText();
            texts.push_back(text.substr(std::min(text.size(), text.find_first_not_of(' '))));
        }
        link.setActiveRecord(saved);
        return texts;
    }
};

// Enter on a row opens the editor on that goods item; its write changes that
// row alone, and the row stays current.
TEST_F(GoodsTableWithEditor, AWriteInTheEditorRefreshesItsRow)
{
    bool edited = false;
    bool shownTable = false;
    whenModal("vendrok::app::TF_Search", [&](QWidget& modal) {
        auto& w = static_cast<TF_Search&>(modal);
        w.Tbl().Locate("ID", platform::FieldValue(std::string("2")));
        whenModal("vendrok::app::TF_ChnGoods", [&](QWidget& editor) {
            typeOver(editor.findChild<QLineEdit*>(QStringLiteral("Edit1")), QStringLiteral("Кефир"));
            app::ProgramDialog::setNextAnswer(app::ScopedDialogAnswers::kYes);
            press(Qt::Key_F2);
            escTwice();
            edited = !editor.isVisible();
            if (editor.isVisible())
                static_cast<QDialog&>(editor).reject();
        });
        QTest::keyClick(w.grid().widget(), Qt::Key_Return);
        EXPECT_TRUE(edited);
        EXPECT_EQ(w.Tbl().recordCount(), 3);
        EXPECT_EQ(w.Tbl().fieldByName("ID").asString(), "2");
        EXPECT_EQ(shown(w, "DESCR"), (std::vector<std::string>{"Сыр", "Кефир", "Хлеб"}));
        EXPECT_EQ(shown(w, "PRICE"), (std::vector<std::string>{"5.00", "12.50", "9.00"}));
        shownTable = true;
        w.close();
    });
    activate(form1());
    QTest::keyClick(&form1(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(shownTable);
}

} // namespace
} // namespace vendrok::test
