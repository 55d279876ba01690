#pragma once

namespace vendrok::scalesim {

struct HandlerTables;

// The goods commands of each generation: read, write, delete (one, and all
// on the CL5000) and the clearing of a PLU's sales totals, over the goods
// part of ScaleMemory. One file per generation.
void addLp15GoodsHandlers(HandlerTables& tables);
void addLp16GoodsHandlers(HandlerTables& tables);
void addCl5000GoodsHandlers(HandlerTables& tables);
void addCl5000jGoodsHandlers(HandlerTables& tables);

// The scale status command of every generation, from ScaleMemory::display.
void addScaleStatusHandlers(HandlerTables& tables);

} // namespace vendrok::scalesim
