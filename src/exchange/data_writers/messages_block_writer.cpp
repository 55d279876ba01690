/*
 * Writes the message set as a text block: a comment header, one line per message, then the
 * hand-over to finishDataBlock with the file name and the optional target. The set is settled and
 * the field separator taken from the options before the style is built, since the separator line
 * and the message lines both use that style. The messages themselves are not altered on the way,
 * whatever the scale model.
 */
#include "exchange/data_writers/messages_block_writer.h"

#include "exchange/data_format/separator_options.h"
#include "exchange/data_writers/data_block.h"
#include "exchange/data_writers/data_line_format.h"
#include "platform/date_format.h"
#include "scale/context/options_source.h"
#include "scale/context/scale_context.h"
#include "scale/context/set_status.h"
#include "scale/context/status_presentation.h"
#include "scale/records/record_text.h"

namespace vendrok::exchange {

bool WriteMessagesBlock(scale::ScaleContext& ctx, const std::string& fileName,
                        std::vector<std::string>* target)
{
    const auto& set = ctx.Records.messages();
    // Having nothing to write counts as success, and the context keeps its separator because the
    // options have not been read yet.
    if (set.empty())
        return true;
    ctx.Records.settleMessages();
    const auto options = ctx.optionsSource.options();
    takeFieldSeparatorFromOptions(ctx, options);
    // Only the separator was refreshed from the options; the marker is the one the context already
    // holds, and this header does not print it.
    const DataLineStyle style{ctx.FieldSeparator, ctx.LineMarker, options.CB_ScalesServer};

    std::vector<std::string> block;
    // Eight header lines and one line per message: 20 messages reserve 28 entries.
    block.reserve(set.size() + 8);
    block.push_back("// Данные по сообщениям, по состоянию на " +
                    platform::dateTimeToText(scale::NowValue(ctx.clock)));
    for (auto& line : programCommentLines(ctx))
        block.push_back(std::move(line));
    block.push_back(style.separator + " // РазделительПолей ");
    // This count line keeps ";" whatever the separator (and no blank after "Loaded;").
    block.push_back("// R1; " + std::to_string(set.R1) + "; R2; " + std::to_string(set.R2) + "; Loaded;" +
                    std::to_string(set.Loaded) + "; Empty; " + std::to_string(set.Empty) + ";");
    block.push_back("// Ниже использованы следующие поля:");
    // The three SS_ names depend on the same flag that messageLine receives in the style, which
    // keeps the field list in step with the data lines.
    block.push_back(std::string("// TypeRecord; Number, S1, S2, S3, S4, S5, S6, S7, S8") +
                    (style.scaleServer ? ", SS_Updated, SS_Delete, SS_DateUpdate" : ""));
    block.push_back("// поле TypeRecord для сообщений всегда 2");

    for (const auto& message : set)
        block.push_back(messageLine(message, style));

    return finishDataBlock(ctx, std::move(block), ctx.status.messagesStatusLine(), fileName, target,
                           "Записан файл Сообщений: ");
}

} // namespace vendrok::exchange
