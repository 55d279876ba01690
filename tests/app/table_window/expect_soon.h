#pragma once

#include <QTest>
#include <gtest/gtest.h>

// Waits for a condition while the event loop runs and fails the GoogleTest
// test when it does not come: the QTRY_ macros report to QtTest, which a
// GoogleTest run does not hear.
#define EXPECT_SOON(condition)                                                                               \
    EXPECT_TRUE(QTest::qWaitFor([&] { return static_cast<bool>(condition); })) << #condition
