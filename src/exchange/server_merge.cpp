/*
 * Hands each step of a load on to a free function; the upload marking receives just its context.
 */
#include "exchange/server_merge.h"

#include "exchange/data_file_load.h"
#include "exchange/goods_merge.h"
#include "exchange/messages_merge.h"
#include "exchange/server_command_lines.h"

namespace vendrok::exchange {

bool ServerMerge::ParseServerCommandLine(DataFileLoad& load)
{
    // Without the qualifier the name would find this member, which would then call itself
    // endlessly.
    return exchange::ParseServerCommandLine(load);
}

void ServerMerge::MarkAllForUpload(DataFileLoad& load)
{
    exchange::MarkAllForUpload(load.ctx);
}

void ServerMerge::mergeGoods(DataFileLoad& load)
{
    mergeGoodsIntoDatabase(load);
}

void ServerMerge::mergeMessages(DataFileLoad& load)
{
    mergeMessagesIntoDatabase(load);
}

} // namespace vendrok::exchange
