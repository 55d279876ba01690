/*
 * Drives the lookup list box as a user would, with keys, typed text, mouse and scroll bar, and
 * checks the chosen key, the displayed text and the bound field. The fixture fills a table of
 * goods, opens a list box over it and replaces the search clock, so that typing pauses need no
 * real waiting. Later tests take the list from a lookup field, refuse bindings when the data
 * source is fixed, and let the choice in a popup list follow the pointer.
 */
#include "grid/lookup/lookup_list_box.h"

#include "grid/dropdown/popup_data_list.h"
#include "grid/dropdown/size_grip.h"

#include "controls/memory_table/ex_memory_data.h"
#include "platform/clock.h"
#include "platform/dataset/data_set_error.h"
#include "platform/dataset/field.h"
#include "platform/ui/manual_timeline.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace vendrok::grid {
namespace {

using platform::FieldValue;

FieldValue code(std::int64_t v)
{
    return FieldValue(std::in_place_type<std::int64_t>, v);
}

// The names are in alphabetical order, and the name at index i belongs to Code i + 1, so Cherry at
// index 3 has Code 4. The expected codes and texts below rest on this order.
const char* const kNames[] = {"Apple", "Apricot", "Banana", "Cherry", "Date",
                              "Fig",   "Grape",   "Kiwi",   "Lemon",  "Mango"};

// Ten goods (Code 1..10 with their names) and a list box of 4 rows over them.
class LookupListBoxTest : public testing::Test {
protected:
    void SetUp() override
    {
        goods.addField("Code", platform::FieldType::Integer);
        goods.addField("Name", platform::FieldType::String, 20);
        goods.open();
        for (int i = 0; i < 10; ++i) {
            goods.append();
            goods.field(0).setAsInteger(i + 1);
            goods.field(1).setAsString(kNames[i]);
            goods.post();
        }
        // Appending leaves the table on its last record; the tests expect the list to start at the
        // first.
        goods.first();
        goodsSource.setDataSet(&goods);
        // The clock is set for the class and not for this one list, so TearDown must take it back
        // before the fixture's clock is destroyed.
        TDBLookupControlEx::SetSearchClock(&clock);
        // Error messages begin with the object name, which the test for missing fields compares.
        list.setObjectName("GoodsList");
        list.SetRowCount(4);
        list.SetListSource(&goodsSource);
        list.SetKeyField("Code");
        list.SetListField("Name");
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        list.setFocus();
    }
    void TearDown() override { TDBLookupControlEx::SetSearchClock(nullptr); }

    // Answers -1 when the key is Null or an array, a value that no record has as its Code. A
    // single key must hold a 64-bit integer, or std::get throws.
    std::int64_t chosen() const
    {
        const KeyValue& k = list.GetKeyValue();
        return k.isSingle() ? std::get<std::int64_t>(k.singleValue()) : -1;
    }
    // Rows count from 0 at the first visible one. The leading 1 skips the frame, then come the
    // title and the special row, and the last 2 pixels put the point inside the row and not on its
    // edge.
    int rowY(int row) const
    {
        return 1 + list.TitleHeight() + list.SpecialRowHeight() + row * rowHeight() + 2;
    }
    int rowHeight() const { return QFontMetrics(list.font()).height(); }

