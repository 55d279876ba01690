#pragma once

#include "scale/context/app_service_kinds.h"

#include <cstdint>

namespace vendrok::scale {

// The windows that show the sets and the hot keys. The sets change in scale
// code; these tell the windows, which act only while they are showing.
class TableWindows {
public:
    virtual ~TableWindows() = default;

    // One record left the goods set: delete its row.
    virtual void goodsRowRemoved(std::int32_t plu) = 0;
    // The goods set changed: rebuild the rows from it and make the PLU's row
    // current when it is there, keeping the window's position.
    virtual void goodsRowsChanged(std::int32_t plu) = 0;
    virtual void messageRowRemoved(std::int32_t number) = 0;
    virtual void messageRowsChanged(std::int32_t number) = 0;

    virtual bool isWindowShowing(AppWindow window) const = 0;
    // Whether any modal window of the program shows (a question, an editor,
    // a file dialog): the operator is answering it.
    virtual bool modalWindowShowing() const = 0;
    // Repaints the hot-key window when it is showing.
    virtual void repaintHotKeysWindow() = 0;
};

} // namespace vendrok::scale
