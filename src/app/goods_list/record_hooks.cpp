/*
 * Carries out edit, insert and delete for the current row of the goods and messages tables. Each
 * hook takes the row's number from its window through resultNumber and then either calls an editor
 * callback, if one is set, or sends a scale command. Deletions first look the record up in the
 * program's set, then ask through confirmed, and clear the log just before the command.
 */
#include "app/goods_list/goods_lists.h"
#include "app/table_window/tf_search.h"

#include "platform/text_utils.h"
#include "scale/commands/cmd_delete_message.h"
#include "scale/commands/cmd_delete_plu.h"
#include "scale/commands/cmd_write_message.h"
#include "scale/context/app_services.h"
#include "scale/context/row_refresh.h"
#include "scale/context/scale_context.h"
#include "scale/records/record_lookup.h"
#include "scale/records/record_text.h"

namespace vendrok::app {

// With no askBeforeDelete callback the question is put; it is skipped only when the callback is
// set and returns false.
bool GoodsLists::confirmed(const std::string& question)
{
    if (askBeforeDelete && !askBeforeDelete())
        return true;
    return ctx_.services.askYes("внимание", question, scale::AppWindow::GoodsEditor);
}

void GoodsLists::GoodsRowEdit()
{
    const std::int32_t n = resultNumber(goodsWindow_);
    if (n != 0 && openGoodsEditor)
        openGoodsEditor(n);
}

// An empty set opens the editor at 1; otherwise row 12 opens 13, and a number of 0 or less does
// nothing.
void GoodsLists::GoodsRowInsert()
{
    const std::int32_t n = resultNumber(goodsWindow_);
    if (!openGoodsEditor)
        return;
    if (ctx_.GoodsSet.empty())
        openGoodsEditor(1);
    else if (n > 0)
        openGoodsEditor(n + 1);
}

void GoodsLists::GoodsRowDelete()
{
    const std::int32_t n = resultNumber(goodsWindow_);
    const long found = scale::FindGoodsByPLU(ctx_.GoodsSet, n);
    // This test has to come before the name is read, because found then serves as an index into
    // GoodsSet.
    if (n <= 0 || found < 0)
        return;
    const std::string name =
        platform::trim(scale::CollapseBlanks(ctx_.GoodsSet[static_cast<std::size_t>(found)].Name));
    if (!confirmed("Удалить из весов данные по товару № " + std::to_string(n) + " \"" + name + "\"?"))
        return;
    ctx_.Log.ClearLog();
    scale::CmdResult result;
    scale::CmdDeletePLU(ctx_, n, result); // the command refreshes the row
}

void GoodsLists::MessageRowEdit()
{
    const std::int32_t n = resultNumber(messagesWindow_);
    if (n != 0 && openMessageEditor)
        openMessageEditor(n);
}

void GoodsLists::MessageRowInsert()
{
    if (openMessageEditor)
        openMessageEditor(resultNumber(messagesWindow_) + 1);
}

void GoodsLists::MessageRowDelete()
{
    const std::int32_t n = resultNumber(messagesWindow_);
    // If several messages share the number, the last one in the set is taken.
    const scale::MessageRecord* last = nullptr;
    for (const scale::MessageRecord& message : ctx_.MessageSet)
        if (message.Number == n)
            last = &message;
    if (!last || last->Number == 0)
        return;
    scale::MessageCmdRecord emptied;
    // The number is copied before the question is asked, so nothing reads through last, a pointer
    // into MessageSet, once the dialog has been up.
    emptied.Message.Number = last->Number;
    if (!confirmed("Стереть сообщение № " + std::to_string(n) + " ?"))
        return;
    ctx_.Log.ClearLog();
    if (ctx_.services.connection().effectiveModel() == scale::ScaleModel::CL5000) {
        scale::CmdResult result;
        scale::CmdDeleteMessage(ctx_, n, result);
        if (result.Error == 0)
            scale::RefreshMessageRow(ctx_, emptied, true);
    } else {
        // The other models have no deletion: an empty message takes its place.
        scale::MessageCmdRecord result;
        scale::CmdWriteMessage(ctx_, emptied, result);
    }
}

} // namespace vendrok::app
