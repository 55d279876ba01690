#include "app/goods_list/table_windows.h"

#include "app/goods_list/goods_lists.h"
#include "app/table_window/tf_search.h"

namespace vendrok::app {

// The goods window is made first: every grid paint restarts its row sync
// before the messages window's (windows join the paints as they are made).
TableWindows::TableWindows(scale::ScaleContext& ctx, QWidget* parent)
    : goods_(std::make_unique<TF_Search>(QStringLiteral("F_SearchGoods"), parent)),
      messages_(std::make_unique<TF_Search>(QStringLiteral("F_SearchMessages"), parent)),
      lists_(std::make_unique<GoodsLists>(ctx, *goods_, *messages_))
{
}

TableWindows::~TableWindows() = default;

} // namespace vendrok::app
