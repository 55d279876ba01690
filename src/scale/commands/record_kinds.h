#pragma once

#include "scale/commands/cmd_delete_message.h"
#include "scale/commands/cmd_delete_plu.h"
#include "scale/commands/cmd_write_message.h"
#include "scale/commands/cmd_write_plu.h"
#include "scale/context/scale_context.h"
#include "scale/records/cmd_result.h"
#include "scale/records/goods_set.h"
#include "scale/records/message_set.h"

#include <cstdint>
#include <utility>

namespace vendrok::scale {

// Goods and messages as code that handles both kinds alike sees them (a
// whole-set upload, applying a load, the scale server's transfer): the set in
// the context, a record's number, and the one-record write and delete
// commands with their status.
struct GoodsKind {
    using Record = GoodsRecord;
    using Set = T_CAS_Array_Goods;

    static Set& set(ScaleContext& ctx) { return ctx.Records.goodsToChange(); }
    static const Set& set(const ScaleContext& ctx) { return ctx.Records.goods(); }
    static std::int32_t numberOf(const Record& record) { return record.PLU; }
    static CmdResult write(ScaleSession& session, WriteMode mode, const Record& record)
    {
        Record written;
        CmdWritePLU(session, mode, record, written);
        return std::move(written.Result);
    }
    static CmdResult remove(ScaleSession& session, WriteMode mode, const Record& record)
    {
        CmdResult result;
        CmdDeletePLU(session, mode, record.PLU, result);
        return result;
    }
};

struct MessagesKind {
    using Record = MessageRecord;
    using Set = T_CAS_Array_Mess;

    static Set& set(ScaleContext& ctx) { return ctx.Records.messagesToChange(); }
    static const Set& set(const ScaleContext& ctx) { return ctx.Records.messages(); }
    static std::int32_t numberOf(const Record& record) { return record.Number; }
    static CmdResult write(ScaleSession& session, WriteMode mode, const Record& record)
    {
        MessageCmdRecord written;
        CmdWriteMessage(session, mode, MessageCmdRecord{{}, record}, written);
        return std::move(written.Result);
    }
    static CmdResult remove(ScaleSession& session, WriteMode mode, const Record& record)
    {
        CmdResult result;
        CmdDeleteMessage(session, mode, record.Number, result);
        return result;
    }
};

} // namespace vendrok::scale
