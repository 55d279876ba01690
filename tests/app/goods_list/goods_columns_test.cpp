/*
 * Checks which columns the goods and message tables declare and how their number formats print.
 * The scale model picks the base set, the second member of the table kind adds the SS_ columns,
 * and the third swaps the message number for its text. Field lists are compared whole, so the
 * order of the columns counts as much as their presence. The formats are tried without a table, by
 * passing raw values straight to formatFloat.
 */
#include "app/goods_list/goods_columns.h"

#include "platform/number_format.h"
#include "platform/text_utils.h"

#include <gtest/gtest.h>

namespace vendrok::app {
namespace {

using scale::ScaleModel;

// Copies the field names into strings, so that two lists compare by text instead of by pointer and
// a failed check prints the names.
std::vector<std::string> fieldsOf(const GoodsTableKind& kind)
{
    std::vector<std::string> fields;
    for (const ColumnDeclaration& c : goodsColumns(kind))
        fields.emplace_back(c.field);
    return fields;
}

TEST(GoodsColumns, TheSetFollowsModelAndMode)
{
    using V = std::vector<std::string>;
    const V lp15{"PLU", "CODE", "GrCODE", "DESCR", "MESSAGE", "LIFE", "PRICE", "TARE"};
    const V lp16{"PLU",   "CODE",  "GrCODE",    "DESCR", "MESSAGE", "LIFE",  "PRICE", "TARE",
                 "Logo1", "Logo2", "LabelLogo", "COUNT", "WEIGHT",  "SUMMA", "TDATE"};
    const V cl5000{"PLU",  "CODE",  "GrCODE", "TYPEG", "DESCR", "MESSAGE",
                   "LIFE", "PRICE", "TARE",   "Logo1", "Logo2", "LabelLogo"};
    const V cl3000{"PLU",  "CODE",  "GrCODE", "TYPEG",     "DESCR", "MESSAGE", "LIFE",  "PRICE",
                   "TARE", "Logo1", "Logo2",  "LabelLogo", "COUNT", "WEIGHT",  "SUMMA", "TDATE"};
    EXPECT_EQ(fieldsOf({ScaleModel::LP15, false, false}), lp15);
    EXPECT_EQ(fieldsOf({ScaleModel::LP16, false, false}), lp16);
    EXPECT_EQ(fieldsOf({ScaleModel::CL5000, false, false}), cl5000);
    EXPECT_EQ(fieldsOf({ScaleModel::CL3000, false, false}), cl3000);
    // CL5000J goes with CL3000 here: 16 columns ending in the four sales totals, where CL5000
    // stops at 12.
    EXPECT_EQ(fieldsOf({ScaleModel::CL5000J, false, false}), cl3000);

    const V server = fieldsOf({ScaleModel::LP15, true, false});
    EXPECT_EQ(server, (V{"PLU", "SS_DATE", "SS_UPLOAD", "CODE", "GrCODE", "DESCR", "MESSAGE", "LIFE", "PRICE",
                         "TARE"}));
    // With message texts: the text instead of the number, and no sales totals.
    const auto withMessages = goodsColumns({ScaleModel::LP16, false, true});
    // The 15 columns of LP16 less COUNT, WEIGHT, SUMMA and TDATE leave 11. MESSAGE stays at index
    // 4 in both variants.
    EXPECT_EQ(withMessages.size(), 11u);
    EXPECT_STREQ(withMessages[4].title, "Текст Сообщения");
    EXPECT_EQ(withMessages[4].kind, SearchFieldKind::Text);
    EXPECT_EQ(withMessages[4].size, 300);
    const auto plain = goodsColumns({ScaleModel::LP16, false, false});
    EXPECT_STREQ(plain[4].title, "Сооб щение");
    EXPECT_STREQ(plain[4].displayFormat, "###");

    const auto messages = messageColumns(true);
    // A wrong size ends the test here, because the checks below index up to element 3.
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_STREQ(messages[0].title, "№");
    EXPECT_STREQ(messages[3].field, "DESCR");
    EXPECT_EQ(messages[3].size, 400);
    EXPECT_EQ(messageColumns(false).size(), 2u);
}

// Prices in hundredths and weights in thousandths, shown with a literal
// point whatever the locale's decimal separator.
TEST(GoodsColumns, PriceAndWeightFormats)
{
    const struct {
        const char* format;
        double value;
        const char* shown;
    } cases[] = {
        {kHundredthsFormat, 1250, "12.50"},      {kHundredthsFormat, 123456789, "1 234 567.89"},
        {kHundredthsFormat, 5, "0.05"},          {kHundredthsFormat, 0, "0.00"},
        {kHundredthsFormat, 100000, "1 000.00"}, {kThousandthsFormat, 1500, "1.500"},
        {kThousandthsFormat, 7, "0.007"},        {kThousandthsFormat, 12345678, "12 345.678"},
        {"### ### ###", 1234567, "1 234 567"},
    };
    // Blanks that stand in for missing digit groups are trimmed, so only the digits, the point and
    // the inner group blanks are compared.
    for (const auto& c : cases)
        EXPECT_EQ(platform::trim(platform::formatFloat(c.format, c.value)), c.shown) << c.value;
}

} // namespace
} // namespace vendrok::app
