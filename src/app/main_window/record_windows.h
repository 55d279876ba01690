#pragma once

#include <cstdint>
#include <functional>

namespace vendrok::app {

// The windows the main window opens on the records in memory: the goods and
// messages tables and the two editors. They are made elsewhere; whoever makes
// them fills these in when the program starts. One left empty opens nothing.
struct RecordWindows {
    // The goods table (with message texts while the goods lists say
    // withMessages()) and the messages table, not as pickers.
    std::function<void()> showGoodsTable;
    std::function<void()> showMessagesTable;
    // The goods editor on a PLU and the message editor on a message number,
    // modal; 0 opens the editor on the record it showed last.
    std::function<void(std::int32_t plu)> openGoodsEditor;
    std::function<void(std::int32_t number)> openMessageEditor;
};

} // namespace vendrok::app
