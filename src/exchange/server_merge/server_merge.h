#pragma once

#include "exchange/data_loader/server_load_handler.h"

namespace vendrok::exchange {

// What the scale server adds to the load of an input file: its command
// lines (types 4 and 5) and the merge of its goods and messages into the
// scale's database, which the goods and message sets hold.
class ServerMerge final : public ServerLoadHandler {
public:
    bool ParseServerCommandLine(DataFileLoad& load) override;
    void MarkAllForUpload(DataFileLoad& load) override;
    void mergeGoods(DataFileLoad& load) override;
    void mergeMessages(DataFileLoad& load) override;
};

} // namespace vendrok::exchange
