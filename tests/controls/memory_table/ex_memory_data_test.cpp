/*
 * Exercises an in-memory table through its public dataset interface: sorting, filtering, editing,
 * bookmarks, searching, automatic numbers and memo streams. The fixture opens an empty four-field
 * table for each test, fill() appends and posts rows, and codes() reads back the order in which
 * the table shows them. Where notices to controls matter, a recording link is attached through a
 * data source, and take() is called beforehand to drop those caused by the setup. The last test
 * works without the fixture, because its table must fail to open.
 */
#include "controls/memory_table/ex_memory_data.h"
#include "controls/memory_table/mem_blob_stream.h"
#include "platform/dataset/data_set_error.h"
#include "platform/dataset/data_source.h"
#include "support/recording_link.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vendrok::controls::BlobStreamMode;
using vendrok::controls::TExMemoryData;
using vendrok::controls::TMemBlobStream;
using vendrok::platform::Bookmark;
using vendrok::platform::DataSetError;
using vendrok::platform::FieldType;
using vendrok::platform::FieldValue;
using Strings = std::vector<std::string>;

struct Row {
    const char* code;
    const char* group; // nullptr: null
    int price;
};

class ExMemoryDataTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The name appears in error messages, as the "Tbl: " prefix checked further down.
        table.setName("Tbl");
        table.addField("CODE", FieldType::String, 20);
        table.addField("GRP", FieldType::String, 20);
        table.addField("PRICE", FieldType::Integer);
        table.addField("NOTE", FieldType::Memo);
        table.open();
    }

    // Rows are posted one by one, so the order of the list is the order of creation, which decides
    // ties when sorting. The last row posted remains the current record.
    void fill(std::initializer_list<Row> rows)
    {
        for (const Row& r : rows) {
            table.append();
            table.fieldByName("CODE").setAsString(r.code);
            // A null group is left unassigned, since an empty string would be a value and not a
            // null.
            if (r.group) {
                table.fieldByName("GRP").setAsString(r.group);
            }
            table.fieldByName("PRICE").setAsInteger(r.price);
            table.post();
        }
    }

    // CODE of every record the table shows, first to last.
    Strings codes()
    {
        Strings out;
        // Walking the table moves its cursor to the end, so a test that cares about the current
        // record checks it before calling codes().
        for (table.first(); !table.eof(); table.next()) {
            out.push_back(table.fieldByName("CODE").asString());
        }
        return out;
    }

    std::string current() { return table.fieldByName("CODE").asString(); }

    TExMemoryData table;
};

// Prices are 2, 1, 2, 2, 1 for a to e. Ascending, the ones are b and e and the twos a, c and d,
// each group in order of creation. Descending is the exact mirror image, ties included.
TEST_F(ExMemoryDataTest, SortTiesGoByRecordIdReversedWhenDescending)
{
    fill({{"a", "x", 2}, {"b", "y", 1}, {"c", "x", 2}, {"d", nullptr, 2}, {"e", "x", 1}});
    table.SortRecords("PRICE", false, false);
    EXPECT_EQ(codes(), (Strings{"b", "e", "a", "c", "d"}));
    table.SortRecords("PRICE", false, true);
    EXPECT_EQ(codes(), (Strings{"d", "c", "a", "e", "b"}));
    // Null sorts before any value ascending, after every value descending.
    table.SortRecords("GRP;PRICE", false, false);
    // The null group puts d first. Within "x" the price places e (1) before a and c (2), and "y"
    // comes last with b.
    EXPECT_EQ(codes(), (Strings{"d", "e", "a", "c", "b"}));
    table.SortRecords("GRP;PRICE", false, true);
    EXPECT_EQ(codes(), (Strings{"b", "c", "a", "e", "d"}));
    EXPECT_TRUE(table.isIndexField(table.fieldByName("GRP")));
    // No fields: back to the order of creation, or its reverse.
    table.SortRecords("", false, true);
    EXPECT_EQ(codes(), (Strings{"e", "d", "c", "b", "a"}));
    table.SortRecords("", false, false);
    EXPECT_EQ(codes(), (Strings{"a", "b", "c", "d", "e"}));
    EXPECT_FALSE(table.isIndexField(table.fieldByName("GRP")));
}

