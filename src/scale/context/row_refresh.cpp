/*
 * Applies one goods or message record to its set and then tells the windows. Both refreshes run
 * through one template, and a table of function pointers selects the status line and table window
 * that follow. While a batch is open, the notices are only noted in the context's refreshBatch,
 * and the destructor of the outermost batch delivers them, once for each set that changed.
 */
#include "scale/context/row_refresh.h"

#include "scale/context/app_services.h"
#include "scale/context/scale_context.h"
#include "scale/context/set_status.h"
#include "scale/records/message_lines.h"

namespace vendrok::scale {

namespace {

// What follows a change of one set: its status line and its table window.
struct RowNotices {
    void (*showStatus)(ScaleContext&);
    void (AppServices::*rowRemoved)(std::int32_t);
    void (AppServices::*rowsChanged)(std::int32_t);
};

constexpr RowNotices kGoodsNotices{&ShowGoodsStatus, &AppServices::goodsRowRemoved,
                                   &AppServices::goodsRowsChanged};
constexpr RowNotices kMessageNotices{&ShowMessagesStatus, &AppServices::messageRowRemoved,
                                     &AppServices::messageRowsChanged};

// Replaces, appends or removes the first record with the number, then tells
// the windows, or leaves that to the open batch.
template <class Set, class Record>
void refreshRow(ScaleContext& ctx, Set& set, std::int32_t number, const Record& record, bool remove,
                ScaleContext::DeferredRefresh& deferred, const RowNotices& notices)
{
    const bool batched = ctx.refreshBatch.depth > 0;
    if (set.putByNumber(record, remove, batched) == Set::Change::None)
        return; // deleting a number not held changes nothing
    if (batched) {
        // Each change overwrites the previous note: numbers 5, 7 and 9 leave {true, 9}, so the
        // windows later get a single call with 9. Removals are noted the same way and also end in
        // rowsChanged.
        deferred = {true, number};
        return;
    }
    notices.showStatus(ctx);
    (ctx.services.*(remove ? notices.rowRemoved : notices.rowsChanged))(number);
}

void finish(ScaleContext& ctx, const ScaleContext::DeferredRefresh& deferred, const RowNotices& notices)
{
    if (!deferred.changed)
        return;
    notices.showStatus(ctx);
    (ctx.services.*notices.rowsChanged)(deferred.lastNumber);
}

} // namespace

void RefreshGoodsRow(ScaleContext& ctx, const GoodsRecord& record, bool Delete)
{
    refreshRow(ctx, ctx.GoodsSet, record.PLU, record, Delete, ctx.refreshBatch.goods, kGoodsNotices);
}

void RefreshMessageRow(ScaleContext& ctx, const MessageCmdRecord& record, bool Delete)
{
    const MessageRecord& message = record.Message;
    // The model is read on each call, so the same record can be kept for one model and removed for
    // another.
    const bool remove = Delete || messageIsEmpty(message, ctx.services.connection().effectiveModel());
    refreshRow(ctx, ctx.MessageSet, message.Number, message, remove, ctx.refreshBatch.messages,
               kMessageNotices);
}

RowRefreshBatch::RowRefreshBatch(ScaleContext& ctx) : ctx_(ctx)
{
    ++ctx_.refreshBatch.depth;
}

RowRefreshBatch::~RowRefreshBatch()
{
    auto& batch = ctx_.refreshBatch;
    if (--batch.depth > 0)
        return;
    const auto deferred = batch;
    // Cleared before the windows are told, so a batch opened during those calls starts with no old
    // notes and its own are not wiped afterwards.
    batch = {};
    finish(ctx_, deferred.goods, kGoodsNotices);
    finish(ctx_, deferred.messages, kMessageNotices);
}

} // namespace vendrok::scale