    // Members are destroyed in reverse order, so the list goes before the clock, the source and
    // the table it uses.
    controls::TExMemoryData goods;
    platform::DataSource goodsSource;
    platform::ManualClock clock;
    TDBLookupListBoxEx list;
};

TEST_F(LookupListBoxTest, KeysMoveTheChoiceOfAnUnboundList)
{
    EXPECT_TRUE(list.CanModify());
    EXPECT_TRUE(list.GetKeyValue().isNull());
    struct Step {
        int key;
        std::int64_t code;
    };
    // Each step starts from the result of the one before. The key is Null at first but the table
    // is on record 1, so the first Down gives 2. A page is one row less than the 4 visible: PageUp
    // goes from 10 to 7 and PageDown from 1 to 4.
    for (const Step& s : {Step{Qt::Key_Down, 2}, Step{Qt::Key_Down, 3}, Step{Qt::Key_Up, 2},
                          Step{Qt::Key_End, 10}, Step{Qt::Key_PageUp, 7}, Step{Qt::Key_Home, 1},
                          Step{Qt::Key_PageDown, 4}, Step{Qt::Key_Right, 5}, Step{Qt::Key_Left, 4}}) {
        QTest::keyClick(&list, static_cast<Qt::Key>(s.key));
        EXPECT_EQ(chosen(), s.code) << "key " << s.key;
    }
    EXPECT_EQ(list.DisplayText(), "Cherry");
}

TEST_F(LookupListBoxTest, RowCountIsKeptWithinItsLimitsAndSetsTheHeight)
{
    for (const auto& [given, kept] : {std::pair{0, 1}, std::pair{500, 100}, std::pair{5, 5}}) {
        list.SetRowCount(given);
        EXPECT_EQ(list.RowCount(), kept);
        // The 2 extra pixels are the frame, one above and one below the rows.
        EXPECT_EQ(list.height(), kept * rowHeight() + 2);
    }
    list.SetShowTitles(true);
    // Titles add one row and a line of one pixel while the 5 data rows stay, so the box grows
    // instead of losing a row.
    EXPECT_EQ(list.height(), 5 * rowHeight() + 2 + rowHeight() + 1);
    // A new height is rounded to whole rows.
    list.resize(list.width(), 3 * rowHeight() + 2 + list.TitleHeight() + 5);
    // The 5 spare pixels are too few for a fourth row, so the height falls back to exactly three.
    EXPECT_EQ(list.RowCount(), 3);
    EXPECT_EQ(list.height(), 3 * rowHeight() + 2 + list.TitleHeight());
}

TEST_F(LookupListBoxTest, TheSpecialRowStandsForItsValue)
{
    list.SpecRow().SetCellsText("(none)");
    list.SpecRow().SetVisible(true);
    // The key is Null from the start, so it goes to 2 first to make the return to Null a real
    // change.
    list.SetKeyValue(KeyValue::single(code(2)));
    list.SetKeyValue(KeyValue::null());
    EXPECT_TRUE(list.SpecRow().Selected()) << "a Null key with a Null special value";
    EXPECT_EQ(list.DisplayText(), "(none)");

    QTest::keyClick(&list, Qt::Key_Down);
    // Without the special row the first Down from a Null key gives 2; here the special row counts
    // as the place before record 1.
    EXPECT_EQ(chosen(), 1) << "Down from the special row selects the first record";
    EXPECT_FALSE(list.SpecRow().Selected());
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_TRUE(list.SpecRow().Selected()) << "Up from the first record selects the special row";
    EXPECT_TRUE(list.GetKeyValue().isNull());

    // A click on the special row chooses it too.
    QTest::keyClick(&list, Qt::Key_End);
    // The special row lies between the title and the first data row, so its height is not added
    // here as it is in rowY.
    const int y = 1 + list.TitleHeight() + 2;
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(10, y));
    EXPECT_TRUE(list.SpecRow().Selected());
}

TEST_F(LookupListBoxTest, TypingSearchesTheListFieldUntilAPause)
{
    QTest::keyClicks(&list, "ap");
    EXPECT_EQ(list.SearchText(), "ap");
    // Case does not matter: "ap" finds Apple, the first match, and "apr" then moves on to Apricot.
    EXPECT_EQ(chosen(), 1);
    QTest::keyClicks(&list, "r");
    EXPECT_EQ(chosen(), 2);
    // After this pause the next letter starts a new search. Without it the text would be "aprl",
    // which matches nothing, and Lemon would not be found.
    clock.advanceMs(2500);
    QTest::keyClicks(&list, "l");
    EXPECT_EQ(list.SearchText(), "l");
    EXPECT_EQ(chosen(), 9);
    QTest::keyClick(&list, Qt::Key_Backspace);
    EXPECT_EQ(list.SearchText(), "");
    const QString many(40, u'z');
    QTest::keyClicks(&list, many);
    // The search text stops growing at 32 characters, and it is kept even though no name matches
    // it.
    EXPECT_EQ(list.SearchText().size(), 32);
    EXPECT_EQ(chosen(), 9) << "nothing starts with z";
}

