/*
 * Checks how a table built through TestTable turns field declarations and loaded rows into dataset
 * fields, columns, sort orders, sums, group nodes and settings paths. The usual path is declare,
 * which makes the fields and the settings folder, then load, which writes rows into those fields,
 * so the two cannot be swapped. Faults gather in the table's errors list as pairs of message and
 * source, in the order raised. Two numberings run side by side: columns count STYLE as 0, so CODE
 * is 1 and PRICE is 3, while the dataset also counts ID and PARENTID ahead of STYLE.
 */
#include "test_table.h"

#include "app/table_window/decimal_text.h"
#include "app/table_window/grid_layout_file.h"
#include "platform/atomic_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace vendrok::app {
namespace {

using platform::Alignment;
using platform::FieldType;
using test::TestTable;

// A small goods-like table: CODE, DESCR, PRICE and a text column of numbers.
void declare(TestTable& t, const std::filesystem::path& base)
{
    // Must be set before SetReferenceName, which creates its folder under BaseFolder.
    t.BaseFolder = base;
    t.SetReferenceName("CAS_Goods");
    t.ResetTable();
    // The first declaration brings ID, PARENTID and STYLE along, so these four calls give 3 + 4 =
    // 7 dataset fields but 1 + 4 = 5 columns.
    t.CS_SetField("CODE", 6, SearchFieldKind::Integer, Alignment::Right, "Код", "");
    t.CS_SetField("DESCR", 56, SearchFieldKind::Text, Alignment::Left, "Наименование", "");
    // The price is a whole number whose last two digits are the fraction; the quoted point in the
    // format sets them off, so 123456789 is shown as 1 234 567.89.
    t.CS_SetField("PRICE", 15, SearchFieldKind::Integer, Alignment::Right, "Цена", "### ### ##0\".\"00");
    // Declared as text, so a sum over this column has to parse the values.
    t.CS_SetField("AMOUNT", 10, SearchFieldKind::Text, Alignment::Right, "Количество", "");
    // The trailing blank is part of the name and stays in the names of the settings files.
    t.SetDataFile("Товары ");
}

// One record to load, by default an element at the top level, whose parent is "0". The code also
// serves as the ID, and a null parent leaves PARENTID unset.
struct Row {
    int code;
    const char* name;
    int price;
    const char* amount;
    int style = style_bits::Element;
    const char* parent = "0";
};

// Posts the rows one by one between BeginLoad and EndProgress. A further call replaces the earlier
// rows: the node test loads 499 groups, then 500, and expects 500 nodes rather than 999.
void load(TestTable& t, const std::vector<Row>& rows)
{
    t.BeginLoad(static_cast<int>(rows.size()));
    auto& tbl = t.Tbl();
    for (const Row& r : rows) {
        tbl.append();
        tbl.fieldByName("ID").setAsString(std::to_string(r.code));
        // Skipping the assignment keeps the field unset, which is the state CheckBD has to report;
        // the "0" of a top-level record is a set value.
        if (r.parent)
            tbl.fieldByName("PARENTID").setAsString(r.parent);
        tbl.fieldByName("STYLE").setAsInteger(r.style);
        tbl.fieldByName("CODE").setAsInteger(r.code);
        tbl.fieldByName("DESCR").setAsString(r.name);
        tbl.fieldByName("PRICE").setAsInteger(r.price);
        tbl.fieldByName("AMOUNT").setAsString(r.amount);
        tbl.post();
        // Comes after post, when the fields of the row are complete.
        t.AddRecord();
    }
    t.EndProgress();
}

// Reads DESCR from the first record to the last in the current order. It leaves the dataset at its
// end, so a caller that cares about the current record must check it beforehand or locate it
// again.
std::vector<std::string> namesInOrder(TestTable& t)
{
    std::vector<std::string> names;
    for (t.Tbl().first(); !t.Tbl().eof(); t.Tbl().next())
        names.push_back(t.Tbl().fieldByName("DESCR").asString());
    return names;
}

TEST(SearchTable, FirstFieldBringsIdParentIdAndTheStyleColumn)
{
    test::TempDir dir;
    TestTable t;
    declare(t, dir.path());
    ASSERT_EQ(t.Tbl().fieldCount(), 7);
    EXPECT_EQ(t.Tbl().field(0).name(), "ID");
    EXPECT_EQ(t.Tbl().field(0).type(), FieldType::String);
    EXPECT_EQ(t.Tbl().field(0).size(), 20);
    EXPECT_EQ(t.Tbl().field(1).name(), "PARENTID");
    EXPECT_EQ(t.Tbl().field(2).name(), "STYLE");
    EXPECT_EQ(t.Tbl().field(2).type(), FieldType::Smallint);
    // The automatic ID and PARENTID have no column; STYLE has the fixed one.
    ASSERT_EQ(t.columns().size(), 5u);
    // The columns start with STYLE because ID and PARENTID, though first in the dataset, get none.
    // Equal width, minimum and maximum pin it at 25.
    const TableColumn& style = t.columns()[0];
    EXPECT_EQ(style.fieldName, "STYLE");
    EXPECT_EQ(style.title, "гр эл");
    EXPECT_FALSE(style.titleButton);
    EXPECT_EQ(style.width, 25);
    EXPECT_EQ(style.minWidth, 25);
    EXPECT_EQ(style.maxWidth, 25);
    EXPECT_EQ(style.keyList, "0");
    EXPECT_EQ(t.columns()[3].title, "Цена");
    EXPECT_TRUE(t.columns()[3].titleButton);
    EXPECT_TRUE(t.errors.empty());
}

TEST(SearchTable, FieldKindsGiveTypesAndFormats)
{
    test::TempDir dir;
    TestTable t;
    t.BaseFolder = dir.path();
    t.SetReferenceName("x");
    // Kinds are given as plain numbers 1 to 6, the whole range the table accepts here. The name
    // doubles as the title, so the names must differ or the later field would be refused.
    struct Case {
        const char* name;
        int size;
        int kind;
        const char* format;
        FieldType type;
        const char* shownFormat;
    };
    // Text drops its format. A float with an empty or blank format gets one built from its size,
    // so size 3 gives "0.000" and size 0 gives "0", while a format of its own, "#.#", wins over
    // the size. Integer formats pass through unchanged.
    const Case cases[] = {
        {"T", 10, 1, "0.00", FieldType::String, ""},   {"F3", 3, 2, "", FieldType::Float, "0.000"},
        {"F0", 0, 2, "  ", FieldType::Float, "0"},     {"FF", 2, 2, "#.#", FieldType::Float, "#.#"},
        {"I", 0, 3, "###", FieldType::Integer, "###"}, {"S", 0, 4, "", FieldType::Smallint, ""},
        {"B", 0, 5, "", FieldType::Boolean, ""},       {"L", 0, 6, "", FieldType::Largeint, ""},
    };
    for (const Case& c : cases)
        t.CS_SetField(c.name, c.size, c.kind, Alignment::Left, c.name, c.format);
    // A second loop, so the fields are examined after the last declaration and a later one that
    // disturbed an earlier one would show.
    for (const Case& c : cases) {
        const platform::Field& f = t.Tbl().fieldByName(c.name);
        EXPECT_EQ(f.type(), c.type) << c.name;
        EXPECT_EQ(f.displayFormat(), c.shownFormat) << c.name;
    }
    EXPECT_EQ(t.Tbl().fieldByName("T").size(), 10);
    EXPECT_TRUE(t.errors.empty());
}

// Names are compared without regard to case and titles without their outer blanks. The messages
// differ in what they quote: the field name appears in capitals, the title exactly as it was
// passed in.
TEST(SearchTable, RefusedDeclarationsNameTheFaultAndAddNothing)
{
    test::TempDir dir;
    TestTable t;
    declare(t, dir.path());
    const int fields = t.Tbl().fieldCount();
    t.CS_SetField("descr", 10, SearchFieldKind::Text, Alignment::Left, "Другое", "");
    t.CS_SetField("OTHER", 10, SearchFieldKind::Text, Alignment::Left, "  Цена ", "");
    // Kind 9 is outside 1 to 6. This refusal comes from a different source, "AddField", whose text
    // ends in a blank that the comparison needs.
    t.CS_SetField("ODD", 10, 9, Alignment::Left, "Странное", "");
    EXPECT_EQ(t.Tbl().fieldCount(), fields);
    ASSERT_EQ(t.errors.size(), 3u);
    EXPECT_EQ(t.errors[0].first, "Поле \"DESCR\" уже существует!");
    EXPECT_EQ(t.errors[0].second, "ContextSearch \"CS_SetField\"");
    EXPECT_EQ(t.errors[1].first, "Заголовок поля \"  Цена \" уже существует!");
    EXPECT_EQ(t.errors[2].first, "Такого типа поля не существует!");
    EXPECT_EQ(t.errors[2].second, "ContextSearch \"AddField\" ");
}

TEST(SearchTable, ReferenceAndDataNamesMakeTheSettingsPaths)
{
    test::TempDir dir;
    TestTable t;
    t.BaseFolder = dir.path();
    // An empty reference name still needs a folder, so a fixed name takes its place.
    t.SetReferenceName("");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "неизвестный"));
    // The dot, backslash and colon are dropped rather than replaced, which leaves "abcd" as a
    // single folder.
    t.SetReferenceName("a.b\\c:d");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "abcd"));
    t.SetReferenceName("CAS_Goods");
    t.SetDataFile("Товары ");
    EXPECT_EQ(t.RefBaseName, "Товары ");
    EXPECT_EQ(t.prmFilePath(), dir / "CAS_Goods" / "Prm_Товары .dat");
    EXPECT_EQ(t.dbgFilePath(), dir / "CAS_Goods" / "DBG_Товары .dat");
    EXPECT_EQ(t.pf9FilePath(), dir / "CAS_Goods" / "PF9_Товары .dat");
    // Two dots in the name show where it is cut: at the first one, giving "goods" and not
    // "goods.v2". The folder is dropped as well, while DisplayName keeps the full path.
    const auto data = dir / "goods.v2.txt";
    platform::writeFileAtomically(data.string(), "x");
    t.SetDataFile(data.string());
    EXPECT_EQ(t.RefBaseName, "goods");
    EXPECT_EQ(t.DisplayName, data.string());
}

