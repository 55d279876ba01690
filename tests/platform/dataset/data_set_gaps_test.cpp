/*
 * Checks smaller rules of fields, filters and sources that the other data set tests leave aside.
 * The field tests cover display width, accepted characters, modifiability and the hook that
 * replaces text conversion; several need no open data set, since these properties belong to the
 * field and not to a record. The data set tests attach a recording link and compare the notices it
 * takes after each step. An empty list counts as much as a full one there, because it shows that a
 * step caused no needless redraw.
 */
#include "list_data_set.h"
#include "platform/dataset/data_set_error.h"
#include "platform/dataset/data_source.h"
#include "support/recording_link.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vendrok::platform::DataSetState;
using vendrok::platform::DataSource;
using vendrok::platform::Field;
using vendrok::platform::FieldKind;
using vendrok::platform::FieldType;
using vendrok::test::ListDataSet;
using vendrok::test::RecordingLink;
using Notices = std::vector<std::string>;

// Hears removals too.
class RemovalLink : public RecordingLink {
protected:
    // Reads the name from the field itself, so the notice has to arrive while the field still
    // exists.
    void fieldRemoved(Field& field) override { notices.push_back("removed " + field.name()); }
};

TEST(FieldGaps, DisplayWidthFollowsTheTypeUntilSetAndSettingItIsALayoutChange)
{
    ListDataSet ds(3);
    Field& text = ds.addField("NAME", FieldType::String, 40);
    Field& flag = ds.addField("FLAG", FieldType::Boolean);
    DataSource source(&ds);
    RecordingLink link;
    link.setDataSource(&source);
    ds.open();
    link.take();
    // With no width set, a string field answers with its size, 40, and a Boolean with 5.
    EXPECT_EQ(text.displayWidth(), 40);
    EXPECT_EQ(flag.displayWidth(), 5);
    text.setDisplayWidth(12);
    EXPECT_EQ(text.displayWidth(), 12);
    EXPECT_EQ(link.take(), Notices{"layout"});
    text.setDisplayWidth(12);
    // Setting the width it already has changes nothing, so no layout notice goes out.
    EXPECT_TRUE(link.take().empty());
}

TEST(FieldGaps, ValidCharactersByTypeAndByOwnSet)
{
    ListDataSet ds(1);
    Field& n = ds.field(0);
    Field& price = ds.addField("PRICE", FieldType::Float);
    Field& name = ds.addField("NAME", FieldType::String, 10);
    struct Case {
        // The table points at fields returned by addField, so adding a further field must leave
        // the earlier references valid.
        Field* field;
        char32_t c;
        bool valid;
    };
    const Case cases[] = {
        {&n, U'7', true},      {&n, U'-', true},     {&n, U',', false},
        {&n, U'a', false},     {&price, U',', true}, {&price, U'E', true},
        {&price, U'x', false}, {&name, U'Ж', true},  {&name, U'\t', false},
    };
    // An integer field takes digits and a minus sign, a float field also the decimal comma and the
    // exponent letter, and a string field refuses control characters such as the tab. The
    // character is printed as a number, since C++20 streams have no text output for char32_t.
    for (const Case& c : cases)
        EXPECT_EQ(c.field->isValidChar(c.c), c.valid) << c.field->name() << " " << static_cast<int>(c.c);
    // A field's own set replaces the rule of its type, so C is refused until the set is reset.
    name.setValidChars(U"AB");
    EXPECT_TRUE(name.isValidChar(U'A'));
    EXPECT_FALSE(name.isValidChar(U'C'));
    name.resetValidChars();
    EXPECT_TRUE(name.isValidChar(U'C'));
}

TEST(FieldGaps, CanModifyNeedsAWritableStoredField)
{
    ListDataSet ds(1);
    Field& n = ds.field(0);
    Field& calc = ds.addField("CALC", FieldType::Integer);
    calc.setKind(FieldKind::Calculated);
    Field& look = ds.addField("LOOK", FieldType::String, 5);
    look.setKind(FieldKind::Lookup);
    // The data set is not open here: the answer depends on the field's kind and its read-only
    // flag, not on whether a record is being edited.
    EXPECT_TRUE(n.canModify());
    EXPECT_FALSE(calc.canModify());
    EXPECT_FALSE(look.canModify());
    EXPECT_TRUE(look.isLookup());
    n.setReadOnly(true);
    EXPECT_FALSE(n.canModify());
}

