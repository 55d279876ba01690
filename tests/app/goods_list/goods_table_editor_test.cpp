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
#include "goods_table_fixture.h"
#include "grid/core/db_grid_ex.h"
#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "scale/context/scale_context.h"

#include <QLineEdit>
#include <QTest>

namespace vendrok::test {
namespace {

using app::TF_Search;

// The goods table and the goods editor it opens, together.
class GoodsTableWithEditor : public EditorsFixture {
protected:
    void SetUp() override
    {
        start();
        useModel(scale::ScaleModel::LP16);
        memoryOnly(true);
        loadThreeGoods(program().context(), home.path());
    }

    // The grid's texts of a column; right-aligned, the leading blanks of a
    // number format do not show.
    static std::vector<std::string> shown(TF_Search& w, const std::string& field)
    {
        std::vector<std::string> texts = gridTexts(w, field);
        for (std::string& text : texts)
            text.erase(0, std::min(text.size(), text.find_first_not_of(' ')));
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
