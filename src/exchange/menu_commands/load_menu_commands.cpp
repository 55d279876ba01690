#include "exchange/menu_commands/load_menu_commands.h"

#include "exchange/data_loader/data_file_loader.h"
#include "exchange/server_merge/server_merge.h"
#include "scale/context/operator_prompts.h"
#include "scale/context/options_source.h"
#include "scale/context/scale_context.h"
#include "scale/context/set_status.h"
#include "scale/log/log_level.h"

namespace vendrok::exchange {
namespace {

// The open dialog lets a name be typed that does not exist; the loader
// itself stays silent about a missing file, so say it here. In scale-server
// mode a file's server command lines (types 4 and 5) mark the goods and
// messages in memory, as they mark a scale's database in the server.
void loadChosenFile(scale::ScaleContext& ctx, const std::string& name, const LoadProfile& profile)
{
    ServerMerge serverLines;
    ServerLoadHandler* server = ctx.optionsSource.options().CB_ScalesServer ? &serverLines : nullptr;
    if (LoadDataFile(ctx, name, profile, server).status == LoadStatus::Missing)
        ctx.Log.LogLine(scale::LogError, "Файл не найден: \"" + name + "\"");
    ctx.Records.settleGoods();
}

} // namespace

void openDataFile(scale::ScaleContext& ctx)
{
    ctx.Log.ClearLog();
    const auto name = ctx.prompts.chooseFile(scale::FileDialog::OpenData, {});
    if (!name)
        return;
    loadChosenFile(ctx, *name, kOpenFileLoad);
}

void appendDataFile(scale::ScaleContext& ctx)
{
    ctx.Log.ClearLog();
    const auto name = ctx.prompts.chooseFile(scale::FileDialog::OpenData, {});
    if (!name)
        return;
    if (!ctx.prompts.askYes(
            "Внимание",
            "При добавлении данных (по товару или сообщениям) из файла,\rданные с существующим "
            "номером (PLU) будут перезаписаны,\rиначе добавлены.\r\rПродолжить ?",
            scale::AppWindow::GoodsEditor))
        return;
    loadChosenFile(ctx, *name, kAppendFileLoad);
}

} // namespace vendrok::exchange
