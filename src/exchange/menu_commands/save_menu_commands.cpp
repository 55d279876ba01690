/*
 * Writes the goods, the messages or the connection parameters to a file the operator picks. The
 * three data commands refuse an empty set before they ask for a name, then pass the name to a
 * block writer; a cancelled dialog ends them with nothing written. saveLinkParamsIntoFile instead
 * reads the chosen file whole, drops the old block and saves the new one above the rest, so a
 * failed read must end it before the save. logLinkParams sends the same block to the log and uses
 * no file.
 */
#include "exchange/menu_commands/save_menu_commands.h"

#include "exchange/data_format/data_file_format.h"
#include "exchange/data_format/data_file_output.h"
#include "exchange/data_format/data_file_reader.h"
#include "exchange/data_format/output_file_name.h"
#include "exchange/data_writers/goods_block_writer.h"
#include "exchange/data_writers/link_params_block.h"
#include "exchange/data_writers/messages_block_writer.h"
#include "exchange/data_writers/tables_file_writer.h"
#include "platform/code_page.h"
#include "platform/text_utils.h"
#include "scale/context/app_services.h"
#include "scale/context/scale_context.h"
#include "scale/link/system_error_text.h"
#include "scale/log/log_level.h"

#include <cerrno>
#include <optional>

namespace vendrok::exchange {
namespace {

using scale::AppWindow;
using scale::DialogButtons;
using scale::DialogIcon;
using scale::FileDialog;

void refuseNoData(scale::ScaleContext& ctx)
{
    ctx.services.ShowDialog("Внимание", "Нет данных, для записи в файл.", DialogIcon::Warning,
                            DialogButtons::Ok, true, AppWindow::Main);
}

// The lines of a file as text; none for a file that does not exist. A file
// that exists and cannot be read gives nothing: writing the block over it
// would lose what it holds.
std::optional<std::vector<std::string>> readTextLines(scale::ScaleContext& ctx, const std::string& fileName)
{
    std::vector<std::string> lines;
    DataFileReader reader;
    // Only ENOENT counts as an empty file. Other open errors are left to the failed() tests below.
    if (!reader.open(fileName) && reader.errorCode() == ENOENT)
        return lines;
    std::string line;
    while (!reader.failed() && reader.next(line))
        lines.push_back(platform::fromCp1251(line));
    // Asked again after the loop, because the loop also ends on a read error. Without this test a
    // half-read file would pass for a whole one, and the save would lose its remaining lines.
    if (reader.failed()) {
        ctx.Log.LogLine(scale::LogError, "Ошибка чтения файла: \"" + fileName +
                                             "\": " + scale::SystemErrorText(reader.errorCode()));
        return std::nullopt;
    }
    return lines;
}

// Goes by content and not by place, so old block lines are found wherever they stand. The
// description need only begin the line, while the note must match it whole. With "3;" as the
// start, "  3;1" is an old line and "13;1" is not.
bool isOldLinkBlockLine(std::string_view line)
{
    const std::string_view trimmed = platform::trimView(line);
    return trimmed.starts_with(kLinkBlockDescription) || trimmed == kLinkBlockNote ||
           trimmed.starts_with("3;");
}

} // namespace

void saveGoodsToFile(scale::ScaleContext& ctx)
{
    ctx.Log.ClearLog();
    if (ctx.Records.goods().empty())
        return refuseNoData(ctx);
    const auto name =
        ctx.services.chooseFile(FileDialog::SaveGoods, " Запись в файл; " + ctx.services.goodsStatusLine());
    if (name)
        WriteGoodsBlock(ctx, ctx.services.connection(), TextBeforeSecondDot(*name), nullptr);
}

void saveMessagesToFile(scale::ScaleContext& ctx)
{
    ctx.Log.ClearLog();
    if (ctx.Records.messages().empty())
        return refuseNoData(ctx);
    const auto name = ctx.services.chooseFile(FileDialog::SaveMessages,
                                              " Запись в файл; " + ctx.services.messagesStatusLine());
    if (name)
        WriteMessagesBlock(ctx, TextBeforeSecondDot(*name), nullptr);
}

void saveGoodsAndMessagesToFile(scale::ScaleContext& ctx)
{
    ctx.Log.ClearLog();
    // One filled set is enough to go on; the refusal needs both to be empty.
    if (ctx.Records.goods().empty() && ctx.Records.messages().empty())
        return refuseNoData(ctx);
    const auto name =
        ctx.services.chooseFile(FileDialog::SaveGoodsAndMessages, " Запись Товаров и Сообщений в файл ");
    if (name)
        WriteTablesFile(ctx, ctx.services.connection(), TextBeforeSecondDot(*name));
}

void saveLinkParamsIntoFile(scale::ScaleContext& ctx)
{
    ctx.Log.ClearLog();
    // The name is used as picked for both the read and the save, without the TextBeforeSecondDot
    // step of the commands above.
    const auto name = ctx.services.chooseFile(FileDialog::SaveGoods, {});
    if (!name)
        return;
    auto old = readTextLines(ctx, *name);
    // No value means the read failed. A missing file gives an empty list instead and goes on.
    if (!old)
        return;
    // Must hold at least one line, since the copy below starts at begin() + 1. It is not const
    // because its lines are moved out.
    auto block = WriteLinkParamsBlock(ctx.services.connection());
    std::vector<std::string> kept;
    for (auto& line : *old) {
        // Empty lines are dropped only until the first line is kept. Otherwise the separator added
        // below would pile up with every save. An old block followed by "", "1;A", "", "1;B"
        // leaves "1;A", "", "1;B".
        if (isOldLinkBlockLine(line) || (kept.empty() && platform::trimView(line).empty()))
            continue;
        kept.push_back(std::move(line));
    }
    // The block without the first of its two leading empty lines, then one
    // empty line before what the file held.
    std::vector<std::string> lines(std::make_move_iterator(block.begin() + 1),
                                   std::make_move_iterator(block.end()));
    lines.emplace_back();
    lines.insert(lines.end(), std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()));
    saveDataFile(ctx, *name, lines, {});
}

void logLinkParams(scale::ScaleContext& ctx)
{
    std::string entry;
    for (const auto& line : WriteLinkParamsBlock(ctx.services.connection())) {
        // The block becomes a single log entry. Lines "a" and "b" give "a<BR>", CR LF, "b<BR>"; an
        // empty first line already adds its "<BR>", so the line end after it is not skipped.
        if (!entry.empty())
            entry += "\r\n";
        entry += line + "<BR>";
    }
    ctx.Log.LogLine(scale::LogNote, entry);
}

} // namespace vendrok::exchange
