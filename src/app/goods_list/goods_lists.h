#pragma once

#include "app/goods_list/goods_columns.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace vendrok::scale {
struct ScaleContext;
}

namespace vendrok::app {

class TF_Search;

// The goods and messages table windows filled from the program's goods and
// message sets: the builders (also as pickers), the row refreshes that follow
// a command, and the owner's record hooks installed into the tables.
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

    // The record hooks the tables call on Enter (or Ctrl+Enter), Insert and
    // Delete, with the picked row's ID (its record number as text). They are
    // the main window's; the program sets them when it makes the windows, and
    // a hook left empty does nothing.
    using RowHook = std::function<void(const QString& resultId)>;
    struct Hooks {
        RowHook GoodsRowEdit;
        RowHook GoodsRowInsert;
        RowHook GoodsRowDelete;
        RowHook MessageRowEdit;
        RowHook MessageRowInsert;
        RowHook MessageRowDelete;
    };
    Hooks hooks;
    // The operator's write mode of the moment, which the goods table with
    // messages reads them in; the program sets it with the hooks.
    std::function<scale::WriteMode()> writeMode;

    // The next goods table is built with each record's message text.
    void setWithMessages(bool on) { withMessages_ = on; }
    bool withMessages() const { return withMessages_; }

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
    // Installs the three hooks of a table into its window, each called with
    // the window's picked ID.
    void installHooks(TF_Search& window, bool picker, const RowHook& edit, const RowHook& insert,
                      const RowHook& remove);

    scale::ScaleContext& ctx_;
    TF_Search& goodsWindow_;
    TF_Search& messagesWindow_;
    bool withMessages_ = false;
};

} // namespace vendrok::app
