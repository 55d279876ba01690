#pragma once

#include "app/goods_list/goods_columns.h"

namespace vendrok::controls {
class TExMemoryData;
}
namespace vendrok::scale {
struct GoodsRecord;
struct MessageRecord;
struct ScaleContext;
class ScaleSession;
} // namespace vendrok::scale

namespace vendrok::app {

// Fills the table's current (appended) record from one goods record, for the
// columns goodsColumns(kind) declares. In the table with message texts it
// reads each goods item's message over messages, the session the whole fill
// opened (a scale command); a message that cannot be read leaves the cell
// empty.
void GoodsToRow(scale::ScaleContext& ctx, const GoodsTableKind& kind, controls::TExMemoryData& table,
                const scale::GoodsRecord& goods, scale::ScaleSession* messages);

// The same for one message and the columns of messageColumns(serverMode).
void MessageToRow(bool serverMode, controls::TExMemoryData& table, const scale::MessageRecord& message);

// The cell texts that are not plain numbers.
std::string goodsNameText(const scale::GoodsRecord& goods, std::string_view lineMarker);
std::string shelfLifeText(const scale::GoodsRecord& goods);
std::string goodsTypeText(int typeGoods);

} // namespace vendrok::app
