/*
 * Connects the file loader's server hooks to the free functions that do the work.
 */
#include "exchange/server_merge/server_merge.h"

#include "exchange/data_loader/data_file_load.h"
#include "exchange/server_merge/goods_merge.h"
#include "exchange/server_merge/messages_merge.h"
#include "exchange/server_merge/server_command_lines.h"

namespace vendrok::exchange {

bool ServerMerge::ParseServerCommandLine(DataFileLoad& load)
{
    // The namespace is needed: without it the name would find this member first, and the call
    // would recurse without end.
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
