#pragma once

namespace vendrok::exchange {

class DataFileLoad;

// The scale server's merge of an input file's messages (the load's message
// set, not empty) into the scale's database (the store's messages), line by line, as
// the goods merge does for goods. A file message without text for the
// scale's model marks the database's message of that number for deletion
// (it is deleted from the scale by the transfer). On the CL5000J family,
// whose goods carry their message's text, the file's goods that print a
// merged message are marked for upload again. Ends with MarkOldGoods.
void mergeMessagesIntoDatabase(DataFileLoad& load);

} // namespace vendrok::exchange
