#include "exchange/server_merge/goods_ageing.h"

#include "exchange/server_merge/server_marks.h"
#include "scale/context/program_options.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_level.h"
#include "scale/records/record_text.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vendrok::exchange {
namespace {

using scale::LogError;

// Marks the record at i for deletion (its date stays) when it has gone
// unchanged for more than the days, with its red line.
template <class Set, class Line>
void ageRecord(scale::ScaleContext& ctx, Set& set, std::size_t i, std::int32_t days, platform::DateTime now,
               const Line& line)
{
    if (!olderThan(set[i].SS_DateUpdate, days, now))
        return;
    set.update(i, [](auto& record) { record.SS_Delete = 1; });
    ctx.Log.LogLine(LogError, line(set[i]), true);
}

// The line of an aged goods record.
auto agedGoodsLine(std::int32_t days)
{
    return [head = "  СВ: По товару не было изменений более " + std::to_string(days) +
                   " дней, помечен на удаление, код: "](const scale::GoodsRecord& r) {
        return head + std::to_string(r.Code) + "; PLU: " + std::to_string(r.PLU) + "; " + r.Name.str() +
               "; Цена: " + scale::PriceText(r.Price) + ";";
    };
}

// "5; <name>; Цена: 12.00;", after "... Товар PLU: ".
std::string duplicateFacts(const scale::GoodsRecord& record)
{
    return std::to_string(record.PLU) + "; " + record.Name.str() +
           "; Цена: " + scale::PriceText(record.Price) + ";";
}

// Three red lines for every two goods with the same item code, taken in
// order of code, then last change (older first), then price: three records
// with one code give two reports. shared: the positions of the records whose
// code other records hold too.
void reportDuplicateCodes(scale::ScaleContext& ctx, const std::vector<std::uint32_t>& shared)
{
    const auto& set = ctx.Records.goods();
    struct CodeKey {
        std::int32_t code;
        std::int64_t changedSecond;
        std::int32_t price;
        std::uint32_t index;
    };
    std::vector<CodeKey> keys;
    keys.reserve(shared.size());
    for (const auto i : shared) {
        const auto& r = set[i];
        keys.push_back({r.Code, std::llround(r.SS_DateUpdate * 86400.0), r.Price, i});
    }
    std::sort(keys.begin(), keys.end(), [](const CodeKey& a, const CodeKey& b) {
        if (a.code != b.code)
            return a.code < b.code;
        if (a.changedSecond != b.changedSecond)
            return a.changedSecond < b.changedSecond;
        if (a.price != b.price)
            return a.price < b.price;
        return a.index < b.index;
    });
    for (std::size_t k = 1; k < keys.size(); ++k) {
        if (keys[k].code != keys[k - 1].code)
            continue;
        ctx.Log.LogLine(
            LogError,
            "  СВ: Несколько !? товаров с одинаковым кодом \"" + std::to_string(keys[k].code) + "\": ", true);
        ctx.Log.LogLine(LogError, "      1й Товар PLU: " + duplicateFacts(set[keys[k - 1].index]), true);
        ctx.Log.LogLine(LogError, "      2ой Товар PLU: " + duplicateFacts(set[keys[k].index]), true);
    }
}

} // namespace

void markGoodsOlderThan(scale::ScaleContext& ctx, std::int32_t days, platform::DateTime now)
{
    const auto line = agedGoodsLine(days);
    auto& set = ctx.Records.goodsToChange();
    for (std::size_t i = 0; i < set.size(); ++i)
        ageRecord(ctx, set, i, days, now, line);
}

void markMessagesOlderThan(scale::ScaleContext& ctx, std::int32_t days, platform::DateTime now)
{
    const auto line = [head = "  СВ: По сообщению не было изменений более " + std::to_string(days) +
                              " дней, помечено на удаление № "](const scale::MessageRecord& m) {
        return head + std::to_string(m.Number) + ";";
    };
    auto& set = ctx.Records.messagesToChange();
    for (std::size_t i = 0; i < set.size(); ++i)
        ageRecord(ctx, set, i, days, now, line);
}

void MarkOldGoods(scale::ScaleContext& ctx, const scale::ProgramOptions& options, platform::DateTime now)
{
    auto& set = ctx.Records.goodsToChange();
    const bool ageing = options.CB_DelOld && options.RS_DelOld > 0;
    const auto line = agedGoodsLine(options.RS_DelOld);
    // One pass over the database (it may be large) for both: the ageing,
    // and the records whose code is shared, found through the set's index of
    // codes; only those are sorted for the report.
    std::vector<std::uint32_t> shared;
    for (std::size_t i = 0; i < set.size(); ++i) {
        if (ageing)
            ageRecord(ctx, set, i, options.RS_DelOld, now, line);
        if (set.countByCode(set[i].Code) > 1)
            shared.push_back(static_cast<std::uint32_t>(i));
    }
    reportDuplicateCodes(ctx, shared);
}

} // namespace vendrok::exchange
