/*
 * Checks how column footers get their totals and default looks. A fake column stands in for the
 * grid's: it names the field, hands out the sum list and counts change notices. Setting a footer's
 * value type makes it take or release an item in that sum list, and the footer's text is then
 * worked out from its definition, the table and the list's items. The table starts with the values
 * 2 and 5.
 */
#include "controls/memory_table/ex_memory_data.h"
#include "grid/footers/column_footer_ex.h"
#include "grid/footers/db_grid_ex_sum_list.h"
#include "platform/dataset/field.h"

#include <gtest/gtest.h>

namespace vendrok::grid::test {
namespace {

using platform::FieldType;

// A column over field "V" of a grid whose sum list is active.
class FooterColumn : public FooterColumnLink {
public:
    const std::string& columnFieldName() const override { return field; }
    // Null tells a footer that its column is in no grid, so there is no list to register a sum
    // with.
    TDBSumListProducer* gridSumList() const override { return inGrid ? list : nullptr; }
    ui::TAlignment defaultFooterAlignment() const override { return ui::taRightJustify; }
    ui::Color defaultFooterColor() const override { return ui::clWindow; }
    QFont defaultFooterFont() const override { return QFont("Arial", 8); }
    // Notices are counted apart by their flag, so a test can tell a change of the whole column
    // from a smaller one.
    void footerChanged(bool all) override { ++(all ? allChanges : changes); }

    std::string field = "V";
    TDBSumListProducer* list = nullptr;
    bool inGrid = true;
    int changes = 0;
    int allChanges = 0;
};

struct FooterFixture {
    FooterFixture()
    {
        table.addField("V", FieldType::Integer);
        table.open();
        for (int v : {2, 5}) {
            table.append();
            table.fieldByName("V").setAsInteger(v);
            table.post();
        }
        sums.SetDataSet(&table);
        sums.SetActive(true);
        column.list = &sums;
    }
    std::string text(const TColumnFooterEx& f)
    {
        return FooterValueText(f.definition(), &table, sums.SumCollection());
    }

    // Members are destroyed in reverse order, so the column goes before the sum list it points to,
    // and the list before its table.
    controls::TExMemoryData table;
    TDBGridExSumList sums;
    FooterColumn column;
};

TEST(ColumnFooter, KindsKeepTheirSumItemInLine)
{
    FooterFixture f;
    TColumnFooterEx footer(f.column);
    EXPECT_EQ(f.text(footer), "");
    footer.SetValueType(fvtSum);
    ASSERT_NE(footer.SumItem(), nullptr);
    EXPECT_EQ(footer.SumItem()->FieldName(), "V"); // the column's field
    EXPECT_EQ(f.text(footer), "7");
    footer.SetValueType(fvtCount);
    // Changing from sum to count must leave one item in the list, not add a second.
    EXPECT_EQ(f.sums.SumCollection().Count(), 1);
    EXPECT_EQ(f.text(footer), "2");
    footer.SetValueType(fvtStaticText);
    footer.SetValue("итого");
    EXPECT_EQ(footer.SumItem(), nullptr);
    EXPECT_EQ(f.sums.SumCollection().Count(), 0);
    EXPECT_EQ(f.text(footer), "итого");
    // Totals follow the table.
    footer.SetValueType(fvtAvg);
    // The new record brings the average to (2 + 5 + 8) / 3 = 5 without touching the footer again.
    f.table.append();
    f.table.fieldByName("V").setAsInteger(8);
    f.table.post();
    EXPECT_EQ(f.text(footer), "5");
}

TEST(ColumnFooter, TwoFootersOnOneFieldShareAResultAndEachFreesItsOwn)
{
    FooterFixture f;
    // Held by pointer so that it can be destroyed while b lives on; its item must go and b's total
    // must stay 7.
    auto a = std::make_unique<TColumnFooterEx>(f.column);
    TColumnFooterEx b(f.column);
    a->SetValueType(fvtSum);
    b.SetValueType(fvtSum);
    EXPECT_EQ(f.sums.SumCollection().Count(), 2);
    EXPECT_EQ(f.text(b), "7");
    a.reset();
    EXPECT_EQ(f.sums.SumCollection().Count(), 1);
    EXPECT_EQ(f.text(b), "7");
}

TEST(ColumnFooter, OutsideAGridNoSumIsKept)
{
    FooterFixture f;
    f.column.inGrid = false;
    TColumnFooterEx footer(f.column);
    footer.SetValueType(fvtSum);
    EXPECT_EQ(footer.SumItem(), nullptr);
    // A sum footer without an item shows "0", not an empty text.
    EXPECT_EQ(f.text(footer), "0");
    f.column.inGrid = true;
    TColumnFootersEx footers(f.column);
    footers.Add().SetValueType(fvtCount);
    // The footer was set up outside the grid and has no item yet; the refresh gives it one now
    // that the column offers a list.
    RefreshFooterFields(footer, footers);
    EXPECT_NE(footer.SumItem(), nullptr);
    // Indexes run through the collection first; with one footer in it, index 1 falls back to the
    // column's single footer.
    EXPECT_EQ(&GetFooter(0, footer, footers), &footers[0]);
    EXPECT_EQ(&GetFooter(1, footer, footers), &footer);
}

TEST(ColumnFooter, DefaultsUntilAssigned)
{
    FooterFixture f;
    TColumnFooterEx footer(f.column);
    EXPECT_EQ(footer.Alignment(), ui::taRightJustify);
    EXPECT_FALSE(footer.storesAlignment());
    footer.SetAlignment(ui::taRightJustify);
    EXPECT_TRUE(footer.alignmentAssigned());
    EXPECT_FALSE(footer.storesAlignment()); // equal to the default
    footer.SetColor(ui::clRed);
    EXPECT_TRUE(footer.storesColor());
    QFont bold("Arial", 8);
    bold.setBold(true);
    footer.SetFont(bold);
    // Of the alignment, color and font set so far, only the font raised a notice for all;
    // RestoreDefaults raises the second.
    EXPECT_EQ(f.column.allChanges, 1);
    footer.RestoreDefaults();
    EXPECT_EQ(f.column.allChanges, 2);
    EXPECT_FALSE(footer.Font().bold());
    EXPECT_EQ(footer.Color(), ui::clWindow);
}

} // namespace
} // namespace vendrok::grid::test
