/*
 * Turns the goods set into text lines, a comment header followed by one data line per record, and
 * passes the finished block to finishDataBlock together with the file name and the optional
 * target. The set is settled and the separator and line marker are taken from the options before a
 * line is built, because header and data lines share one DataLineStyle. An empty set ends the work
 * before any of this, so the separator and marker in the context then stay as they were.
 */
#include "exchange/data_writers/goods_block_writer.h"

#include "exchange/data_format/separator_options.h"
#include "exchange/data_writers/data_block.h"
#include "exchange/data_writers/data_line_format.h"
#include "platform/date_format.h"
#include "scale/context/app_services.h"
#include "scale/context/scale_context.h"
#include "scale/context/set_status.h"
#include "scale/records/record_text.h"

namespace vendrok::exchange {
namespace {

constexpr std::string_view kGoodsFieldsLine =
    "// TypeRecord; PLU, Code, Align, Name, Image, LabelImage, Price, "
    "LifeDate, LifeDays, Tare, GroupCode, MessageStr, TypeGoods, "
    "RO_DateErase, RO_TtlSumma, RO_TtlWeight, RO_TtlCount";

// The CL5000J family sends goods type 0 as an error; the set keeps the 1
// that goes to the scale.
void weighedInsteadOfNoType(scale::T_CAS_Array_Goods& set)
{
    // Records that already have a type are skipped, so a second run over the same set changes
    // nothing.
    for (std::size_t i = 0; i < set.size(); ++i)
        if (set[i].TypeGoods == 0)
            set.update(i, [](scale::GoodsRecord& r) { r.TypeGoods = 1; });
}

} // namespace

bool WriteGoodsBlock(scale::ScaleContext& ctx, const scale::ConnectionParams& connection,
                     const std::string& fileName, std::vector<std::string>* target)
{
    const auto& set = ctx.Records.goods();
    if (set.empty())
        return true;
    // Comes before R1, R2, Loaded and Empty are read and before the records are walked, so the
    // header and the data lines describe the same settled set.
    ctx.Records.settleGoods();
    const auto options = ctx.services.options();
    takeFieldSeparatorFromOptions(ctx, options);
    takeLineMarkerFromOptions(ctx, options);
    // Built only after the two calls above have set these context fields; built earlier, it would
    // copy the previous separator and marker.
    const DataLineStyle style{ctx.FieldSeparator, ctx.LineMarker, options.CB_ScalesServer};
    const std::string& sep = style.separator;

    std::vector<std::string> block;
    // Room for the ten header lines and one line per record: 3 records reserve 13 entries.
    block.reserve(set.size() + 10);
    block.push_back("// Данные по товару, по состоянию на " +
                    platform::dateTimeToText(scale::NowValue(ctx.clock)));
    for (auto& line : programCommentLines(ctx))
        block.push_back(std::move(line));
    // The separator itself opens the line, ahead of the comment sign: with the default style it
    // reads "; // РазделительПолей ".
    block.push_back(sep + " // РазделительПолей ");
    block.push_back(style.marker + " // РазделительСтрок");
    block.push_back("// R1: " + std::to_string(set.R1) + sep + " R2: " + std::to_string(set.R2) + sep +
                    " Loaded: " + std::to_string(set.Loaded) + sep + " Empty: " + std::to_string(set.Empty) +
                    sep);
    block.push_back("// Ниже использованы следующие поля:");
    block.push_back(std::string(kGoodsFieldsLine) +
                    (style.scaleServer ? ", SS_Updated, SS_Delete, SS_DateUpdate" : ""));
    block.push_back("// если в числовом поле данные равны нулю, то поле может быть пустым, но обязательно "
                    "указание разделителя полей для пустого поля");
    block.push_back("// поле TypeRecord для товара всегда 1");

    // Has to run before the record loop, so that a type 0 is also written as 1 in the lines and
    // not just changed in memory.
    if (connection.generation() == scale::ProtocolGeneration::CL5000J)
        weighedInsteadOfNoType(ctx.Records.goodsToChange());
    for (const auto& record : set)
        block.push_back(goodsLine(record, style));

    return finishDataBlock(ctx, std::move(block), ctx.services.goodsStatusLine(), fileName, target,
                           "Записан файл Товаров: ");
}

} // namespace vendrok::exchange
