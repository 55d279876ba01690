#include "exchange/server_merge/goods_merge.h"

#include "exchange/data_loader/data_file_load.h"
#include "exchange/server/server_texts.h"
#include "exchange/server_merge/goods_ageing.h"
#include "exchange/server_merge/goods_difference.h"
#include "exchange/server_merge/server_marks.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_level.h"
#include "scale/records/record_lookup.h"
#include "scale/records/record_text.h"
#include "scale/store/record_store.h"

namespace vendrok::exchange {
namespace {

using scale::LogCommand;
using scale::LogNote;
using scale::LogSuccess;

void logNew(DataFileLoad& load, const scale::GoodsRecord& record)
{
    load.log(LogNote, std::string(kMergePrefix) + "Введен новый товар, " + goodsFacts(record), true);
}

// The database holds no goods: the file's goods become it, all marked.
void createDatabase(DataFileLoad& load, platform::DateTime now)
{
    auto& ctx = load.ctx;
    load.log(LogCommand, std::string(kServerPrefix) + "БД товаров весов пуста, создаем ее заново.");
    scale::T_CAS_Array_Goods created = load.goods;
    for (std::size_t i = 0; i < created.size(); ++i) {
        created.update(i, [&](scale::GoodsRecord& r) { markForUpload(r, now); });
        logNew(load, created[i]);
    }
    ctx.Records.goodsToChange() = std::move(created);
}

void mergeOne(DataFileLoad& load, const scale::GoodsRecord& fromFile, platform::DateTime now)
{
    auto& ctx = load.ctx;
    auto& database = ctx.Records.goodsToChange();
    scale::GoodsRecord record = fromFile;
    const long found = scale::FindGoodsByPLU(database, fromFile.PLU);
    if (found < 0) {
        markForUpload(record, now);
        ctx.Records.putGoods(record);
        logNew(load, fromFile);
        return;
    }
    const auto at = static_cast<std::size_t>(found);
    const scale::GoodsRecord& stored = database[at];
    // One pass over the compared fields: no difference line is an equal record.
    const std::vector<std::string> differences = goodsDifferenceLines(stored, fromFile, load.written);
    if (differences.empty() && !load.options.CB_AlwaysDownload) {
        load.log(LogSuccess, std::string(kMergePrefix) + "Без изменений " + goodsFacts(fromFile), true);
        // The file still holds the record: it ages from now on, and a delete
        // mark from an earlier file or from ageing must not take it off the
        // scale. Written again in case its deletion already went through.
        if (stored.SS_Delete != 0) {
            scale::GoodsRecord kept = stored;
            markForUpload(kept, now);
            ctx.Records.putGoods(kept);
        } else {
            database.update(at, [&](scale::GoodsRecord& r) { r.SS_DateUpdate = now; });
        }
        return;
    }
    load.log(LogCommand, std::string(kMergePrefix) + "Изменен " + goodsFacts(fromFile), true);
    for (const auto& line : differences)
        load.log(LogNote, line, true);
    markForUpload(record, now);
    ctx.Records.putGoods(record);
}

} // namespace

void mergeGoodsIntoDatabase(DataFileLoad& load)
{
    auto& ctx = load.ctx;
    const platform::DateTime now = scale::NowValue(ctx.clock);
    if (ctx.Records.goods().empty()) {
        createDatabase(load, now);
    } else {
        scale::RecordStore::Batch batch(ctx.Records);
        // At most one move of the database, not one per growth.
        auto& database = ctx.Records.goodsToChange();
        database.reserve(database.size() + load.goods.size());
        load.log(LogCommand, std::string(kServerPrefix) + "поиск изменений данных по товарам в БД весов.");
        for (const auto& record : load.goods)
            mergeOne(load, record, now);
    }
    MarkOldGoods(ctx, load.options, now);
}

} // namespace vendrok::exchange