TEST_F(ExMemoryDataTest, SortKeepsTheCurrentRecordAndNamesBadFields)
{
    fill({{"Б", "x", 3}, {"а", "x", 1}, {"В", "x", 2}});
    table.last(); // "В"
    // The second argument ignores letter case, which places "а" before "Б". The cursor follows the
    // record and not the position.
    table.SortRecords("CODE", true, false);
    EXPECT_EQ(current(), "В");
    EXPECT_EQ(table.recNo(), 3);
    EXPECT_EQ(codes(), (Strings{"а", "Б", "В"}));
    table.SortRecords("CODE", false, false); // exact: capitals first in the code page
    // In code page 1251 "Б" is 0xC1, "В" is 0xC2 and "а" is 0xE0, so comparing exact bytes puts
    // the small letter last.
    EXPECT_EQ(codes(), (Strings{"Б", "В", "а"}));
    try {
        // The first field is valid, so the message has to name the one that is not.
        table.SortRecords("PRICE;NOPE", false, false);
        FAIL();
    } catch (const DataSetError& e) {
        EXPECT_EQ(e.text(), "Field 'NOPE' not found");
    }
    EXPECT_THROW(table.SortRecords("NOTE", false, false), DataSetError);
    // CODE was the key of the last successful sort. After the failed ones it no longer counts as
    // an index field.
    EXPECT_FALSE(table.isIndexField(table.fieldByName("CODE")));
}

TEST_F(ExMemoryDataTest, FilterOnAndOff)
{
    fill({{"a", "x", 1}, {"b", "y", 2}, {"c", "x", 3}, {"d", "y", 4}});
    vendrok::platform::DataSource source(&table);
    vendrok::test::RecordingLink link;
    link.setDataSource(&source);
    link.take();
    std::string wanted = "y";
    // The handler captures the wanted group by reference, so the test can change the condition
    // without installing a new handler.
    table.setOnFilterRecord([&wanted](vendrok::platform::DataSet& ds, bool& accept) {
        accept = ds.fieldByName("GRP").asString() == wanted;
    });
    EXPECT_EQ(codes(), (Strings{"a", "b", "c", "d"})); // installed, not yet on
    link.take();
    table.setFiltered(true);
    EXPECT_EQ(link.take(), (Strings{"changed"}));
    EXPECT_EQ(current(), "b");
    EXPECT_EQ(codes(), (Strings{"b", "d"}));
    // The count covers the stored records, including those the filter hides.
    EXPECT_EQ(table.recordCount(), 4);
    EXPECT_FALSE(table.isSequenced());
    // Every record rejected: an empty view.
    wanted = "none";
    // Changing the variable alone tells the table nothing. Assigning the same handler again makes
    // it evaluate the filter anew.
    table.setOnFilterRecord(table.onFilterRecord());
    EXPECT_TRUE(table.isEmpty());
    EXPECT_TRUE(table.bof() && table.eof());
    // Next from the last accepted record runs into the end and stays on it.
    wanted = "x";
    // Moving asks the handler afresh, so the new condition applies here: first() finds a, next()
    // skips b to c, and the second next() finds nothing more.
    table.first();
    table.next();
    table.next();
    EXPECT_TRUE(table.eof());
    EXPECT_EQ(current(), "c");
    table.setFiltered(false);
    EXPECT_EQ(codes(), (Strings{"a", "b", "c", "d"}));
    EXPECT_TRUE(table.isSequenced());
}

