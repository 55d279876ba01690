#include "controls/memory_table/ex_memory_data.h"
#include "grid/footers/db_grid_ex_sum_list.h"
#include "grid/footers/footer_value_text.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/field.h"
#include "platform/number_format.h"

#include <gtest/gtest.h>

#include <optional>

namespace vendrok::grid::test {
namespace {

using platform::FieldType;

// A table of amounts ("V", Float; null where none is given) and names, with
// a sum, an average, a count of all records and a count of "V".
struct SumFixture {
    explicit SumFixture(std::initializer_list<std::optional<double>> values)
    {
        table.addField("V", FieldType::Float);
        table.addField("S", FieldType::String, 10);
        table.addField("I", FieldType::Integer);
        table.open();
        for (const auto& v : values)
            add(v);
        table.first();
        sum = &sums.SumCollection().Add();
        sum->SetFieldName("V");
        avg = &sums.SumCollection().Add();
        avg->SetGroupOperation(goAvg);
        avg->SetFieldName("V");
        countAll = &sums.SumCollection().Add();
        countAll->SetGroupOperation(goCount);
        countV = &sums.SumCollection().Add();
        countV->SetGroupOperation(goCount);
        countV->SetFieldName("V");
        sums.SumListChanged = [this] { ++changes; };
        sums.SetDataSet(&table);
    }
    void add(std::optional<double> v)
    {
        table.append();
        if (v)
            table.fieldByName("V").setAsFloat(*v);
        table.post();
    }
    // sum/avg/count/countV as amounts.
    std::string totals() const
    {
        auto t = [](const TDBSum* s) { return platform::formatGeneral(s->SumValue.toDouble(), 15); };
        return t(sum) + "/" + t(avg) + "/" + t(countAll) + "/" + t(countV);
    }

