#pragma once

#include <string>

namespace vendrok::scale {

struct ScaleContext;
class T_CAS_Array_Goods;
class T_CAS_Array_Mess;

// The status lines of the two sets, from their current counts. The goods line
// names the scale server's folder while it works on one.
std::string goodsStatusText(const T_CAS_Array_Goods& set, const std::string& scaleFolder);
std::string messagesStatusText(const T_CAS_Array_Mess& set);

// Sort the set (goods by name when the option CB_GoodSort is on, else by PLU;
// messages by number), recount it and hand its status line to the windows.
void ShowGoodsStatus(ScaleContext& ctx);
void ShowMessagesStatus(ScaleContext& ctx);

} // namespace vendrok::scale