TEST(SearchTable, GroupRecordsGetNodesInStepsOf500)
{
    test::TempDir dir;
    TestTable t;
    declare(t, dir.path());
    // Elements get no nodes however many are loaded, so the capacity stays 0 too.
    std::vector<Row> elements(1200, Row{1, "x", 0, ""});
    for (int i = 0; i < 1200; ++i)
        elements[static_cast<std::size_t>(i)].code = i + 1;
    load(t, elements);
    EXPECT_EQ(t.RecordsLoaded, 1200);
    EXPECT_EQ(t.NodeCount, 0);
    EXPECT_EQ(t.NodeCapacity, 0);

    // These rows share the ID 1; nodes are made per group record, not per distinct ID.
    std::vector<Row> groups(499, Row{1, "группа", 0, "", style_bits::Group});
    load(t, groups);
    EXPECT_EQ(t.NodeCapacity, 500);
    // The 500th group fills the last free place, and the capacity grows to 1000 at once instead of
    // waiting for a 501st. Style is a set of bits, so Marked can accompany Group.
    groups.push_back(Row{500, "последняя", 0, "", style_bits::Group | style_bits::Marked});
    load(t, groups);
    EXPECT_EQ(t.NodeCount, 500);
    EXPECT_EQ(t.NodeCapacity, 1000);
    EXPECT_EQ(t.Nodes[499].DESCR, "последняя");
    EXPECT_TRUE(t.Nodes[499].marked);
    // One value per dataset field, with ID, PARENTID and STYLE included.
    EXPECT_EQ(t.Nodes[499].values.size(), 7u);
}

