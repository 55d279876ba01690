/*
 * Carries out the file lines that order deletions by sub-code, and the order to upload the whole
 * database again. A deletion line is read as two fields, a sub-code and a value; the value is a
 * record's number for two of the sub-codes and a count of days for the other two. A single record
 * is looked up in its set and gets a delete mark there, while the orders by age go on to the
 * ageing functions. Records stay in their sets when marked by number.
 */
#include "exchange/server_merge/server_command_lines.h"

#include "exchange/data_format/field_conversion.h"
#include "exchange/data_loader/data_file_load.h"
#include "exchange/server/server_texts.h"
#include "exchange/server_merge/goods_ageing.h"
#include "exchange/server_merge/server_marks.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_level.h"
#include "scale/records/record_lookup.h"
#include "scale/records/record_text.h"

namespace vendrok::exchange {
namespace {

using scale::LogError;
using scale::LogNote;
using scale::LogSuccess;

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

// What a line that marks one record by its number logs.
struct NumberTexts {
    // For PLU 15 the goods texts give "пометка на удаление товара PLU: 15;" and then "товар PLU:
    // 15 помечен на удаление.". The views do not own their text, so they must point to literals or
    // other text that outlives them.
    std::string_view marking; // before the number
    std::string_view markedA; // around the number once marked
    std::string_view markedB;
    std::string_view notFound;
};

constexpr NumberTexts kGoodsTexts{"пометка на удаление товара PLU: ", "товар PLU: ", " помечен на удаление.",
                                  "Ошибка, данный PLU не найден в БД весов!"};
constexpr NumberTexts kMessageTexts{"пометка на удаление сообщения № ", "сообщение № ",
                                    " помечено на удаление.", "Ошибка, данный № не найден в БД весов!"};

// Marks the record found for deletion, now; or says that there is none.
template <class Set>
void markNumberForDeletion(DataFileLoad& load, Set& set, long found, const std::string& number,
                           const NumberTexts& texts, platform::DateTime now)
{
    logDeferred(load, LogNote, std::string(texts.marking) + number + ";");
    if (found < 0) {
        logDeferred(load, LogError, std::string(texts.notFound));
        return;
    }
    set.update(static_cast<std::size_t>(found), [&](auto& record) {
        record.SS_Delete = 1;
        record.SS_DateUpdate = now;
    });
    logDeferred(load, LogSuccess, std::string(texts.markedA) + number + std::string(texts.markedB));
}

} // namespace

bool ParseServerCommandLine(DataFileLoad& load)
{
    auto& ctx = load.ctx;
    // A field that gives no integer counts as 0. As a sub-code, 0 is unknown and gets the line
    // refused; as a value, it makes the command do nothing.
    const std::int32_t subCode = integerOrNothing(load.fields.field(load.fieldIndex)).value_or(0);
    const std::int32_t value = integerOrNothing(load.fields.field(load.fieldIndex + 1)).value_or(0);
    // Both fields are consumed before any check, so the index stands past them on each way out, a
    // refused line included.
    load.fieldIndex += 2;
    const platform::DateTime now = scale::NowValue(ctx.clock);
    const std::string number = std::to_string(value);

    const bool known = subCode == DeleteGoods || subCode == DeleteMessage || subCode == DeleteOldGoods ||
                       subCode == DeleteOldMessages;
    // The sub-code is checked before the value: "4;9;0;" is reported as unknown, while "4;1;0;"
    // passes without a word.
    if (!known) {
        load.refuseLine("неизвестная команда");
        logDeferred(load, LogError, "неизвестная команда в строке " + load.quotedLine() + ";");
        return true;
    }
    if (value <= 0)
        return true;

    // No default is needed, because the test of known sub-codes above has already let through just
    // these four. A sub-code added to the enum must be added to that test too.
    switch (subCode) {
    case DeleteGoods: {
        auto& set = ctx.Records.goodsToChange();
        markNumberForDeletion(load, set, scale::FindGoodsByPLU(set, value), number, kGoodsTexts, now);
        break;
    }
    case DeleteMessage: {
        auto& set = ctx.Records.messagesToChange();
        markNumberForDeletion(load, set, scale::FindMessageByNumber(set, value), number, kMessageTexts, now);
        break;
    }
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

// Marking for upload also clears SS_Delete, so a record that was waiting for its deletion is due
// for writing instead. Its date becomes now, which starts its age anew.
void MarkAllForUpload(scale::ScaleContext& ctx)
{
    const platform::DateTime now = scale::NowValue(ctx.clock);
    auto& goods = ctx.Records.goodsToChange();
    for (std::size_t i = 0; i < goods.size(); ++i)
        goods.update(i, [&](scale::GoodsRecord& r) { markForUpload(r, now); });
    auto& messages = ctx.Records.messagesToChange();
    for (std::size_t i = 0; i < messages.size(); ++i)
        messages.update(i, [&](scale::MessageRecord& m) { markForUpload(m, now); });
}

} // namespace vendrok::exchange