TEST_F(ExMemoryDataTest, EditDeleteAndCancelWithTheirNotices)
{
    fill({{"a", "x", 1}, {"b", "x", 2}, {"c", "x", 3}});
    vendrok::platform::DataSource source(&table);
    vendrok::test::RecordingLink link;
    link.setDataSource(&source);
    // Gives the link room for three rows, so that rows() can list the records around the cursor.
    link.setBufferCount(3);
    table.first();
    table.next(); // "b"
    link.take();

    table.edit();
    table.fieldByName("PRICE").setAsInteger(20);
    table.cancel();
    // The complete sequence for one cancelled edit: entering edit mode, the changed field by name,
    // then the return to browsing and a general refresh.
    EXPECT_EQ(link.take(), (Strings{"editing", "record *", "record PRICE", "browsing", "changed"}));
    EXPECT_EQ(table.fieldByName("PRICE").asInteger(), 2);

    table.edit();
    table.fieldByName("PRICE").setAsInteger(20);
    table.next(); // leaving a changed row posts it
    table.prior();
    EXPECT_EQ(table.fieldByName("PRICE").asInteger(), 20);
    link.take();

    table.deleteRecord();
    EXPECT_EQ(link.take(), (Strings{"changed"}));
    // The record after the deleted one takes its place as the current record.
    EXPECT_EQ(current(), "c");
    EXPECT_EQ(link.rows(table.fieldByName("CODE")), (Strings{"a", "c"}));
    table.deleteRecord(); // the last record: the previous one becomes current
    EXPECT_EQ(current(), "a");
    table.deleteRecord();
    EXPECT_TRUE(table.isEmpty());
    try {
        table.deleteRecord();
        FAIL();
    } catch (const DataSetError& e) {
        // what() carries the table's name in front of the message, while the checks on text() in
        // this file expect the message alone.
        EXPECT_EQ(std::string(e.what()), "Tbl: Cannot perform this operation on an empty dataset");
    }
    // Inserting into an empty table (cursor before the first record).
    table.insert();
    table.fieldByName("CODE").setAsString("n");
    table.post();
    EXPECT_EQ(codes(), (Strings{"n"}));
}

TEST_F(ExMemoryDataTest, BookmarksSurviveChangesAroundTheirRecord)
{
    fill({{"a", "x", 1}, {"b", "x", 2}, {"c", "x", 3}, {"d", "x", 4}});
    // Record numbers start at 1, so this is "c".
    table.setRecNo(3);
    const Bookmark c = table.bookmark();
    table.first();
    table.insert(); // shifts "c" one place down
    table.fieldByName("CODE").setAsString("new");
    table.post();
    // The order is now new, a, b, c, d, which makes record 2 "a".
    table.setRecNo(2);
    const Bookmark a = table.bookmark();
    table.deleteRecord(); // "a" is gone
    ASSERT_TRUE(table.gotoBookmark(c));
    EXPECT_EQ(current(), "c");
    // A deleted record's bookmark stays valid, and going to it changes nothing.
    EXPECT_TRUE(table.bookmarkValid(a));
    EXPECT_FALSE(table.gotoBookmark(a));
    EXPECT_EQ(current(), "c");
    // A deleted record's bookmark can still be compared and keeps its place before "c". An empty
    // bookmark comes before a real one.
    EXPECT_EQ(table.compareBookmarks(a, c), -1);
    EXPECT_EQ(table.compareBookmarks(Bookmark{}, c), -1);
}

// Record IDs start again once the table is empty, so the ID alone cannot identify a record.
// Emptying the table by discarding, by deleting its last record or by closing it must each make
// earlier bookmarks useless, although a new record has the same key.
TEST_F(ExMemoryDataTest, ABookmarkNeverFindsARecordMadeAfterTheTableWasEmptied)
{
    fill({{"old", "x", 1}});
    const Bookmark old = table.bookmark();
    table.DiscardAllRecords();
    fill({{"new", "x", 2}}); // the same record ID again
    EXPECT_FALSE(table.bookmarkValid(old));
    EXPECT_FALSE(table.gotoBookmark(old));
    EXPECT_EQ(current(), "new");

    // The same after deleting the last record, and after a close.
    const Bookmark second = table.bookmark();
    table.deleteRecord();
    fill({{"third", "x", 3}});
    EXPECT_EQ(second.key(), table.bookmark().key()); // IDs start again...
    EXPECT_FALSE(table.gotoBookmark(second));        // ...but not the bookmarks
    const Bookmark third = table.bookmark();
    table.close();
    table.open();
    fill({{"fourth", "x", 4}});
    EXPECT_FALSE(table.gotoBookmark(third));
}

TEST_F(ExMemoryDataTest, DiscardAllRecordsEmptiesAndTellsTheControls)
{
    fill({{"a", "x", 1}, {"b", "x", 2}});
    vendrok::platform::DataSource source(&table);
    vendrok::test::RecordingLink link;
    link.setDataSource(&source);
    link.take();
    table.DiscardAllRecords();
    EXPECT_EQ(link.take(), (Strings{"changed"}));
    EXPECT_EQ(table.recordCount(), 0);
    // Zero stands for no current record. The field definitions outlive the data, hence the four
    // fields below.
    EXPECT_EQ(table.recNo(), 0);
    EXPECT_EQ(table.fieldCount(), 4);
}