// Goes through the checks from the most basic fault onward: no fields, a required field missing, a
// record without a parent, the settings folder gone. Each block has a fresh table, so its first
// fault is at index 0 of errors.
TEST(SearchTable, CheckBDReportsTheFirstFault)
{
    test::TempDir dir;
    {
        TestTable t;
        EXPECT_FALSE(t.CheckBD());
        EXPECT_EQ(t.errors.at(0).first, "Не заданы поля БД! Отображение БД не возможно!");
    }
    {
        TestTable t;
        t.BaseFolder = dir.path();
        t.SetReferenceName("x");
        t.CS_SetField("CODE", 0, SearchFieldKind::Integer, Alignment::Left, "Код", "");
        EXPECT_FALSE(t.CheckBD());
        EXPECT_EQ(t.errors.at(0).first, "Нет одного из обязательных полей \"CODE\", \"DESCR\"!");
        EXPECT_EQ(t.errors.at(0).second, "ContextSearch \"CheckBD\"");
    }
    {
        TestTable t;
        declare(t, dir.path());
        load(t, {{1, "без группы", 100, "", style_bits::Element, nullptr}});
        EXPECT_FALSE(t.CheckBD());
        EXPECT_EQ(t.errors.at(0).first, "Имеются записи с не заданным \"PARENTID\"");
        // The new rows replace the one without a parent, so the same table now passes.
        load(t, {{1, "с группой", 100, ""}});
        EXPECT_TRUE(t.CheckBD());
        // Takes away the folder that SetReferenceName made. The errors list still holds the
        // PARENTID message, hence the look at its last entry below.
        std::filesystem::remove_all(dir / "CAS_Goods");
        EXPECT_FALSE(t.CheckBD());
        EXPECT_NE(t.errors.back().first.find("не существует!"), std::string::npos);
    }
}

