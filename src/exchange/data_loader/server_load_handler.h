#pragma once

namespace vendrok::exchange {

class DataFileLoad;

// What the scale server adds to a load: its command lines (record types 4
// and 5, read only in scale-server mode) and, in merge mode, the merge of the
// file's goods and messages into its database in place of replacing the
// sets. The load's state is shared with it.
class ServerLoadHandler {
public:
    virtual ~ServerLoadHandler() = default;

    // A type-4 line, its field index at 2. False stops the reading.
    virtual bool ParseServerCommandLine(DataFileLoad& load) = 0;
    // A type-5 line; the reading stops after it.
    virtual void MarkAllForUpload(DataFileLoad& load) = 0;
    // Merge mode, once the reading is over: the load's goods (messages) are
    // not empty and the user was not asked.
    virtual void mergeGoods(DataFileLoad& load) = 0;
    virtual void mergeMessages(DataFileLoad& load) = 0;
};

} // namespace vendrok::exchange
