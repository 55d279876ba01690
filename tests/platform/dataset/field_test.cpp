/*
 * Checks how a field converts, stores, shows and refuses values, using one record held in edit
 * mode with a field of each tested type. Assignments go through the same field objects one after
 * another, so a later case overwrites what an earlier one stored. Refusals surface as
 * DataSetError, whose text() gives the bare message, while what() puts the data set's name in
 * front. The last test leaves the fixture and covers finding and adding fields by name.
 */
#include "list_data_set.h"
#include "platform/dataset/data_set_error.h"
#include "platform/dataset/field.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using vendrok::platform::DataSetError;
using vendrok::platform::FieldType;
using vendrok::platform::FieldValue;

// A one-record data set with a field of each kind, put into edit mode.
class FieldTest : public testing::Test {
protected:
    // Fields come first because an open data set refuses new ones, and edit() comes last because
    // values can be assigned only in an edit or insert state.
    void SetUp() override
    {
        ds.addField("S", FieldType::String, 5);
        ds.addField("SMALL", FieldType::Smallint);
        ds.addField("WORD", FieldType::Word);
        ds.addField("INT", FieldType::Integer);
        ds.addField("BIG", FieldType::Largeint);
        ds.addField("F", FieldType::Float);
        ds.addField("B", FieldType::Boolean);
        ds.addField("D", FieldType::Date);
        ds.addField("DT", FieldType::DateTime);
        ds.addField("MEMO", FieldType::Memo);
        ds.open();
        ds.edit();
    }

    vendrok::test::ListDataSet ds{1};
};

struct TextCase {
    const char* field;
    const char* input;
    const char* stored; // asString afterwards; nullptr: the assignment fails
};

TEST_F(FieldTest, TextAssignmentsConvertToTheFieldTypeOrFail)
{
    // Numbers may have blanks around them and must fit the type: 32767 is the top of a Smallint,
    // so 32768 fails. Float text may use a comma or a point but reads back with a comma, so "2.25"
    // becomes "2,25". A Cyrillic letter takes two bytes in UTF-8, so the five characters kept in S
    // are ten bytes. Empty text for a number is no error and reads back empty.
    const TextCase cases[] = {
        {"S", "абвгдеж", "абвгд"}, // cut to 5 characters, not bytes
        {"S", "", ""},
        {"SMALL", " 32767 ", "32767"},
        {"SMALL", "32768", nullptr},
        {"WORD", "-1", nullptr},
        {"INT", "12x", nullptr},
        {"INT", "", ""},
        {"BIG", "9000000000", "9000000000"},
        {"F", "1,5", "1,5"},
        {"F", "2.25", "2,25"},
        {"F", "abc", nullptr},
        {"B", "true", "True"},
        {"B", "0", "False"},
        {"B", "maybe", nullptr},
        {"D", "05.03.2024", "05.03.2024"},
        {"D", "31.02.2024", nullptr},
        {"DT", "05.03.2024 7:08:09", "05.03.2024 7:08:09"},
        {"MEMO", "line1\r\nline2", "line1\r\nline2"},
    };
    for (const TextCase& c : cases) {
        // Adds the field and its input to the message of a failing case.
        SCOPED_TRACE(std::string(c.field) + " <- " + c.input);
        auto& f = ds.fieldByName(c.field);
        if (c.stored) {
            f.setAsString(c.input);
            EXPECT_EQ(f.asString(), c.stored);
        } else {
            EXPECT_THROW(f.setAsString(c.input), DataSetError);
        }
    }
}

// A number from outside (a binary clipboard block) that is infinite or not a
// number is refused by every number and date field, as bad text is.
TEST_F(FieldTest, NonFiniteNumbersAreRefused)
{
    for (const char* name : {"F", "D", "DT", "INT"}) {
        for (const double bad :
             {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
              -std::numeric_limits<double>::infinity()}) {
            SCOPED_TRACE(std::string(name) + " <- " + std::to_string(bad));
            auto& f = ds.fieldByName(name);
            // A known value goes in first, so that the check after the throw can show that the
            // refused number left it untouched.
            f.setAsFloat(2.0);
            EXPECT_THROW(f.setValue(FieldValue(bad)), DataSetError);
            EXPECT_EQ(f.asFloat(), 2.0);
        }
    }
}

