/*
 * Joins the connection-parameter, goods and messages blocks into one list of lines, which can be
 * returned as it is or saved as one file. The block writers append to that shared list through
 * their target argument, so the file is written in one go once the list is complete. Building the
 * lines is not free of side effects: the block writers set the separators in the context and can
 * change goods types.
 */
#include "exchange/data_writers/tables_file_writer.h"

#include "exchange/data_format/data_file_output.h"
#include "exchange/data_writers/goods_block_writer.h"
#include "exchange/data_writers/link_params_block.h"
#include "exchange/data_writers/messages_block_writer.h"
#include "scale/context/scale_context.h"

namespace vendrok::exchange {

std::vector<std::string> TablesFileLines(scale::ScaleContext& ctx, const scale::ConnectionParams& connection)
{
    std::vector<std::string> lines{
        "", "// Внимание! в этом файле могут быть данные как по Товару так и по Сообщениям весов"};
    for (auto& line : WriteLinkParamsBlock(connection))
        lines.push_back(std::move(line));
    lines.emplace_back();
    // WriteGoodsBlock tests for an empty set as well, but without this test the blank line would
    // be added for a block that never follows.
    if (!ctx.Records.goods().empty()) {
        lines.emplace_back();
        // With a target given, the empty file name is not used, and the result can be ignored
        // because false only reports a failed file write.
        WriteGoodsBlock(ctx, connection, {}, &lines);
    }
    if (!ctx.Records.messages().empty()) {
        lines.emplace_back();
        WriteMessagesBlock(ctx, {}, &lines);
    }
    return lines;
}

bool WriteTablesFile(scale::ScaleContext& ctx, const scale::ConnectionParams& connection,
                     const std::string& fileName)
{
    return saveDataFile(ctx, fileName, TablesFileLines(ctx, connection),
                        "Записан файл Товаров и Сообщений: ");
}

} // namespace vendrok::exchange
