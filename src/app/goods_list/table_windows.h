#pragma once

#include <memory>

class QWidget;

namespace vendrok::scale {
struct ScaleContext;
}

namespace vendrok::app {

class GoodsLists;
class TF_Search;

// The goods and messages table windows, made once for the whole run, and the
// lists that fill them from the program's sets.
class TableWindows {
public:
    TableWindows(scale::ScaleContext& ctx, QWidget* parent);
    ~TableWindows();

    TF_Search& F_SearchGoods() const { return *goods_; }
    TF_Search& F_SearchMessages() const { return *messages_; }
    GoodsLists& lists() const { return *lists_; }

private:
    std::unique_ptr<TF_Search> goods_;
    std::unique_ptr<TF_Search> messages_;
    std::unique_ptr<GoodsLists> lists_;
};

} // namespace vendrok::app