TEST(FieldGaps, SetTextGoesThroughTheOwnersHook)
{
    ListDataSet ds(2);
    Field& n = ds.field(0);
    ds.open();
    // Field writes are refused outside edit or insert mode, so the edit has to come first.
    ds.edit();
    n.setText("5");
    EXPECT_EQ(n.asInteger(), 5);
    // The hook takes the place of the normal conversion: "abc" is no number, yet its three
    // characters give 300. It stores through setAsInteger, which does not lead back into the hook.
    n.onSetText = [](Field& f, std::string_view text) {
        f.setAsInteger(static_cast<int>(text.size()) * 100);
    };
    n.setText("abc");
    EXPECT_EQ(n.asInteger(), 300);
    ds.cancel();
}

TEST(DataSetGaps, NewFilterTextRereadsOnlyWhileFiltered)
{
    ListDataSet ds(5);
    DataSource source(&ds);
    RecordingLink link;
    link.setDataSource(&source);
    ds.open();
    ds.setFilterText("N>1");
    EXPECT_EQ(ds.filterText(), "N>1");
    link.take();
    ds.setFilterText("N>2");
    // While filtering is off the text is only stored, so the records are not read again and the
    // link hears nothing.
    EXPECT_TRUE(link.take().empty());
    ds.setOnFilterRecord(
        [](vendrok::platform::DataSet& d, bool& accept) { accept = d.field(0).asInteger() > 2; });
    ds.setFiltered(true);
    link.take();
    ds.setFilterText("N>3");
    EXPECT_EQ(link.take(), Notices{"changed"});
    // The handler decides which records pass, not the text: its limit of 2 still holds, so record
    // 3 stays current although the text now says N>3.
    EXPECT_EQ(ds.field(0).asInteger(), 3);
}

TEST(DataSetGaps, InsertingOrLaterStates)
{
    using vendrok::platform::insertingOrLater;
    EXPECT_FALSE(insertingOrLater(DataSetState::Inactive));
    EXPECT_FALSE(insertingOrLater(DataSetState::Browse));
    // The boundary lies between Edit and Insert: editing an existing record does not count as
    // inserting.
    EXPECT_FALSE(insertingOrLater(DataSetState::Edit));
    EXPECT_TRUE(insertingOrLater(DataSetState::Insert));
    EXPECT_TRUE(insertingOrLater(DataSetState::Filter));
}

TEST(DataSetGaps, ADisabledSourceMakesItsLinksInactiveUntilEnabled)
{
    ListDataSet ds(3);
    DataSource source(&ds);
    RecordingLink link;
    link.setDataSource(&source);
    ds.open();
    link.take();
    source.setEnabled(false);
    EXPECT_FALSE(link.active());
    EXPECT_EQ(link.take(), Notices{"inactive"});
    // The data set itself stays open and moves on, but the disabled source passes nothing to its
    // links. Enabling it sends one "active".
    ds.next();
    EXPECT_TRUE(link.take().empty());
    source.setEnabled(true);
    EXPECT_TRUE(link.active());
    EXPECT_EQ(link.take(), Notices{"active"});
}

TEST(DataSetGaps, LinksHearOfEveryRemovedFieldBeforeItGoes)
{
    ListDataSet ds(3);
    ds.addField("A", FieldType::Integer);
    ds.addField("B", FieldType::Integer);
    DataSource source(&ds);
    RemovalLink link;
    link.setDataSource(&source);
    // The data set is closed throughout, yet links are told of removals all the same.
    ds.removeField(*ds.findField("A"));
    EXPECT_EQ(link.take(), Notices{"removed A"});
    ds.clearFields();
    // Clearing sends one notice for each field, in the order the fields were added.
    EXPECT_EQ(link.take(), (Notices{"removed N", "removed B"}));
    // An empty field list after clearing does not count as default fields.
    EXPECT_FALSE(ds.defaultFields());
}

} // namespace
