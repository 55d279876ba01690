#include "scalesim/goods_handlers.h"
#include "scalesim/handler_tables.h"

namespace vendrok::scalesim {

// Each command area adds a call here to the function of its own file, for
// example addLp16GoodsHandlers(tables) from lp16_goods_handlers.cpp.
void installDefaultHandlers(HandlerTables& tables)
{
    addLp15GoodsHandlers(tables);
    addLp16GoodsHandlers(tables);
    addCl5000GoodsHandlers(tables);
    addCl5000jGoodsHandlers(tables);
    addScaleStatusHandlers(tables);
}

} // namespace vendrok::scalesim