TEST_F(LookupListBoxTest, AClickChoosesTheRowAndDraggingBelowScrollsOnATimer)
{
    // The repeated scrolling runs on this timeline, so it moves only when the test advances it.
    ui::ManualTimeline timeline;
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(10, rowY(2)));
    EXPECT_EQ(chosen(), 3);

    QTest::mousePress(&list, Qt::LeftButton, {}, QPoint(10, rowY(0)));
    EXPECT_EQ(chosen(), 1);
    QMouseEvent move(QEvent::MouseMove, QPointF(10, list.height() + 5),
                     list.mapToGlobal(QPointF(10, list.height() + 5)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&list, &move);
    const std::int64_t afterMove = chosen();
    // Rows 1 to 4 are visible. The pointer below the box first takes the last of them, 4, and then
    // scrolls one on to 5.
    EXPECT_EQ(afterMove, 5) << "the last row, then one further";
    timeline.advance(200);
    EXPECT_GT(chosen(), afterMove) << "the timer keeps scrolling";
    const std::int64_t beforeRelease = chosen();
    QTest::mouseRelease(&list, Qt::LeftButton, {}, QPoint(10, rowY(1)));
    const std::int64_t afterRelease = chosen();
    // A timer still running would have moved the choice during this second, as it did in the 200
    // milliseconds above.
    timeline.advance(1000);
    EXPECT_EQ(chosen(), afterRelease) << "releasing stops the timer";
    EXPECT_LE(afterRelease, beforeRelease);
}

TEST_F(LookupListBoxTest, TheScrollBarFollowsAndMovesTheList)
{
    QScrollBar& bar = list.VerticalBar();
    // The bar's value is the number of records above the first visible row. With 10 records and 4
    // rows it ends at 6, where the last record is in view.
    EXPECT_EQ(bar.maximum(), 10 - 4);
    EXPECT_EQ(bar.value(), 0);
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bar.value(), 1);
    bar.triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(bar.value(), 6);
    bar.triggerAction(QAbstractSlider::SliderPageStepSub);
    // A page on the bar is 3 rows, as with the page keys, so it goes from 6 to 3.
    EXPECT_EQ(bar.value(), 3);
    EXPECT_TRUE(list.GetKeyValue().isNull()) << "scrolling chooses nothing";
}

TEST_F(LookupListBoxTest, AChoiceIsWrittenIntoTheBoundField)
{
    controls::TExMemoryData sales;
    sales.addField("GoodsCode", platform::FieldType::Integer);
    sales.open();
    sales.append();
    sales.field(0).setAsInteger(3);
    sales.post();
    platform::DataSource salesSource(&sales);
    list.SetDataSource(&salesSource);
    list.SetDataField("GoodsCode");
    EXPECT_EQ(chosen(), 3);
    EXPECT_EQ(list.DisplayText(), "Banana");

    QTest::keyClick(&list, Qt::Key_Down);
    // The choice is written to the field but not posted: the data set is put into Edit and stays
    // there, which also lets the test change the field below.
    EXPECT_EQ(sales.state(), platform::DataSetState::Edit);
    EXPECT_EQ(sales.field(0).asInteger(), 4);
    EXPECT_EQ(chosen(), 4);

    sales.field(0).setAsInteger(7); // the record changes: the list follows
    EXPECT_EQ(chosen(), 7);
    EXPECT_EQ(list.DisplayText(), "Grape");
    // The list belongs to the fixture and outlives the local sales table and its source, so it is
    // detached before they are destroyed.
    list.SetDataSource(nullptr);
}

TEST_F(LookupListBoxTest, MissingFieldsAreReportedForTheControl)
{
    try {
        list.SetListField("Name;Price");
        FAIL() << "no error";
    } catch (const platform::DataSetError& e) {
        // The message quotes the whole list of names as it was given, although Name does exist.
        EXPECT_STREQ(e.what(), "GoodsList: Field 'Name;Price' not found");
    }
    EXPECT_FALSE(list.ListActive());
    EXPECT_FALSE(list.CanModify()) << "a failed list binding offers nothing";
}

} // namespace
} // namespace vendrok::grid