TEST(SearchTable, TitleClicksCycleDescendingAscendingAndLoadOrder)
{
    test::TempDir dir;
    TestTable t;
    declare(t, dir.path());
    load(t, {{1, "Сыр", 500, ""}, {2, "Молоко", 1250, ""}, {3, "Хлеб", 90, ""}});
    // A column index; among the dataset's fields PRICE is number 5.
    constexpr int price = 3;
    // With prices 500, 1250 and 90, descending order puts 1250 first and ascending order puts 90
    // first. The third click matches neither and gives back the order of loading.
    const std::vector<std::pair<SortMarker, std::vector<std::string>>> steps{
        {SortMarker::Down, {"Молоко", "Сыр", "Хлеб"}},
        {SortMarker::Up, {"Хлеб", "Сыр", "Молоко"}},
        {SortMarker::None, {"Сыр", "Молоко", "Хлеб"}},
    };
    for (const auto& [marker, order] : steps) {
        t.Tbl().first();
        // The record has to be located again on each pass, because namesInOrder left the dataset
        // at its end.
        t.Tbl().Locate("ID", platform::FieldValue(std::string("2")));
        t.TitleBtnClick(price);
        EXPECT_EQ(t.columns()[price].sortMarker, marker);
        EXPECT_EQ(t.Tbl().fieldByName("DESCR").asString(), "Молоко"); // the current record stays
        EXPECT_EQ(namesInOrder(t), order);
    }
    // The fourth click starts the cycle over with descending order, so the sort panel names this
    // column.
    t.TitleBtnClick(price);
    EXPECT_EQ(t.sortPanelText(), "\"Цена\"");
    t.TitleBtnClick(1); // another title starts descending and clears the first
    EXPECT_EQ(t.columns()[1].sortMarker, SortMarker::Down);
    EXPECT_EQ(t.columns()[price].sortMarker, SortMarker::None);
    EXPECT_EQ(t.sortPanelText(), "\"Код\"");
}

