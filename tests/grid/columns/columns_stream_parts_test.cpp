/*
 * Checks that columns survive the trip to text and back when they refer to things outside
 * themselves or hold nested parts. Form supplies named components and handlers, addColumnWithParts
 * builds a column from them, and withParts gives the exact text expected for it. Writing returns a
 * text with an error, and reading takes a text, with a name lookup where references occur, and
 * returns an error that is empty on success. Failure is all or nothing: a refused write gives no
 * text, and a refused read leaves the old columns in place.
 */
#include "grid/columns/columns_stream.h"
#include "grid_fixture.h"

#include <QImage>
#include <QMenu>
#include <QPixmap>

#include <gtest/gtest.h>

namespace vendrok::grid::test {
namespace {

using ColumnClick = decltype(TColumnEx::OnEditButtonClick);
using ColumnDown = decltype(TColumnEx::OnEditButtonDown);

// The form a grid lives on: the components its columns refer to, and the
// handlers a stored layout names.
struct Form {
    // The handlers capture this and add a word to calls when they run, so they must not be called
    // once the Form is gone. The words tell a test which handlers ran and in what order.
    Form()
    {
        // The object names are what the text holds in place of the components, so they have to
        // match the names in withParts.
        images->setObjectName("Images");
        columnMenu->setObjectName("ColumnMenu");
        buttonMenu->setObjectName("ButtonMenu");
        // A handler is registered under a name and an event type, and is asked for later with the
        // same pair. This is the one handler that sets handled, which a test uses to see that the
        // argument gets through.
        lookup.addHandler<ColumnClick>("AEditButtonClick", [this](TColumnEx&, bool& handled) {
            handled = true;
            calls += "click;";
        });
        lookup.addHandler<ColumnDown>("AEditButtonDown",
                                      [this](TColumnEx&, bool, bool&, bool&) { calls += "down;"; });
        lookup.addHandler<TGetColCellParamsEventEx>(
            "AGetCellParams", [this](TColumnEx&, bool, TColCellParamsEx&) { calls += "params;"; });
        lookup.addHandler<TNotInListEventEx>(
            "ANotInList", [this](TColumnEx&, const QString&, bool&) { calls += "notinlist;"; });
        lookup.addHandler<TColCellUpdateDataEventEx>(
            "AUpdateData",
            [this](TColumnEx&, std::string&, platform::FieldValue&, bool&, bool&) { calls += "update;"; });
        lookup.addHandler<TButtonClickEventEx>("ButtonClick",
                                               [this](QObject*, bool&) { calls += "button;"; });
        lookup.addHandler<TButtonDownEventEx>(
            "ButtonDown", [this](QObject*, bool, bool&, bool&) { calls += "buttondown;"; });
    }

