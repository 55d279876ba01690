/*
 * Checks how lookup keys are built, compared and moved between a KeyValue and the fields of a data
 * set. The first tests need no table: they compare pairs of keys and look at the form a key takes
 * for one or more values. The others share a table with one posted record, find its fields by a
 * semicolon-separated list of names, and write keys into them and read them back.
 */
#include "grid/lookup/field_list_routines.h"
#include "grid/lookup/key_value.h"

#include "controls/memory_table/ex_memory_data.h"
#include "platform/dataset/data_set_error.h"
#include "platform/dataset/field.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace vendrok::grid {
namespace {

using platform::FieldValue;

// Naming the alternative fixes the stored type as a 64-bit integer, whatever conversions an int
// literal would allow.
FieldValue num(std::int64_t v)
{
    return FieldValue(std::in_place_type<std::int64_t>, v);
}
FieldValue text(const char* v)
{
    return FieldValue(std::in_place_type<std::string>, v);
}

// The text in what is printed on failure, as the keys themselves say little in the test's output.
struct EqualityCase {
    const char* what;
    KeyValue a;
    KeyValue b;
    bool equal;
};

TEST(VarEqualsTest, ComparesKeysAsTheListsNeed)
{
    // Three results are easy to get wrong: 5 equals the text "5", an array of one never equals its
    // bare value, and two empty arrays are unequal. Elements alone do not decide either, since the
    // low bound and the number of dimensions must match too.
    const EqualityCase cases[] = {
        {"null and null", KeyValue::null(), KeyValue::null(), true},
        {"null and zero", KeyValue::null(), KeyValue::single(num(0)), false},
        {"null and unassigned", KeyValue::null(), KeyValue::unassigned(), false},
        {"unassigned and unassigned", KeyValue::unassigned(), KeyValue::unassigned(), true},
        {"unassigned and zero", KeyValue::unassigned(), KeyValue::single(num(0)), false},
        {"equal numbers", KeyValue::single(num(5)), KeyValue::single(num(5)), true},
        {"number and its text", KeyValue::single(num(5)), KeyValue::single(text("5")), true},
        {"different texts", KeyValue::single(text("a")), KeyValue::single(text("b")), false},
        {"one-element array and its value", KeyValue::array({num(1)}), KeyValue::single(num(1)), false},
        {"value and one-element array", KeyValue::single(num(1)), KeyValue::array({num(1)}), false},
        {"equal arrays", KeyValue::array({num(1), text("x")}), KeyValue::array({num(1), text("x")}), true},
        {"arrays differing in one element", KeyValue::array({num(1), text("x")}),
         KeyValue::array({num(1), text("y")}), false},
        {"arrays of different length", KeyValue::array({num(1)}), KeyValue::array({num(1), num(2)}), false},
        {"arrays with other low bounds", KeyValue::array({num(1)}, 0), KeyValue::array({num(1)}, 1), false},
        {"arrays with other dimensions", KeyValue::array({num(1)}, 0, 1), KeyValue::array({num(1)}, 0, 2),
         false},
        {"two empty arrays", KeyValue::array({}), KeyValue::array({}), false},
        {"arrays with null elements", KeyValue::array({FieldValue{}, num(1)}),
         KeyValue::array({FieldValue{}, num(1)}), true},
        {"array and null", KeyValue::array({num(1)}), KeyValue::null(), false},
    };
    for (const EqualityCase& c : cases) {
        EXPECT_EQ(VarEquals(c.a, c.b), c.equal) << c.what;
        // Equality must not depend on which side a key stands, so each pair is also compared the
        // other way round.
        EXPECT_EQ(VarEquals(c.b, c.a), c.equal) << c.what << " (swapped)";
    }
}

TEST(KeyValueTest, OneFieldGivesAPlainValueAndANullFieldANullKey)
{
    EXPECT_TRUE(KeyValue::fromValues({num(3)}).isSingle());
    EXPECT_TRUE(KeyValue::fromValues({FieldValue{}}).isNull());
    // With two fields the key stays an array even though one value is Null; only a single Null
    // value turns the whole key into Null.
    const KeyValue two = KeyValue::fromValues({num(3), FieldValue{}});
    ASSERT_TRUE(two.isArray());
    EXPECT_EQ(two.values().size(), 2u);
}

// Each test gets a fresh table holding one posted record: Code 7, Name "Apple", Group 2. The
// record is not being edited, so a test that writes to it calls edit() first.
class FieldListTest : public testing::Test {
protected:
    void SetUp() override
    {
        table.setName("Goods");
        table.addField("Code", platform::FieldType::Integer);
        table.addField("Name", platform::FieldType::String, 20);
        table.addField("Group", platform::FieldType::Integer);
        table.open();
        table.append();
        table.field(0).setAsInteger(7);
        table.field(1).setAsString("Apple");
        table.field(2).setAsInteger(2);
        table.post();
    }