TEST(SearchTable, PositionIsKeptByIdAndFallsBackToTheFirstRecord)
{
    test::TempDir dir;
    TestTable t;
    declare(t, dir.path());
    load(t, {{1, "a", 0, ""}, {2, "b", 0, ""}, {3, "c", 0, ""}});
    t.Tbl().Locate("ID", platform::FieldValue(std::string("2")));
    t.SavePosition();
    // Turns the order into c, b, a, so a position kept as a row number could not be told from luck
    // only if the row moved; the ID is what is looked up.
    t.Tbl().SortRecords("DESCR", false, true);
    t.RestorePosition();
    EXPECT_EQ(t.Tbl().fieldByName("ID").asString(), "2");
    // Deletes the very record whose ID was saved. The second restore finds no match and goes to
    // the first record, c with ID 3.
    t.Tbl().deleteRecord();
    t.RestorePosition();
    EXPECT_EQ(t.Tbl().fieldByName("ID").asString(), "3"); // the first after the descending sort
    t.SetResultFromCurrent();
    EXPECT_EQ(t.ResultID, "3");
    EXPECT_EQ(t.ResultCode, "3");
}

TEST(SearchTable, SumsAndCounts)
{
    test::TempDir dir;
    TestTable t;
    declare(t, dir.path());
    // The amounts add up as 1.5 + 2.5 + 0, since "нет" cannot be read as a number and counts as 0.
    // The prices add up to 1250 + 123455539 = 123456789.
    load(t, {{1, "a", 1250, "1.5"}, {2, "b", 123455539, "2,5"}, {3, "c", 0, "нет"}});
    t.Tbl().Locate("ID", platform::FieldValue(std::string("2")));
    EXPECT_EQ(t.SumColumnText(4), "4");            // both decimal marks, whatever the locale
    EXPECT_EQ(t.SumColumnText(3), "1 234 567.89"); // through the column's display format
    EXPECT_EQ(t.SumColumnText(1), "6");            // an integer column without a display format
    // Summing visits the other records, yet the current one must be the same afterwards.
    EXPECT_EQ(t.Tbl().fieldByName("ID").asString(), "2");
    EXPECT_EQ(t.CountFoundText(), "эл 3");
    // A filter that rejects every record shows that the count follows the filter, not the number
    // of records loaded.
    t.Tbl().setOnFilterRecord([](platform::DataSet&, bool& accept) { accept = false; });
    t.Tbl().setFiltered(true);
    EXPECT_EQ(t.CountFoundText(), "нет элементов");
}

TEST(SearchTable, SumOfAFieldThatCannotBeSummedSaysWrongType)
{
    test::TempDir dir;
    TestTable t;
    t.BaseFolder = dir.path();
    t.SetReferenceName("x");
    t.CS_SetField("CODE", 0, SearchFieldKind::Integer, Alignment::Left, "Код", "");
    t.CS_SetField("DESCR", 10, SearchFieldKind::Text, Alignment::Left, "Имя", "");
    t.CS_SetField("FLAG", 0, SearchFieldKind::Boolean, Alignment::Left, "Флаг", "");
    // None of the declarable kinds gives a date, so the field goes straight into the dataset and
    // its column is appended by hand, as index 4 after STYLE, CODE, DESCR and FLAG.
    t.Tbl().addField("WHEN", FieldType::Date);
    TableColumn when;
    when.fieldName = "WHEN";
    when.title = "Дата";
    t.columns().push_back(when);
    t.BeginLoad(1);
    // The row is written by hand because load would set PRICE and AMOUNT, which this table lacks.
    // FLAG stays unset, so its refusal below rests on the type and not on a value.
    t.Tbl().append();
    t.Tbl().fieldByName("ID").setAsString("1");
    t.Tbl().fieldByName("PARENTID").setAsString("0");
    t.Tbl().fieldByName("WHEN").setAsFloat(45000);
    t.Tbl().post();
    t.AddRecord();
    t.EndProgress();
    EXPECT_EQ(t.SumColumnText(4), "не верный тип");
    EXPECT_EQ(t.SumColumnText(3), "не верный тип");
}

