/*
 * Writes one goods or message record into the cells of the table's current record, field by field.
 * GoodsToRow gets its composed texts from goodsNameText, shelfLifeText and goodsTypeText, and both
 * row fillers leave the server's columns to serverMarks. Optional columns are filled under
 * conditions taken from the table's kind, so a column's condition here has to match the one that
 * declares it. Appending and posting the record stay with the caller.
 */
#include "app/goods_list/goods_row.h"

#include "controls/memory_table/ex_memory_data.h"
#include "platform/date_format.h"
#include "platform/text_utils.h"
#include "scale/commands/cmd_read_message.h"
#include "scale/context/scale_context.h"
#include "scale/records/goods_record.h"
#include "scale/records/message_record.h"
#include "scale/records/record_text.h"
#include "scale/session/scale_session.h"

namespace vendrok::app {

namespace {

constexpr std::string_view kChangeStamp = "dd.mm.yy hh:mm";

void set(controls::TExMemoryData& table, const char* field, std::int64_t value)
{
    table.fieldByName(field).setAsLargeInt(value);
}

void set(controls::TExMemoryData& table, const char* field, std::string_view text)
{
    table.fieldByName(field).setAsString(text);
}

// The marks the scale server keeps: the record waiting for deletion is the
// marked row; the upload mark has a column of its own.
void serverMarks(controls::TExMemoryData& table, std::uint8_t deleteMark, std::uint8_t updated,
                 platform::DateTime changed)
{
    // Writes STYLE anew over the plain Element value both row fillers put there first, so this has
    // to run after them; the other way round the deletion mark would be lost.
    table.fieldByName("STYLE").setAsInteger(deleteMark ? style_bits::Element | style_bits::Marked
                                                       : style_bits::Element);
    // A zero date leaves SS_DATE as it was instead of formatting a date nobody set.
    if (changed != 0)
        set(table, "SS_DATE", platform::formatDateTime(kChangeStamp, changed));
    table.fieldByName("SS_UPLOAD").setAsBoolean(updated != 0);
}

} // namespace

// Joins the two trimmed name lines with the marker between them: "Milk" and "3%" with the marker
// "|" give "Milk | 3%". A second line of blanks only counts as empty, and then the marker is
// dropped too.
std::string goodsNameText(const scale::GoodsRecord& goods, std::string_view lineMarker)
{
    const std::string first = platform::trim(goods.NameLine1);
    const std::string second = platform::trim(goods.NameLine2);
    if (second.empty())
        return first;
    return first + " " + std::string(lineMarker) + " " + second;
}

// A number of days takes precedence over a date: with LifeDays 5 and a LifeDate both set, the text
// is "дней 5". The dash stands for neither being set.
std::string shelfLifeText(const scale::GoodsRecord& goods)
{
    if (goods.LifeDays != 0)
        return "дней " + std::to_string(goods.LifeDays);
    if (goods.LifeDate != 0)
        return "до " + platform::formatDateTime("dd.mm.yy", goods.LifeDate);
    return " - ";
}

// Types 0 and 1 share one text, and an unknown number gives an empty cell rather than an error.
std::string goodsTypeText(int typeGoods)
{
    switch (typeGoods) {
    case 0:
    case 1:
        return "Весовой";
    case 2:
        return "Штучный";
    case 3:
        return "Счетный";
    default:
        return {};
    }
}

void GoodsToRow(scale::ScaleContext& ctx, const GoodsTableKind& kind, controls::TExMemoryData& table,
                const scale::GoodsRecord& goods, scale::ScaleSession* messages)
{
    table.fieldByName("STYLE").setAsInteger(style_bits::Element);
    set(table, "ID", std::to_string(goods.PLU));
    set(table, "PLU", goods.PLU);
    if (kind.serverMode)
        serverMarks(table, goods.SS_Delete, goods.SS_Updated, goods.SS_DateUpdate);
    set(table, "CODE", goods.Code);
    set(table, "DESCR", goodsNameText(goods, ctx.LineMarker));
    set(table, "PARENTID", std::to_string(goods.GroupCode));
    set(table, "GrCODE", goods.GroupCode);
    if (hasGoodsType(kind.model))
        set(table, "TYPEG", goodsTypeText(goods.TypeGoods));
    if (kind.withMessages) {
        // Number 0 is "no message": asking the scale for it only fills the
        // log with a range error per goods item.
        if (goods.MessageStr != 0 && messages) {
            // A fresh record for each row, so a failed read cannot show the text of the row
            // before.
            scale::MessageCmdRecord message;
            scale::CmdReadMessage(*messages, kind.messagesRead, goods.MessageStr, message);
            if (message.Result.Error == 0)
                set(table, "MESSAGE", scale::MessageText(message.Message, true));
        }
    } else {
        set(table, "MESSAGE", goods.MessageStr);
    }
    set(table, "LIFE", shelfLifeText(goods));
    set(table, "PRICE", goods.Price);
    set(table, "TARE", goods.Tare);
    // One image number becomes two flags: 1 ticks Logo1, 2 ticks Logo2, and another value leaves
    // both unticked.
    if (hasLogos(kind.model)) {
        table.fieldByName("Logo1").setAsBoolean(goods.Image == 1);
        table.fieldByName("Logo2").setAsBoolean(goods.Image == 2);
        set(table, "LabelLogo", goods.LabelImage.str());
    }
    if (hasSalesTotals(kind)) {
        set(table, "COUNT", goods.RO_TtlCount);
        set(table, "WEIGHT", goods.RO_TtlWeight);
        set(table, "SUMMA", goods.RO_TtlSumma);
        // 0 is "never reset", not a date of its own.
        if (goods.RO_DateErase != 0)
            set(table, "TDATE", platform::formatDateTime(kChangeStamp, goods.RO_DateErase));
    }
}

void MessageToRow(bool serverMode, controls::TExMemoryData& table, const scale::MessageRecord& message)
{
    // STYLE goes in before serverMarks, which may add the mark to it.
    table.fieldByName("STYLE").setAsInteger(style_bits::Element);
    set(table, "ID", std::to_string(message.Number));
    set(table, "CODE", message.Number);
    set(table, "PARENTID", "0");
    if (serverMode)
        serverMarks(table, message.SS_Delete, message.SS_Updated, message.SS_DateUpdate);
    set(table, "DESCR", scale::MessageText(message, true));
}

} // namespace vendrok::app