    controls::TExMemoryData table;
    TDBSumListProducer sums;
    TDBSum* sum = nullptr;
    TDBSum* avg = nullptr;
    TDBSum* countAll = nullptr;
    TDBSum* countV = nullptr;
    int changes = 0;
};

TEST(SumList, FullPassCountsNullsOnlyWhereAsked)
{
    SumFixture f({1.5, std::nullopt, 2.25, 0.0001});
    EXPECT_TRUE(f.sums.Hooked());
    EXPECT_EQ(f.sum->SumValue.ticks(), 37501);
    EXPECT_EQ(f.avg->SumValue.ticks(), 12500); // 37501 / 3, half to even
    EXPECT_EQ(f.countAll->SumValue.ticks(), 40000);
    EXPECT_EQ(f.countV->SumValue.ticks(), 30000);
    EXPECT_EQ(f.table.recNo(), 1); // a pass leaves the first record current
}

// Incremental updates: each step of the table against what a full pass gives.
TEST(SumList, EditInsertPostCancelAndDeleteMatchAFullPass)
{
    SumFixture f({1.0, std::nullopt, 3.0});
    auto expectAsFullPass = [&](const char* step) {
        const std::string incremental = f.totals();
        const int avgCount = f.avg->ValueCount;
        f.sums.RecalcAllSums();
        EXPECT_EQ(incremental, f.totals()) << step;
        EXPECT_EQ(avgCount, f.avg->ValueCount) << step;
    };
    // Edit null -> value raises the average's count.
    f.table.first();
    f.table.next();
    f.table.edit();
    f.table.fieldByName("V").setAsFloat(2.0);
    f.table.post();
    EXPECT_EQ(f.avg->ValueCount, 3);
    EXPECT_EQ(f.totals(), "6/2/3/3");
    expectAsFullPass("null to value");
    // Value -> null lowers it.
    f.table.first();
    f.table.edit();
    f.table.fieldByName("V").clear();
    f.table.post();
    EXPECT_EQ(f.avg->ValueCount, 2);
    EXPECT_EQ(f.totals(), "5/2.5/3/2");
    expectAsFullPass("value to null");
    // Insert, then cancel: nothing changes.
    f.table.insert();
    f.table.fieldByName("V").setAsFloat(100.0);
    f.table.cancel();
    EXPECT_EQ(f.totals(), "5/2.5/3/2");
    // Insert and post: the record is counted.
    f.table.append();
    f.table.fieldByName("V").setAsFloat(7.0);
    f.table.post();
    EXPECT_EQ(f.totals(), "12/4/4/3");
    expectAsFullPass("insert and post");
    // An edit cancelled.
    f.table.first();
    f.table.edit();
    f.table.fieldByName("V").setAsFloat(50.0);
    f.table.cancel();
    EXPECT_EQ(f.totals(), "12/4/4/3");
    // Delete.
    f.table.last();
    f.table.deleteRecord();
    EXPECT_EQ(f.totals(), "5/2.5/3/2");
    expectAsFullPass("delete");
}

// A new record whose field has a value before its post (set as it is made) is
// still counted once when posted.
TEST(SumList, ARecordGivenItsValueOnCreationIsCountedOnPost)
{
    SumFixture f({1.0});
    f.table.events().onNewRecord = [](platform::DataSet& d) { d.fieldByName("V").setAsFloat(5.0); };
    f.sums.RecalcAllSums();
    f.table.append();
    f.table.post();
    EXPECT_EQ(f.totals(), "6/3/2/2");
}

TEST(SumList, FilterChangesRecalculateOnlyWhenTheyChangeTheRecords)
{
    SumFixture f({1.0, 2.0, 3.0});
    f.table.setOnFilterRecord(
        [](platform::DataSet& d, bool& accept) { accept = d.fieldByName("V").asFloat() > 1.5; });
    EXPECT_EQ(f.totals(), "6/2/3/3"); // not filtered yet
    f.table.setFiltered(true);
    EXPECT_EQ(f.totals(), "5/2.5/2/2");
    // Another condition while filtered recalculates.
    f.table.setOnFilterRecord(
        [](platform::DataSet& d, bool& accept) { accept = d.fieldByName("V").asFloat() > 2.5; });
    f.table.setFilterText("V > 2.5");
    EXPECT_EQ(f.totals(), "3/3/1/1");
    f.table.setFiltered(false);
    EXPECT_EQ(f.totals(), "6/2/3/3");
    // A new filter text while not filtered does not.
    const int before = f.changes;
    f.table.setFilterText("V > 0");
    f.table.next();
    EXPECT_EQ(f.changes, before);
}

TEST(SumList, ExternalRecalcLeavesTotalsToItsHandler)
{
    SumFixture f({1.0, 2.0});
    int calls = 0;
    f.sums.OnRecalcAll = [&](TDBSumListProducer& p) {
        ++calls;
        p.SumCollection()[0].SumValue = platform::Currency::fromTicks(99);
    };
    f.sums.SetExternalRecalc(true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(f.sum->SumValue.ticks(), 99);
    EXPECT_EQ(f.countAll->SumValue.ticks(), 0);
    f.add(1.0); // incremental changes still apply
    EXPECT_EQ(f.sum->SumValue.ticks(), 10099);
}

TEST(SumList, HandlersChainAndComeBackWhenUnhooked)
{
    controls::TExMemoryData table;
    table.addField("V", FieldType::Float);
    std::vector<std::string> calls;
    table.events().afterPost = [&](platform::DataSet&) { calls.push_back("post"); };
    table.open();
    TDBSumListProducer sums;
    TDBSum& s = sums.SumCollection().Add();
    s.SetFieldName("V");
    sums.SetDataSet(&table);
    table.append();
    table.fieldByName("V").setAsFloat(2.0);
    table.post();
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(s.SumValue.ticks(), 20000);
    sums.SetActive(false);
    EXPECT_FALSE(sums.Hooked());
    EXPECT_EQ(s.SumValue.ticks(), 0);
    table.append();
    table.post();
    EXPECT_EQ(calls.size(), 2u); // the table's own handler is back
    sums.SetActive(true);
    EXPECT_EQ(s.SumValue.ticks(), 20000);
}

// Order lines that follow their master, the orders: they show the lines of
// the current order.
class OrderLines : public controls::TExMemoryData {
public:
    platform::DataSource* masterSource() const override { return master; }
    platform::DataSource* master = nullptr;
};

TEST(SumList, AScrollOfTheMasterRecalculatesAndItsOwnHandlerStays)
{
    controls::TExMemoryData orders;
    orders.addField("ID", FieldType::Integer);
    orders.open();
    for (int id : {1, 2}) {
        orders.append();
        orders.fieldByName("ID").setAsInteger(id);
        orders.post();
    }
    orders.first();
    platform::DataSource ordersSource;
    ordersSource.setDataSet(&orders);

    OrderLines lines;
    lines.master = &ordersSource;
    lines.addField("ORDER", FieldType::Integer);
    lines.addField("V", FieldType::Float);
    lines.open();
    for (const auto& [order, v] : {std::pair{1, 2.0}, std::pair{1, 3.0}, std::pair{2, 10.0}}) {
        lines.append();
        lines.fieldByName("ORDER").setAsInteger(order);
        lines.fieldByName("V").setAsFloat(v);
        lines.post();
    }
    const auto ofCurrentOrder = [&](platform::DataSet& d, bool& accept) {
        accept = d.fieldByName("ORDER").asInteger() == orders.fieldByName("ID").asInteger();
    };
    lines.setOnFilterRecord(ofCurrentOrder);
    lines.setFiltered(true);
    // The master's own handler brings the lines of the order it moved to;
    // the filter itself stays as it was.
    int masterScrolls = 0;
    orders.events().afterScroll = [&](platform::DataSet&) {
        ++masterScrolls;
        lines.setOnFilterRecord(ofCurrentOrder);
    };

    TDBSumListProducer sums;
    TDBSum& s = sums.SumCollection().Add();
    s.SetFieldName("V");
    int recalcs = 0;
    sums.OnRecalcAll = [&](TDBSumListProducer&) { ++recalcs; };
    sums.SetDataSet(&lines);
    EXPECT_EQ(sums.MasterDataSet(), &orders);
    EXPECT_EQ(s.SumValue.ticks(), 50000);
    recalcs = 0;

    orders.next();
    EXPECT_EQ(masterScrolls, 1);
    EXPECT_EQ(recalcs, 1);
    EXPECT_EQ(s.SumValue.ticks(), 100000);

    sums.SetActive(false);
    EXPECT_EQ(sums.MasterDataSet(), nullptr);
    orders.prior();
    EXPECT_EQ(masterScrolls, 2); // the master's own handler is back
    EXPECT_EQ(recalcs, 1);
    EXPECT_EQ(s.SumValue.ticks(), 0);
}

// A filtered table cannot number its records; the sum list numbers them from
// its bookmarks, also when its sums are not shown.
TEST(SumList, VirtualRecordNumbersFromTheBookmarkList)
{
    controls::TExMemoryData table;
    table.addField("N", FieldType::Integer);
    table.open();
    for (int n = 1; n <= 6; ++n) {
        table.append();
        table.fieldByName("N").setAsInteger(n);
        table.post();
    }
    table.setOnFilterRecord(
        [](platform::DataSet& d, bool& accept) { accept = d.fieldByName("N").asInteger() % 2 == 0; });
    table.setFiltered(true);
    ASSERT_FALSE(table.isSequenced());
    TDBSumListProducer sums;
    sums.SetDataSet(&table);
    EXPECT_FALSE(sums.CanNumberRecords()); // not virtual yet
    sums.SetVirtualRecords(true);
    EXPECT_TRUE(sums.CanNumberRecords());
    EXPECT_EQ(sums.RecordTotal(), 3);
    EXPECT_EQ(sums.RecordNumber(), 1);
    table.last();
    EXPECT_EQ(sums.RecordNumber(), 3);
    sums.SetRecordNumber(2);
    EXPECT_EQ(table.fieldByName("N").asInteger(), 4);
    // A posted insert takes its place in data-set order; a delete leaves.
    table.append();
    table.fieldByName("N").setAsInteger(8);
    table.post();
    EXPECT_EQ(sums.RecordTotal(), 4);
    EXPECT_EQ(sums.RecordNumber(), 4);
    table.first();
    table.deleteRecord();
    EXPECT_EQ(sums.RecordTotal(), 3);
    EXPECT_EQ(sums.RecordNumber(), 1);
    EXPECT_EQ(table.fieldByName("N").asInteger(), 4);
    // Inactive, the scroll bar gets the data set's own numbers.
    sums.SetActive(false);
    EXPECT_FALSE(sums.CanNumberRecords());
    EXPECT_EQ(sums.RecordTotal(), table.recordCount());
}

TEST(SumList, AnEmptyTableNumbersNothingAndSumsZero)
{
    controls::TExMemoryData table;
    table.addField("N", FieldType::Integer);
    table.open();
    table.setFiltered(true);
    TDBSumListProducer sums;
    sums.SumCollection().Add().SetGroupOperation(goCount);
    sums.SetDataSet(&table);
    sums.SetVirtualRecords(true);
    EXPECT_TRUE(sums.CanNumberRecords());
    EXPECT_EQ(sums.RecordTotal(), 0);
    EXPECT_EQ(FooterValueText({fvtCount, "", "", ""}, &table, sums.SumCollection()), "0");
    EXPECT_EQ(FooterValueText({fvtSum, "", "N", ""}, &table, sums.SumCollection()), "0");
}

TEST(FooterValueText, TextsByKindAndFieldType)
{
    SumFixture f({1.5, 2.0});
    f.table.fieldByName("I"); // exists
    TDBSum& intSum = f.sums.SumCollection().Add();
    intSum.SetFieldName("I");
    f.table.first();
    f.table.edit();
    f.table.fieldByName("I").setAsInteger(7);
    f.table.fieldByName("S").setAsString("Сыр");
    f.table.post();
    const auto& c = f.sums.SumCollection();
    struct Case {
        FooterDefinition footer;
        const char* text;
    } cases[] = {
        {{fvtSum, "", "V", ""}, "3,5"},
        {{fvtSum, "v", "", ""}, "3,5"}, // names ignore letter case
        {{fvtAvg, "V", "", ""}, "1,75"},
        {{fvtCount, "", "", ""}, "2"},
        {{fvtSum, "I", "", ""}, "7"},
        {{fvtSum, "S", "", ""}, "0"},       // a text field carries no amount
        {{fvtSum, "MISSING", "", ""}, "0"}, // nor does a missing one
        {{fvtAvg, "I", "", ""}, "0"},       // no average of I is kept
        {{fvtFieldValue, "S", "V", ""}, "Сыр"},
        {{fvtFieldValue, "", "S", ""}, ""},
        {{fvtStaticText, "", "", "Итого:"}, "Итого:"},
        {{fvtNon, "V", "", "x"}, ""},
    };
    for (const auto& k : cases)
        EXPECT_EQ(FooterValueText(k.footer, &f.table, c), k.text)
            << k.footer.valueType << " " << k.footer.fieldName;
    EXPECT_EQ(FooterValueText({fvtSum, "V", "", ""}, nullptr, c), "0");
    EXPECT_THROW(FooterValueText({fvtFieldValue, "MISSING", "", ""}, &f.table, c), std::exception);
    f.table.fieldByName("I").setDisplayFormat("0.00");
    EXPECT_EQ(FooterValueText({fvtSum, "I", "", ""}, &f.table, c), "7,00");
}

TEST(SumCollection, RemovingAndAssigningRecalculate)
{
    SumFixture f({1.0, 2.0});
    f.sums.SumCollection().Remove(*f.sum);
    EXPECT_EQ(f.sums.SumCollection().FindSum(goSum, "V"), nullptr);
    TDBSumListProducer other;
    other.SetDataSet(&f.table);
    other.SumCollection().Assign(f.sums.SumCollection());
    ASSERT_EQ(other.SumCollection().Count(), 3);
    EXPECT_EQ(other.SumCollection().FindSum(goAvg, "V")->SumValue.ticks(), 15000);
}

} // namespace
} // namespace vendrok::grid::test

namespace vendrok::grid::test {
namespace {

TEST(GridSumList, InactiveByDefaultAndHandsOffInDesignState)
{
    controls::TExMemoryData table;
    table.addField("V", FieldType::Float);
    int posts = 0;
    table.events().afterPost = [&](platform::DataSet&) { ++posts; };
    table.open();
    bool designing = true;
    {
        TDBGridExSumList sums;
        sums.OwnerDesigning = [&] { return designing; };
        sums.SumCollection().Add().SetFieldName("V");
        sums.SetDataSet(&table);
        EXPECT_FALSE(sums.Active());
        EXPECT_FALSE(sums.Hooked());
        EXPECT_TRUE(sums.CanNumberRecords()); // the table's own numbering
        sums.SetActive(true);
        EXPECT_TRUE(sums.Hooked());
        table.append();
        table.fieldByName("V").setAsFloat(4.0);
        table.post();
        EXPECT_EQ(posts, 1);
        EXPECT_EQ(sums.SumCollection()[0].SumValue.ticks(), 0); // no handler of its own ran
        sums.RecalcAllSums(); // as the grid does on every change in design state
        EXPECT_EQ(sums.SumCollection()[0].SumValue.ticks(), 40000);
    }
    table.append();
    table.post();
    EXPECT_EQ(posts, 2); // the table's handler survived the list
}

} // namespace
} // namespace vendrok::grid::test

namespace vendrok::grid::test {
namespace {

TEST(GridSumList, WhileLoadingSettingsWaitForActivateAfterLoad)
{
    controls::TExMemoryData table;
    table.addField("V", FieldType::Float);
    table.open();
    table.append();
    table.fieldByName("V").setAsFloat(3.0);
    table.post();
    bool loading = true;
    TDBGridExSumList sums;
    sums.OwnerLoading = [&] { return loading; };
    TDBSum& s = sums.SumCollection().Add();
    s.SetFieldName("V");
    sums.SetDataSet(&table);
    sums.SetActive(true);
    EXPECT_FALSE(sums.Hooked());
    EXPECT_EQ(s.SumValue.ticks(), 0);
    loading = false;
    sums.ActivateAfterLoad();
    EXPECT_TRUE(sums.Hooked());
    EXPECT_EQ(s.SumValue.ticks(), 30000);
}

} // namespace
} // namespace vendrok::grid::test
