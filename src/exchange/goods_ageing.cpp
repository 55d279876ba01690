/*
 * Marks goods and messages for deletion when their last change lies too far back, and reports
 * goods that share a code. Both sets go through one template, which flags and logs records but
 * removes none. MarkOldGoods is the combined step for goods: marking if the options ask for it,
 * then the duplicate report in either case. The report only reads the goods set and writes to the
 * log.
 */
#include "exchange/goods_ageing.h"

#include "exchange/server_marks.h"
#include "exchange/server_texts.h"
#include "scale/log_level.h"
#include "scale/program_options.h"
#include "scale/record_text.h"
#include "scale/scale_context.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vendrok::exchange {
namespace {

using scale::LogError;

// Works on a set whose records have SS_DateUpdate and SS_Delete; line builds the log text for one
// record. The caller passes now in, so all records are measured against the same moment. SS_Delete
// is not tested first, so a marked record that is still too old is logged again on the next call.
template <class Set, class Line>
void markOlderThan(scale::ScaleContext& ctx, Set& set, std::int32_t days, platform::DateTime now, Line line)
{
    for (std::size_t i = 0; i < set.size(); ++i) {
        if (!olderThan(set[i].SS_DateUpdate, days, now))
            continue;
        set.update(i, [](auto& record) { record.SS_Delete = 1; });
        ctx.Log.LogLine(LogError, line(set[i]), true);
    }
}

// "5; <name>; Цена: 12.00;", after "... Товар PLU: ".
std::string duplicateFacts(const scale::GoodsRecord& record)
{
    return std::to_string(record.PLU) + "; " + record.Name.str() +
           "; Цена: " + scale::PriceText(record.Price) + ";";
}

} // namespace

void markGoodsOlderThan(scale::ScaleContext& ctx, std::int32_t days, platform::DateTime now)
{
    const std::string head = "  СВ: По товару не было изменений более " + std::to_string(days) +
                             " дней, помечен на удаление, код: ";
    // The lambda borrows head by reference, which holds because markOlderThan calls it only before
    // returning. The common prefix is thus built once for the whole run.
    markOlderThan(ctx, ctx.GoodsSet, days, now, [&](const scale::GoodsRecord& r) {
        return head + std::to_string(r.Code) + "; PLU: " + std::to_string(r.PLU) + "; " + r.Name.str() +
               "; Цена: " + scale::PriceText(r.Price) + ";";
    });
}

void markMessagesOlderThan(scale::ScaleContext& ctx, std::int32_t days, platform::DateTime now)
{
    const std::string head = "  СВ: По сообщению не было изменений более " + std::to_string(days) +
                             " дней, помечено на удаление № ";
    markOlderThan(ctx, ctx.MessageSet, days, now,
                  [&](const scale::MessageRecord& m) { return head + std::to_string(m.Number) + ";"; });
}

void MarkOldGoods(scale::ScaleContext& ctx, const scale::ProgramOptions& options, platform::DateTime now)
{
    // Marking needs both the switch and a positive number of days; 0 turns it off even when the
    // switch is set.
    if (options.CB_DelOld && options.RS_DelOld > 0)
        markGoodsOlderThan(ctx, options.RS_DelOld, now);
    reportDuplicateCodes(ctx);
}

void reportDuplicateCodes(scale::ScaleContext& ctx)
{
    // One key per record, compared as the report orders them: code, then the
    // date of the last change to the second, then price.
    struct CodeKey {
        std::int32_t code;
        std::int64_t changedSecond;
        std::int32_t price;
        std::uint32_t index;
    };
    const auto& set = ctx.GoodsSet;
    // Fewer than two records cannot contain a duplicate.
    if (set.size() < 2)
        return;
    std::vector<CodeKey> keys;
    keys.reserve(set.size());
    for (std::size_t i = 0; i < set.size(); ++i) {
        const auto& r = set[i];
        // SS_DateUpdate counts in days, so 86400 turns it into seconds: half a day becomes 43200.
        // Rounding lets times that differ by a tiny fraction count as equal, and the price then
        // decides the order.
        keys.push_back(
            {r.Code, std::llround(r.SS_DateUpdate * 86400.0), r.Price, static_cast<std::uint32_t>(i)});
    }
    std::sort(keys.begin(), keys.end(), [](const CodeKey& a, const CodeKey& b) {
        if (a.code != b.code)
            return a.code < b.code;
        if (a.changedSecond != b.changedSecond)
            return a.changedSecond < b.changedSecond;
        if (a.price != b.price)
            return a.price < b.price;
        // The position in the set settles the last tie, because std::sort does not keep equal
        // elements in their original order.
        return a.index < b.index;
    });
    // Sorting has put equal codes side by side, so comparing neighbours is enough. Three goods
    // with code 7 give two reports: the first with the second, then the second with the third.
    for (std::size_t k = 1; k < keys.size(); ++k) {
        if (keys[k].code != keys[k - 1].code)
            continue;
        ctx.Log.LogLine(
            LogError,
            "  СВ: Несколько !? товаров с одинаковым кодом \"" + std::to_string(keys[k].code) + "\": ", true);
        // The first of the pair is the one changed earlier or, when changed in the same second,
        // the one with the lower price.
        ctx.Log.LogLine(LogError, "      1й Товар PLU: " + duplicateFacts(set[keys[k - 1].index]), true);
        ctx.Log.LogLine(LogError, "      2ой Товар PLU: " + duplicateFacts(set[keys[k].index]), true);
    }
}

} // namespace vendrok::exchange
