/*
 * Runs the operator's bulk commands, which upload the goods and message sets to the scale or
 * delete everything of one kind there. Each command puts its question before the upload or
 * deletion starts, and a no ends it at that point. Uploads then clear the log and work through a
 * ScaleSession, with a CmdResult to take the outcome. Deletions check the model first and empty
 * the set in memory only after the command has reported no error.
 */
#include "exchange/menu_commands/bulk_menu_commands.h"

#include "exchange/bulk/bulk_upload.h"
#include "scale/codecs/field_range.h"
#include "scale/commands/cmd_delete_message.h"
#include "scale/commands/cmd_delete_plu.h"
#include "scale/context/app_services.h"
#include "scale/context/scale_context.h"
#include "scale/context/set_status.h"
#include "scale/records/cmd_result.h"
#include "scale/session/scale_session.h"

#include <string>

namespace vendrok::exchange {
namespace {

using scale::AppWindow;

constexpr std::int32_t kDeleteAll = scale::kAllNumbers;

// Both ends must be positive and in order. A range of 5 to 5 passes, so a single record can be
// uploaded, while 0 to 0 fails and the caller returns without asking.
template <class Set> bool rangeUsable(const Set& set)
{
    return set.R1 > 0 && set.R2 > 0 && set.R1 <= set.R2;
}

// "от R1 до R2\rиз них с данными: Loaded без данных: Empty"
template <class Set> std::string rangeText(const Set& set)
{
    return "в диапазоне от " + std::to_string(set.R1) + " до " + std::to_string(set.R2) +
           "\rиз них с данными: " + std::to_string(set.Loaded) + " без данных: " + std::to_string(set.Empty);
}

// Compares the exact model and not the generation, so a CL5000J or CL5000JR does not count as a
// CL5000 here.
bool isCl5000(const scale::ScaleSession& session)
{
    return session.model() == scale::ScaleModel::CL5000;
}

} // namespace

void uploadAllGoods(scale::ScaleContext& ctx)
{
    // Settling comes first because the range test and the question both read the figures of the
    // set.
    ctx.Records.settleGoods();
    const auto& set = ctx.Records.goods();
    if (!rangeUsable(set) ||
        !ctx.services.askYes("Вопрос",
                             "Выгрузить данные по товару в весы?\r\rимеются товары PLU " + rangeText(set),
                             AppWindow::GoodsEditor))
        return;
    // Cleared only after a yes, so an operator who declines keeps the previous log.
    ctx.Log.ClearLog();
    scale::CmdResult status;
    scale::ScaleSession session(ctx);
    SaveInCAS_Goods(session, status);
}

void uploadAllMessages(scale::ScaleContext& ctx)
{
    // The session is created ahead of the question because the protocol generation, which decides
    // whether messages can be sent separately, is read from it.
    scale::ScaleSession session(ctx);
    if (session.generation() == scale::ProtocolGeneration::CL5000J) {
        ctx.services.ShowDialog("Внимание",
                                "Данные по товару (сообщениям) выгружаются для CL5000J(R), CL3000 "
                                "вместе с "
                                "товаром,\rдля выгрузки сообщений выполните выгрузку товара.",
                                scale::DialogIcon::Warning, scale::DialogButtons::Ok, true, AppWindow::Main);
        return;
    }
    ctx.Records.settleMessages();
    const auto& set = ctx.Records.messages();
    // An unusable range settles the condition at once, and the question is not shown.
    if (!rangeUsable(set) ||
        !ctx.services.askYes("Вопрос", "Выгрузить сообщения в весы?\r\rимеются сообщения " + rangeText(set),
                             AppWindow::MessageEditor))
        return;
    ctx.Log.ClearLog();
    scale::CmdResult status;
    SaveInCAS_Mess(session, status);
}

void uploadGoodsAndMessages(scale::ScaleContext& ctx)
{
    // This question names no ranges, so unlike the single uploads it needs neither settling nor a
    // range test before it is asked.
    if (!ctx.services.askYes("Вопрос", "Выгрузить данные по товару и сообщениям в весы?\r",
                             AppWindow::GoodsEditor))
        return;
    ctx.Log.ClearLog();
    scale::CmdResult status;
    // One session and one status serve both uploads, so a messages upload that follows the goods
    // receives the status object the goods upload has already used.
    scale::ScaleSession session(ctx);
    // A stop pressed during the goods means the operator wants nothing more sent.
    if (SaveInCAS_Goods(session, status) != UploadEnd::Stopped)
        SaveInCAS_Mess(session, status);
}

void deleteAllGoods(scale::ScaleContext& ctx, scale::WriteMode mode)
{
    scale::ScaleSession session(ctx);
    // The model is tested before askYes, so on another model the operator sees no question at all.
    if (!isCl5000(session) ||
        !ctx.services.askYes("Внимание", "Удалить из весов все данные по товарам, по всем отделам ?",
                             AppWindow::GoodsEditor))
        return;
    scale::CmdResult status;
    // The mode comes from the caller. kDeleteAll takes the place of a single PLU number, so one
    // command covers all goods.
    scale::CmdDeletePLU(session, mode, kDeleteAll, status);
    // After an error the goods stay in memory, because the scale may still hold them and clearing
    // would make the two differ.
    if (status.Error != 0)
        return;
    ctx.Records.clearGoods();
}

void deleteAllMessages(scale::ScaleContext& ctx, scale::WriteMode mode)
{
    scale::ScaleSession session(ctx);
    if (!isCl5000(session) || !ctx.services.askYes("Внимание", "Удалить из весов все данные по сообщениям ?",
                                                   AppWindow::GoodsEditor))
        return;
    scale::CmdResult status;
    // Follows the same pattern as the goods deletion, with kDeleteAll standing in for a message
    // number.
    scale::CmdDeleteMessage(session, mode, kDeleteAll, status);
    if (status.Error != 0)
        return;
    // Reached only with Error at 0; a declined question or a failed command leaves the messages in
    // memory as they were.
    ctx.Records.clearMessages();
}

} // namespace vendrok::exchange