TEST_F(FieldTest, EmptyTextReadsAsNullAndNullReadsAsZero)
{
    auto& s = ds.fieldByName("S");
    s.setAsString("");
    // A string field does not tell empty text from no value: both read as null.
    EXPECT_TRUE(s.isNull());
    auto& i = ds.fieldByName("INT");
    i.clear();
    EXPECT_TRUE(i.isNull());
    EXPECT_EQ(i.asInteger(), 0);
    EXPECT_EQ(i.asString(), "");
    // 2.5 lies halfway between 2 and 3 and goes to the even 2.
    i.setAsFloat(2.5); // rounds half to even like the integer views
    EXPECT_EQ(i.asInteger(), 2);
}

TEST_F(FieldTest, DisplayFormatShapesNumbersAndDates)
{
    auto& f = ds.fieldByName("F");
    f.setAsFloat(1234.5);
    EXPECT_EQ(f.displayText(), "1234,5");
    // The point in the pattern marks the place of the decimal separator; the output still uses a
    // comma.
    f.setDisplayFormat("0.000");
    EXPECT_EQ(f.displayText(), "1234,500");
    // text() is the form for editing, so the display format does not touch it.
    EXPECT_EQ(f.text(), "1234,5");
    // The hook replaces both forms, and its flag says which of the two is wanted.
    f.onGetText = [](const vendrok::platform::Field&, bool display) { return display ? "shown" : "edited"; };
    EXPECT_EQ(f.displayText(), "shown");
    EXPECT_EQ(f.text(), "edited");
}

TEST_F(FieldTest, WritesFollowTheDataSetRules)
{
    auto& n = ds.fieldByName("INT");
    n.setReadOnly(true);
    try {
        n.setAsInteger(1);
        // Reached only if the write was accepted: FAIL records the failure and returns from the
        // test.
        FAIL() << "a read-only field took a value";
    } catch (const DataSetError& e) {
        EXPECT_EQ(e.text(), "Field 'INT' cannot be modified");
    }
    n.setReadOnly(false);
    // An integer field hands the validator a 64-bit integer, which std::get relies on. Throwing
    // from the validator stops the write, and the data set stays in edit mode, so the 7 below is
    // accepted.
    n.onValidate = [](vendrok::platform::Field& f, const FieldValue& v) {
        if (std::get<std::int64_t>(v) < 0) {
            throw DataSetError("", "negative " + f.name());
        }
    };
    EXPECT_THROW(n.setAsInteger(-1), DataSetError);
    n.setAsInteger(7);
    // The cancel ends edit mode, and from then on the write is refused for the state of the data
    // set rather than for its value.
    ds.cancel();
    try {
        n.setAsInteger(1);
        FAIL() << "a field took a value in browse mode";
    } catch (const DataSetError& e) {
        EXPECT_EQ(e.text(), "Dataset not in edit or insert mode");
    }
}

TEST(DataSetFields, LookupByNameIgnoresCaseAndNamesTheMissingField)
{
    vendrok::test::ListDataSet ds(0);
    ds.setName("Tbl");
    // Comparing addresses shows that the lookup found the very same field, not an equal one.
    EXPECT_EQ(&ds.fieldByName("n"), &ds.field(0));
    try {
        // Names are separated by semicolons and the blank after one is skipped. N is found, so the
        // message names CODE alone.
        ds.fieldsByNames("N; CODE");
        FAIL();
    } catch (const DataSetError& e) {
        EXPECT_EQ(std::string(e.what()), "Tbl: Field 'CODE' not found");
    }
    // N is refused as a duplicate while the data set is still closed. X further down is a new name
    // and is refused only because the set is open by then.
    EXPECT_THROW(ds.addField("N", FieldType::String), DataSetError);
    ds.open();
    EXPECT_THROW(ds.addField("X", FieldType::String), DataSetError);
}

} // namespace
