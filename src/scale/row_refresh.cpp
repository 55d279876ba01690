/*
 * Brings one goods or message record into the context's set, then updates the status display and
 * notifies the services. The set changes at once in either case; inside a RowRefreshBatch the
 * report alone waits. Until then ctx.refreshBatch holds a changed flag and the last number for
 * each set. When the outermost batch ends, its destructor sends one report per changed set.
 */
#include "scale/row_refresh.h"

#include "scale/app_services.h"
#include "scale/record_text.h"
#include "scale/scale_context.h"
#include "scale/set_status.h"

namespace vendrok::scale {

namespace {

// None means that a record to be removed was not in the set; the callers then report nothing.
enum class Change { None, Removed, Stored };

// Replaces, appends or removes the first record with the same number.
template <class Set, class Record> Change applyToSet(Set& set, long found, const Record& record, bool remove)
{
    // A negative found means that no record has the number: a removal then does nothing, and a
    // store appends.
    if (remove) {
        if (found < 0)
            return Change::None;
        set.removeAt(static_cast<std::size_t>(found));
        return Change::Removed;
    }
    if (found < 0)
        set.append(record);
    else
        set.replace(static_cast<std::size_t>(found), record);
    return Change::Stored;
}

} // namespace

void RefreshGoodsRow(ScaleContext& ctx, const GoodsRecord& record, bool Delete)
{
    const Change change = applyToSet(ctx.GoodsSet, ctx.GoodsSet.firstByPLU(record.PLU), record, Delete);
    if (change == Change::None)
        return;
    auto& batch = ctx.refreshBatch;
    // A later change overwrites the number, so after PLUs 3 and 8 the batch reports 8. A removal
    // is reported through goodsRowsChanged too, as its kind is not kept.
    if (batch.depth > 0) {
        batch.goodsChanged = true;
        batch.lastPlu = record.PLU;
        return;
    }
    ShowGoodsStatus(ctx);
    if (change == Change::Removed)
        ctx.services.goodsRowRemoved(record.PLU);
    else
        ctx.services.goodsRowsChanged(record.PLU);
}

void RefreshMessageRow(ScaleContext& ctx, const MessageCmdRecord& record, bool Delete)
{
    const MessageRecord& message = record.Message;
    // A message whose shown lines are all blank counts as a removal, even when Delete is false.
    const bool remove = Delete || MessageText(message, false).empty();
    const Change change =
        applyToSet(ctx.MessageSet, ctx.MessageSet.firstByNumber(message.Number), message, remove);
    if (change == Change::None)
        return;
    auto& batch = ctx.refreshBatch;
    if (batch.depth > 0) {
        batch.messagesChanged = true;
        batch.lastMessage = message.Number;
        return;
    }
    ShowMessagesStatus(ctx);
    if (change == Change::Removed)
        ctx.services.messageRowRemoved(message.Number);
    else
        ctx.services.messageRowsChanged(message.Number);
}

RowRefreshBatch::RowRefreshBatch(ScaleContext& ctx) : ctx_(ctx)
{
    // A depth count, not a flag, lets batches nest: an inner one ending leaves the reports to the
    // outer one.
    ++ctx_.refreshBatch.depth;
}

RowRefreshBatch::~RowRefreshBatch()
{
    auto& batch = ctx_.refreshBatch;
    if (--batch.depth > 0)
        return;
    // Copied and reset before the calls below, so a refresh or batch begun from one of them starts
    // with nothing pending.
    const auto pending = batch;
    batch = {};
    if (pending.goodsChanged) {
        ShowGoodsStatus(ctx_);
        ctx_.services.goodsRowsChanged(pending.lastPlu);
    }
    if (pending.messagesChanged) {
        ShowMessagesStatus(ctx_);
        ctx_.services.messageRowsChanged(pending.lastMessage);
    }
}

} // namespace vendrok::scale
