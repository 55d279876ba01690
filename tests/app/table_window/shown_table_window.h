#pragma once

#include "app/table_window/tf_search.h"
#include "support_qt/expect_soon.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace vendrok::test {

// Shows the table window as its owner does, modally, and runs act once it is
// the active window; act, or what the caller adds to it, closes the window.
inline void showTableWindow(app::TF_Search& w, const std::function<void()>& act)
{
    bool ran = false;
    QTimer::singleShot(0, &w, [&] {
        w.activateWindow();
        EXPECT_SOON(QApplication::activeWindow() == &w);
        act();
        ran = true;
    });
    w.ExecuteSearch();
    EXPECT_TRUE(ran);
}

} // namespace vendrok::test