namespace vendrok::grid {
namespace {

TEST_F(LookupListBoxTest, ALookupFieldSuppliesTheKeyAndTheList)
{
    controls::TExMemoryData sales;
    sales.addField("GoodsCode", platform::FieldType::Integer);
    platform::Field& name = sales.addField("GoodsName", platform::FieldType::String, 20);
    name.setKind(platform::FieldKind::Lookup);
    // GoodsCode in sales is looked up as Code in goods, and Name is the text shown. For the value
    // 6 that is "Fig".
    name.setLookup({&goods, "GoodsCode", "Code", "Name"});
    sales.open();
    sales.append();
    sales.field(0).setAsInteger(6);
    sales.post();
    platform::DataSource salesSource(&sales);

    TDBLookupListBoxEx bound;
    bound.SetDataSource(&salesSource);
    bound.SetDataField("GoodsName");
    EXPECT_TRUE(bound.ListActive());
    EXPECT_EQ(bound.ListSource(), nullptr) << "the list comes from the lookup field";
    EXPECT_EQ(bound.KeyField(), "");
    EXPECT_EQ(bound.DisplayText(), "Fig");
    // The lookup field already determines the key field, so setting one by hand is an error while
    // the box is bound to it.
    EXPECT_THROW(bound.SetKeyField("Code"), platform::DataSetError);
    bound.SetDataSource(nullptr);
}

// A list box placed in a container that fixed its data link's source.
class ContainedListBox : public TDBLookupListBoxEx {
public:
    // The data link can be reached from a derived class, which is why the test needs this type.
    void fixSource() { dataLink_.setDataSourceFixed(true); }
};

TEST_F(LookupListBoxTest, AFixedDataSourceRefusesAnotherListBinding)
{
    ContainedListBox contained;
    contained.setObjectName("Contained");
    contained.fixSource();
    // Two lambdas have different types, so both are wrapped in std::function to stand in one list.
    // Passing a null list source is refused just like a key field.
    for (auto bind : {std::function<void()>([&] { contained.SetKeyField("Code"); }),
                      std::function<void()>([&] { contained.SetListSource(nullptr); })}) {
        try {
            bind();
            ADD_FAILURE() << "no error";
        } catch (const platform::DataSetError& e) {
            EXPECT_STREQ(e.what(), "Contained: Operation not allowed in a DBCtrlGrid");
        }
    }
    EXPECT_EQ(contained.KeyField(), "");
}

TEST(PopupDataListTest, TheChoiceFollowsTheHoveringPointerAsTheUsersOwn)
{
    controls::TExMemoryData goods;
    goods.addField("Code", platform::FieldType::Integer);
    goods.addField("Name", platform::FieldType::String, 20);
    goods.open();
    // Five records fill the five rows exactly, so every row can be hovered without scrolling.
    for (int i = 0; i < 5; ++i) {
        goods.append();
        goods.field(0).setAsInteger(i + 1);
        goods.field(1).setAsString(kNames[i]);
        goods.post();
    }
    goods.first();
    platform::DataSource source(&goods);
    TPopupDataListEx list;
    list.SetRowCount(5);
    list.SetListSource(&source);
    list.SetKeyField("Code");
    list.SetListField("Name");
    int userChanges = 0;
    // The handler counts only changes made by the user; a key set by the program must leave the
    // count at 0.
    list.OnUserKeyValueChange = [&](TPopupDataListEx&) { ++userChanges; };
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    EXPECT_FALSE(list.hasFocus());

    list.SetKeyValue(KeyValue::single(code(2))); // the program's doing
    EXPECT_EQ(userChanges, 0);
    const int h = QFontMetrics(list.font()).height();
    // With no title or special row, y falls 2 pixels into the row at index 3, which shows Code 4.
    // No button is pressed: hovering is enough to choose.
    QTest::mouseMove(&list, QPoint(10, 1 + 3 * h + 2));
    EXPECT_TRUE(VarEquals(list.GetKeyValue(), KeyValue::single(code(4))));
    EXPECT_EQ(list.DisplayText(), "Cherry");
    EXPECT_GE(userChanges, 1);

    // The grip sits in its corner and moves to the top on request.
    EXPECT_EQ(list.SizeGrip().geometry().bottomRight(), QPoint(list.width() - 1, list.height() - 1));
    // Qt's corner points lie inside the rectangle, so the right edge is width - 1 and the top edge
    // is 0.
    list.SizeGrip().ChangePosition(gsTop);
    EXPECT_EQ(list.SizeGrip().geometry().topRight(), QPoint(list.width() - 1, 0));
}

} // namespace
} // namespace vendrok::grid
