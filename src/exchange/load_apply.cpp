/*
 * Brings the contents of a loaded data file into the running program in a fixed order: connection
 * parameters, ad lines, goods, messages. Each step looks at its own part of the DataFileLoad and
 * returns when that part is missing. For goods and messages the profile selects one of three ways:
 * merging through the server handler, appending record by record, or replacing the whole set. A
 * step that fails or is refused writes to the log and does not hold back the steps after it.
 */
#include "exchange/load_apply.h"

#include "exchange/data_file_load.h"
#include "exchange/server_load_handler.h"
#include "platform/text_utils.h"
#include "scale/ad_lines_record.h"
#include "scale/app_services.h"
#include "scale/cmd_write_ad_lines.h"
#include "scale/cmd_write_message.h"
#include "scale/cmd_write_plu.h"
#include "scale/connection_description.h"
#include "scale/log_level.h"
#include "scale/row_refresh.h"
#include "scale/scale_context.h"
#include "scale/scoped_write_mode.h"
#include "scale/set_status.h"

namespace vendrok::exchange {
namespace {

using scale::LogCommand;
using scale::LogError;

// The scale list's entry that stands for parameters taken from a file.
constexpr std::string_view kFileParamsEntry = "Параметры связи из файла";

void applyLinkParams(DataFileLoad& load)
{
    auto& params = load.linkParams;
    if (!params.present)
        return;
    auto& services = load.ctx.services;
    // Read before selectScale moves the selection to entry 0, or the operator's own choice would
    // be lost. The index counts positions as they were before the insertion below.
    params.savedScaleIndex = services.selectedScaleIndex();
    const auto names = services.scaleNames();
    // The entry is inserted only when it is not already at the front, so a second load from a file
    // reuses it.
    if (names.empty() || names.front() != kFileParamsEntry)
        services.insertScaleEntry(0, kFileParamsEntry);
    services.selectScale(0);
    // Follows selectScale, so the file's values are laid over the connection as it stands with the
    // file entry selected. The link is closed afterwards, since one opened earlier belongs to the
    // former parameters.
    services.setConnection(params.appliedTo(services.connection()));
    load.ctx.Link.CloseLink();
    const std::string description = scale::GetDescCas(services.connection());
    load.log(LogCommand, "Устанавливаем параметры связи (из файла): " + description);
    services.setConnectionLine(description);
}

void ApplyAdLines(DataFileLoad& load)
{
    // Nothing is sent when both lines are blank. If just one has text, both are sent, the blank
    // one included.
    if (platform::trimView(load.adLine1).empty() && platform::trimView(load.adLine2).empty())
        return;
    scale::AdLinesRecord lines;
    lines.Line1 = load.adLine1;
    lines.Line2 = load.adLine2;
    scale::AdLinesRecord result;
    scale::CmdWriteShopNameAndAdLines(load.ctx, lines, result);
    // An error is only logged; applyLoad still goes on to the goods and messages.
    if (result.Result.Error != 0)
        load.log(LogError, result.Result.Msg.str());
}

// Whether the file's records of one kind go into memory: always when
// appending or not asking, or when memory holds none of that kind; otherwise
// only when the user says yes.
bool mayReplace(DataFileLoad& load, bool memoryHoldsSome, std::string_view question, std::string_view refusal)
{
    if (load.profile.append || !load.profile.ask || !memoryHoldsSome)
        return true;
    if (load.ctx.services.askYes("внимание", question, scale::AppWindow::GoodsEditor))
        return true;
    load.log(LogError, refusal);
    return false;
}

void applyGoods(DataFileLoad& load)
{
    auto& ctx = load.ctx;
    // The empty test stands first, so the operator is not asked about replacing goods when the
    // file brought none.
    if (load.goods.empty() ||
        !mayReplace(load, !ctx.GoodsSet.empty(), "В программе уже есть данные по товару,\r\rпереписать их ?",
                    "Отмена загрузки Товаров"))
        return;
    // Merge is tested before append, so a profile with both set merges.
    if (load.profile.merge) {
        if (load.server)
            load.server->mergeGoods(load);
    } else if (load.profile.append) {
        // Both guards last until the end of this branch: the first holds the write mode at
        // MemoryOnly while CmdWritePLU runs for each record, the second spans the whole loop so
        // that row refreshes are handled as one batch.
        scale::ScopedWriteMode memoryOnly(ctx.services, scale::WriteMode::MemoryOnly);
        scale::RowRefreshBatch batch(ctx);
        for (const auto& record : load.goods) {
            scale::GoodsRecord result;
            scale::CmdWritePLU(ctx, record, result);
        }
        load.log(LogCommand, "Товар из файла добавлен.");
    } else {
        // The set is moved, not copied, and what memory held before is dropped. The assignment
        // after it gives load.goods a definite empty state, which a moved-from object does not
        // promise.
        ctx.GoodsSet = std::move(load.goods);
        load.goods = {};
    }
    // The status is shown before goodsStatusLine is read, so that the log quotes it as it stands
    // after the change.
    scale::ShowGoodsStatus(ctx);
    load.log(LogCommand, "Загружены " + ctx.services.goodsStatusLine());
}

void applyMessages(DataFileLoad& load)
{
    auto& ctx = load.ctx;
    if (load.messages.empty() || !mayReplace(load, !ctx.MessageSet.empty(),
                                             "В программе уже есть данные по сообщениям,\r\rпереписать их ?",
                                             "Отмена загрузки Сообщений"))
        return;
    if (load.profile.merge) {
        if (load.server)
            load.server->mergeMessages(load);
    } else if (load.profile.append) {
        // The same pair of guards as for goods; here each message is first wrapped in a
        // MessageCmdRecord, the type CmdWriteMessage takes.
        scale::ScopedWriteMode memoryOnly(ctx.services, scale::WriteMode::MemoryOnly);
        scale::RowRefreshBatch batch(ctx);
        for (const auto& message : load.messages) {
            scale::MessageCmdRecord result;
            scale::CmdWriteMessage(ctx, scale::MessageCmdRecord{{}, message}, result);
        }
        load.log(LogCommand, "Сообщения из файла добавлены.");
    } else {
        // Replaces all messages in memory at once; numbers that the file does not contain are gone
        // afterwards.
        ctx.MessageSet = std::move(load.messages);
        load.messages = {};
    }
    scale::ShowMessagesStatus(ctx);
    load.log(LogCommand, "Загружены " + ctx.services.messagesStatusLine());
}

} // namespace

void applyLoad(DataFileLoad& load)
{
    applyLinkParams(load);
    ApplyAdLines(load);
    applyGoods(load);
    applyMessages(load);
}

} // namespace vendrok::exchange
