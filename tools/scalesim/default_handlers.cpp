#include "scalesim/handler_tables.h"

namespace vendrok::scalesim {

// Each command area adds a call here to the function of its own file, for
// example addLp16GoodsHandlers(tables) from lp16_goods_handlers.cpp.
void installDefaultHandlers(HandlerTables& tables)
{
    (void)tables;
}

} // namespace vendrok::scalesim
