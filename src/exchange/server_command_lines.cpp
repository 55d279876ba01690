/*
 * Turns a command of an input file into delete marks on the goods and messages held in memory, and
 * can mark both sets for upload as a whole. A command is two fields, a sub-code and a number, read
 * at the load's field index. Single records are looked up and marked here, while deletion by age
 * goes to the ageing functions.
 */
#include "exchange/server_command_lines.h"

#include "exchange/data_file_load.h"
#include "exchange/field_conversion.h"
#include "exchange/goods_ageing.h"
#include "exchange/server_marks.h"
#include "exchange/server_texts.h"
#include "scale/log_level.h"
#include "scale/record_lookup.h"
#include "scale/record_text.h"
#include "scale/scale_context.h"

namespace vendrok::exchange {
namespace {

using scale::LogError;
using scale::LogNote;
using scale::LogSuccess;

// Compared directly with the command's first field, so these numbers are part of the input format.
enum SubCode : std::int32_t {
    DeleteGoods = 1,
    DeleteMessage = 2,
    DeleteOldGoods = 11,
    DeleteOldMessages = 21,
};

void logDeferred(DataFileLoad& load, int level, const std::string& text)
{
    load.log(level, std::string(kServerPrefix) + text, true);
}

// Marks the record with the number for deletion, when the set holds it.
template <class Set> bool markForDeletion(Set& set, long found, platform::DateTime now)
{
    // A lookup that finds nothing gives a negative position, which the cast below would turn into
    // a huge index.
    if (found < 0)
        return false;
    set.update(static_cast<std::size_t>(found), [&](auto& record) {
        record.SS_Delete = 1;
        // Restamps the date as well, unlike ageing, which leaves it.
        record.SS_DateUpdate = now;
    });
    return true;
}

} // namespace

// Returns true on each path, also for a refused command, so the result does not tell whether
// anything was marked.
bool ParseServerCommandLine(DataFileLoad& load)
{
    auto& ctx = load.ctx;
    const std::int32_t subCode = integerOrNothing(load.fields.field(load.fieldIndex)).value_or(0);
    const std::int32_t value = integerOrNothing(load.fields.field(load.fieldIndex + 1)).value_or(0);
    // Both fields are consumed before the checks, so a refused command leaves the index past it
    // too.
    load.fieldIndex += 2;
    const platform::DateTime now = scale::NowValue(ctx.clock);
    const std::string number = std::to_string(value);

    const bool known = subCode == DeleteGoods || subCode == DeleteMessage || subCode == DeleteOldGoods ||
                       subCode == DeleteOldMessages;
    if (!known) {
        ++load.rejectedLines;
        logDeferred(load, LogError, "неизвестная команда в строке " + load.quotedLine() + ";");
        return true;
    }
    // Also catches a second field without an integer, which became 0 above: 11 with 0 marks
    // nothing and logs nothing.
    if (value <= 0)
        return true;

    switch (subCode) {
    case DeleteGoods:
        logDeferred(load, LogNote, "пометка на удаление товара PLU: " + number + ";");
        if (markForDeletion(ctx.GoodsSet, scale::FindGoodsByPLU(ctx.GoodsSet, value), now))
            logDeferred(load, LogSuccess, "товар PLU: " + number + " помечен на удаление.");
        else
            logDeferred(load, LogError, "Ошибка, данный PLU не найден в БД весов!");
        break;
    case DeleteMessage:
        logDeferred(load, LogNote, "пометка на удаление сообщения № " + number + ";");
        if (markForDeletion(ctx.MessageSet, scale::FindMessageByNumber(ctx.MessageSet, value), now))
            logDeferred(load, LogSuccess, "сообщение № " + number + " помечено на удаление.");
        else
            logDeferred(load, LogError, "Ошибка, данный № не найден в БД весов!");
        break;
    // The value counts days here: 11 with 30 marks the goods unchanged for more than 30 days.
    case DeleteOldGoods:
        logDeferred(load, LogNote,
                    "пометка на удаление товара по которому не было изменений более: " + number + " дней;");
        markGoodsOlderThan(ctx, value, now);
        break;
    case DeleteOldMessages:
        logDeferred(load, LogNote,
                    "пометка на удаление сообщений по которому не было изменений более: " + number +
                        " дней;");
        markMessagesOlderThan(ctx, value, now);
        break;
    }
    return true;
}

void MarkAllForUpload(scale::ScaleContext& ctx)
{
    // Read once, so that goods and messages all get the same time.
    const platform::DateTime now = scale::NowValue(ctx.clock);
    for (std::size_t i = 0; i < ctx.GoodsSet.size(); ++i)
        ctx.GoodsSet.update(i, [&](scale::GoodsRecord& r) { markForUpload(r, now); });
    for (std::size_t i = 0; i < ctx.MessageSet.size(); ++i)
        ctx.MessageSet.update(i, [&](scale::MessageRecord& m) { markForUpload(m, now); });
}

} // namespace vendrok::exchange
