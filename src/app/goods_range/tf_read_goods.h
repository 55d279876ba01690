#pragma once

#include "app/goods_range/range_window.h"

namespace vendrok::app {

// The goods-range window: reads the goods of a PLU range from the scale into
// the goods set. It closes after every click of "Прочитать", whatever came
// of it.
class TF_ReadGoods : public RangeWindow {
    Q_OBJECT

public:
    TF_ReadGoods(Program& program, QWidget* parent);

    void Button1Click() override;

    // Set by the opener: close right after the read, showing nothing.
    bool CloseAfterRead = false;
    // Show the goods table after the read (set again at every close).
    bool ShowTableAfterRead = true;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

} // namespace vendrok::app
