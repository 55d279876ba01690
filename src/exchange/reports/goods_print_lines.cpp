/*
 * Generates the lines of the printable list from a cut template and the goods set. Head, group,
 * message, row and tail lines are all filled through fillLine, which joins a line's own
 * placeholders with those of the whole list. A group begins where the group code differs from the
 * last one seen, so the goods must come sorted by group: codes 5, 7, 5 would give group 5 two
 * headings. Messages are asked for only when the template shows them.
 */
#include "exchange/reports/goods_print_lines.h"

#include "platform/date_format.h"
#include "platform/text_utils.h"
#include "scale/records/goods_set.h"
#include "scale/records/record_text.h"

#include <array>
#include <optional>

namespace vendrok::exchange {
namespace {

// The placeholders every line of the list may hold.
std::array<Placeholder, 4> wholeListPlaceholders(const PrintListInfo& info)
{
    // These are views into info's strings, so info must outlive the array.
    return {{{"$INFO1", info.info1}, {"$INFO2", info.info2}, {"$INFO3", info.info3}, {"$DATE", info.date}}};
}

template <std::size_t N>
std::string fillLine(std::string_view line, const std::array<Placeholder, N>& own, const PrintListInfo& info)
{
    // The line's own placeholders go first. Between equally long matches fillPlaceholders keeps
    // the earlier one, so an own name would win over a whole-list name. A goods row has 7 + 4 = 11
    // entries.
    const auto whole = wholeListPlaceholders(info);
    std::array<Placeholder, N + whole.size()> all;
    std::copy(own.begin(), own.end(), all.begin());
    std::copy(whole.begin(), whole.end(), all.begin() + N);
    return fillPlaceholders(line, all);
}

std::string lifeText(const scale::GoodsRecord& goods)
{
    // Days win over the date: with LifeDays 10 the text is "дней 10" even when LifeDate is set.
    // The dash appears only when both are 0.
    if (goods.LifeDays != 0)
        return "дней " + std::to_string(goods.LifeDays);
    if (goods.LifeDate != 0)
        return "до " + platform::formatDateTime("dd.mm.yy", goods.LifeDate);
    return " - ";
}

std::string cleanName(std::string_view name, std::string_view lineMarker)
{
    // The marker goes before the trim, so blanks that stood beside a marker at either end go too.
    return platform::trim(scale::StripLineMarker(name, lineMarker));
}

// The group name a record gives when it heads its group: its trimmed name
// after a leading "!".
std::optional<std::string> groupTitleOf(const scale::GoodsRecord& goods, std::string_view lineMarker)
{
    // " ! Meat " gives "Meat". A name of "!" alone gives an empty title, which still counts as a
    // title and keeps the record out of the rows.
    const std::string_view name = platform::trimView(goods.Name.str());
    if (!name.starts_with('!'))
        return std::nullopt;
    return cleanName(name.substr(1), lineMarker);
}

} // namespace

std::string printedMessageText(const scale::MessageRecord& message)
{
    std::string text;
    for (const auto& line : message.S) {
        text += line.str();
        text += "<BR>";
    }
    return text;
}

std::vector<std::string> generatePrintLines(const PrintTemplate& form, const scale::T_CAS_Array_Goods& goods,
                                            const PrintedMessageSource& messages, const PrintListInfo& info,
                                            std::string_view lineMarker)
{
    std::vector<std::string> out;
    // Room for a row and one more line per item; with more lines than that the vector just grows.
    out.reserve(form.head.size() + form.tail.size() + goods.size() * 2);
    const std::array<Placeholder, 0> none{};
    for (const auto& line : form.head)
        out.push_back(fillLine(line, none, info));

    // Differs from group code 0, so goods without a group code still get a group line at the
    // start.
    std::int64_t currentGroup = -1;
    for (const auto& record : goods) {
        // Without a group line in the template this step is skipped, and a record named "!Meat" is
        // listed as an ordinary row. The same happens to such a record when it is not the first of
        // its group.
        if (form.groupLine && record.GroupCode != currentGroup) {
            currentGroup = record.GroupCode;
            const auto title = groupTitleOf(record, lineMarker);
            const std::string number = std::to_string(record.GroupCode);
            // Stays empty when the group's first record has no "!"; that record is then listed
            // below its own group line.
            const std::string name = title.value_or(std::string());
            const std::array<Placeholder, 3> group{
                {{"$GROUPSEPARATOR", ""}, {"$GROUPNUMBER", number}, {"$GROUPNAME", name}}};
            out.push_back(fillLine(*form.groupLine, group, info));
            if (title)
                continue;
        }

        std::optional<PrintedMessage> message;
        // Asking may cost a command to the scale, so it is done only for a message number other
        // than 0 and a template that shows messages.
        if (record.MessageStr != 0 && (form.messageLine || holdsPlaceholder(*form.rowLine, "$MESSTEXT")))
            message = messages(record.MessageStr);
        if (form.messageLine && message) {
            const std::string number = std::to_string(message->number);
            const std::array<Placeholder, 2> fields{{{"$MESSAGES", number}, {"$MESSTEXT", message->text}}};
            out.push_back(fillLine(*form.messageLine, fields, info));
        }

        // The placeholders hold views, so these texts need names that live until the row is
        // filled.
        const std::string plu = std::to_string(record.PLU);
        const std::string code = std::to_string(record.Code);
        const std::string groupCode = std::to_string(record.GroupCode);
        const std::string name = cleanName(record.Name.str(), lineMarker);
        const std::string price = scale::PaddedPriceText(record.Price);
        const std::string life = lifeText(record);
        // With a message line of its own the message is not repeated in the row.
        const std::string_view rowMessage = message && !form.messageLine ? message->text : std::string_view();
        const std::array<Placeholder, 7> row{{{"$PLU", plu},
                                              {"$CODE", code},
                                              {"$GROUPCODE", groupCode},
                                              {"$NAMEGOODS", name},
                                              {"$PRICE", price},
                                              {"$LIFE", life},
                                              {"$MESSTEXT", rowMessage}}};
        out.push_back(fillLine(*form.rowLine, row, info));
    }

    // Only the whole-list placeholders are filled here, as in the head; a "$PLU" in these lines
    // stays as written.
    for (const auto& line : form.tail)
        out.push_back(fillLine(line, none, info));
    return out;
}

} // namespace vendrok::exchange
