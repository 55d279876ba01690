#pragma once

#include "app/goods_range/range_window.h"

namespace vendrok::app {

// The deletion window: deletes the goods of a PLU range on the scale, or
// (ZeroTotals) zeroes their sales totals. It stays open after a range error
// and closes after its question, whatever the answer.
class TF_DeleteGoods : public RangeWindow {
    Q_OBJECT

public:
    TF_DeleteGoods(Program& program, QWidget* parent);

    void Button1Click() override;

    // Set by the opener for zeroing; cleared once the range passed its check
    // and whenever the window is asked to close.
    bool ZeroTotals = false;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void zeroTotals(std::int32_t from, std::int32_t to);
    void deleteGoods(std::int32_t from, std::int32_t to);
};

} // namespace vendrok::app