TEST(DecimalText, BothMarksAreDecimalMarks)
{
    // Outer blanks, a sign and one decimal mark are accepted. Anything else makes the whole text 0
    // instead of its readable start: "1.2.3" is not 1.2, "1 000" is not 1, and "1e400" does not
    // become infinity. A result of 0 therefore does not tell a zero from unreadable text.
    const std::pair<const char*, double> cases[] = {
        {"1.5", 1.5}, {"2,5", 2.5}, {" -3,25 ", -3.25}, {"+7", 7},    {"12", 12},   {"", 0},
        {"abc", 0},   {"1,2,3", 0}, {"1.2.3", 0},       {"1 000", 0}, {"1e400", 0}, {"0x10", 0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(readDecimalText(text), value) << text;
}

// The layout file brings the columns back only when it fits the table.
TEST(SearchTable, GridLayoutComesBackOrFallsBackToTheDeclaredColumns)
{
    test::TempDir dir;
    TestTable t;
    declare(t, dir.path());
    load(t, {{1, "a", 0, ""}});
    // A copy of the columns as declared, used both to reset the table and to compare with.
    const std::vector<TableColumn> declared = t.columns();

    t.LoadGridLayout(); // no file yet
    EXPECT_EQ(t.columns().size(), declared.size());

    // Moved, resized and hidden columns come back.
    t.columns()[3].visible = false;
    t.columns()[3].width = 77;
    // Swaps CODE and DESCR only, so PRICE can still be checked at index 3.
    std::swap(t.columns()[1], t.columns()[2]);
    t.SaveGridLayout();
    // Resetting the live columns first means that the changes seen below can only have come from
    // the file.
    t.columns() = declared;
    t.LoadGridLayout();
    ASSERT_EQ(t.columns().size(), declared.size());
    EXPECT_EQ(t.columns()[1].fieldName, "DESCR");
    EXPECT_FALSE(t.columns()[3].visible);
    EXPECT_EQ(t.columns()[3].width, 77);
    EXPECT_EQ(t.columns()[0].width, 25); // STYLE stays fixed

    // One column fewer than the table has, a garbage file, an owner-hidden column.
    std::vector<GridColumnRecord> fewer{{25, "STYLE", "гр эл", true}, {50, "CODE", "Код", true}};
    // The first file is well formed but has 2 records for 5 columns. The garbage starts with the
    // right byte, 0x68 for 104, yet its four header bytes together read 0x68686868. The cut at 150
    // falls inside the second record, which spans bytes 108 to 211.
    const std::pair<const char*, std::string> files[] = {
        {"one column fewer", encodeGridLayout(fewer)},
        {"garbage", std::string(300, '\x68')},
        {"truncated", encodeGridLayout(fewer).substr(0, 150)},
    };
    for (const auto& [what, bytes] : files) {
        platform::writeFileAtomically(t.dbgFilePath().string(), bytes);
        t.columns() = declared;
        t.LoadGridLayout();
        ASSERT_EQ(t.columns().size(), declared.size()) << what;
        for (std::size_t i = 0; i < declared.size(); ++i) {
            EXPECT_EQ(t.columns()[i].fieldName, declared[i].fieldName) << what;
            EXPECT_TRUE(t.columns()[i].visible) << what;
        }
    }
    // The truncated file of the last pass is still in place, so the columns fall back to the
    // declared ones, and the owner's list hides PRICE even then.
    t.HiddenColumns = "(PRICE)";
    t.columns() = declared;
    t.LoadGridLayout();
    EXPECT_FALSE(t.columns()[3].visible);
}

} // namespace
} // namespace vendrok::app

