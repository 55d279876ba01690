#include "editing/editable_grid_fixture.h"

#include "grid/input/grid_key_input.h"
#include "grid/selection/grid_selection.h"

#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

using test::EditableGridFixture;

class EditorShowRulesTest : public testing::Test {
protected:
    void SetUp() override
    {
        f.grid.SetOptions(f.grid.Options() | dgMultiSelect);
        f.grid.SetOptionsEx(f.grid.OptionsEx() | dghIncSearch);
        f.show();
        f.grid.MoveToColumn(EditableGridFixture::kName, 0, false);
    }

    EditableGridFixture f;
};

// Selected rows that the next click or key clears keep the editor away;
// where a click adds to the selection instead, the editor comes.
TEST_F(EditorShowRulesTest, ASelectionTheGridClearsKeepsTheEditorAway)
{
    f.grid.Selection().Rows().SetCurrentRowSelected(true);
    ASSERT_NE(f.grid.Selection().SelectionType(), gstNon);
    f.grid.showEditor();
    EXPECT_FALSE(f.grid.editorVisible());

    f.grid.SetOptionsEx(f.grid.OptionsEx() & ~TDBGridExOptions(dghClearSelection));
    f.grid.showEditor();
    EXPECT_TRUE(f.grid.editorVisible());
}

// While a search is typed into the grid the editor neither shows nor lets
// the cell change, not even where the cell parameters unlock it.
TEST_F(EditorShowRulesTest, ATypedSearchKeepsTheEditorAwayAndTheCellUnchanged)
{
    TColumnEx& n = f.column(EditableGridFixture::kN);
    n.SetReadOnly(true);
    n.SetOnGetCellParams([](TColumnEx&, bool editMode, TColCellParamsEx& params) {
        if (editMode)
            params.ReadOnly = false;
    });
    TDBGridInplaceEdit* editor = f.edit(EditableGridFixture::kN);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->ReadOnlyByParams());
    EXPECT_TRUE(f.grid.MayModifyCell());
    f.table.cancel();

    f.grid.KeyInput().IncSearchFind({}, -1, 0);
    ASSERT_TRUE(f.grid.KeyInput().IncSearchActive());
    EXPECT_FALSE(f.grid.MayModifyCell());
    EXPECT_FALSE(f.grid.DataLink().editing());
    f.grid.hideEditor();
    f.grid.showEditor();
    EXPECT_FALSE(f.grid.editorVisible());

    f.grid.KeyInput().IncSearchStop();
    f.grid.showEditor();
    EXPECT_TRUE(f.grid.editorVisible());
}

// An editor opened on a lookup cell whose key the column's special row
// stands for shows the row's text.
TEST(LookupEditText, TheEditorShowsTheSpecialRowForItsKey)
{
    struct Case {
        const char* what;
        bool keyNull;
        std::int64_t key;
        bool showIfNotInList;
        QString shown;
    };
    const Case cases[] = {
        {"an empty key", true, 0, true, "(нет)"},
        {"a key the list holds", false, 3, true, "Cherry"},
        {"a key the list does not hold", false, 9, true, "(нет)"},
        {"... with the row standing for its value alone", false, 9, false, "Fig"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditableGridFixture f;
        TSpecRowEx& row = f.column(EditableGridFixture::kGoods).DropDownSpecRow();
        row.SetCellsText("(нет)");
        row.SetVisible(true);
        row.SetShowIfNotInKeyList(c.showIfNotInList);
        f.table.edit();
        if (c.keyNull)
            f.table.field(5).clear();
        else
            f.table.field(5).setAsLargeInt(c.key);
        f.table.field(6).setAsString(c.key == 3 ? "Cherry" : "Fig");
        f.table.post();
        f.show();
        TDBGridInplaceEdit* editor = f.edit(EditableGridFixture::kGoods);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), c.shown);
    }
}

} // namespace
} // namespace vendrok::grid
