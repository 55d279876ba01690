/*
 * Collects the link parameters, goods and messages of the scale in one list of lines and saves
 * them as a single file. The blocks share that list, so the order of the calls is their order in
 * the file.
 */
#include "exchange/tables_file_writer.h"

#include "exchange/data_file_output.h"
#include "exchange/goods_block_writer.h"
#include "exchange/link_params_block.h"
#include "exchange/messages_block_writer.h"
#include "scale/scale_context.h"

namespace vendrok::exchange {

bool WriteTablesFile(scale::ScaleContext& ctx, const std::string& fileName)
{
    std::vector<std::string> lines{
        "", "// Внимание! в этом файле могут быть данные как по Товару так и по Сообщениям весов"};
    for (auto& line : WriteLinkParamsBlock(ctx))
        lines.push_back(std::move(line));
    lines.emplace_back();
    // An empty set leaves out its block and the blank line before it.
    if (!ctx.GoodsSet.empty()) {
        lines.emplace_back();
        WriteGoodsBlock(ctx, fileName, &lines);
    }
    if (!ctx.MessageSet.empty()) {
        lines.emplace_back();
        WriteMessagesBlock(ctx, fileName, &lines);
    }
    return saveDataFile(ctx, fileName, lines, "Записан файл Товаров и Сообщений: ");
}

} // namespace vendrok::exchange
