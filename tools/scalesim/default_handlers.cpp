#include "scalesim/goods_handlers.h"
#include "scalesim/handler_tables.h"
#include "scalesim/message_handlers.h"
#include "scalesim/settings_handlers.h"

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
    addLp15MessageHandlers(tables);
    addLp16MessageHandlers(tables);
    addCl5000MessageHandlers(tables);
    addLp16SettingsHandlers(tables);
    addCl5000jSettingsHandlers(tables);
}

} // namespace vendrok::scalesim
