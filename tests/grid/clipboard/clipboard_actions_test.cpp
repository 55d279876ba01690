/*
 * Checks what a grid selection becomes as text, CSV and a binary block, and what pasting, deleting
 * and cutting do to the records of the table under the grid. A test builds an in-memory table,
 * sets the selection, flags and scripted answers on a TestGrid by hand, runs an exporter or a
 * clipboard action, and compares whole columns through columnValues. The table's current record is
 * part of the input, because a paste starts there. Both bookmarkOf and columnValues move it, so a
 * test has to position the table after using them and before the call it checks.
 */
#include "clipboard_test_grid.h"
#include "grid/clipboard/grid_clipboard_actions.h"
#include "grid/clipboard/grid_exporter.h"
#include "grid/clipboard/grid_importer.h"
#include "grid/rtf/rtf_table_export.h"

#include <gtest/gtest.h>

namespace vendrok::grid::test {
namespace {

using platform::FieldType;

// Two string columns over three records: (a, b), (c, d), (e, f).
struct TwoByThree {
    TwoByThree()
    {
        table.addField("X", FieldType::String, 20);
        table.addField("Y", FieldType::String, 20);
        table.open();
        for (auto [x, y] : {std::pair{"a", "b"}, {"c", "d"}, {"e", "f"}}) {
            table.append();
            table.fieldByName("X").setAsString(x);
            table.fieldByName("Y").setAsString(y);
            table.post();
        }
        grid.add("X", "T1");
        grid.add("Y", "T2");
        grid.selection = gstRectangle;
        grid.left = 0;
        grid.right = 1;
        // The rectangle takes both columns of records 1 and 2, so record 3 shows whether an action
        // stays inside the selection.
        grid.top = bookmarkOf(table, 1);
        grid.bottom = bookmarkOf(table, 2);
        // Taking the bookmarks moved the table, so the fixture ends on record 3, outside the
        // rectangle. An export has to walk to records 1 and 2, and recNo() then tells whether it
        // came back.
        table.last();
    }
    std::string valuesOf(const char* name) { return columnValues(table, name); }

