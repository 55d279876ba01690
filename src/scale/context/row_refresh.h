#pragma once

#include <cstdint>

namespace vendrok::scale {

struct ScaleContext;
struct GoodsRecord;
struct MessageCmdRecord;

// Puts a record written to or deleted from the scale into the goods set:
// the first record with its PLU is replaced (or removed when Delete), or the
// record is appended. Deleting a PLU the set lacks changes nothing. Then the
// set is sorted and recounted and the goods table window follows.
void RefreshGoodsRow(ScaleContext& ctx, const GoodsRecord& record, bool Delete);

// The same for the message set, keyed by message number. A message without
// text in the lines the chosen model holds (the first 8, all 19 on the CL3000)
// is removed, whatever Delete says.
void RefreshMessageRow(ScaleContext& ctx, const MessageCmdRecord& record, bool Delete);

// Defers what the refreshes do after changing the sets (sort, recount, status
// lines, table windows) to the end of a bulk operation, where it happens once:
//
//     RowRefreshBatch batch(ctx);
//     for (...) CmdWritePLU(...);   // each refreshes its row
//
// Batches nest; the outermost one finishes the work.
class RowRefreshBatch {
public:
    explicit RowRefreshBatch(ScaleContext& ctx);
    ~RowRefreshBatch();
    RowRefreshBatch(const RowRefreshBatch&) = delete;
    RowRefreshBatch& operator=(const RowRefreshBatch&) = delete;

private:
    ScaleContext& ctx_;
};

} // namespace vendrok::scale
