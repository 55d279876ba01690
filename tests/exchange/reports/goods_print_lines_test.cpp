/*
 * Checks how a template and a set of goods are turned into the lines of a printed list, without
 * files, windows or a scale. A template's lines are split into head, tail and the repeated lines
 * for groups, messages and rows. The generator then walks the goods in the order of the set, fills
 * the repeated lines and puts the result between head and tail. Messages come through a callback,
 * which lets the tests supply texts and count how often one is asked for.
 */
#include "exchange/reports/goods_print_lines.h"
#include "exchange/reports/print_template.h"

#include "platform/date_time.h"
#include "scale/records/goods_set.h"
#include "support/test_records.h"

#include <gtest/gtest.h>

#include <map>

namespace vendrok::exchange {
namespace {

using Lines = std::vector<std::string>;

scale::GoodsRecord item(std::int32_t plu, std::int32_t group, std::string_view name, std::int32_t price = 0,
                        std::int32_t message = 0)
{
    return test::goodsRecord(
        {.PLU = plu, .Name = std::string(name), .Price = price, .GroupCode = group, .MessageStr = message});
}

// The set keeps the order of the list and the generator prints in that order, so a test must give
// goods of one group next to each other.
scale::T_CAS_Array_Goods setOf(std::initializer_list<scale::GoodsRecord> records)
{
    scale::T_CAS_Array_Goods set;
    for (const auto& r : records)
        set.append(r);
    return set;
}

// The fields fill $INFO1, $INFO2, $INFO3 and $DATE in that order.
const PrintListInfo kInfo{"Весы: \"Склад\"", "TCP 127.0.0.1:5001", "Товары: 3", "05.03.2024 14:05:00"};

// Messages 7 and 8 exist; any other number fails as a scale would say.
PrintedMessage fakeMessage(std::int32_t number)
{
    static const std::map<std::int32_t, std::string> known{{7, "Хранить<BR>в холоде<BR>"}, {8, "Акция<BR>"}};
    const auto it = known.find(number);
    if (it == known.end())
        return {number, "Ошибка, нет данных!"};
    return {number, it->second};
}

// The counter is optional and null when a test does not care about reads. The final "|" affects
// names: "Кефир| 1%" is printed as "Кефир1%", while a "|" in the template stays.
Lines generate(const Lines& form, const scale::T_CAS_Array_Goods& goods, int* reads = nullptr)
{
    const PrintedMessageSource source = [reads](std::int32_t number) {
        if (reads)
            ++*reads;
        return fakeMessage(number);
    };
    return generatePrintLines(splitPrintTemplate(form), goods, source, kInfo, "|");
}

TEST(PrintTemplate, FillsInOnePassWithoutRegardToCase)
{
    // The value of "$PRICE" is itself a placeholder, which would turn into 12 if the result were
    // scanned again. "$INFO1" is the beginning of "$INFO12", so taking the first match would leave
    // a stray "2" behind.
    const Placeholder values[] = {{"$PLU", "12"}, {"$PRICE", "$PLU"}, {"$INFO1", "a"}, {"$INFO12", "b"}};
    EXPECT_EQ(fillPlaceholders("<td>$plu</td><td>$Price</td>", values), "<td>12</td><td>$PLU</td>");
    // At a line's very end and start, next to each other, and the longer name
    // where two match.
    EXPECT_EQ(fillPlaceholders("$PLU$PLU", values), "1212");
    EXPECT_EQ(fillPlaceholders("x $INFO12$INFO1", values), "x ba");
    // Beginnings of a placeholder and a lone "$" are ordinary text and stay.
    EXPECT_EQ(fillPlaceholders("$ $P $PL 100$", values), "$ $P $PL 100$");
    EXPECT_EQ(fillPlaceholders("Цена $PRICE руб.", values), "Цена $PLU руб.");
}

TEST(PrintTemplate, LinesEndWithCrLfCrOrLf)
{
    EXPECT_EQ(templateLines("a\r\nb\rc\nd"), (Lines{"a", "b", "c", "d"}));
    // Two line ends in a row give one empty line, but the line end that closes the text does not
    // add another.
    EXPECT_EQ(templateLines("a\r\n\r\nb\r\n"), (Lines{"a", "", "b"}));
    EXPECT_EQ(templateLines(""), Lines{});
}

TEST(PrintTemplate, LastLineOfEachKindCountsAndEarlierOnesStay)
{
    // The fourth line becomes the row line, so the earlier candidate falls back into the head as
    // plain text, and so does the old group line. The group and message lines that count stand
    // after the row line, yet they are taken out of the tail because they are printed elsewhere.
    const auto form =
        splitPrintTemplate({"<h1>$INFO1</h1>", "$PLU $NAMEGOODS $PRICE old", "$GROUPSEPARATOR old",
                            "$plu $namegoods $price", "$MESSAGES", "</table>", "$GROUPSEPARATOR"});
    ASSERT_TRUE(form.rowLine);
    EXPECT_EQ(*form.rowLine, "$plu $namegoods $price");
    EXPECT_EQ(form.groupLine, "$GROUPSEPARATOR");
    EXPECT_EQ(form.messageLine, "$MESSAGES");
    EXPECT_EQ(form.head, (Lines{"<h1>$INFO1</h1>", "$PLU $NAMEGOODS $PRICE old", "$GROUPSEPARATOR old"}));
    EXPECT_EQ(form.tail, Lines{"</table>"});

    // A row line needs all three of its placeholders.
    EXPECT_FALSE(splitPrintTemplate({"$PLU $PRICE", "$NAMEGOODS"}).rowLine);
}

TEST(GoodsPrintLines, GroupsMessagesAndRowsInTemplateOrder)
{
    // The repeated lines stand in an order of their own; the output keeps the
    // ordinary lines around the row line's place.
    const Lines form{"<html>$INFO1 / $INFO2", "<tr><td>$MESSAGES:</td><td>$MESSTEXT</td></tr>",
                     "<tr><th>$GROUPSEPARATOR$GROUPNUMBER $GROUPNAME</th></tr>",
                     "<tr><td>$PLU</td><td>$NAMEGOODS</td><td>$PRICE</td><td>$MESSTEXT</td></tr>",
                     "$INFO3 $DATE</html>"};
    // "!Молочные продукты" opens group 2, so it names the group and gets no row. "!Акция" comes
    // later in the same group and is listed like other goods, with its "!". Group 5 has no such
    // record and is left without a name.
    const auto goods = setOf({item(3, 2, "!Молочные продукты"), item(1, 2, "Кефир| 1%", 4550, 7),
                              item(9, 2, "!Акция"), item(2, 5, "Сыр", 123456, 99)});
    // The order is group, message, row, although the template has the message line ahead of the
    // group line. Since there is a message line, "$MESSTEXT" in the row stays empty. Message 99
    // cannot be read, and its error text takes the place of the message.
    EXPECT_EQ(generate(form, goods),
              (Lines{"<html>Весы: \"Склад\" / TCP 127.0.0.1:5001", "<tr><th>2 Молочные продукты</th></tr>",
                     "<tr><td>7:</td><td>Хранить<BR>в холоде<BR></td></tr>",
                     "<tr><td>1</td><td>Кефир1%</td><td>  45.50</td><td></td></tr>",
                     "<tr><td>9</td><td>!Акция</td><td>  0.00</td><td></td></tr>", "<tr><th>5 </th></tr>",
                     "<tr><td>99:</td><td>Ошибка, нет данных!</td></tr>",
                     "<tr><td>2</td><td>Сыр</td><td> 1 234.56</td><td></td></tr>",
                     "Товары: 3 05.03.2024 14:05:00</html>"}));
}

TEST(GoodsPrintLines, WithoutMessageLineTheRowShowsTheMessage)
{
    int reads = 0;
    const Lines form{"$PLU;$NAMEGOODS;$PRICE;$MESSTEXT"};
    EXPECT_EQ(generate(form, setOf({item(1, 0, "Кефир", 100, 8), item(2, 0, "Сыр", 200)}), &reads),
              (Lines{"1;Кефир;  1.00;Акция<BR>", "2;Сыр;  2.00;"}));
    // One read for two goods: message 0 is not asked for.
    EXPECT_EQ(reads, 1);

    // A row without "$MESSTEXT" needs no message read at all; a name that
    // begins with "!" is listed when there is no group line.
    reads = 0;
    EXPECT_EQ(generate({"$PLU $NAMEGOODS $PRICE"}, setOf({item(1, 0, "!Акция", 0, 8)}), &reads),
              Lines{"1 !Акция   0.00"});
    EXPECT_EQ(reads, 0);
}

TEST(GoodsPrintLines, ValuesAreNeverReadAsPlaceholders)
{
    // A name or message that looks like a placeholder is printed as it stands,
    // also for the placeholders of the whole list.
    const auto goods = setOf({item(1, 0, "Набор $PRICE $DATE $info1", 500)});
    EXPECT_EQ(generate({"$PLU|$NAMEGOODS|$PRICE"}, goods), Lines{"1|Набор $PRICE $DATE $info1|  5.00"});
}

TEST(GoodsPrintLines, LifeCodeAndGroupCode)
{
    // Each record takes one branch of "$LIFE": 5 days print as "дней 5", an end date as "до
    // 31.12.08" with a two-digit year, and neither as " - ". A code that was not set prints as 0.
    auto days = item(1, 4, "А");
    days.LifeDays = 5;
    days.Code = 2000123;
    auto date = item(2, 4, "Б");
    date.LifeDate = platform::encodeDate(2008, 12, 31);
    const auto none = item(3, 4, "В");
    EXPECT_EQ(
        generate({"$PLU $CODE $GROUPCODE $NAMEGOODS $PRICE [$LIFE]"}, setOf({days, date, none})),
        (Lines{"1 2000123 4 А   0.00 [дней 5]", "2 0 4 Б   0.00 [до 31.12.08]", "3 0 4 В   0.00 [ - ]"}));
}

TEST(GoodsPrintLines, TemplateWhoseRowLineComesFirst)
{
    const Lines form{"$PLU $NAMEGOODS $PRICE", "end"};
    // With nothing ahead of the row line the head is empty, and the output has to begin with the
    // goods.
    EXPECT_EQ(generate(form, setOf({item(5, 0, "Хлеб", 3990)})), (Lines{"5 Хлеб   39.90", "end"}));
}

} // namespace
} // namespace vendrok::exchange