    // Must stay the first member: the components below are created with it as their parent and the
    // lookup takes its address. It also deletes the components still left at the end, so nothing
    // here does so by hand.
    QWidget root;
    ui::ImageList* images = new ui::ImageList(&root);
    QMenu* columnMenu = new QMenu(&root);
    QMenu* buttonMenu = new QMenu(&root);
    StreamNameLookup lookup{&root};
    std::string calls;
};

QImage twoPixels()
{
    // The colour bytes all differ and so do the pixels, so a mixed-up byte or pixel order would
    // show in the text and in the picture read back.
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, 0xFF112233);
    image.setPixel(1, 0, 0xFF445566);
    return image;
}

// A column with a reference, an event, a footer, footers, an extra button
// and a first row of each kind a stored layout keeps.
void addColumnWithParts(GridFixture& f, Form& form)
{
    // Added without a width, unlike the columns made by f.add with one, so the expected text has
    // no Width line for the column.
    TColumnEx& c = f.grid->Columns().Add();
    c.SetFieldName("A");
    c.SetImageList(form.images);
    c.PopupMenu = form.columnMenu;
    // The handlers come from the lookup and not from lambdas written here, because a handler
    // without a registered name makes the whole write fail.
    c.OnEditButtonClick = form.lookup.handler<ColumnClick>("AEditButtonClick");
    c.OnEditButtonDown = form.lookup.handler<ColumnDown>("AEditButtonDown");
    c.SetOnGetCellParams(form.lookup.handler<TGetColCellParamsEventEx>("AGetCellParams"));
    c.OnNotInList = form.lookup.handler<TNotInListEventEx>("ANotInList");
    c.OnUpdateData = form.lookup.handler<TColCellUpdateDataEventEx>("AUpdateData");
    // Colours are written with red in the lowest byte: this blue comes out as $00FF0000, and the
    // red given to a footer below as $000000FF.
    c.Title().SetFontColor(ui::rgbColor(0, 0, 0xFF));

    // The single footer is written as dotted properties of the column, while the Footers
    // collection gets nested items of its own.
    c.Footer().SetValueType(fvtSum);
    c.Footer().SetFieldName("N");
    c.Footer().SetAlignment(ui::taRightJustify);
    // With just its value type set, this footer takes one line in the text; properties left alone
    // are not written.
    c.Footers().Add().SetValueType(fvtCount);
    TColumnFooterEx& total = c.Footers().Add();
    total.SetValueType(fvtStaticText);
    total.SetValue("итого");
    total.SetColor(ui::rgbColor(0xFF, 0, 0));

    TEditButtonEx& b = c.EditButtons().Add();
    b.SetStyle(ebsGlyphEx);
    b.SetGlyph(QPixmap::fromImage(twoPixels()));
    b.SetNumGlyphs(2);
    b.SetHint("Выбрать");
    b.DropdownMenu = form.buttonMenu;
    b.OnClick = form.lookup.handler<TButtonClickEventEx>("ButtonClick");
    b.OnDown = form.lookup.handler<TButtonDownEventEx>("ButtonDown");
    b.ShortCut = 16464;
    b.SetVisible(true);
    b.SetWidth(20);

    TSpecRowEx& row = c.DropDownSpecRow();
    row.SetCellsText("<нет>");
    row.SetColor(ui::rgbColor(0xFF, 0xFF, 0));
    // Zero and false are real settings here and get lines of their own. A row where they were
    // never set writes neither, as the key tests below show.
    row.SetShortCut(0);
    row.SetShowIfNotInKeyList(false);
    // The elements are of two kinds on purpose: the number is written bare and the string in
    // quotes, which is how the kinds are told apart on the way back.
    row.SetValue(KeyValue::array({std::int64_t{1}, std::string("x")}));
    row.SetVisible(true);
}

// The title's colour makes its font the title's own: the grid's title
// font as it was then.
std::string withParts(const TCustomDBGridEx& grid)
{
    // FieldName comes first and the other properties follow in alphabetical order, whatever order
    // the setters ran in; button and footer items are sorted too. The last item of a collection
    // closes with end> in place of end. The title font is taken from the grid because its text
    // depends on where the test runs.
    return "Columns = <\n"
           "  item\n"
           "    FieldName = 'A'\n"
           "    DropDownSpecRow.CellsText = '<нет>'\n"
           "    DropDownSpecRow.Color = $0000FFFF\n"
           "    DropDownSpecRow.ShortCut = 0\n"
           "    DropDownSpecRow.ShowIfNotInKeyList = False\n"
           "    DropDownSpecRow.Value = (1 'x')\n"
           "    DropDownSpecRow.Visible = True\n"
           "    EditButtons = <\n"
           "      item\n"
           "        DropdownMenu = ButtonMenu\n"
           "        Glyph.Data = {02000100332211FF665544FF}\n"
           "        Hint = 'Выбрать'\n"
           "        NumGlyphs = 2\n"
           "        OnClick = ButtonClick\n"
           "        OnDown = ButtonDown\n"
           "        ShortCut = 16464\n"
           "        Style = ebsGlyphEx\n"
           "        Visible = True\n"
           "        Width = 20\n"
           "      end>\n"
           "    Footer.Alignment = taRightJustify\n"
           "    Footer.FieldName = 'N'\n"
           "    Footer.ValueType = fvtSum\n"
           "    Footers = <\n"
           "      item\n"
           "        ValueType = fvtCount\n"
           "      end\n"
           "      item\n"
           "        Color = $000000FF\n"
           "        Value = 'итого'\n"
           "        ValueType = fvtStaticText\n"
           "      end>\n"
           "    ImageList = Images\n"
           "    OnEditButtonClick = AEditButtonClick\n"
           "    OnEditButtonDown = AEditButtonDown\n"
           "    OnGetCellParams = AGetCellParams\n"
           "    OnNotInList = ANotInList\n"
           "    OnUpdateData = AUpdateData\n"
           "    PopupMenu = ColumnMenu\n"
           "    Title.Font = '" +
           grid.TitleFont().toString().toStdString() +
           "'\n"
           "    Title.Font.Color = $00FF0000\n"
           "  end>\n";
}

// Components go by their object names, events by their handlers' names,
// the parts as nested values and collections.
TEST(ColumnsStreamParts, WritesReferencesEventsFootersButtonsAndTheFirstRow)
{
    GridFixture f;
    // Declared after the fixture and so destroyed before it, while the column still refers to the
    // components. That works because a column drops references to components that go, which a
    // later test checks.
    Form form;
    f.grid->SetDataSource(&f.source);
    addColumnWithParts(f, form);
    const TColumnsStreamText written = f.grid->WriteStreamProperties();
    EXPECT_EQ(written.error, "");
    EXPECT_EQ(written.text, withParts(*f.grid));
}

// Read back through the form's names, the column refers to the same
// components, runs the same handlers and has the same parts.
TEST(ColumnsStreamParts, ReadBackGivesTheSameColumn)
{
    GridFixture f;
    Form form;
    f.grid->SetDataSource(&f.source);
    // A column that is not in the text: the count of 1 below shows that reading replaces the
    // columns and does not add to them.
    f.add("C", 90, "старый");
    // The text takes its title font from the grid that reads it, so the comparison at the end
    // holds for the same grid. The lookup belongs to the Form whose components and calls are
    // checked below.
    ASSERT_EQ(f.grid->ReadStreamProperties(withParts(*f.grid), form.lookup), "");
    ASSERT_EQ(f.grid->Columns().Count(), 1);
    TColumnEx& c = f.grid->Columns()[0];
    EXPECT_EQ(c.ImageList(), form.images);
    EXPECT_EQ(c.PopupMenu, form.columnMenu);
    // All start at false, so the true found in handled after the calls comes from the click
    // handler.
    bool handled = false, autoRepeat = false, recheck = false, useText = false;
    TColCellParamsEx params;
    std::string text;
    platform::FieldValue value;
    c.OnEditButtonClick(c, handled);
    c.OnEditButtonDown(c, true, autoRepeat, handled);
    c.OnGetCellParams()(c, false, params);
    c.OnNotInList(c, "z", recheck);
    c.OnUpdateData(c, text, value, useText, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(c.Title().FontColor(), ui::rgbColor(0, 0, 0xFF));

    EXPECT_EQ(c.Footer().ValueType(), fvtSum);
    EXPECT_EQ(c.Footer().FieldName(), "N");
    EXPECT_EQ(c.Footer().Alignment(), ui::taRightJustify);
    ASSERT_EQ(c.Footers().Count(), 2);
    EXPECT_EQ(c.Footers()[0].ValueType(), fvtCount);
    EXPECT_EQ(c.Footers()[1].Value(), "итого");
    EXPECT_EQ(c.Footers()[1].Color(), ui::rgbColor(0xFF, 0, 0));

    ASSERT_EQ(c.EditButtons().Count(), 1);
    TEditButtonEx& b = c.EditButtons()[0];
    // Pictures of different formats compare as unequal, and a pixmap may hand back another one
    // than it was given, so both sides are brought to ARGB32.
    EXPECT_EQ(b.Glyph().toImage().convertToFormat(QImage::Format_ARGB32), twoPixels());
    EXPECT_EQ(b.Style(), ebsGlyphEx);
    EXPECT_EQ(b.NumGlyphs(), 2);
    EXPECT_EQ(b.Hint(), "Выбрать");
    EXPECT_EQ(b.DropdownMenu, form.buttonMenu);
    EXPECT_EQ(b.ShortCut, 16464);
    EXPECT_TRUE(b.Visible());
    EXPECT_EQ(b.Width(), 20);
    b.OnClick(nullptr, handled);
    b.OnDown(nullptr, true, autoRepeat, handled);
    // The words stand in the order of the calls above, so two handlers swapped in reading would be
    // noticed even where their signatures are alike.
    EXPECT_EQ(form.calls, "click;down;params;notinlist;update;button;buttondown;");

    const TSpecRowEx& row = c.DropDownSpecRow();
    EXPECT_EQ(row.CellsText(), "<нет>");
    EXPECT_EQ(row.Color(), ui::rgbColor(0xFF, 0xFF, 0));
    EXPECT_EQ(row.ShortCut(), 0);
    EXPECT_FALSE(row.ShowIfNotInKeyList());
    EXPECT_TRUE(VarEquals(row.Value(), KeyValue::array({std::int64_t{1}, std::string("x")})));
    EXPECT_TRUE(row.Visible());

    // A second write catches what the checks above leave out, such as the value type of the second
    // footer.
    EXPECT_EQ(f.grid->WriteStreamProperties().text, withParts(*f.grid));
}

// A first row's key of one value of each kind, or not yet given, comes
// back as it went.
TEST(ColumnsStreamParts, FirstRowKeysOfEachKindComeBack)
{
    // The values are picked for their written form: a sign, a fraction, and a quote inside a
    // string, which would end the string early if it were written as it is.
    const KeyValue keys[] = {KeyValue::unassigned(), KeyValue::single(true),
                             KeyValue::single(std::int64_t{-7}), KeyValue::single(2.5),
                             KeyValue::single(std::string("a'b"))};
    for (const KeyValue& key : keys) {
        GridFixture f, g;
        f.add("A", 50).DropDownSpecRow().SetValue(key);
        const std::string text = f.grid->WriteStreamProperties().text;
        SCOPED_TRACE(text);
        ASSERT_EQ(g.grid->ReadStreamProperties(text), "");
        const KeyValue& back = g.grid->Columns()[0].DropDownSpecRow().Value();
        // An unassigned key has no value to compare, so its state is checked instead.
        EXPECT_TRUE(key.isUnassigned() ? back.isUnassigned() : VarEquals(back, key));
        EXPECT_EQ(g.grid->WriteStreamProperties().text, text);
    }
}

// A first row's key array is written by its elements; one that does not
// count from 0 also by its first index, and comes back with it (the same
// elements from another first index are another key). An array from 0
// keeps its one line.
TEST(ColumnsStreamParts, AFirstRowKeyArrayComesBackWithItsFirstIndex)
{
    const struct Case {
        int lowBound;
        // What the first index adds to the expected text: nothing for 0, otherwise a line right
        // after the value.
        const char* boundLine;
    } cases[] = {
        {0, ""},
        {1, "    DropDownSpecRow.Value.LowBound = 1\n"},
        {-3, "    DropDownSpecRow.Value.LowBound = -3\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lowBound);
        // The last argument is the index of the first element: with -3 the two elements stand at
        // -3 and -2.
        const KeyValue key = KeyValue::array({std::int64_t{1}, std::string("x")}, c.lowBound);
        GridFixture f, g;
        f.add("A", 50).DropDownSpecRow().SetValue(key);
        const TColumnsStreamText written = f.grid->WriteStreamProperties();
        EXPECT_EQ(written.error, "");
        EXPECT_EQ(written.text, std::string("Columns = <\n"
                                            "  item\n"
                                            "    FieldName = 'A'\n"
                                            "    DropDownSpecRow.Value = (1 'x')\n") +
                                    c.boundLine +
                                    "    Width = 50\n"
                                    "  end>\n");
        ASSERT_EQ(g.grid->ReadStreamProperties(written.text), "");
        const KeyValue& back = g.grid->Columns()[0].DropDownSpecRow().Value();
        // Has to hold before arrayValue is read in the next check, so a failure ends the test
        // here.
        ASSERT_TRUE(back.isArray());
        EXPECT_EQ(back.arrayValue().lowBound, c.lowBound);
        EXPECT_TRUE(VarEquals(back, key));
        EXPECT_EQ(g.grid->WriteStreamProperties().text, written.text);
    }

    // The first index moves the array the line before it gave; without one,
    // or with no whole number, the text is refused.
    const struct Bad {
        // These go into an item after two lines the test supplies, so the first of them is the
        // third of the whole text. That is why a lone LowBound is reported at 3, and one after a
        // Value at 4.
        const char* lines;
        const char* error;
    } bad[] = {
        {"    DropDownSpecRow.Value.LowBound = 1\n",
         "Строка 3: неверное значение свойства DropDownSpecRow.Value.LowBound"},
        {"    DropDownSpecRow.Value = 5\n    DropDownSpecRow.Value.LowBound = 1\n",
         "Строка 4: неверное значение свойства DropDownSpecRow.Value.LowBound"},
        {"    DropDownSpecRow.Value = (5)\n    DropDownSpecRow.Value.LowBound = 1.5\n",
         "Строка 4: неверное значение свойства DropDownSpecRow.Value.LowBound"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.lines);
        GridFixture f;
        // Stands for the layout the user already has. The error comes after the new item was
        // opened, yet this column must still be there, so reading may not touch the grid before
        // the whole text is accepted.
        f.add("C", 90, "старый");
        EXPECT_EQ(f.grid->ReadStreamProperties(std::string("Columns = <\n  item\n") + b.lines + "  end>\n"),
                  b.error);
        ASSERT_EQ(f.grid->Columns().Count(), 1);
        EXPECT_EQ(f.grid->Columns()[0].FieldName(), "C");
    }
}

// A component that goes leaves no reference behind: the column and its
// button forget it, and the stream has nothing of it to write.
TEST(ColumnsStreamParts, AComponentThatGoesIsForgotten)
{
    GridFixture f;
    Form form;
    TColumnEx& c = f.add("A", 50);
    c.SetImageList(form.images);
    c.PopupMenu = form.columnMenu;
    TEditButtonEx& b = c.EditButtons().Add();
    b.DropdownMenu = form.buttonMenu;
    // Deleting a child takes it out of its parent, so root does not delete it a second time. The
    // pointers in form dangle from here on and must not be used.
    delete form.images;
    delete form.columnMenu;
    delete form.buttonMenu;
    EXPECT_EQ(c.ImageList(), nullptr);
    EXPECT_EQ(c.PopupMenu, nullptr);
    EXPECT_EQ(b.DropdownMenu, nullptr);
    const TColumnsStreamText written = f.grid->WriteStreamProperties();
    EXPECT_EQ(written.error, "");
    // The button outlives its menu: its item stays in the text with no properties inside.
    EXPECT_EQ(written.text, "Columns = <\n"
                            "  item\n"
                            "    FieldName = 'A'\n"
                            "    EditButtons = <\n"
                            "      item\n"
                            "      end>\n"
                            "    Width = 50\n"
                            "  end>\n");
}

// What has no name to be written by is refused, naming the column and the
// property; nothing is written then.
TEST(ColumnsStreamParts, ReferenceOrHandlerWithoutANameIsNotWritten)
{
    // One change that can't be written and the error it must give. The last row's array is made
    // with 2 as its third argument and is refused as not one-dimensional, since the text has no
    // form for it.
    struct Case {
        std::function<void(TColumnEx&, Form&)> set;
        const char* error;
    } const cases[] = {
        {[](TColumnEx& c, Form& form) {
             // The Form has already named the component, so the name is taken away again.
             form.images->setObjectName("");
             c.SetImageList(form.images);
         },
         "Столбец 2: компонент свойства ImageList без имени"},
        {[](TColumnEx& c, Form& form) {
             // A name that is not empty can still be refused: this one has Cyrillic letters and a
             // space.
             form.columnMenu->setObjectName("Меню столбца");
             c.PopupMenu = form.columnMenu;
         },
         "Столбец 2: компонент свойства PopupMenu: имя \"Меню столбца\" не годится (только латинские буквы, "
         "цифры и _)"},
        {[](TColumnEx& c, Form&) { c.OnNotInList = [](TColumnEx&, const QString&, bool&) {}; },
         "Столбец 2: обработчик события OnNotInList без имени"},
        {[](TColumnEx& c, Form&) {
             // The first button has no handler, which is allowed, so the error has to name the
             // second. Buttons are counted from 1 in the message, as columns are.
             c.EditButtons().Add();
             c.EditButtons().Add().OnClick = [](QObject*, bool&) {};
         },
         "Столбец 2, EditButtons 2: обработчик события OnClick без имени"},
        {[](TColumnEx& c, Form&) { c.DropDownSpecRow().SetValue(KeyValue::array({std::int64_t{1}}, 0, 2)); },
         "Столбец 2: массив свойства Value не записать: он не одномерный"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        GridFixture f;
        Form form;
        // A sound column in front makes the faulty one number 2, and shows that the text stays
        // empty even though the first column could have been written.
        f.add("N", 40);
        c.set(f.add("A", 50), form);
        const TColumnsStreamText written = f.grid->WriteStreamProperties();
        EXPECT_EQ(written.error, c.error);
        EXPECT_EQ(written.text, "");
    }
}

} // namespace
} // namespace vendrok::grid::test