    controls::TExMemoryData table;
};

TEST_F(FieldListTest, CollectsFieldsInTheOrderOfTheNames)
{
    // Group is the table's third field and Code its first, so the result follows the names and not
    // the table. The blank after the semicolon is not part of the name.
    const auto fields = GetFieldsArray(table, "List", "Group; Code");
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0]->name(), "Group");
    EXPECT_EQ(fields[1]->name(), "Code");

    // The list already holds Name, and the found field is added behind it: existing entries are
    // kept, not cleared.
    std::vector<platform::Field*> list{&table.field(1)};
    GetFieldsList(&list, table, "List", "Code");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]->name(), "Code");
}

TEST_F(FieldListTest, AMissingFieldIsReportedForTheControl)
{
    struct Case {
        const char* control;
        const char* message;
    };
    for (const Case c :
         {Case{"LookupList", "LookupList: Field 'Price' not found"}, Case{"", "Field 'Price' not found"}}) {
        try {
            // Without a list to fill, the call still looks up the names. Code exists, so the error
            // is about the second name, Price.
            GetFieldsList(nullptr, table, c.control, "Code;Price");
            ADD_FAILURE() << "no error for " << c.control;
        } catch (const platform::DataSetError& e) {
            // The control's name and a colon are put before what() only when there is a name,
            // while text() leaves them out in both cases.
            EXPECT_STREQ(e.what(), c.message);
            EXPECT_EQ(e.text(), "Field 'Price' not found");
        }
    }
}

TEST_F(FieldListTest, WritesAKeyIntoTheFieldsAndANullKeyClearsThem)
{
    table.edit();
    // The values go to the fields by position in the name list: 9 into Code, which is field 0, and
    // 4 into Group, which is field 2. Reading the same names back must give an equal key.
    SetFieldsValues(table, "Code;Group", KeyValue::array({num(9), num(4)}));
    EXPECT_EQ(table.field(0).asInteger(), 9);
    EXPECT_EQ(table.field(2).asInteger(), 4);
    EXPECT_TRUE(VarEquals(FieldsKeyValue(GetFieldsArray(table, "", "Code;Group")),
                          KeyValue::array({num(9), num(4)})));

    SetFieldsValues(table, "Code", KeyValue::single(num(11)));
    EXPECT_EQ(table.field(0).asInteger(), 11);

    // One Null key stands for both fields, so here the number of values need not match the number
    // of names.
    SetFieldsValues(table, "Code;Group", KeyValue::null());
    EXPECT_TRUE(table.field(0).isNull());
    EXPECT_TRUE(table.field(2).isNull());

    // A key of the wrong size is refused rather than written in part.
    table.field(0).setAsInteger(1);
    // One value is given for two fields. Had it been stored before the sizes were compared, Code
    // would now read 3 instead of 1.
    EXPECT_THROW(SetFieldsValues(table, "Code;Group", KeyValue::single(num(3))), platform::DataSetError);
    EXPECT_EQ(table.field(0).asInteger(), 1);
}

} // namespace
} // namespace vendrok::grid