TEST_F(ExMemoryDataTest, LocateOptions)
{
    fill({{"ABC", "x", 1}, {"abd", "y", 2}, {"Яблоко", "y", 3}});
    vendrok::platform::LocateOptions partial;
    partial.partialKey = true;
    EXPECT_TRUE(table.Locate("CODE", std::string("AB"), partial));
    EXPECT_EQ(current(), "ABC");
    vendrok::platform::LocateOptions both = partial;
    both.caseInsensitive = true;
    EXPECT_TRUE(table.Locate("CODE", std::string("яБЛ"), both));
    EXPECT_EQ(current(), "Яблоко");
    // Without options the whole value must match, letter case included, so "abc" finds neither
    // "ABC" nor "abd". A failed search leaves the cursor where it was.
    EXPECT_FALSE(table.Locate("CODE", std::string("abc")));
    EXPECT_EQ(current(), "Яблоко");
    // The values pair up with the field names in order: GRP is "y" and PRICE is 2. Giving one
    // value for two fields is an error, as checked below.
    const FieldValue keys[] = {std::string("y"), std::int64_t{2}};
    EXPECT_TRUE(table.Locate("GRP;PRICE", keys, {}));
    EXPECT_EQ(current(), "abd");
    EXPECT_TRUE(table.Locate("PRICE", std::string("3"))); // a number given as text
    EXPECT_THROW(table.Locate("GRP;PRICE", std::string("y")), DataSetError);
}

// The counter advances once per record and not once per field. Otherwise the first record would
// hold 1 and 2, and the second 3 and 4.
TEST_F(ExMemoryDataTest, AutoIncFieldsOfOneRecordShareOneNumber)
{
    TExMemoryData t;
    t.addField("A", FieldType::AutoInc);
    t.addField("B", FieldType::AutoInc);
    t.open();
    for (int i = 0; i < 2; ++i) {
        t.append();
        t.post();
    }
    EXPECT_EQ(t.fieldByName("A").asInteger(), 2);
    EXPECT_EQ(t.fieldByName("B").asInteger(), 2);
    t.first();
    EXPECT_EQ(t.fieldByName("B").asInteger(), 1);
}

TEST_F(ExMemoryDataTest, MemoTextGoesThroughTheBlobStream)
{
    fill({{"a", "x", 1}});
    auto& note = table.fieldByName("NOTE");
    // Writing needs the record in edit mode; otherwise the constructor itself throws.
    EXPECT_THROW(TMemBlobStream(note, BlobStreamMode::Write), DataSetError); // browse mode
    table.edit();
    {
        TMemBlobStream out(note, BlobStreamMode::Write);
        out.Write("hello world", 11);
        // "hello " takes bytes 0 to 5, so writing at 6 replaces "world" with "there" and the
        // length stays 11.
        out.Seek(6, vendrok::controls::SeekOrigin::Beginning);
        out.Write("there", 5);
    }
    table.post();
    EXPECT_EQ(note.asString(), "hello there");
    TMemBlobStream in(note, BlobStreamMode::Read);
    char buffer[8] = {};
    EXPECT_EQ(in.Read(buffer, 5), 5u);
    EXPECT_EQ(std::string(buffer, 5), "hello");
    EXPECT_EQ(in.Size(), 11u);
    // A stream opened for reading refuses data by reporting 0 bytes written and does not throw.
    EXPECT_EQ(in.Write("x", 1), 0u);
}

// The error surfaces in open() and not in addField(), and the table must not be left half open
// after it.
TEST(ExMemoryDataOpen, AFieldOfUnknownTypeKeepsTheTableClosed)
{
    TExMemoryData t;
    t.addField("ODD", FieldType::Unknown);
    try {
        t.open();
        FAIL();
    } catch (const DataSetError& e) {
        EXPECT_EQ(e.text(), "Field 'ODD' is of an unknown type");
    }
    EXPECT_FALSE(t.active());
}

} // namespace
