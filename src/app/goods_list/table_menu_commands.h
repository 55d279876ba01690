#pragma once

namespace vendrok::app {

class GoodsLists;

// The main window's items that open the tables: the goods table (Ctrl+G),
// the goods table with message texts, and the messages table (Ctrl+M). An
// empty set is refused with a word on how to fill it.
void N3Click(GoodsLists& lists);
void N111Click(GoodsLists& lists);
void N5Click(GoodsLists& lists);

} // namespace vendrok::app
