#pragma once

#include "app/goods_list/goods_columns.h"

#include <cstdint>
#include <functional>

namespace vendrok::scale {
struct ScaleContext;
}

namespace vendrok::app {

class TF_Search;

// The goods and messages table windows filled from the program's goods and
// message sets: the builders (also as pickers), the row refreshes that follow
// a command, and the record hooks the tables call on Enter (or Ctrl+Enter),
// Insert and Delete.
class GoodsLists {
public:
    GoodsLists(scale::ScaleContext& ctx, TF_Search& goodsWindow, TF_Search& messagesWindow);

    // Fill and show the table modally. A picker picks with Enter and edits
    // with Ctrl+Enter; afterwards the window's ResultChosen and ResultID say
    // what was picked.
    void ShowGoodsTable(bool picker);
    void ShowMessagesTable(bool picker);

    // The sets changed under a showing table (nothing happens otherwise).
    void goodsRowRemoved(std::int32_t plu);
    void goodsRowsChanged(std::int32_t plu);
    void messageRowRemoved(std::int32_t number);
    void messageRowsChanged(std::int32_t number);

    // The editors the hooks open on a PLU or message number; none until
    // the editors are made.
    std::function<void(std::int32_t plu)> openGoodsEditor;
    std::function<void(std::int32_t number)> openMessageEditor;
    // Whether a deletion from a table asks first (the option "CB_TableDelete").
    std::function<bool()> askBeforeDelete;

    // The record hooks (ResultID of the window is the record's number).
    void GoodsRowEdit();
    void GoodsRowInsert();
    void GoodsRowDelete();
    void MessageRowEdit();
    void MessageRowInsert();
    void MessageRowDelete();

    scale::ScaleContext& context() const { return ctx_; }
    GoodsTableKind goodsTableKind() const;
    bool serverMode() const;

private:
    void fillGoods(bool withAddRecord);
    void fillMessages(bool withAddRecord);
    // Delete the row with this ID and make its neighbour current.
    void removeRow(TF_Search& window, std::int32_t id);
    // Rebuild the rows from the set and make the number's row current.
    void rebuildRows(TF_Search& window, std::int32_t id, void (GoodsLists::*fill)(bool));
    std::int32_t resultNumber(const TF_Search& window) const;
    bool confirmed(const std::string& question);

    scale::ScaleContext& ctx_;
    TF_Search& goodsWindow_;
    TF_Search& messagesWindow_;
};

} // namespace vendrok::app