namespace vendrok::app {
namespace {

// Hides columns step by step and compares the menu. Shown columns are 0 to 4 at the start; an item
// for showing everything joins the menu only once two are hidden.
TEST(SearchTableColumns, TitleMenuHidesAndShowsColumns)
{
    test::TempDir dir;
    TestTable t;
    declare(t, dir.path());
    load(t, {{1, "a", 0, ""}});
    const auto captions = [&t](int under) {
        std::vector<std::string> texts;
        for (const auto& item : t.TitleMenuItems(under))
            texts.push_back(item.caption);
        return texts;
    };
    EXPECT_EQ(captions(3), std::vector<std::string>{"Спрятать \"Цена\""});
    t.SearchColumnIndex = 3;
    EXPECT_EQ(t.HideColumn(3), 4); // the search moves to the next shown column
    EXPECT_EQ(captions(2), (std::vector<std::string>{"Спрятать \"Наименование\"", "-", "показать \"Цена\""}));
    // The search is not on column 1, so hiding it returns no new search column.
    EXPECT_EQ(t.HideColumn(1), std::nullopt);
    EXPECT_EQ(captions(2), (std::vector<std::string>{"Спрятать \"Наименование\"", "-", "показать \"Код\"",
                                                     "показать \"Цена\"", "-", "Показать все колонки"}));
    EXPECT_EQ(t.TitleMenuItems(2).back().tag, SearchTable::kShowAllColumns);
    // With 1 and 3 already hidden, these two calls leave column 4 as the only one shown.
    t.HideColumn(0);
    t.HideColumn(2);
    EXPECT_EQ(t.HideColumn(4), std::nullopt); // the last shown column stays
    EXPECT_TRUE(t.columns()[4].visible);
    t.ShowColumn(1);
    EXPECT_TRUE(t.columns()[1].visible);
    t.HiddenColumns = "(DESCR)";
    // Showing everything still respects the owner's list: DESCR, index 2, stays hidden while 0 and
    // 3 come back.
    t.ShowColumn(SearchTable::kShowAllColumns);
    for (std::size_t i = 0; i < t.columns().size(); ++i)
        EXPECT_EQ(t.columns()[i].visible, i != 2) << i;
}

TEST(SearchTableColumns, FitsTheWidestValueOrTheTitle)
{
    test::TempDir dir;
    TestTable t;
    declare(t, dir.path());
    load(t, {{1, "ab", 0, ""}, {2, "  abcdef  ", 0, ""}, {3, "", 0, ""}});
    t.Tbl().first();
    t.Tbl().next();
    // Byte counts serve as widths, so the results do not depend on a font. The titles have a
    // measure of their own, twice as wide, which reveals which text decided the width.
    const auto bytes = [](const std::string& text) { return static_cast<int>(text.size()); };
    const auto doubled = [](const std::string& text) { return 2 * static_cast<int>(text.size()); };
    // The outer blanks of the value do not count. The title would measure 2 * 25 = 50, so it plays
    // no part when a value has text.
    EXPECT_EQ(t.FitColumnWidth(2, bytes, doubled), 7); // "_abcdef"
    EXPECT_EQ(t.columns()[2].width, 7);
    // The amounts are empty here, so the title decides: 1 + 20 bytes in UTF-8, doubled to 42.
    EXPECT_EQ(t.FitColumnWidth(4, bytes, doubled), 2 * static_cast<int>(std::string("_Количество").size()));
    EXPECT_EQ(t.Tbl().fieldByName("ID").asString(), "2"); // the record stays
}

} // namespace
} // namespace vendrok::app
