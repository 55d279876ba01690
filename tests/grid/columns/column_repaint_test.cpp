// A change of a column's look reaches the screen by itself: the setter asks
// the grid to draw again, with no other event to help it.
#include "editing/editable_grid_fixture.h"
#include "on_screen.h"

#include "platform/ui/image_list.h"
#include "support_qt/expect_soon.h"
#include "support_qt/paint_counter.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vendrok::grid {
namespace {

using test::EditableGridFixture;
using test::onScreen;
using test::painted;

struct Case {
    const char* name;
    EditableGridFixture::Column column;
    bool title; // the title cell, else a data cell of a row that is not current
    std::function<void(EditableGridFixture&, TColumnEx&)> prepare;
    std::function<void(TColumnEx&)> change;
};

TEST(ColumnRepaint, EveryChangeOfTheLookIsDrawnWithoutAnotherEvent)
{
    // Both outlive every grid.
    ui::ImageList pictures(nullptr, 12, 12);
    for (const Qt::GlobalColor colour : {Qt::red, Qt::blue, Qt::green}) {
        QImage image(12, 12, QImage::Format_ARGB32);
        image.fill(colour);
        pictures.Add(image);
    }
    using F = EditableGridFixture;
    const auto nothing = [](F&, TColumnEx&) {};
    const Case cases[] = {
        // The record's "Apple" becomes a key: its text is the pick list's line 1.
        {"KeyList", F::kName, false, nothing,
         [](TColumnEx& c) {
             c.SetKeyList({"x", "Apple"});
         }},
        {"NotInKeyListIndex", F::kName, false, [](F&, TColumnEx& c) { c.SetKeyList({"x"}); },
         [](TColumnEx& c) { c.SetNotInKeyListIndex(2); }},
        {"ImageList", F::kCode, false, nothing, [&](TColumnEx& c) { c.SetImageList(&pictures); }},
        {"OnGetCellParams", F::kDay, false, nothing,
         [](TColumnEx& c) {
             c.SetOnGetCellParams(
                 [](TColumnEx&, bool, TColCellParamsEx& params) { params.Background = ui::clRed; });
         }},
        {"OnGetCellParams cleared", F::kDay, false,
         [](F&, TColumnEx& c) {
             c.SetOnGetCellParams(
                 [](TColumnEx&, bool, TColCellParamsEx& params) { params.Background = ui::clRed; });
         },
         [](TColumnEx& c) { c.SetOnGetCellParams(nullptr); }},
        {"Checkboxes", F::kCode, false, nothing, [](TColumnEx& c) { c.SetCheckboxes(true); }},
        {"Color", F::kDay, false, nothing, [](TColumnEx& c) { c.SetColor(ui::clRed); }},
        {"Font", F::kDay, false, nothing, [](TColumnEx& c) { c.SetFontColor(ui::clRed); }},
        {"Alignment", F::kCode, false, nothing, [](TColumnEx& c) { c.SetAlignment(ui::taRightJustify); }},
        {"AlwaysShowEditButton", F::kN, false, nothing,
         [](TColumnEx& c) { c.SetAlwaysShowEditButton(true); }},
        {"EditButtons", F::kN, false, [](F&, TColumnEx& c) { c.SetAlwaysShowEditButton(true); },
         [](TColumnEx& c) { c.EditButtons().Add().SetVisible(true); }},
        // The record's goods key 2 is the special row's value: its text shows.
        {"DropDownSpecRow", F::kGoods, false,
         [](F&, TColumnEx& c) {
             c.DropDownSpecRow().SetCellsText("нет");
             c.DropDownSpecRow().SetValue(KeyValue::single(platform::FieldValue{std::int64_t{2}}));
         },
         [](TColumnEx& c) { c.DropDownSpecRow().SetVisible(true); }},
        {"Width", F::kDay, false, nothing, [](TColumnEx& c) { c.SetWidth(30); }},
        {"Visible", F::kDay, false, nothing, [](TColumnEx& c) { c.SetVisible(false); }},
        {"Title.Caption", F::kName, true, nothing, [](TColumnEx& c) { c.Title().SetTitleCaption("Товар"); }},
        {"Title.Color", F::kName, true, nothing, [](TColumnEx& c) { c.Title().SetColor(ui::clRed); }},
        {"Title.Font", F::kName, true, nothing, [](TColumnEx& c) { c.Title().SetFontColor(ui::clRed); }},
        {"Title.Alignment", F::kName, true, nothing,
         [](TColumnEx& c) { c.Title().SetAlignment(ui::taRightJustify); }},
        {"Title.ImageIndex", F::kName, true, [&](F& f, TColumnEx&) { f.grid.SetTitleImages(&pictures); },
         [](TColumnEx& c) { c.Title().SetImageIndex(0); }},
        {"Title.SortMarker", F::kName, true, nothing, [](TColumnEx& c) { c.Title().SetSortMarker(smUpEx); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = std::make_unique<EditableGridFixture>();
        TColumnEx& column = f->column(c.column);
        c.prepare(*f, column);
        f->show();
        QApplication::processEvents();
        const int raw = f->grid.DataToRawColumn(c.column);
        // The part of the cell in sight (the last column runs past the edge).
        const QRect cell =
            f->grid.CellRect(raw, c.title ? 0 : f->grid.TitleOffset() + 1) & f->grid.viewport()->rect();
        ASSERT_FALSE(cell.isEmpty());
        ASSERT_TRUE(onScreen(f->grid, cell) == painted(f->grid, cell)) << "the screen is up to date before";
        const QImage before = onScreen(f->grid, cell);

        c.change(column);
        // The screen follows once the grid has drawn what it was asked to;
        // nothing else here would draw it.
        EXPECT_SOON(onScreen(f->grid, cell) == painted(f->grid, cell));
        EXPECT_FALSE(painted(f->grid, cell) == before) << "the change shows in the cell";
    }
}

// What changes nothing the grid shows draws nothing: a column's own value
// written again, and the settings the cell editor reads when it needs them.
TEST(ColumnRepaint, WhatDoesNotChangeTheLookDrawsNothing)
{
    EditableGridFixture f;
    TColumnEx& code = f.column(EditableGridFixture::kCode);
    // Own values, each written again below.
    code.SetCheckboxes(false);
    code.SetEndEllipsis(true);
    code.SetAlwaysShowEditButton(false);
    code.SetWordWrap(false); // a text field wraps by default
    code.SetImeMode(ui::imDisable);
    code.SetLookupDisplayFields("Title");
    code.Title().SetEndEllipsis(true);
    code.SetNotInKeyListIndex(1);
    const struct {
        const char* name;
        std::function<void(TColumnEx&)> set;
    } cases[] = {
        {"Checkboxes again", [](TColumnEx& c) { c.SetCheckboxes(false); }},
        {"EndEllipsis again", [](TColumnEx& c) { c.SetEndEllipsis(true); }},
        {"AlwaysShowEditButton again", [](TColumnEx& c) { c.SetAlwaysShowEditButton(false); }},
        {"WordWrap again", [](TColumnEx& c) { c.SetWordWrap(false); }},
        {"ImeMode again", [](TColumnEx& c) { c.SetImeMode(ui::imDisable); }},
        {"LookupDisplayFields again", [](TColumnEx& c) { c.SetLookupDisplayFields("Title"); }},
        {"Title.EndEllipsis again", [](TColumnEx& c) { c.Title().SetEndEllipsis(true); }},
        {"NotInKeyListIndex again", [](TColumnEx& c) { c.SetNotInKeyListIndex(1); }},
        {"AutoDropDown", [](TColumnEx& c) { c.SetAutoDropDown(true); }},
        {"DblClickNextVal", [](TColumnEx& c) { c.SetDblClickNextVal(true); }},
        {"DropDownShowTitles", [](TColumnEx& c) { c.SetDropDownShowTitles(true); }},
        {"DropDownSizing", [](TColumnEx& c) { c.SetDropDownSizing(true); }},
        {"ToolTips", [](TColumnEx& c) { c.SetToolTips(true); }},
        {"Title.ToolTips", [](TColumnEx& c) { c.Title().SetToolTips(true); }},
    };
    f.show();
    QApplication::processEvents();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vendrok::test::PaintCounter counter(f.grid.viewport());
        c.set(code);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(counter.paints, 0);
    }
}

} // namespace
} // namespace vendrok::grid
