#include "grid/columns/columns_stream.h"
#include "grid_fixture.h"

#include <gtest/gtest.h>

namespace vendrok::grid::test {
namespace {

// Columns with own values of most kinds: a caption, a width, a colour, a
// float, a list, a quote in a text, control characters, a sort marker, a
// hidden column, an input-method mode and a switched-off default.
void addStoredColumns(GridFixture& f)
{
    f.add("N", 40, "№");
    TColumnEx& a = f.grid->Columns().Add();
    a.SetFieldName("A");
    a.SetColor(ui::rgbColor(0xFF, 0, 0));
    a.Increment = 0.5;
    a.PickList() = QStringList{"x", "y"};
    a.Title().SetTitleCaption("Цена 'руб'");
    a.Title().SetSortMarker(smUpEx);
    a.SetVisible(false);
    TColumnEx& b = f.grid->Columns().Add();
    b.SetFieldName("B");
    b.SetImeMode(ui::imSAlpha);
    b.Title().Hint = "a\r\nb";
    b.SetAutoFitColWidth(false);
    // Written only when it differs from what it inherits.
    b.SetEndEllipsis(false);
}

const char* const kStored = "Columns = <\n"
                            "  item\n"
                            "    FieldName = 'N'\n"
                            "    Title.Caption = '№'\n"
                            "    Width = 40\n"
                            "  end\n"
                            "  item\n"
                            "    FieldName = 'A'\n"
                            "    Color = $000000FF\n"
                            "    Increment = 0.5\n"
                            "    PickList.Strings = ('x' 'y')\n"
                            "    Title.Caption = 'Цена ''руб'''\n"
                            "    Title.SortIndex = 1\n"
                            "    Title.SortMarker = smUpEx\n"
                            "    Visible = False\n"
                            "  end\n"
                            "  item\n"
                            "    FieldName = 'B'\n"
                            "    AutoFitColWidth = False\n"
                            "    ImeMode = imSAlpha\n"
                            "    Title.Hint = 'a'#13#10'b'\n"
                            "  end>\n";

// The grid writes its program-made columns as "Columns", each with only
// what it holds of its own.
TEST(ColumnsStream, WritesEachColumnsOwnValuesUnderColumns)
{
    GridFixture f;
    f.grid->SetDataSource(&f.source);
    addStoredColumns(f);
    EXPECT_EQ(f.grid->WriteStreamProperties().text, kStored);
}

// A layout written and read back gives the same columns: the same values,
// the same stream again, and the marked column in the sort list.
TEST(ColumnsStream, ReadBackGivesTheSameColumns)
{
    GridFixture f;
    f.grid->SetDataSource(&f.source);
    f.add("C", 90, "старый");
    EXPECT_EQ(f.grid->ReadStreamProperties(kStored), "");
    TDBGridColumnsEx& columns = f.grid->Columns();
    ASSERT_EQ(columns.Count(), 3);
    EXPECT_EQ(columns[0].FieldName(), "N");
    EXPECT_EQ(columns[0].Title().Caption(), "№");
    EXPECT_EQ(columns[0].Width(), 40);
    EXPECT_EQ(columns[1].Color(), ui::rgbColor(0xFF, 0, 0));
    EXPECT_EQ(columns[1].Increment, 0.5);
    EXPECT_EQ(columns[1].PickList(), (QStringList{"x", "y"}));
    EXPECT_EQ(columns[1].Title().Caption(), "Цена 'руб'");
    EXPECT_FALSE(columns[1].Visible());
    ASSERT_EQ(f.grid->SortMarkedColumnList().size(), 1u);
    EXPECT_EQ(f.grid->SortMarkedColumnList()[0], &columns[1]);
    EXPECT_EQ(columns[2].ImeMode(), ui::imSAlpha);
    EXPECT_EQ(columns[2].Title().Hint, "a\r\nb");
    EXPECT_FALSE(columns[2].AutoFitColWidth());
    EXPECT_FALSE(columns[2].Assigned(cvWidth));
    EXPECT_TRUE(columns.IsPersistent());
    EXPECT_EQ(f.grid->WriteStreamProperties().text, kStored);

    // An own font survives the trip too.
    QFont font("DejaVu Sans", 13);
    font.setBold(true);
    columns[0].SetFont(font);
    const std::string withFont = f.grid->WriteStreamProperties().text;
    GridFixture g;
    g.grid->SetDataSource(&g.source);
    EXPECT_EQ(g.grid->ReadStreamProperties(withFont), "");
    EXPECT_EQ(g.grid->Columns()[0].Font().qfont().toString(), font.toString());
    EXPECT_EQ(g.grid->WriteStreamProperties().text, withFont);
}

// A column font's colour is written beside its font and read back. Setting
// the colour makes the font the column's own, so the font is written too,
// as the grid had it then. A column that never set one writes no line of
// either (the layout above stays as it was).
TEST(ColumnsStream, AColumnFontsColourComesBack)
{
    GridFixture f;
    f.grid->SetDataSource(&f.source);
    f.add("N", 40).SetFontColor(ui::rgbColor(0, 0x80, 0));
    f.add("A", 50).SetFontColor(ui::clHighlightText);
    const std::string font = "    Font = '" + f.grid->Font().toString().toStdString() + "'\n";
    const std::string stored = "Columns = <\n"
                               "  item\n"
                               "    FieldName = 'N'\n" +
                               font +
                               "    Font.Color = $00008000\n"
                               "    Width = 40\n"
                               "  end\n"
                               "  item\n"
                               "    FieldName = 'A'\n" +
                               font +
                               "    Font.Color = $8000000E\n"
                               "    Width = 50\n"
                               "  end>\n";
    EXPECT_EQ(f.grid->WriteStreamProperties().text, stored);

    GridFixture g;
    g.grid->SetDataSource(&g.source);
    ASSERT_EQ(g.grid->ReadStreamProperties(stored), "");
    TDBGridColumnsEx& columns = g.grid->Columns();
    ASSERT_EQ(columns.Count(), 2);
    EXPECT_EQ(columns[0].FontColor(), ui::rgbColor(0, 0x80, 0));
    EXPECT_EQ(columns[1].FontColor(), ui::clHighlightText);
    EXPECT_TRUE(columns[0].Assigned(cvFont));
    EXPECT_EQ(g.grid->WriteStreamProperties().text, stored);

    // Back to the grid's colour: the colour's line goes, the own font stays.
    columns[0].SetFontColor(ui::clDefault);
    columns[1].SetFontColor(ui::clDefault);
    EXPECT_EQ(g.grid->WriteStreamProperties().text, "Columns = <\n"
                                                    "  item\n"
                                                    "    FieldName = 'N'\n" +
                                                        font +
                                                        "    Width = 40\n"
                                                        "  end\n"
                                                        "  item\n"
                                                        "    FieldName = 'A'\n" +
                                                        font +
                                                        "    Width = 50\n"
                                                        "  end>\n");
}

// Without persistent columns nothing is written; against an ancestor only
// a difference in persistence or in the columns is.
TEST(ColumnsStream, WrittenOnlyForPersistentColumnsOrWhereTheyDifferFromTheAncestor)
{
    GridFixture empty;
    EXPECT_EQ(empty.grid->WriteStreamProperties().text, "");

    GridFixture f, ancestor;
    addStoredColumns(f);
    addStoredColumns(ancestor);
    EXPECT_EQ(f.grid->WriteStreamProperties(ancestor.grid.get()).text, "");
    f.grid->Columns()[2].SetWidth(77);
    EXPECT_NE(f.grid->WriteStreamProperties(ancestor.grid.get()).text.find("    Width = 77\n"),
              std::string::npos);
    // The grid's own default column has nothing of its own to write.
    EXPECT_EQ(empty.grid->WriteStreamProperties(ancestor.grid.get()).text, "Columns = <\n  item\n  end>\n");

    // An empty collection read back leaves the program no columns of its own.
    GridFixture none;
    none.add("C", 90, "старый");
    EXPECT_EQ(none.grid->ReadStreamProperties("Columns = <>\n"), "");
    EXPECT_FALSE(none.grid->Columns().IsPersistent());
    EXPECT_EQ(none.grid->WriteStreamProperties().text, "");
}

// A column's own word wrap comes back as it was kept, even where it equals
// what the column would read before its field is there: read into a grid
// that gets its data set only afterwards, the text column still does not
// wrap.
TEST(ColumnsStream, AStoredWordWrapStaysTheColumnsOwnBeforeItsFieldIsBound)
{
    GridFixture f;
    EXPECT_EQ(f.grid->ReadStreamProperties("Columns = <\n"
                                           "  item\n"
                                           "    FieldName = 'A'\n"
                                           "    WordWrap = False\n"
                                           "  end>\n"),
              "");
    f.grid->SetDataSource(&f.source);
    TColumnEx& a = f.grid->Columns()[0];
    ASSERT_NE(a.Field(), nullptr);
    EXPECT_TRUE(a.Assigned(cvWordWrap));
    EXPECT_FALSE(a.WordWrap());
    // Outside loading the default still leaves the value unassigned.
    TColumnEx& b = f.grid->Columns().Add();
    b.SetFieldName("B");
    b.SetWordWrap(true);
    EXPECT_FALSE(b.Assigned(cvWordWrap));
}

// Text that is not such a stream is refused with its line, and the grid
// keeps its columns.
TEST(ColumnsStream, UnreadableStreamIsRefusedAndChangesNothing)
{
    struct Case {
        const char* text;
        const char* error;
    } const cases[] = {
        {"Columns <\n", "Строка 1: ожидалось \"Columns = <\""},
        {"Columns = <\n  item\n    Width = abc\n  end>\n", "Строка 3: неверное значение свойства Width"},
        {"Columns = <\n  item\n    Height = 3\n  end>\n", "Строка 3: неизвестное свойство \"Height\""},
        {"Columns = <\n  item\n    Title.SortMarker = smSideways\n  end>\n",
         "Строка 3: неверное значение свойства Title.SortMarker"},
        {"Columns = <\n  item\n    Visible = 1\n  end>\n", "Строка 3: неверное значение свойства Visible"},
        {"Columns = <\n  item\n    FieldName = 'N\n  end>\n",
         "Строка 3: неверное значение свойства FieldName"},
        {"Columns = <\n  item\n    Title.Hint = #300\n  end>\n",
         "Строка 3: неверное значение свойства Title.Hint"},
        {"Columns = <\n  item\n    FieldName = 'N'\n", "Строка 4: поток столбцов не закончен"},
        {"Columns = <\n  item\n  end>\nColumns = <>\n", "Строка 4: лишний текст после столбцов"},
        // Names the form does not know, or knows as something else.
        {"Columns = <\n  item\n    ImageList = Nowhere\n  end>\n",
         "Строка 3: нет компонента \"Nowhere\" для свойства ImageList"},
        {"Columns = <\n  item\n    PopupMenu = Images\n  end>\n",
         "Строка 3: нет компонента \"Images\" для свойства PopupMenu"},
        {"Columns = <\n  item\n    OnNotInList = Missing\n  end>\n",
         "Строка 3: нет обработчика \"Missing\" для события OnNotInList"},
        {"Columns = <\n  item\n    OnEditButtonClick = ButtonClick\n  end>\n",
         "Строка 3: нет обработчика \"ButtonClick\" для события OnEditButtonClick"},
        {"Columns = <\n  item\n    OnNotInList = 'Missing'\n  end>\n",
         "Строка 3: неверное значение свойства OnNotInList"},
        // The parts' values and collections.
        {"Columns = <\n  item\n    Footer.ValueType = fvtMost\n  end>\n",
         "Строка 3: неверное значение свойства Footer.ValueType"},
        {"Columns = <\n  item\n    DropDownSpecRow.Value = (1 (2))\n  end>\n",
         "Строка 3: неверное значение свойства DropDownSpecRow.Value"},
        {"Columns = <\n  item\n    DropDownSpecRow.ShortCut = 65536\n  end>\n",
         "Строка 3: неверное значение свойства DropDownSpecRow.ShortCut"},
        {"Columns = <\n  item\n    EditButtons = 3\n  end>\n",
         "Строка 3: неверное значение свойства EditButtons"},
        {"Columns = <\n  item\n    Width = <\n    end>\n  end>\n", "Строка 4: ожидалось \"item\""},
        {"Columns = <\n  item\n    Footers = <\n      item\n        ValueType = fvtMost\n      end>\n  "
         "end>\n",
         "Строка 5: неверное значение свойства ValueType"},
        {"Columns = <\n  item\n    EditButtons = <\n      item\n        Colour = 1\n      end>\n  end>\n",
         "Строка 5: неизвестное свойство \"Colour\""},
        {"Columns = <\n  item\n    EditButtons = <\n      item\n        NumGlyphs = 5\n      end>\n  end>\n",
         "Строка 5: неверное значение свойства NumGlyphs"},
        {"Columns = <\n  item\n    EditButtons = <\n      item\n        Glyph.Data = {0200010033}\n      "
         "end>\n"
         "  end>\n",
         "Строка 5: неверное значение свойства Glyph.Data"},
        {"Columns = <\n  item\n    EditButtons = <\n      item\n        Glyph.Data = {0000010000000000}\n"
         "      end>\n  end>\n",
         "Строка 5: неверное значение свойства Glyph.Data"},
        {"Columns = <\n  item\n    EditButtons = <\n      item\n        Glyph.Data = {01000100GG000000}\n"
         "      end>\n  end>\n",
         "Строка 5: неверное значение свойства Glyph.Data"},
        {"Columns = <\n  item\n    EditButtons = <\n      item\n", "Строка 5: поток столбцов не закончен"},
        // A part that fails after the column's first values changes nothing.
        {"Columns = <\n  item\n    FieldName = 'N'\n    EditButtons = <\n      item\n        Width = 20\n"
         "      end\n      item\n        Style = ebsRound\n      end>\n  end>\n",
         "Строка 9: неверное значение свойства Style"},
    };
    // The form the names are looked up on.
    QWidget root;
    auto* images = new ui::ImageList(&root);
    images->setObjectName("Images");
    StreamNameLookup lookup(&root);
    lookup.addHandler<TButtonClickEventEx>("ButtonClick", [](QObject*, bool&) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GridFixture f;
        f.grid->SetDataSource(&f.source);
        f.add("C", 90, "старый");
        EXPECT_EQ(f.grid->ReadStreamProperties(c.text, lookup), c.error);
        ASSERT_EQ(f.grid->Columns().Count(), 1);
        EXPECT_EQ(f.grid->Columns()[0].Title().Caption(), "старый");
    }
}

} // namespace
} // namespace vendrok::grid::test