    controls::TExMemoryData table;
    TestGrid grid{table};
};

// Runs one exporter over the grid and returns its bytes. With allRows the selection is ignored:
// under gstNon, false gives an empty string and true gives the whole table.
template <class Exporter> std::string exportOf(ClipboardGrid& grid, bool allRows = false)
{
    std::string out;
    Exporter e(grid);
    e.ExportStream(out, allRows);
    return out;
}

TEST(GridClipboardExport, RectangleAsTextCsvAndBinary)
{
    TwoByThree f;
    // CRLF stands between lines and not after the last one: a title line and two records give two
    // line ends.
    EXPECT_EQ(exportOf<TDBGridExExportAsText>(f.grid), "T1\tT2\r\na\tb\r\nc\td");
    EXPECT_EQ(exportOf<TDBGridExExportAsCSV>(f.grid), "\"T1\";\"T2\"\r\n\"a\";\"b\"\r\n\"c\";\"d\"");
    // The first 16 bytes are the seven signature letters, a byte 1, the column count 2 in four
    // bytes with the low byte first, and two bytes for each column. Then come four values of six
    // bytes, each a tag 5, a four-byte length 1 and the letter, and one closing zero: 4 * 6 + 1 =
    // 25. The lengths are passed explicitly because the literals hold zero bytes. Titles are not
    // part of this format.
    const std::string expected =
        std::string("GRIDBIF\x01\x02\0\0\0\x01\0\x01\0", 16) +
        std::string("\x05\x01\0\0\0a\x05\x01\0\0\0b\x05\x01\0\0\0c\x05\x01\0\0\0d\0", 25);
    EXPECT_EQ(exportOf<TDBGridExExportAsGRIDBIF>(f.grid), expected);
    // The grid's position is put back.
    EXPECT_EQ(f.table.recNo(), 3);
}

TEST(GridClipboardExport, QuotingAndSelectionKinds)
{
    TwoByThree f;
    f.table.first();
    f.table.edit();
    // A value with both a quote and a tab separates the two formats: CSV doubles the quotes and
    // wraps the cell, while plain text writes the value as it is, tab included.
    f.table.fieldByName("X").setAsString("say \"hi\"\tnow");
    f.table.fieldByName("Y").clear();
    f.table.post();
    f.grid.titles = false;
    // Narrows the rectangle to column X, so the null in Y stays out of the next two results.
    f.grid.right = 0;
    EXPECT_EQ(exportOf<TDBGridExExportAsCSV>(f.grid), "\"say \"\"hi\"\"\tnow\"\r\n\"c\"");
    EXPECT_EQ(exportOf<TDBGridExExportAsText>(f.grid), "say \"hi\"\tnow\r\nc");

    f.grid.selection = gstRecordBookmarks;
    // Bookmarked rows are exported in the order of this list, not in table order, so record 3
    // comes out before record 1. The null Y of record 1 becomes an empty quoted cell.
    f.grid.rows = {bookmarkOf(f.table, 3), bookmarkOf(f.table, 1)};
    EXPECT_EQ(exportOf<TDBGridExExportAsCSV>(f.grid), "\"e\";\"f\"\r\n\"say \"\"hi\"\"\tnow\";\"\"");

    f.grid.selection = gstNon;
    EXPECT_EQ(exportOf<TDBGridExExportAsText>(f.grid), "");
    // With nothing selected the binary export is empty too; not even its header is written.
    EXPECT_EQ(exportOf<TDBGridExExportAsGRIDBIF>(f.grid), "");
    // The null Y of record 1 leaves an empty cell behind the tab, so the line keeps its two
    // columns.
    EXPECT_EQ(exportOf<TDBGridExExportAsText>(f.grid, true), "say \"hi\"\tnow\t\r\nc\td\r\ne\tf");
}

TEST(GridClipboardExport, FooterRowsCarryTheSumsOfTheExportedRows)
{
    controls::TExMemoryData table;
    table.addField("N", FieldType::Integer);
    table.open();
    for (int n : {2, 3, 5}) {
        table.append();
        table.fieldByName("N").setAsInteger(n);
        table.post();
    }
    TestGrid grid(table);
    TestColumn& c = grid.add("N", "N");
    c.footerCell.valueType = fvtSum;
    grid.footerRows = 1;
    grid.titles = false;
    // The footer line follows the records after a CRLF and holds 2 + 3 + 5 = 10, added up over the
    // exported rows.
    EXPECT_EQ(exportOf<TDBGridExExportAsText>(grid, true), "2\r\n3\r\n5\r\n10");
    c.footerCell.valueType = fvtStaticText;
    c.footerCell.text = "итого";
    EXPECT_EQ(exportOf<TDBGridExExportAsText>(grid, true), "2\r\n3\r\n5\r\nитого");
}

// Copies a 1x3 grid of Date, Float and String fields (the string null) and
// pastes it into an empty table of the same fields.
TEST(GridClipboardPaste, BinaryIntoAnEmptyGridAppendsRowsKeepingNullsAndDates)
{
    auto makeTable = [](controls::TExMemoryData& t) {
        t.addField("D", FieldType::Date);
        t.addField("F", FieldType::Float);
        t.addField("S", FieldType::String, 20);
        t.open();
    };
    controls::TExMemoryData source;
    makeTable(source);
    for (int i = 0; i < 2; ++i) {
        source.append();
        // The date goes in as a number, 46000 and then 46001. These values and 1.25 * (i + 1) are
        // exact in a double, so the checks below can compare with EXPECT_EQ.
        source.fieldByName("D").setAsFloat(46000.0 + i);
        source.fieldByName("F").setAsFloat(1.25 * (i + 1));
        // Only the first record gets a string; S of the second stays null and must still be null
        // after the paste.
        if (i == 0)
            source.fieldByName("S").setAsString("Сыр");
        source.post();
    }
    TestGrid from(source);
    for (const char* name : {"D", "F", "S"})
        from.add(name, name);
    MapClipboard clipboard;
    // No selection was set on this grid, so it is the true argument that makes the copy take both
    // records.
    CopyGridSelection(from, clipboard, true);
    ASSERT_EQ(clipboard.content.size(), 4u);
    // The text holds no zero byte, not even a closing one. The text reader takes a zero byte as
    // the end of the data.
    EXPECT_EQ(clipboard.content["text/plain"].find('\0'), std::string::npos);

    controls::TExMemoryData target;
    makeTable(target);
    TestGrid to(target);
    for (const char* name : {"D", "F", "S"})
        to.add(name, name);
    PasteIntoGrid(to, clipboard, false);
    EXPECT_TRUE(to.errors.empty());
    ASSERT_EQ(target.recordCount(), 2);
    target.first();
    EXPECT_EQ(target.fieldByName("D").asFloat(), 46000.0);
    EXPECT_EQ(target.fieldByName("F").asFloat(), 1.25);
    EXPECT_EQ(target.fieldByName("S").asString(), "Сыр");
    target.next();
    EXPECT_EQ(target.fieldByName("D").asFloat(), 46001.0);
    // The binary block keeps null apart from an empty string.
    EXPECT_TRUE(target.fieldByName("S").isNull());
}

TEST(GridClipboardPaste, TextOverwritesFromTheCurrentRecordAndAppendsTheRest)
{
    TwoByThree f;
    f.table.first();
    f.table.next();
    // The fixture starts with a rectangle selected; it is dropped here, so the paste runs from the
    // current record, which is record 2.
    f.grid.selection = gstNon;
    MapClipboard clipboard;
    clipboard.content["text/plain"] = "1\t2\n3\t4\r\n5\t6\n";
    PasteIntoGrid(f.grid, clipboard, false);
    EXPECT_EQ(f.valuesOf("X"), "a,1,3,5,");
    EXPECT_EQ(f.valuesOf("Y"), "b,2,4,6,");

    f.grid.append = false;
    bookmarkOf(f.table, 4); // the last record, not past it
    // The explicit length keeps the zero byte and the bytes behind it in the string; a plain
    // literal would be cut at the zero.
    clipboard.content["text/plain"] = std::string("7\t8\r\n9\t0\0garbage", 15);
    PasteIntoGrid(f.grid, clipboard, false);
    EXPECT_EQ(f.valuesOf("X"), "a,1,3,7,");
}

TEST(GridClipboardPaste, MalformedDataShowsTheErrorAndTouchesNoLaterRecord)
{
    struct Case {
        const char* format;
        std::string data;
        const char* error;
        const char* x; // the line with the fault is stored up to its last whole value
    } cases[] = {
        {"text/plain", "1\t2\r\n3\r4\r\n5\t6", "TDBGridExImportAsText.CheckState: Неверный формат текста",
         "1,c,e,"},
        {"application/x-gridbif",
         std::string("GRIDBIF\x01\x02\0\0\0\x01\0\x01\0", 16) +
             std::string("\x05\x01\0\0\0"
                         "1\x05\x01\0\0\0"
                         "2",
                         12) +
             std::string("\x05\x01\0\0\0"
                         "3\x05\x09\0\0\0"
                         "4",
                         12),
         "TDBGridExImportAsGRIDBIF.ReadPrefix: Неверный формат GRIDBIF", "1,3,e,"},
    };
    for (const auto& c : cases) {
        TwoByThree f;
        f.table.first();
        f.grid.selection = gstNon;
        MapClipboard clipboard;
        clipboard.content[c.format] = c.data;
        PasteIntoGrid(f.grid, clipboard, false);
        // Stops the test if no error was shown, since the next line reads errors[0].
        ASSERT_EQ(f.grid.errors.size(), 1u) << c.format;
        EXPECT_EQ(f.grid.errors[0], c.error);
        EXPECT_EQ(f.valuesOf("X"), c.x) << c.format;
        EXPECT_EQ(f.valuesOf("Y"), "2,d,f,") << c.format;
        EXPECT_EQ(f.table.recordCount(), 3);
    }
}

TEST(GridClipboardPaste, ValuesThatCannotBeStoredAskYesNoAll)
{
    // Pastes five lines into an empty table with one integer column, where x and y cannot be
    // stored. Returns the questions asked and appends the resulting column to values, so the
    // caller clears that string between runs.
    auto run = [](std::deque<ClipboardGrid::ErrorAnswer> answers, std::string& values) {
        controls::TExMemoryData table;
        table.addField("N", FieldType::Integer);
        table.open();
        TestGrid grid(table);
        grid.add("N", "N");
        grid.errorAnswers = std::move(answers);
        MapClipboard clipboard;
        clipboard.content["text/plain"] = "1\nx\n2\ny\n3";
        PasteIntoGrid(grid, clipboard, false);
        values += columnValues(table, "N");
        return grid.errorQuestions;
    };
    using A = ClipboardGrid::ErrorAnswer;
    std::string values;
    auto asked = run({A::Yes, A::Yes}, values);
    // A Yes keeps the record and leaves its field null, and the paste goes on with the next line.
    EXPECT_EQ(values, "1,~,2,~,3,");
    ASSERT_EQ(asked.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // question begins with the given text.
    EXPECT_EQ(asked[0].rfind("Ошибка при вставки значения:\n", 0), 0u);
    EXPECT_NE(asked[0].find("\n\nИгнорировать ошибку?"), std::string::npos);

    values.clear();
    asked = run({A::All}, values);
    // One question for two bad values shows that the answer All covers the rest of the paste.
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(values, "1,~,2,~,3,");

    values.clear();
    asked = run({A::No}, values);
    EXPECT_EQ(asked.size(), 1u);
    // The check covers the first record and the absence of 2, and leaves open whether the refused
    // line leaves a record behind.
    EXPECT_EQ(values.substr(0, 2), "1,"); // nothing after the refused value
    EXPECT_EQ(values.find('2'), std::string::npos);
}

TEST(GridClipboardPaste, KeyPickListsAndReadOnlyColumns)
{
    TwoByThree f;
    // The returned vector holds plain pointers; the columns belong to the grid. The casts below
    // are valid because TestGrid::add creates nothing but TestColumn objects.
    auto columns = f.grid.columns();
    auto* x = static_cast<TestColumn*>(columns[0]);
    x->kind = ckKeyPickList;
    x->picks = {"Один", "Два"};
    // Picks and keys pair up by position, so the shown text "Два" stands for the key 2.
    x->keys = {"1", "2"};
    static_cast<TestColumn*>(columns[1])->modifiable = false;
    f.table.first();
    f.grid.selection = gstNon;
    MapClipboard clipboard;
    // "ДВА" finds "Два" in spite of its letter case and stores the key 2. "три" is not in the list
    // and leaves X null. Y cannot be modified, so both z cells are skipped without an error.
    clipboard.content["text/plain"] = "ДВА\tz\r\nтри\tz";
    PasteIntoGrid(f.grid, clipboard, false);
    EXPECT_EQ(f.valuesOf("X"), "2,~,e,");
    EXPECT_EQ(f.valuesOf("Y"), "b,d,f,");
}

TEST(GridClipboardDelete, AsksByKindAndDeletesOrClears)
{
    // Bookmarked records are deleted, with a question whose wording depends on whether one or
    // several are selected. A rectangle asks and then sets its cells to null, so the count stays
    // at 3. Whole columns are cleared and a full selection is deleted without a question, even
    // with the confirm option on.
    struct Case {
        TDBGridExSelectionType kind;
        int rows;
        bool confirmOption;
        const char* question; // none: not asked
        const char* x;
        int count;
    } cases[] = {
        {gstRecordBookmarks, 1, true, "Delete record?", "a,e,", 2},
        {gstRecordBookmarks, 2, true, "Delete all selected records?", "e,", 1},
        {gstRecordBookmarks, 2, false, nullptr, "e,", 1},
        {gstRectangle, 0, true, "Очистить выделенные ячейки?", "~,~,e,", 3},
        {gstColumns, 0, true, nullptr, "~,~,~,", 3},
        {gstAll, 0, true, nullptr, "", 0},
    };
    for (const auto& c : cases) {
        TwoByThree f;
        f.grid.selection = c.kind;
        f.grid.confirmDelete = c.confirmOption;
        // One row means record 2. Two rows add record 1 after it, so the list is not in table
        // order.
        if (c.rows >= 1)
            f.grid.rows.push_back(bookmarkOf(f.table, 2));
        if (c.rows >= 2)
            f.grid.rows.push_back(bookmarkOf(f.table, 1));
        // Needed for the gstColumns case, which clears X in the three records.
        f.grid.chosenColumns = {f.grid.columns()[0]};
        DeleteGridSelection(f.grid, false);
        if (c.question == nullptr)
            EXPECT_TRUE(f.grid.confirmations.empty()) << c.kind;
        else
            EXPECT_EQ(f.grid.confirmations, std::vector<std::string>{c.question});
        EXPECT_EQ(f.valuesOf("X"), c.x) << c.kind;
        EXPECT_EQ(f.table.recordCount(), c.count);
    }
}

TEST(GridClipboardDelete, CancelChangesNothingAndCutCopiesFirst)
{
    TwoByThree f;
    f.grid.confirmAnswer = false;
    MapClipboard clipboard;
    // The copy is made before the question, so a refused cut has already replaced the clipboard
    // while the records stay as they were.
    CutGridSelection(f.grid, clipboard, false);
    EXPECT_EQ(clipboard.content["text/plain"], "T1\tT2\r\na\tb\r\nc\td");
    EXPECT_EQ(f.valuesOf("X"), "a,c,e,");
    f.grid.confirmAnswer = true;
    // This works on the same rectangle, so the refused cut must have left the selection in place.
    CutGridSelection(f.grid, clipboard, false);
    EXPECT_EQ(f.valuesOf("X"), "~,~,e,");
}

} // namespace
} // namespace vendrok::grid::test

namespace vendrok::grid::test {
namespace {

// A lookup column takes the key of the first lookup record whose text
// begins with the pasted one (any letter case); an unknown text keeps it.
TEST(GridClipboardPaste, LookupColumnsTakeTheKeyOfTheShownText)
{
    // Declared before goods, which keeps a pointer to it through setLookup, so it is destroyed
    // after goods.
    controls::TExMemoryData units;
    units.addField("ID", platform::FieldType::Integer);
    units.addField("NAME", platform::FieldType::String, 20);
    units.open();
    for (auto [id, name] : {std::pair{1, "Килограмм"}, {2, "Штука"}}) {
        units.append();
        units.fieldByName("ID").setAsInteger(id);
        units.fieldByName("NAME").setAsString(name);
        units.post();
    }
    controls::TExMemoryData goods;
    goods.addField("UNIT", platform::FieldType::Integer);
    platform::Field& shown = goods.addField("UNITNAME", platform::FieldType::String, 20);
    shown.setKind(platform::FieldKind::Lookup);
    // UNIT in goods is matched with ID in units, and NAME is the text shown. A paste into this
    // column therefore changes UNIT.
    shown.setLookup({&units, "UNIT", "ID", "NAME"});
    goods.open();
    for (int i = 0; i < 2; ++i) {
        goods.append();
        goods.fieldByName("UNIT").setAsInteger(1);
        goods.post();
    }
    TestGrid grid(goods);
    grid.add("UNITNAME", "Ед.");
    goods.first();
    MapClipboard clipboard;
    // "шт" begins "Штука", so the first record goes from key 1 to key 2. "литр" begins neither
    // name, so the second record keeps key 1.
    clipboard.content["text/plain"] = "шт\r\nлитр";
    PasteIntoGrid(grid, clipboard, false);
    goods.first();
    EXPECT_EQ(goods.fieldByName("UNIT").asInteger(), 2);
    goods.next();
    EXPECT_EQ(goods.fieldByName("UNIT").asInteger(), 1);
    // The binary format carries the key.
    grid.selection = gstAll;
    const std::string bytes = exportOf<TDBGridExExportAsGRIDBIF>(grid);
    // Tag 3 marks an integer and is followed by four bytes, low byte first: the key 2, not the
    // text "Штука".
    EXPECT_NE(bytes.find(std::string("\x03\x02\0\0\0", 5)), std::string::npos);
}

} // namespace
} // namespace vendrok::grid::test

namespace vendrok::grid::test {
namespace {

// Columns of a binary block beyond the receiving columns are dropped; a
// receiving column beyond the block's, or one the block had no field for,
// keeps its value.
TEST(GridClipboardPaste, BinaryColumnsMatchByPosition)
{
    // In the first case the single block column Y lands in X, and Y has no counterpart. In the
    // second the block's X has no receiver and is dropped. In the third the column without a field
    // leaves X alone, while Y takes the values of X.
    struct Case {
        std::vector<const char*> from; // "" = a column without a field
        std::vector<const char*> to;
        const char* x;
        const char* y;
    } cases[] = {
        {{"Y"}, {"X", "Y"}, "b,d,f,", "b,d,f,"},
        {{"Y", "X"}, {"X"}, "b,d,f,", "b,d,f,"},
        {{"", "X"}, {"X", "Y"}, "a,c,e,", "a,c,e,"},
    };
    for (const auto& c : cases) {
        TwoByThree f;
        // Both grids share one table, so the block is pasted over the records it was copied from.
        TestGrid from(f.table), to(f.table);
        for (const char* name : c.from)
            from.add(name, name);
        for (const char* name : c.to)
            to.add(name, name);
        from.selection = gstAll;
        MapClipboard clipboard;
        CopyGridSelection(from, clipboard, false);
        // The fixture left the table on record 3; without this step the paste would start there
        // and append records.
        f.table.first();
        PasteIntoGrid(to, clipboard, false);
        EXPECT_EQ(f.valuesOf("X"), c.x);
        EXPECT_EQ(f.valuesOf("Y"), c.y);
        EXPECT_EQ(f.table.recordCount(), 3);
    }
}

// A column whose cell fails halfway: the run's closing steps still put the
// grid back, and neither the suffix nor (for RTF) anything at all is written.
class FailingColumn : public TestColumn {
public:
    using TestColumn::TestColumn;
    TColCellParamsEx baseCellParams() const override
    {
        // The value c belongs to record 2, so one row succeeds before the fault. The field is used
        // without a null check, so this column needs a name that exists in the table.
        if (field()->asString() == "c")
            throw std::runtime_error("no cell");
        return TestColumn::baseCellParams();
    }
};

TEST(GridClipboardExport, AFailingRunWritesNoSuffixAndRestoresThePosition)
{
    TwoByThree f;
    FailingColumn column(f.table, "X", "X");
    // Offers the failing column as the only visible one. It belongs to the test and not to the
    // grid, so it is declared before the grid.
    struct OneColumn : TestGrid {
        using TestGrid::TestGrid;
        ClipboardColumn* only = nullptr;
        std::vector<ClipboardColumn*> visibleColumns() const override { return {only}; }
    } one(f.table);
    one.only = &column;
    one.selection = gstAll;
    one.titles = false;
    // Called just to move to record 3; the returned bookmark is not used.
    bookmarkOf(f.table, 3);
    std::string text;
    EXPECT_THROW(TDBGridExExportAsText(one).ExportStream(text, false), std::runtime_error);
    // Text goes out as the run proceeds: the first row and the line end before the second were
    // written when the cell threw.
    EXPECT_EQ(text, "a\r\n"); // the rows before the fault
    std::string rtf;
    EXPECT_THROW(TDBGridExExportAsRTF(one).ExportStream(rtf, false), std::runtime_error);
    EXPECT_EQ(rtf, "");
    EXPECT_EQ(f.table.recNo(), 3);
    // The run must also enable the table's controls again when it ends in an exception.
    EXPECT_FALSE(f.table.controlsDisabled());
}

} // namespace
} // namespace vendrok::grid::test
