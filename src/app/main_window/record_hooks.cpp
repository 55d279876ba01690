/*
 * Turns the ID text of a table row into a record number and acts on it: opens an editor through a
 * callback, or deletes the record. Both deletes look the record up in memory, ask if required,
 * clear the log and only then open a scale session for the command.
 */
#include "app/main_window/record_hooks.h"

#include "platform/text_utils.h"
#include "scale/commands/cmd_delete_message.h"
#include "scale/commands/cmd_delete_plu.h"
#include "scale/commands/cmd_write_message.h"
#include "scale/context/app_services.h"
#include "scale/context/scale_context.h"
#include "scale/records/cmd_result.h"
#include "scale/records/message_record.h"
#include "scale/records/record_lookup.h"
#include "scale/records/record_text.h"
#include "scale/session/scale_session.h"
#include "scale/store/record_store.h"

#include <string>

namespace vendrok::app::record_hooks {

namespace {

bool confirmed(scale::ScaleContext& ctx, bool askFirst, const std::string& question)
{
    // With askFirst false the question is skipped and the answer counts as yes.
    return !askFirst || ctx.services.askYes("внимание", question, scale::AppWindow::GoodsEditor);
}

void open(const OpenEditor& editor, std::int32_t number)
{
    if (editor)
        editor(number);
}

} // namespace

// Blanks around the number are ignored: " 12 " gives 12, while "12a", an empty text or a number
// too big for int gives 0. A minus sign is accepted, so callers that need a positive number test
// for it themselves.
std::int32_t recordNumber(const QString& resultId)
{
    bool ok = false;
    const int number = resultId.trimmed().toInt(&ok, 10);
    return ok ? number : 0;
}

void GoodsRowEdit(const QString& resultId, const OpenEditor& openGoodsEditor)
{
    if (const std::int32_t plu = recordNumber(resultId); plu != 0)
        open(openGoodsEditor, plu);
}

void MessageRowEdit(const QString& resultId, const OpenEditor& openMessageEditor)
{
    if (const std::int32_t number = recordNumber(resultId); number != 0)
        open(openMessageEditor, number);
}

void GoodsRowInsert(const scale::ScaleContext& ctx, const QString& resultId,
                    const OpenEditor& openGoodsEditor)
{
    // With no goods there is no row to count from, so the ID is not looked at.
    if (ctx.Records.goods().empty()) {
        open(openGoodsEditor, 1);
        return;
    }
    if (const std::int32_t plu = recordNumber(resultId); plu > 0)
        open(openGoodsEditor, plu + 1);
}

void MessageRowInsert(const QString& resultId, const OpenEditor& openMessageEditor)
{
    // Row 7 opens message 8; an ID that is no number gives 0 + 1 = 1.
    open(openMessageEditor, recordNumber(resultId) + 1);
}

void GoodsRowDelete(scale::ScaleContext& ctx, scale::WriteMode mode, const QString& resultId, bool askFirst)
{
    const std::int32_t plu = recordNumber(resultId);
    const long at = scale::FindGoodsByPLU(ctx.Records.goods(), plu);
    // The index must be tested before it is used below: a negative one means that no goods record
    // has this PLU.
    if (plu <= 0 || at < 0)
        return;
    const std::string name =
        platform::trim(scale::CollapseBlanks(ctx.Records.goods()[static_cast<std::size_t>(at)].Name.str()));
    if (!confirmed(ctx, askFirst,
                   "Удалить из весов данные по товару № " + std::to_string(plu) + " \"" + name + "\"?"))
        return;
    ctx.Log.ClearLog();
    scale::CmdResult result;
    scale::ScaleSession session(ctx);
    scale::CmdDeletePLU(session, mode, plu, result);
}

void MessageRowDelete(scale::ScaleContext& ctx, scale::WriteMode mode, const QString& resultId, bool askFirst)
{
    const std::int32_t number = recordNumber(resultId);
    const scale::MessageRecord* found = nullptr;
    // The loop does not stop at a match, so with duplicate numbers the last one is taken.
    for (const scale::MessageRecord& message : ctx.Records.messages())
        if (message.Number == number)
            found = &message;
    if (!found || found->Number == 0)
        return;
    // A copy, so the number is still at hand after the command, whatever has happened to the set
    // that found points into.
    scale::MessageCmdRecord record;
    record.Message = *found;
    if (!confirmed(ctx, askFirst, "Стереть сообщение № " + std::to_string(number) + " ?"))
        return;
    ctx.Log.ClearLog();
    scale::ScaleSession session(ctx);
    if (session.model() == scale::ScaleModel::CL5000) {
        scale::CmdDeleteMessage(session, mode, number, record.Result);
        // The message leaves memory only when the scale reported no error; after a failure it
        // stays in the table's data.
        if (record.Result.Error == 0)
            ctx.Records.removeMessage(record.Message.Number);
        return;
    }
    // Only the number is filled in, so the write addresses the same message but carries no text
    // from the stored one.
    scale::MessageCmdRecord empty;
    empty.Message.Number = number;
    scale::CmdWriteMessage(session, mode, empty, empty);
}

} // namespace vendrok::app::record_hooks
